// The Director: the one frame loop, the scene stack and the engine clock.
//
//   Director::shared().runWithScene(Main_Screen::createScene());
//   Director::shared().replaceScene(Level_Screen::createScene(), Transition::fade(1.0));
//   Director::shared().tick(1.0 / 60);   // from the host loop, or fixed steps in tests
//   Director::shared().drawFrame();
//
// Replace, push and pop take effect at the start of the next tick, so the
// handler that asked runs to its end on the old scene. The incoming scene
// enters (its timers and actions start) when its transition begins; the
// outgoing one is cleaned up and released when the transition ends. Input
// is held back while a transition runs (isTransitioning), and after a
// replace or a pop the dispatcher's guard keeps the fingers of the old scene
// and the touches of the next 0.3 s from the new one. Pushing pauses the
// scene underneath; popping resumes it. Frame work queued before a change
// (a canvas save before a pop) is carried out by drawing a frame before the
// change, so its file exists before the next scene updates.
//
// Each change emits {"ev":"scene","name":...,"via":...,"duration":...}; the
// name is Scene::name(): the scene's own name or, if it has none, its first
// named child's (the layer class name set by the game). Once a scene has
// ended and gone, the picture cache lets go of what nothing uses any more
// (TextureCache::purge), so the pages of a screen left behind are freed.
//
// The GL context can go away (Android drops it when the app goes to the
// background, a browser may drop a WebGL one at any time). The host says so:
//
//   Director::shared().preserveContext();  // it is about to go, if the platform warns
//   Director::shared().contextLost();      // it is gone
//   Director::shared().contextRestored();  // a new one is current
//
// In between nothing is drawn (queued frame work waits); scenes, timers and
// touches go on, and paint going into a canvas is kept for the new context.
// Afterwards textures upload again from their sources at their next draw
// and every canvas comes back with its pixels (render_texture.h).
//
// The Director is the stage below it (engine/scene/stage.h). It owns the
// renderer, the clock, the scheduler, the action manager, the node context
// that hands these to every node (made current when the director starts)
// and the event dispatcher, and holds a reference on every scene in its
// stack.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/node_context.h"
#include "engine/scene/stage.h"
#include "engine/scheduler/scheduler.h"

namespace ff {

class Scene;

struct Transition {
  enum class Kind { None, Fade, CrossFade };
  Kind kind = Kind::None;
  double duration = 0;
  static Transition fade(double d) { return {Kind::Fade, d}; }
  static Transition crossFade(double d) { return {Kind::CrossFade, d}; }
};

class Director : public Stage {
 public:
  static Director& shared();

  // Back to a fresh engine (tests): ends all scenes, clears the scheduler,
  // actions, listeners and picture cache; time 0, input on, null renderer,
  // frame and design 1024x768, animating.
  void reset();

  // Installs the renderer; every canvas comes back on it with its pixels.
  void setRenderer(std::unique_ptr<Renderer> r);
  // While the context is lost, a renderer that draws nothing.
  Renderer& renderer() override { return *renderer_; }

  // The context is about to go: canvases read their pixels back now.
  void preserveContext();
  // The context is gone (nothing is deleted in it).
  void contextLost();
  // A new context is current: the renderer rebuilds itself in it, canvases
  // come back; a loss not announced is assumed.
  void contextRestored();
  bool isContextLost() const override { return static_cast<bool>(parked_); }

  void setFrameSize(Size pixels) { frameSize_ = pixels; }
  Size frameSize() const override { return frameSize_; }
  void setDesignResolution(Size design) { designSize_ = design; }
  Size designSize() const override { return designSize_; }
  // The visible area in design units (exact fit: the design size).
  Size winSize() const { return designSize_; }

  double time() const { return clock_.now(); }
  const Clock& clock() const { return clock_; }
  // Carries out queued scene changes, advances time, transitions, the
  // scheduler and actions. Nothing happens while the animation is stopped.
  void tick(double dt);
  // Draws the running scene (and a transition's outgoing one), then runs
  // queued frame work such as canvas saves.
  void drawFrame();
  bool needsDraw() const { return !frameWork_.empty(); }
  // A frame has been drawn since the last tick: the renderer's figures
  // (lastFrameStats) describe what is on screen now.
  bool isFrameCurrent() const { return frameCurrent_; }
  void queueFrameWork(std::function<void(Renderer&)> work) override {
    if (work) frameWork_.push_back(std::move(work));
  }

  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  void runWithScene(RefPtr<Scene> scene);
  void replaceScene(RefPtr<Scene> scene);
  void replaceScene(RefPtr<Scene> scene, Transition transition);
  void pushScene(RefPtr<Scene> scene);
  void popScene();
  // The top scene (during a transition, the incoming one).
  Scene* runningScene() const override;
  bool isTransitioning() const override { return static_cast<bool>(outgoing_); }
  // The scene being replaced while a transition runs.
  Scene* outgoingScene() const { return outgoing_.get(); }

  EventDispatcher& dispatcher() { return dispatcher_; }
  NodeContext& nodeContext() { return nodes_; }
  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actionManager_; }

  bool hasView() const { return !view_.empty(); }
  void setView(std::string name) { view_ = std::move(name); }
  const std::string& viewName() const { return view_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayingStats() const { return displayStats_; }
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double animationInterval() const { return animationInterval_; }

 private:
  enum class Change { Replace, Push, Pop };
  struct Request {
    Change change;
    RefPtr<Scene> scene;
    Transition transition;
  };

  Director();
  void apply(Request& r);
  void finishTransition();
  void endScene(Scene* s);
  void purgeEndedScenes();

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Renderer> parked_;  // the real renderer while its context is lost
  Size frameSize_{1024, 768};
  Size designSize_{1024, 768};
  bool animating_ = true;
  bool frameCurrent_ = false;
  bool scenesEnded_ = false;  // since the last purge of the picture cache
  std::string view_;
  bool displayStats_ = false;
  double animationInterval_ = 1.0 / 60;

  Clock clock_;
  Scheduler scheduler_;
  ActionManager actionManager_;
  NodeContext nodes_{scheduler_, actionManager_, clock_, *this};
  EventDispatcher dispatcher_{nodes_};
  std::vector<std::function<void(Renderer&)>> frameWork_;

  std::vector<RefPtr<Scene>> stack_;
  std::vector<Request> requests_;
  RefPtr<Scene> outgoing_;
  Transition transition_;
  double transitionElapsed_ = 0;
};

}  // namespace ff
