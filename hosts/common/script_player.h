// Plays a parsed script against the running engine.
//
// The host calls play(now) once per frame with its clock (seconds since
// launch; it keeps running while the game is in the background, so a script
// can bring it back). Touches go through the same path as the mouse: design
// points become window pixels (origin top-left) for the current frame size
// and are fed to the director's event dispatcher. Everything that is not
// input is handed to the host's callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hosts/frostfable/script.h"

namespace ff::host {

struct ScriptCallbacks {
  std::function<void(const std::string&)> screenshot;
  std::function<void(const std::string&)> dump;
  std::function<void()> background;
  std::function<void()> foreground;
  std::function<void()> quit;
};

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptEvent> events, ScriptCallbacks callbacks);

  // Delivers every event due by `now`, then moves the drags in progress.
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
};

}  // namespace ff::host
