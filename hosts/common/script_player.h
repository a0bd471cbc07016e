// Plays a parsed script against the running engine.
//
// The host calls play(now) once per frame with its clock (seconds since
// launch; it keeps running while the game is in the background, so a script
// can bring it back). Touches and the back key go to the script's input:
// by default straight into the director's event dispatcher, the path the
// mouse takes. Design points become window pixels (origin top-left) for the
// current frame size. Everything that is not input is handed to the host's
// callbacks.
//
//   ScriptPlayer player(events, {.screenshot = ..., .dump = ..., ...});
//   player.play(clock);   // every frame, after the tick
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "hosts/common/script.h"

namespace ff::host {

struct ScriptCallbacks {
  std::function<void(const std::string&)> screenshot;
  std::function<void(const std::string&)> dump;
  std::function<void()> background;
  std::function<void()> foreground;
  std::function<void()> contextLoss;  // the GL context is dropped and made anew
  std::function<void(int)> banner;    // the simulated banner's height in pixels
  std::function<void()> quit;
};

// Where scripted input goes. A host that wants the script's touches to come
// in as real input (a browser's own touch events) hands them on instead.
struct ScriptInput {
  enum class Phase { Down, Move, Up };
  std::function<void(Phase, int finger, Vec2 viewPixels)> touch;
  std::function<void()> back;

  // Into the director's event dispatcher.
  static ScriptInput dispatcher();
};

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptEvent> events, ScriptCallbacks callbacks,
               ScriptInput input = ScriptInput::dispatcher());

  // Moves the drags in progress, then delivers every event due by `now`.
  void play(double now);

 private:
  struct Drag {
    int finger;
    ScriptEvent ev;
  };
  void deliver(const ScriptEvent& ev);
  void moveDrags(double now);

  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<Drag> drags_;
  ScriptCallbacks callbacks_;
  ScriptInput input_;
};

}  // namespace ff::host
