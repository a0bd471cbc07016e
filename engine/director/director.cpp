/*
 * Keeps scene changes in a queue that tick drains into a stack of scenes, with outgoing_ holding a
 * replaced scene apart until its transition has run. A tick works in a fixed order: queued
 * changes, clock, end of transition, picture purge, then timers and actions, so these last see the
 * new time and the new scene. drawFrame reads the same transition state to mix the two scenes,
 * then runs the queued work. When the context is lost the real renderer moves to parked_ and a
 * NullRenderer stands in, so callers find a renderer in renderer_ either way.
 */
#include "engine/director/director.h"

#include <algorithm>
#include <utility>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/platform/memory.h"
#include "engine/render/faded_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/png_saver.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"

namespace ff {
namespace {

const char* viaName(Transition::Kind k) {
  switch (k) {
    case Transition::Kind::Fade:
      return "fade";
    case Transition::Kind::CrossFade:
      return "crossfade";
    case Transition::Kind::None:
      break;
  }
  return "replace";
}

void emitScene(const Scene* s, const char* via, double duration) {
  events().emit({{"ev", "scene"}, {"name", s->name()}, {"via", via}, {"duration", duration}});
}

}  // namespace

Director& Director::shared() {
  // Never destroyed: nodes held by other process-wide caches may outlive
  // static destruction order and still call back into the director.
  static Director* d = new Director();
  return *d;
}

Director::Director() : renderer_(std::make_unique<NullRenderer>()) {
  NodeContext::makeCurrent(&nodes_);
  events().setClock(&clock_);
  reportPngSavesOn(&scheduler_);
  TextureCache::shared().setRunningGroup([this] {
    // Asked at call time, so the group follows scene changes; with an empty stack it is the empty
    // string.
    const Scene* running = runningScene();
    return running ? running->name() : std::string();
  });
}

void Director::reset() {
  requests_.clear();
  // outgoing_ is emptied before the scene ends, so isTransitioning() is already false in its
  // onExit. The temporary keeps the scene alive through the call.
  if (outgoing_) endScene(std::exchange(outgoing_, nullptr).get());
  while (!stack_.empty()) {
    RefPtr<Scene> s = std::move(stack_.back());
    stack_.pop_back();
    endScene(s.get());
  }
  scheduler_.clear();
  actionManager_.clear();
  dispatcher_.reset();
  frameWork_.clear();
  TextureCache::shared().clear();
  clock_.reset();
  animating_ = true;
  frameCurrent_ = scenesEnded_ = false;
  setRenderer(std::make_unique<NullRenderer>());
  releaseFreedMemory();
  frameSize_ = designSize_ = Size{1024, 768};
  view_.clear();
  displayStats_ = false;
  animationInterval_ = 1.0 / 60;
}

void Director::setRenderer(std::unique_ptr<Renderer> r) {
  // A parked renderer is what marks the context as lost, so dropping it ends the loss and the new
  // renderer counts as usable.
  parked_.reset();
  renderer_ = r ? std::move(r) : std::make_unique<NullRenderer>();
  TextureCache::shared().setMaxTextureSide(renderer_->maxTextureSize());
  RenderTexture::restoreAll(*renderer_);
}

void Director::preserveContext() {
  if (!isContextLost()) RenderTexture::preserveAll();
}

void Director::contextLost() {
  if (isContextLost()) return;
  renderer_->contextLost();
  renderer_->voidIds();
  parked_ = std::exchange(renderer_, std::make_unique<NullRenderer>());
  TextureCache::shared().setMaxTextureSide(renderer_->maxTextureSize());
}

void Director::contextRestored() {
  // Does nothing if the loss was announced. Otherwise it fills parked_, without which the next
  // line would leave renderer_ null.
  contextLost();
  renderer_ = std::exchange(parked_, nullptr);
  renderer_->contextRestored();
  TextureCache::shared().setMaxTextureSide(renderer_->maxTextureSize());
  RenderTexture::restoreAll(*renderer_);
}

void Director::tick(double dt) {
  if (!animating_) return;
  // Written as a negation so that NaN becomes 0 along with negative steps.
  if (!(dt > 0)) dt = 0;
  // Work queued for the next frame (a canvas save) belongs to the scene that
  // asked for it, so it runs before a scene change lets another scene update.
  if (!requests_.empty() && !frameWork_.empty()) drawFrame();
  // Changes asked for since the last tick, in the order they were asked.
  std::vector<Request> requests = std::move(requests_);
  requests_.clear();
  for (Request& r : requests) apply(r);
  // A request still holds its scene. With two replaces in one tick the first scene has already
  // ended, and it must be let go here for the purge below to free its pictures.
  requests.clear();

  clock_.advance(dt);
  frameCurrent_ = false;
  if (outgoing_) {
    transitionElapsed_ += dt;
    // The tick that starts a transition already adds its own dt, so a 1 s fade at 1/60 s steps
    // ends on the 60th tick, counting the one that began it.
    if (timeReached(transitionElapsed_, transition_.duration)) finishTransition();
  }
  purgeEndedScenes();
  scheduler_.tick(dt);
  actionManager_.tick(dt);
}

void Director::purgeEndedScenes() {
  if (!scenesEnded_) return;
  scenesEnded_ = false;
  TextureCache::shared().purge();
  releaseFreedMemory();
}

void Director::apply(Request& r) {
  // One transition runs at a time: a further change cuts the current one short and ends its
  // outgoing scene at once.
  if (outgoing_) finishTransition();
  // A scene that goes takes its fingers along; one pushed over another
  // starts fresh anyway.
  if (r.change != Change::Push && !stack_.empty()) dispatcher_.sceneChanged();
  switch (r.change) {
    case Change::Replace: {
      if (stack_.empty()) {
        runWithScene(r.scene);
        return;
      }
      RefPtr<Scene> out = std::move(stack_.back());
      stack_.back() = r.scene;
      const bool animated =
          r.transition.kind != Transition::Kind::None && r.transition.duration > 0;
      // The event keeps the kind asked for even when nothing is animated: a fade of 0 s is
      // reported as "fade" with duration 0.
      emitScene(r.scene.get(), viaName(r.transition.kind), animated ? r.transition.duration : 0);
      // The new scene enters while the old one is still running; the old one exits only after
      // this, at once or when the transition ends.
      r.scene->onEnter();
      if (animated) {
        outgoing_ = std::move(out);
        transition_ = r.transition;
        transitionElapsed_ = 0;
      } else {
        endScene(out.get());
      }
      return;
    }
    case Change::Push:
      // The covered scene exits but is not cleaned up, because a pop enters it again.
      if (!stack_.empty()) stack_.back()->onExit();
      stack_.push_back(r.scene);
      emitScene(r.scene.get(), "push", 0);
      r.scene->onEnter();
      return;
    case Change::Pop: {
      if (stack_.size() < 2) {
        warn("popScene: no scene underneath");
        return;
      }
      RefPtr<Scene> top = std::move(stack_.back());
      stack_.pop_back();
      endScene(top.get());
      emitScene(stack_.back().get(), "pop", 0);
      stack_.back()->onEnter();
      return;
    }
  }
}

void Director::finishTransition() {
  RefPtr<Scene> out = std::exchange(outgoing_, nullptr);
  transitionElapsed_ = 0;
  if (out) endScene(out.get());
}

void Director::endScene(Scene* s) {
  // Holds the scene through its own callbacks, whatever references they drop.
  RefPtr<Scene> keep(s);
  // A scene covered by a push has exited already and must not exit twice.
  if (s->isRunning()) s->onExit();
  s->cleanup();
  scenesEnded_ = true;  // its pictures go once the scene itself has gone
}

void Director::runWithScene(RefPtr<Scene> scene) {
  if (!scene) return;
  // The first scene enters right here, without waiting for a tick; with a scene on the stack the
  // call becomes a queued replace.
  if (!stack_.empty()) {
    replaceScene(std::move(scene));
    return;
  }
  stack_.push_back(scene);
  emitScene(scene.get(), "run", 0);
  scene->onEnter();
}

void Director::replaceScene(RefPtr<Scene> scene) {
  replaceScene(std::move(scene), Transition{});
}

void Director::replaceScene(RefPtr<Scene> scene, Transition transition) {
  if (scene) requests_.push_back({Change::Replace, std::move(scene), transition});
}

void Director::pushScene(RefPtr<Scene> scene) {
  if (scene) requests_.push_back({Change::Push, std::move(scene), {}});
}

void Director::popScene() {
  requests_.push_back({Change::Pop, nullptr, {}});
}

Scene* Director::runningScene() const {
  return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::drawFrame() {
  if (isContextLost()) return;  // frame work waits for the new context
  Renderer& r = *renderer_;
  r.beginFrame(static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height), designSize_,
               Color4F{0, 0, 0, 1});
  Scene* in = runningScene();
  const Affine identity = Affine::identity();
  if (outgoing_ && in) {
    const double d = transition_.duration;
    // Progress from 0 to 1: 0.25 s into a 1 s transition gives 0.25. The clamp covers a last step
    // that overshoots, and a zero duration counts as complete.
    const float p = static_cast<float>(std::clamp(d > 0 ? transitionElapsed_ / d : 1.0, 0.0, 1.0));
    if (transition_.kind == Transition::Kind::CrossFade) {
      outgoing_->visit(r, identity);
      FadedRenderer faded(r, p);
      in->visit(faded, identity);
    } else {
      // Fade through black: the old scene darkens over the first half, the
      // new one brightens over the second.
      const bool first = p < 0.5f;
      (first ? outgoing_.get() : in)->visit(r, identity);
      const float black = first ? p * 2 : (1 - p) * 2;
      // Rounds to the nearest step: p = 0.25 gives black 0.5 and alpha 128, p = 0.5 gives full
      // black at 255, and p = 0.75 is back at 128.
      const uint8_t a = static_cast<uint8_t>(std::clamp(black, 0.0f, 1.0f) * 255 + 0.5f);
      Quad q;
      q.bl.pos = {0, 0};
      q.br.pos = {designSize_.width, 0};
      q.tl.pos = {0, designSize_.height};
      q.tr.pos = {designSize_.width, designSize_.height};
      q.bl.color = q.br.color = q.tl.color = q.tr.color = Color4B{0, 0, 0, a};
      r.drawQuad(0, kBlendPremultiplied, q);
    }
  } else if (in) {
    in->visit(r, identity);
  }
  r.flush();
  // Taken out before running, so work that queues more work adds it to the next frame and does not
  // disturb this loop.
  std::vector<std::function<void(Renderer&)>> work = std::move(frameWork_);
  frameWork_.clear();
  for (auto& w : work) w(r);
  r.endFrame();
  frameCurrent_ = true;
}

}  // namespace ff
