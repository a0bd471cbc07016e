// The input timeline of a scripted run (`frostfable --script FILE`).
//
// One event a line, `#` starts a comment, times are seconds of game time and
// points are design coordinates (origin bottom-left):
//
//   0.5 tap 512 384
//   1.0 drag 100 100 400 100 0.5
//   2.0 screenshot shot.png
//   3.0 contextloss          # the GL context is dropped and made anew
//
// A script recorded by `frostfable --record` also says, at time 0, which
// seed and which assets it was played with (`0 seed 1234`, `0 assets
// 5f0c9d2e81a3b7c4`); the host applies them before the game starts.
//
// parseScript checks the whole text before anything runs; the first bad line
// comes back as an error with its line number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"

namespace ff::host {

struct ScriptEvent {
  enum class Kind {
    Tap,
    Down,
    Move,
    Up,
    Drag,
    KeyBack,
    Background,
    Foreground,
    ContextLoss,
    Banner,
    Screenshot,
    Dump,
    Quit,
    Seed,
    Assets
  };
  double time = 0;
  Kind kind = Kind::Quit;
  Vec2 point;          // tap, down, move, up; start of a drag
  Vec2 to;             // end of a drag
  double seconds = 0;  // length of a drag
  int banner = 0;      // banner height in pixels
  std::string file;    // screenshot or dump
  uint32_t seed = 0;   // seed
  std::string assets;  // the assets version a recording was played with
  int line = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Events in time order (lines with equal times keep their order), or the
// first bad line.
std::variant<std::vector<ScriptEvent>, ScriptError> parseScript(std::string_view text);

// True when the script ends the run by itself.
bool hasQuit(const std::vector<ScriptEvent>& events);

// Reads and parses the script file at `path` ("" = no script: no events).
// On failure `error` says why, as "PATH:LINE: message" for a bad line.
std::vector<ScriptEvent> loadScript(const std::string& path, std::string* error);

}  // namespace ff::host
