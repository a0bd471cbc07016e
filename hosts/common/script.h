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
// parseScript checks the whole text before anything runs; the first bad line
// comes back as an error with its line number.
#pragma once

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
    Quit
  };
  double time = 0;
  Kind kind = Kind::Quit;
  Vec2 point;          // tap, down, move, up; start of a drag
  Vec2 to;             // end of a drag
  double seconds = 0;  // length of a drag
  int banner = 0;      // banner height in pixels
  std::string file;    // screenshot or dump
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
