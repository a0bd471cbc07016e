/*
 * Turns script text into a list of events in time order, or into the first error found. A line
 * loses its comment, is split into words, and has its time read; its command is then looked up in
 * one table, which also says how many arguments to expect before they are read into the event.
 * Nothing is delivered here, so a bad line stops a script before any of it has run. Loading from a
 * file puts the path and line number in front of the message.
 */
#include "hosts/common/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/base/number.h"
#include "engine/platform/files.h"

namespace ff::host {

namespace {

using Kind = ScriptEvent::Kind;

// A day of game time: far past any run, and every time in it is exact to
// well below a frame.
constexpr double kLongestScript = 24 * 60 * 60;
// Far above any script written by hand or recorded.
constexpr size_t kMaxScriptBytes = 16u << 20;

// One row of the table behind both parsing and usage messages. `count` is what gets enforced and
// `arguments` is just shown, so the two must be changed together.
struct Command {
  std::string_view name;
  Kind kind;
  std::string_view arguments;  // as shown in the usage message
  size_t count;                // number of arguments
};

// A new command needs a row here and a case in parseArguments, and one with numeric arguments also
// a place in the condition for `numeric`.
constexpr Command kCommands[] = {
    {"tap", Kind::Tap, "X Y", 2},
    {"down", Kind::Down, "X Y", 2},
    {"move", Kind::Move, "X Y", 2},
    {"up", Kind::Up, "X Y", 2},
    {"drag", Kind::Drag, "X1 Y1 X2 Y2 SECONDS", 5},
    {"key", Kind::KeyBack, "back", 1},
    {"background", Kind::Background, "", 0},
    {"foreground", Kind::Foreground, "", 0},
    {"contextloss", Kind::ContextLoss, "", 0},
    {"banner", Kind::Banner, "PX", 1},
    {"screenshot", Kind::Screenshot, "FILE.png", 1},
    {"dump", Kind::Dump, "FILE.json", 1},
    {"quit", Kind::Quit, "", 0},
    {"seed", Kind::Seed, "N", 1},
    {"assets", Kind::Assets, "VERSION", 1},
};

// The words are views into `line`, so they are valid as long as the script text is.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // After trailing blanks both inner loops leave i equal to start, and no empty word is added.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Infinity and NaN are turned down here because NaN would pass the range checks that follow, every
// comparison with it being false, and would break the ordering that sorting by time depends on.
std::optional<double> parseNumber(std::string_view word) {
  std::optional<double> value = parseDouble(word);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// The length of the UTF-8 sequence at the start of `s` when it is one
// well-formed character (no overlong form, no surrogate, at most U+10FFFF),
// else 0.
size_t utf8Length(std::string_view s) {
  // `s` must not be empty: its first byte is read before any length is checked.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  // C0 and C1 could only begin overlong forms, and F5 and up would lie past U+10FFFF, so they give
  // 0, as does a continuation byte (80 to BF) with no lead.
  const size_t n = lead < 0x80                    ? 1
                   : lead >= 0xC2 && lead <= 0xDF ? 2
                   : lead >= 0xE0 && lead <= 0xEF ? 3
                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                  : 0;
  if (n == 0 || s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // After E0, a second byte below A0 would be an overlong form; after ED, one from A0 up would be
  // a surrogate, U+D800 to U+DFFF.
  if (n == 3 && ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))) return 0;
  // After F0, a second byte below 90 would encode less than U+10000; after F4, one from 90 up
  // would go past U+10FFFF.
  if (n == 4 && ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))) return 0;
  // C1 control characters
  if (n == 2 && lead == 0xC2 && byte(1) < 0xA0) return 0;
  return n;
}

// A word of the script as an error shows it: quoted, at most 80 bytes of
// it, with control bytes and what is not UTF-8 written as \xNN, so a script
// that is not a script (a binary file) gives a readable line.
std::string quoted(std::string_view word) {
  constexpr size_t kMaxShown = 80;
  std::string out = "'";
  size_t i = 0;
  while (i < word.size()) {
    const size_t n = utf8Length(word.substr(i));
    const auto c = static_cast<unsigned char>(word[i]);
    std::string piece(word.substr(i, n));
    // The backslash is escaped too, so the text \x07 typed in a script cannot be mistaken for the
    // byte 07, which shows as \x07.
    if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F || c == '\\'))) {
      static constexpr char kHex[] = "0123456789abcdef";
      piece = {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
    }
    // The - 1 leaves out the opening quote. A piece is added whole or not at all: with 78 bytes
    // shown, a four-byte escape would make 82, so the text stops at 78 and no character or escape
    // is split.
    if (out.size() - 1 + piece.size() > kMaxShown) break;
    out += piece;
    // A byte that is not UTF-8 has length 0 but still has to be stepped over, or the loop would
    // not end.
    i += std::max<size_t>(n, 1);
  }
  if (i < word.size()) out.append("...");
  out.append("'");
  return out;
}

// The suffix alone does not count: "a.png" passes for ".png", but ".png" does not.
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Fills `ev` from the words after the command; returns what is wrong, if anything.
std::optional<std::string> parseArguments(const Command& cmd,
                                          const std::vector<std::string_view>& args,
                                          ScriptEvent& ev) {
  std::string usage = "usage: T ";
  usage.append(cmd.name);
  if (!cmd.arguments.empty()) usage.append(" ").append(cmd.arguments);
  // The indexes into `args` and `numbers` below rely on this exact count.
  if (args.size() != cmd.count) return usage;

  std::vector<double> numbers;
  bool numeric = cmd.kind == Kind::Tap || cmd.kind == Kind::Down || cmd.kind == Kind::Move ||
                 cmd.kind == Kind::Up || cmd.kind == Kind::Drag || cmd.kind == Kind::Banner ||
                 cmd.kind == Kind::Seed;
  if (numeric) {
    for (std::string_view word : args) {
      auto n = parseNumber(word);
      if (!n) return quoted(word) + " is not a number (" + usage + ")";
      numbers.push_back(*n);
    }
  }
  switch (cmd.kind) {
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
      ev.point = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
      break;
    case Kind::Drag:
      ev.point = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
      ev.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
      ev.seconds = numbers[4];
      // The player divides by this length, so zero must not get through.
      if (ev.seconds <= 0) return "drag SECONDS must be more than 0";
      break;
    case Kind::KeyBack:
      if (args[0] != "back") return "unknown key " + quoted(args[0]) + " (only 'back')";
      break;
    case Kind::Banner:
      // Range and wholeness are tested on the double, before the cast, because converting a value
      // that int cannot hold is undefined.
      if (numbers[0] < 0 || numbers[0] != std::floor(numbers[0]) || numbers[0] > 100000) {
        return "banner PX must be a whole number of pixels, 0 or more";
      }
      ev.banner = static_cast<int>(numbers[0]);
      break;
    case Kind::Seed:
      // A double holds every 32-bit whole number exactly, so 4294967295 is accepted and 4294967296
      // is not.
      if (numbers[0] < 0 || numbers[0] != std::floor(numbers[0]) || numbers[0] > UINT32_MAX) {
        return "seed N must be a whole number from 0 to " + std::to_string(UINT32_MAX);
      }
      ev.seed = static_cast<uint32_t>(numbers[0]);
      break;
    case Kind::Assets:
      ev.assets = std::string(args[0]);
      break;
    case Kind::Screenshot:
    case Kind::Dump:
      ev.file = std::string(args[0]);
      if (!endsWith(ev.file, cmd.kind == Kind::Screenshot ? ".png" : ".json")) {
        return "file name must end in " +
               std::string(cmd.kind == Kind::Screenshot ? ".png" : ".json") + " (" + usage + ")";
      }
      break;
    case Kind::Background:
    case Kind::Foreground:
    case Kind::ContextLoss:
    case Kind::Quit:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::vector<ScriptEvent>, ScriptError> parseScript(std::string_view text) {
  std::vector<ScriptEvent> events;
  int lineNo = 0;
  bool recorded = false;  // the script says which assets it was recorded with
  while (!text.empty()) {
    // Blank and comment lines are counted as well, so the number in an error matches the line in
    // the file.
    ++lineNo;
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // The last line may have no end of line; the rest of the text is then that line, and the empty
    // view ends the loop.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    line = line.substr(0, line.find('#'));

    auto words = splitWords(line);
    if (words.empty()) continue;
    // A recording's lines all end with an end of line: a bad last line
    // without one is a recording cut short (copied before it was finished).
    const bool cut = recorded && eol == std::string_view::npos;
    auto fail = [&](std::string message) {
      if (cut) message += " (the recording ends inside this line: it was cut short)";
      return ScriptError{lineNo, std::move(message)};
    };

    auto time = parseNumber(words[0]);
    if (!time) return fail(quoted(words[0]) + " is not a time in seconds");
    if (*time < 0) return fail("time must not be negative");
    if (*time > kLongestScript) {
      return fail(quoted(words[0]) + " is past the longest a script runs, " +
                  std::to_string(static_cast<int>(kLongestScript)) + " seconds");
    }
    if (words.size() < 2) return fail("missing command after the time");

    auto cmd = std::find_if(std::begin(kCommands), std::end(kCommands),
                            [&](const Command& c) { return c.name == words[1]; });
    if (cmd == std::end(kCommands)) {
      return fail("unknown command " + quoted(words[1]));
    }
    ScriptEvent ev;
    ev.time = *time;
    ev.kind = cmd->kind;
    ev.line = lineNo;
    std::vector<std::string_view> args(words.begin() + 2, words.end());
    if (auto wrong = parseArguments(*cmd, args, ev)) return fail(*wrong);
    recorded = recorded || ev.kind == Kind::Assets;
    events.push_back(std::move(ev));
  }
  // The sort must be stable: a down and an up can carry the same time, and delivering the up first
  // would leave the finger down.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return events;
}

bool hasQuit(const std::vector<ScriptEvent>& events) {
  return std::any_of(events.begin(), events.end(),
                     [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Quit; });
}

// A failure and an empty script both give no events, so the caller has to look at `error` to tell
// them apart. It is not cleared on success and should be empty beforehand.
std::vector<ScriptEvent> loadScript(const std::string& path, std::string* error) {
  if (path.empty()) return {};
  std::error_code ec;
  // The error_code form does not throw; a path that does not exist gives false here and is left to
  // the read below to report.
  if (std::filesystem::is_directory(path, ec)) {
    *error = "the script " + path + " is a directory, not a file";
    return {};
  }
  std::string problem;
  const auto text =
      files().readText(std::filesystem::absolute(path, ec), kMaxScriptBytes, &problem);
  if (!text) {
    *error = "cannot read the script " + path + (problem.empty() ? "" : ": " + problem);
    return {};
  }
  auto parsed = parseScript(*text);
  if (auto* bad = std::get_if<ScriptError>(&parsed)) {
    *error = path + ":" + std::to_string(bad->line) + ": " + bad->message;
    return {};
  }
  return std::get<std::vector<ScriptEvent>>(std::move(parsed));
}

}  // namespace ff::host
