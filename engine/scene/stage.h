// Stage: the frame the scenes are shown in, as the engine that runs them
// (the director) tells it to what lives below it: which scene is on screen,
// whether a transition runs, the window and design sizes, the renderer of
// the frames and work to do once the next frame is drawn.
//
//   Stage& stage = node->context().stage();
//   if (stage.isTransitioning()) return;
//   stage.queueFrameWork([](Renderer& r) { ... });  // after the next frame's scene
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace ff {

class Scene;

class Stage {
 public:
  // The top scene (during a transition, the incoming one).
  virtual Scene* runningScene() const = 0;
  virtual bool isTransitioning() const = 0;
  // The window in pixels, and the design rectangle it shows.
  virtual Size frameSize() const = 0;
  virtual Size designSize() const = 0;
  // While the context is lost, a renderer that draws nothing.
  virtual Renderer& renderer() = 0;
  virtual bool isContextLost() const = 0;
  virtual void queueFrameWork(std::function<void(Renderer&)> work) = 0;

 protected:
  ~Stage() = default;
};

}  // namespace ff
