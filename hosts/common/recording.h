// A game played by hand, recorded as a script that `--script` plays back.
//
// `frostfable --record FILE` (and the page's ?record=1) runs the game in
// fixed 1/60 s steps, as a headless run does, and writes every touch, back
// key, background and foreground at the game time it reached the game, in
// the script format (script.h), after the seed and the assets version it was
// played with. At each scene change the recorder takes a screenshot of its
// own beside FILE and writes a `screenshot` line for it, so the replay's
// screenshots can be compared with the recorded run's.
//
//   auto recorder = ScriptRecorder::open("play.txt", seed, assetsVersion(dir), &error);
//   input = recorder->recording(ScriptInput::dispatcher(), [&] { return clock; });
//   if (auto shot = recorder->sceneShot(clock)) takeScreenshot(recorder->shotPath(*shot));
//   recorder->finish(clock);     // the quit line
//
// Played back, checkRecording makes sure the script is played with the same
// seed and assets, and that it is whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/script.h"
#include "hosts/common/script_player.h"

namespace ff::host {

// A fingerprint of the assets in `dir`: every file its manifest.json lists,
// name and bytes. "" when there is no manifest.
std::string assetsVersion(const std::string& dir);

class ScriptRecorder {
 public:
  static std::unique_ptr<ScriptRecorder> open(const std::string& path, uint32_t seed,
                                              const std::string& assets, std::string* error);
  ~ScriptRecorder();
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // Input that goes on to `into` and is written down at `clock()`. The
  // script's touches are one finger: a second finger while one is down is
  // passed on but not written.
  ScriptInput recording(ScriptInput into, std::function<double()> clock);
  void background(double time);
  void foreground(double time);
  // After a step: the name of the screenshot to take now when the scene has
  // changed since the last step (its line is written).
  std::optional<std::string> sceneShot(double time);
  std::string shotPath(const std::string& name) const;
  // The quit line; nothing is written after it.
  void finish(double time);

 private:
  ScriptRecorder(FILE* out, std::string path);
  void write(double time, const std::string& command);

  FILE* out_;
  std::string path_;
  int listener_ = 0;
  bool sceneChanged_ = false;
  int shots_ = 0;
  std::optional<int> finger_;  // the finger the script follows
};

// The recorder of `--record PATH` ("" = none: nullptr), the assets of
// `assetsDir` named in it. A recording needs a seed to write down: `seed`
// becomes one of its own unless it was given. `error` says why not, if not.
std::unique_ptr<ScriptRecorder> startRecording(const std::string& path,
                                               const std::string& assetsDir,
                                               std::optional<uint32_t>& seed, std::string* error);

// What stands against playing `events` back here, "" when nothing does: a
// recording made with other assets than those in `assetsDir`, or cut short
// (no quit line); a recorded seed that differs from `seed`. Otherwise `seed`
// becomes the recorded one.
std::string checkRecording(const std::vector<ScriptEvent>& events, const std::string& assetsDir,
                           std::optional<uint32_t>& seed);

}  // namespace ff::host
