// The phone's GL view as the game sees it: the renderer's surface and frame
// callbacks, touches, the back key and the app's lifecycle. FrostFableGame.java
// calls them one at a time, all on the GL thread but pause and resume (which
// touch no GL and come while the GL view is stopped).
//
//   PhoneHost host(std::move(launch));   // nativeInit: paths, seed, first scene, services
//   host.surfaceCreated();               // GL context current: starts the game, or restores it
//   host.surfaceChanged(w, h);
//   host.drawFrame(System.nanoTime());   // every frame
//
// The first surface created starts the game as the desktop program does,
// with the surface's size as the frame size; a surface created for another
// GL context (the old one was lost with the app in the background) restores
// textures, pages and canvases through the director's context calls; a second
// one for the same context changes nothing. Every bad call (a size that is
// not one, a frame with no surface, a touch that is not a point) is one log
// line, and the game goes on.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/geometry.h"
#include "hosts/common/frame_clock.h"
#include "hosts/common/game_entry.h"
#include "hosts/jni/first_finger.h"

namespace ff::phone {

class PhoneHost {
 public:
  // Everything but the renderer and the frame size, which come with the surface.
  explicit PhoneHost(LaunchDescription launch) : launch_(std::move(launch)) {}

  void surfaceCreated();
  void surfaceChanged(int width, int height);
  // The GL context is going or gone (the app's context factory says so).
  void surfaceDestroyed();
  // Ticks by the real time since the last frame (clamped) and draws.
  void drawFrame(int64_t frameTimeNanos);
  void touch(FirstFinger::Phase phase, int pointer, Vec2 at);
  void backKey();
  // The app goes to the background / comes back: the frame loop, the clock
  // and the music hold, and go on where they were.
  void pause();
  void resume();
  // The system is short of memory: pictures and pages nothing shows go, and
  // come back from their files when they are shown again.
  void lowMemory();

 private:
  bool launched() const { return !launch_.has_value(); }
  bool sameContext(const void* context) const;

  std::optional<LaunchDescription> launch_;  // until the first surface
  std::optional<Size> surfaceSize_;          // before the game starts
  const void* context_ = nullptr;            // the GL context the game draws with
  uint32_t marker_ = 0;                      // a buffer only that context knows
  bool surfaceGone_ = false;
  bool reportedNoSurface_ = false;
  host::FrameClock clock_;
  FirstFinger fingers_;
};

}  // namespace ff::phone
