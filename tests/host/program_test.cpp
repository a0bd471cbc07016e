// Runs the real frostfable program headless on a script and reads what it
// leaves behind: the event log, the screenshot and the dump.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/texture.h"
#include "hosts/common/recording.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An unopenable file gives the same empty string as an empty one, since no characters reach the
// stringstream. Callers therefore compare contents or check for the file separately where its
// absence matters.
std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a folder named after itself, in which run() leaves the script, event log, stderr
// and whatever the script asked for. Tests call run() first and then read those files through
// readFile() and events(). The folder goes away in TearDown, so evidence of a failure has to be
// put into the assertion message, which is why stderr.txt is streamed there.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("FF_BUILD");
    ASSERT_NE(build, nullptr) << "FF_BUILD names the build folder";
    program_ = fs::path(build) / "bin" / "frostfable";
    // Inside the build folder: another build's tests may run at the same time.
    dir_ = fs::path(build) / "program-runs" /
           testing::UnitTest::GetInstance()->current_test_info()->name();
    // A fatal failure in SetUp keeps the test body from running, so no test starts the program
    // with an empty path.
    const char* assets = std::getenv("FF_ASSETS");
    ASSERT_NE(assets, nullptr) << "FF_ASSETS names the generated assets";
    assets_ = assets;
    // A test process that died earlier never reached TearDown. Its leftover events.jsonl would
    // upset the tests that expect no log to exist.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program from the test folder; returns its exit code.
  int run(const std::string& script, const std::string& extraArgs = "") {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the child process opens it.
    std::ofstream(dir_ / "script.txt") << script;
    // The cd makes relative names in scripts and options land in the test folder. extraArgs comes
    // after the fixed options because some tests repeat --assets or --script there and count on
    // the later value winning. The shell truncates stderr.txt on every call, so it holds the
    // messages of the last run only.
    std::string cmd = "cd '" + dir_.string() + "' && '" + program_.string() +
                      "' --headless --script script.txt --events events.jsonl --seed 7"
                      " --assets '" +
                      assets_ + "' --writable out " + extraArgs + " 2> stderr.txt";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code. A program killed by a signal gives -1,
    // which no real exit code (0 to 255) can equal, so a crash is never mistaken for a refusal
    // with code 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Parses one JSON object per line, in the order logged. A missing log gives an empty vector,
  // while a malformed line makes json::parse throw and so fails the test.
  std::vector<json> events() const {
    std::vector<json> out;
    std::istringstream lines(readFile(dir_ / "events.jsonl"));
    for (std::string line; std::getline(lines, line);) out.push_back(json::parse(line));
    return out;
  }

  fs::path program_;
  fs::path dir_;
  std::string assets_;
};

// The title screen arrives at 10.2 s; its sound button sits at about (855, 165).
TEST_F(ProgramTest, ScriptedRunLogsEventsAndWritesScreenshotAndDump) {
  ASSERT_EQ(run("12.5 tap 855 165   # the sound button\n"
                "13.0 screenshot shot.png\n"
                "13.0 dump state.json\n",
                "--until 13.5"),
            0)
      << readFile(dir_ / "stderr.txt");

  std::vector<json> log = events();
  ASSERT_FALSE(log.empty());
  for (const json& e : log) {
    EXPECT_TRUE(e.contains("t") && e.contains("ev")) << e;
  }
  // find_if stops at the first match, so this checks the first music event of the run, and the
  // search below the first scene, not the one on show when the run ends.
  auto music =
      std::find_if(log.begin(), log.end(), [](const json& e) { return e["ev"] == "music"; });
  ASSERT_NE(music, log.end());
  EXPECT_EQ((*music)["file"], "LEVEL SCREEN.mp3");
  auto scene =
      std::find_if(log.begin(), log.end(), [](const json& e) { return e["ev"] == "scene"; });
  ASSERT_NE(scene, log.end());
  EXPECT_EQ((*scene)["name"], "Splash_Screen");
  EXPECT_EQ((*scene)["via"], "run");

  // The single tap must give exactly one sound, stamped with the script's own time of 12.5 and not
  // a later frame's.
  std::vector<double> tapTimes;
  for (const json& e : log) {
    if (e["ev"] == "sound" && e["file"] == "tap button.mp3") tapTimes.push_back(e["t"]);
  }
  ASSERT_EQ(tapTimes.size(), 1u);
  EXPECT_NEAR(tapTimes[0], 12.5, 1e-6);
  // --until ends the run on the frame that reaches it.
  EXPECT_LE(log.back()["t"].get<double>(), 13.5 + 1e-6);

  ff::Image shot = ff::loadImageFile((dir_ / "shot.png").string());
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);
  std::set<uint32_t> colours;
  // Pixels are four bytes each. The first three are packed into one number, so bytes 1, 2, 3
  // become 0x010203, and the fourth is ignored. A frame of one flat colour would leave a single
  // entry in the set.
  for (size_t i = 0; i < shot.pixels.size(); i += 4) {
    colours.insert(static_cast<uint32_t>(shot.pixels[i]) << 16 | shot.pixels[i + 1] << 8 |
                   shot.pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 10u) << "the screenshot is blank";

  // The dump is taken at 13.0, half a second after the tap, so isMusic shows the state the sound
  // button left behind.
  json dump = json::parse(readFile(dir_ / "state.json"));
  EXPECT_EQ(dump["scene"], "Main_Screen");
  EXPECT_EQ(dump["transition"], false);
  EXPECT_EQ(dump["state"]["isMusic"], 0);
  EXPECT_EQ(dump["root"]["type"], "scene");
  EXPECT_FALSE(dump["root"]["children"].empty());
}

// Both runs use the seed 7 that run() passes. The first log is copied into a string because the
// second run writes to the same path, and the comparison is of the whole text, so times and order
// must match too.
TEST_F(ProgramTest, SeededRunsReplayExactly) {
  const std::string script = "11.5 tap 693 305\n13 quit\n";
  ASSERT_EQ(run(script), 0) << readFile(dir_ / "stderr.txt");
  std::string first = readFile(dir_ / "events.jsonl");
  ASSERT_EQ(run(script), 0) << readFile(dir_ / "stderr.txt");
  EXPECT_EQ(readFile(dir_ / "events.jsonl"), first);
}

// The title screen, its snow and shine included, looks the same before and
// after its GL context is dropped and a new one made, and the game goes on.
TEST_F(ProgramTest, TitleScreenLooksTheSameAfterAContextLoss) {
  // The first three commands share the time 12.0 and play in the order written, so no game time
  // separates the two screenshots and they can be compared pixel by pixel. The second loss at 12.5
  // comes just before the tap, which tests input on a context that has only just been rebuilt.
  ASSERT_EQ(run("12.0 screenshot before.png\n"
                "12.0 contextloss\n"
                "12.0 screenshot after.png\n"
                "12.5 contextloss\n"
                "12.5 tap 855 165   # the sound button still answers\n"
                "13.0 screenshot later.png\n",
                "--until 13.5"),
            0)
      << readFile(dir_ / "stderr.txt");
  const ff::Image before = ff::loadImageFile((dir_ / "before.png").string());
  const ff::Image after = ff::loadImageFile((dir_ / "after.png").string());
  const ff::Image later = ff::loadImageFile((dir_ / "later.png").string());
  // Two images that failed to load would compare equal, so an empty one has to end the test here.
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(after.width, before.width);
  EXPECT_TRUE(after.pixels == before.pixels) << "the frame changed with the new context";
  EXPECT_FALSE(later.pixels == before.pixels) << "the title screen stopped moving";
  bool tapHeard = false;
  for (const json& e : events()) tapHeard |= e["ev"] == "sound" && e["file"] == "tap button.mp3";
  EXPECT_TRUE(tapHeard) << "the sound button stopped answering";
  EXPECT_EQ(readFile(dir_ / "stderr.txt").find("GlRenderer"), std::string::npos)
      << readFile(dir_ / "stderr.txt");
}

// The first line is valid, yet nothing of it may play: the script is checked whole before the game
// starts, which the absent event log confirms.
TEST_F(ProgramTest, BadScriptLineStopsTheProgramBeforeItStarts) {
  EXPECT_EQ(run("0.5 tap 512 170\n1 jump 3 4\n"), 2);
  EXPECT_EQ(readFile(dir_ / "stderr.txt"), "frostfable: script.txt:2: unknown command 'jump'\n");
  EXPECT_FALSE(fs::exists(dir_ / "events.jsonl"));
}

// A recording is played only as it was recorded: with its assets, its seed,
// and whole; otherwise the program says why and stops before the game starts.
TEST_F(ProgramTest, ARecordingThatCannotBePlayedAsRecordedStopsTheProgram) {
  // Computed from the same folder that run() passes, so this line matches the running assets and
  // each case below can fail for its own reason alone.
  const std::string assets = "0 assets " + ff::host::assetsVersion(assets_) + "\n";
  struct Case {
    std::string script;
    std::string says;
  };
  // Each script breaks one rule: other assets, no quit line, a last line cut off in the middle,
  // and a seed that disagrees with the --seed 7 from run(). The third has no newline at its end
  // and breaks on its fourth line, hence script.txt:4.
  for (const Case& c : {
           Case{"0 seed 7\n0 assets 00000000000000ab\n1 quit\n",
                "script.txt: the script was recorded with assets 00000000000000ab, but these are " +
                    ff::host::assetsVersion(assets_) +
                    ": it would play something else, so it is not played"},
           Case{"0 seed 7\n" + assets + "1 down 10 20\n",
                "script.txt: the recording ends without its quit line: it was cut short, so it is "
                "not played"},
           Case{"0 seed 7\n" + assets + "1 down 10 20\n1.5 up 1",
                "script.txt:4: usage: T up X Y (the recording ends inside this line: it was cut "
                "short)"},
           Case{"0 seed 8\n" + assets + "1 quit\n",
                "script.txt: the script was recorded with seed 8, but --seed says 7"},
       }) {
    // Clears the log so that its absence below speaks for this case alone.
    fs::remove(dir_ / "events.jsonl");
    EXPECT_EQ(run(c.script), 2) << c.script;
    EXPECT_EQ(readFile(dir_ / "stderr.txt"), "frostfable: " + c.says + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "events.jsonl"));
  }
  // The same recording, whole and with these assets, plays.
  EXPECT_EQ(run("0 seed 7\n" + assets + "1 quit\n"), 0) << readFile(dir_ / "stderr.txt");
}

// run() always passes --headless and --script, so adding --record is enough to cause the conflict.
// The message is searched for, not compared whole, which allows other text on stderr.
TEST_F(ProgramTest, RecordingIsForAGamePlayedByHandInAWindow) {
  EXPECT_EQ(run("1 quit\n", "--record play.txt"), 2);
  EXPECT_NE(readFile(dir_ / "stderr.txt")
                .find("frostfable: --record records a game played by hand: not with --headless "
                      "or --script\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "play.txt"));
}

// The three cases are a path never created, a folder with nothing in it, and one holding only a
// subfolder, which must count as empty too.
TEST_F(ProgramTest, AMissingOrEmptyAssetsDirectoryStopsTheProgramWithOneLine) {
  fs::create_directories(dir_ / "empty");
  fs::create_directories(dir_ / "folders" / "inside");
  struct Case {
    const char* dir;
    const char* problem;
  };
  for (const Case& c : {Case{"nowhere", "is missing"}, Case{"empty", "holds no assets"},
                        Case{"folders", "holds no assets"}}) {
    const fs::path assets = dir_ / c.dir;
    EXPECT_EQ(run("1 quit\n", "--assets '" + assets.string() + "'"), 2) << c.dir;
    EXPECT_EQ(readFile(dir_ / "stderr.txt"),
              "frostfable: the assets directory " + assets.string() + " " + c.problem +
                  "; build them with `scripts/play.sh` or `cmake --build build` (README)\n");
  }
}

// The second --script replaces the script.txt that run() still writes, here with no content.
TEST_F(ProgramTest, AFolderGivenAsTheScriptIsAnError) {
  fs::create_directories(dir_ / "scripts");
  EXPECT_EQ(run("", "--script scripts --until 1"), 2);
  EXPECT_EQ(readFile(dir_ / "stderr.txt"),
            "frostfable: the script scripts is a directory, not a file\n");
}

// The game's fonts damaged on disk: the title and the more-games panel's
// labels still come up, the fonts are reported missing once each, no crash.
TEST_F(ProgramTest, DamagedFontsLeaveTheGamePlayingWithoutText) {
  const std::vector<std::pair<std::string, std::string>> damages = {
      {"zero length", ""},
      {"truncated", readFile(fs::path(assets_) / "CarterOne.ttf").substr(0, 5000)},
      {"random bytes", std::string(4096, '\xA5')},
  };
  for (const auto& [what, bytes] : damages) {
    const fs::path assets = dir_ / "assets";
    fs::remove_all(assets);
    fs::create_directories(assets);
    // Links stand in for copies, so a full asset folder is rebuilt cheaply for each kind of
    // damage.
    for (const auto& e : fs::directory_iterator(assets_)) {
      fs::create_symlink(e.path(), assets / e.path().filename());
    }
    for (const char* font : {"CarterOne.ttf", "Arial_Rounded_MT_ExtraBold_1.ttf"}) {
      // Removing the link first is essential: opening it for writing would follow it and overwrite
      // the real font in the shared assets.
      fs::remove(assets / font);
      std::ofstream(assets / font, std::ios::binary) << bytes;
    }
    ASSERT_EQ(run("13.5 tap 528 170   # more games, once it has flown in\n"
                  "14.5 screenshot panel.png\n",
                  "--until 15 --assets '" + assets.string() + "'"),
              0)
        << what << "\n"
        << readFile(dir_ / "stderr.txt");
    // A multiset keeps duplicates, so a font reported twice would fail the comparison. Both fonts
    // are damaged, but the one report expected is for Arial_Rounded_MT_ExtraBold_1.ttf.
    std::multiset<std::string> missing;
    std::string lastScene;
    for (const json& e : events()) {
      if (e.value("ev", "") == "missing") missing.insert(e.value("asset", ""));
      if (e.value("ev", "") == "scene") lastScene = e.value("name", "");
    }
    EXPECT_EQ(missing, (std::multiset<std::string>{"Arial_Rounded_MT_ExtraBold_1.ttf"})) << what;
    EXPECT_EQ(lastScene, "Main_Screen") << what;
    EXPECT_TRUE(fs::exists(dir_ / "panel.png")) << what;
  }
}

}  // namespace
