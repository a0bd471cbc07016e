/*
 * Feeds script text to parseScript and checks what comes back, which is either a list of events
 * sorted by time or the first error with its line number and message. Good scripts go through
 * parseGood, which turns an unexpected error into a test failure. Bad ones are rows of a table run
 * through one parameterized test that compares messages exactly, so rewording a message means
 * changing its row. The last test goes through loadScript and a real file to check the size limit.
 */
#include "hosts/common/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ff::host {
namespace {

using Kind = ScriptEvent::Kind;

// ASSERT macros cannot be used in a function that returns a value, so an error is recorded with
// ADD_FAILURE and an empty list returned. Callers that index the list assert its size first, which
// stops them there.
std::vector<ScriptEvent> parseGood(std::string_view text) {
  auto parsed = parseScript(text);
  if (auto* bad = std::get_if<ScriptError>(&parsed)) {
    ADD_FAILURE() << "line " << bad->line << ": " << bad->message;
    return {};
  }
  return std::get<std::vector<ScriptEvent>>(parsed);
}

TEST(Script, EveryCommandReadsWithCommentsAndBlankLines) {
  auto events = parseGood(
      "# a whole run\n"
      "\n"
      "0.5 tap 512 384   # the play button\n"
      "1 down 10 20\n"
      "1.1 move 30 40\n"
      "1.2 up 30 40\n"
      "2 drag 100 100 400 150 0.5\n"
      "3 key back\n"
      "4 background\n"
      "5 foreground\n"
      "6 banner 90\n"
      "7 screenshot shots/map.png\n"
      "7 dump state.json\n"
      "9 quit\n");
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(events[0].kind, Kind::Tap);
  EXPECT_EQ(events[0].time, 0.5);
  EXPECT_EQ(events[0].point, (Vec2{512, 384}));
  EXPECT_EQ(events[0].line, 3);
  EXPECT_EQ(events[3].kind, Kind::Up);
  EXPECT_EQ(events[4].kind, Kind::Drag);
  EXPECT_EQ(events[4].point, (Vec2{100, 100}));
  EXPECT_EQ(events[4].to, (Vec2{400, 150}));
  EXPECT_EQ(events[4].seconds, 0.5);
  EXPECT_EQ(events[5].kind, Kind::KeyBack);
  EXPECT_EQ(events[6].kind, Kind::Background);
  EXPECT_EQ(events[7].kind, Kind::Foreground);
  EXPECT_EQ(events[8].banner, 90);
  EXPECT_EQ(events[9].file, "shots/map.png");
  EXPECT_EQ(events[10].kind, Kind::Dump);
  EXPECT_EQ(events[11].kind, Kind::Quit);
  EXPECT_TRUE(hasQuit(events));
}

// 4294967295 is the largest value of 32 unsigned bits, so a seed read through a signed int would
// fail here. The table below has the next number up as an error.
TEST(Script, ARecordingSaysItsSeedAndAssets) {
  auto events =
      parseGood("0 seed 4294967295\n0 assets 5f0c9d2e81a3b7c4\n0.25 down 1.5 2\n1 quit\n");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, Kind::Seed);
  EXPECT_EQ(events[0].seed, 4294967295u);
  EXPECT_EQ(events[1].kind, Kind::Assets);
  EXPECT_EQ(events[1].assets, "5f0c9d2e81a3b7c4");
  EXPECT_EQ(events[2].point, (Vec2{1.5f, 2}));
}

// The input is nearly reversed, so the order must come from sorting. The screenshot and the tap
// share time 1 and must keep their written order, which calls for a stable sort.
TEST(Script, LinesPlayInTimeOrderAndEqualTimesKeepTheirOrder) {
  auto events = parseGood(
      "2 quit\n"
      "1 screenshot a.png\n"
      "1 tap 1 2\n"
      "0 key back\n");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, Kind::KeyBack);
  EXPECT_EQ(events[1].kind, Kind::Screenshot);
  EXPECT_EQ(events[2].kind, Kind::Tap);
  EXPECT_EQ(events[3].kind, Kind::Quit);
  EXPECT_FALSE(hasQuit(parseGood("1 tap 1 2")));
}

// One row of the error table: a whole script, the line expected to be blamed, counted from 1, and
// the exact message.
struct BadLine {
  std::string text;
  int line;
  std::string message;
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

// A binary file given as a script: its words are control bytes, shown escaped.
const std::string kLongWord(5000, '\x7f');
// Each control byte is shown as four characters, so the 80-byte limit on a shown word is reached
// after 20 of them. The dots mark the cut.
const std::string kShownWord = [] {
  std::string shown = "'";
  for (int i = 0; i < 20; ++i) shown += "\\x7f";
  return shown + "...'";
}();

// The check on the variant is fatal because std::get would throw if the script had parsed.
TEST_P(ScriptErrors, FirstBadLineIsNamedWithWhatIsWrong) {
  auto parsed = parseScript(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
  const auto& error = std::get<ScriptError>(parsed);
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_EQ(error.message, GetParam().message);
}

// Among the odd bytes, well-formed UTF-8 letters and signs appear unchanged, while malformed
// sequences and control characters, even the validly encoded \xc2\x85, are escaped byte by byte.
// The note about a recording being cut short needs both the seed and assets lines and a last line
// without a newline: a plain "1 tap 512" gets only its usage text. The limit of 86400 seconds is
// one day, and 1e308 tests it with a number that is still finite.
INSTANTIATE_TEST_SUITE_P(
    BadLines, ScriptErrors,
    ::testing::Values(
        BadLine{"1 tap 1 2\nsoon tap 1 2\n", 2, "'soon' is not a time in seconds"},
        BadLine{"-1 quit", 1, "time must not be negative"},
        BadLine{"# setup\n\n3   # nothing\n", 3, "missing command after the time"},
        BadLine{"1 jump 3 4", 1, "unknown command 'jump'"},
        BadLine{"1 tap 512", 1, "usage: T tap X Y"},
        BadLine{"1 move 1 2 3", 1, "usage: T move X Y"},
        BadLine{"1 tap 51x2 3", 1, "'51x2' is not a number (usage: T tap X Y)"},
        BadLine{"1 drag 1 2 3 4", 1, "usage: T drag X1 Y1 X2 Y2 SECONDS"},
        BadLine{"1 drag 1 2 3 4 0", 1, "drag SECONDS must be more than 0"},
        BadLine{"1 key home", 1, "unknown key 'home' (only 'back')"},
        BadLine{"1 banner 9.5", 1, "banner PX must be a whole number of pixels, 0 or more"},
        BadLine{"1 banner -90", 1, "banner PX must be a whole number of pixels, 0 or more"},
        BadLine{"1 screenshot shot.jpg", 1,
                "file name must end in .png (usage: T screenshot FILE.png)"},
        BadLine{"1 dump", 1, "usage: T dump FILE.json"}, BadLine{"1 quit now", 1, "usage: T quit"},
        BadLine{"nan quit", 1, "'nan' is not a time in seconds"},
        BadLine{"1e308 quit", 1, "'1e308' is past the longest a script runs, 86400 seconds"},
        // The offending word is cut at 80 bytes, and never shown raw.
        BadLine{kLongWord, 1, kShownWord + " is not a time in seconds"},
        BadLine{"1 ta\x1b[2Jp 1 2", 1, "unknown command 'ta\\x1b[2Jp'"},
        BadLine{"1 t\xe9\xff\xc3 1", 1, "unknown command 't\\xe9\\xff\\xc3'"},
        BadLine{"1 \xed\xa0\x80\xc0\xaf", 1, "unknown command '\\xed\\xa0\\x80\\xc0\\xaf'"},
        BadLine{"1 tr\xc3\xa4ume\xe2\x9d\x84 1", 1, "unknown command 'tr\xc3\xa4ume\xe2\x9d\x84'"},
        BadLine{"1 key \xc2\x85", 1, "unknown key '\\xc2\\x85' (only 'back')"},
        BadLine{std::string("1 ").append(kLongWord), 1, "unknown command " + kShownWord},
        BadLine{"0 seed -1", 1, "seed N must be a whole number from 0 to 4294967295"},
        BadLine{"0 seed 4294967296", 1, "seed N must be a whole number from 0 to 4294967295"},
        BadLine{"0 assets", 1, "usage: T assets VERSION"},
        // A recording copied while it was still being written: its last line is cut.
        BadLine{"0 seed 7\n0 assets 5f0c\n1.5 down 51", 3,
                "usage: T down X Y (the recording ends inside this line: it was cut short)"},
        BadLine{"0 seed 7\n0 assets 5f0c\n1.5 do", 3,
                "unknown command 'do' (the recording ends inside this line: it was cut short)"}));

// A script padded to 300 MB is refused from its size, before it is read.
TEST(Script, AFileFarLargerThanAnyScriptIsRefusedUnread) {
  const auto path = std::filesystem::temp_directory_path() / "ff_script_test_padded.txt";
  std::ofstream(path) << "1 quit\n";
  // Growing the file fills it with zero bytes without writing them out here. 300u << 20 is
  // 314572800 bytes, which the message shows as 300.0 MB, so a megabyte there means 2^20 bytes.
  std::filesystem::resize_file(path, 300u << 20);
  std::string error;
  EXPECT_TRUE(loadScript(path.string(), &error).empty());
  // Deleted before the last check, which needs only the path's text, so the big file is gone
  // whether or not the message matches.
  std::filesystem::remove(path);
  EXPECT_EQ(error, "cannot read the script " + path.string() +
                       ": 300.0 MB, larger than the 16.0 MB such a file may be");
}

}  // namespace
}  // namespace ff::host
