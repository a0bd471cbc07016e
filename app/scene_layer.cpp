/*
 * Supplies what the screens share: effects, fades, press and pulse actions, corrections for the
 * horizontal squeeze, and input wiring. A screen's init() calls standardTail(), which registers
 * the key and touch listeners, applies the scales and schedules the delayed steps. From then on
 * input reaches the virtual handlers, with touch points already converted to layer coordinates.
 * The touch lock switches the director's shared dispatcher, so it reaches beyond this one layer.
 */
#include "app/scene_layer.h"

#include "app/bridge.h"
#include "app/game_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/random.h"

namespace {

ff::EventDispatcher& dispatcher() {
  return ff::Director::shared().dispatcher();
}

}  // namespace

void playEffect(const std::string& file) {
  ff::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void fadeToScene(ff::RefPtr<ff::Scene> scene, double seconds) {
  ff::Director::shared().replaceScene(std::move(scene), ff::Transition::fade(seconds));
}

// The scales are absolute, so a node that rests at another scale than the design scale must pass
// it as `rest`, or it ends at the wrong size.
ff::RefPtr<ff::Action> SceneLayer::pressEffect(std::function<void()> then, double step,
                                               ff::Vec2 rest) {
  const ff::Vec2 k = rest;
  // Without a callback the sequence has no call step, so no empty function is ever run.
  if (!then)
    return ff::sequence(ff::scaleTo(step, 0.9f * k.x, 0.9f * k.y), ff::scaleTo(step, k.x, k.y));
  return ff::sequence(ff::scaleTo(step, 0.9f * k.x, 0.9f * k.y), ff::scaleTo(step, k.x, k.y),
                      ff::call(std::move(then)));
}

// Tests the same two conditions as standardTail() does before it sets scale-x to 0.8, so the
// correction applies just where the squeeze does.
ff::Vec2 SceneLayer::roundScale(bool squeezed) {
  return squeezed && isIphon5 ? roundDesignScale() : designScale();
}

float SceneLayer::squeezeInset(bool squeezed) {
  return squeezed && isIphon5 ? static_cast<float>(i5Width) : 0.0f;
}

float SceneLayer::unsqueezeX(bool squeezed) {
  // 0.8 times 1.25 is 1, which cancels the layer's squeeze.
  return squeezed && isIphon5 ? kRoundInSqueeze : 1.0f;
}

ff::ActionPtr SceneLayer::cornerButtonEntrance(ff::Vec2 to) {
  // The endless part has to stand last, as nothing after it would run. Its jump has a zero offset,
  // so the button doesn't drift from `to`.
  return ff::sequence(
      ff::easeBounceInOut(ff::moveTo(0.5, to)),
      ff::repeatForever(ff::sequence(ff::delay(1.0), ff::jumpBy(1.0, {0, 0}, 5, 2))));
}

void SceneLayer::Jelly_effect(ff::Node* node, double delay, unsigned n) {
  // Read once, as the scale each pulse returns to, so call this while the node is at rest. The 0.1
  // is added, not multiplied: scale 1 stretches to 1.1 by 0.9, scale 0.5 to 0.6 by 0.4.
  const float sx = node->scaleX(), sy = node->scaleY();
  auto pulse = ff::sequence(ff::scaleTo(0.3, sx + 0.1f, sy - 0.1f), ff::scaleTo(0.3, sx, sy));
  if (n == kForever) {
    node->runAction(ff::sequence(ff::delay(delay), ff::repeatForever(pulse)));
  } else {
    node->runAction(ff::sequence(ff::delay(delay), ff::repeat(pulse, n)));
  }
}

void SceneLayer::standardTail(const Tail& tail) {
  keyListener_ = ff::KeyListener::create();
  // Stays off until KeyBackOn() runs; with backKey false, a screen has to enable it itself.
  keyListener_->setEnabled(false);
  keyListener_->onReleased = [this](ff::KeyCode code) {
    if (code == ff::KeyCode::Back) onBackKey();
  };
  dispatcher().addKeyListener(keyListener_, this);
  if (tail.backKey) scheduleOnce([this] { KeyBackOn(); }, 2.0, "KeyBackOn");

  if (tail.bannerSqueeze) {
    // Anchored at the top centre, the layer keeps its top edge while it shrinks, and the room for
    // the banner opens at the bottom.
    setAnchorPoint({0.5f, 1.0f});
    setScaleY(BridgeClass::scaleMyView());
    // Repeated because the banner's height can change while the screen is up; the call above
    // covers the time before the first update.
    schedule([this](double) { viewScale(); }, "viewScale");
  }
  if (tail.squeeze && isIphon5) setScaleX(0.8f);

  auto touch = ff::TouchListener::create();
  // Lets touches travel on, so other listeners still get what this layer sees.
  touch->setSwallowTouches(false);
  // Stores the point and finger before the handler runs, so handlers can rely on both members.
  auto follow = [this](const ff::Touch& t) {
    touchPoint = convertToNodeSpace(t.location());
    touchFinger = t.id();
    return touchPoint;
  };
  touch->onBegan = [this, follow](ff::Touch& t) {
    onTouchDown(follow(t));
    return true;
  };
  touch->onMoved = [this, follow](ff::Touch& t) { onTouchMove(follow(t)); };
  touch->onEnded = [this, follow](ff::Touch& t) { onTouchUp(follow(t)); };
  touch->onCancelled = [this, follow](ff::Touch& t) { onTouchCancel(follow(t)); };
  dispatcher().addTouchListener(touch, this);

  if (tail.touchLock) {
    Touch_Disable();
    // A timer has to lift the lock, since no touch could get through to do it.
    scheduleOnce([this] { Touch_Enable(); }, 1.0, "Touch_Enable");
  }
}

void SceneLayer::swallowTouchesWhile(ff::Node* owner, const bool& open) {
  auto shield = ff::TouchListener::create();
  shield->setSwallowTouches(true);
  // Keeps a reference and reads it at each new touch, so the flag must outlive the listener. While
  // it is false the touch is not claimed and passes on.
  shield->onBegan = [&open](ff::Touch&) { return open; };
  ff::Director::shared().dispatcher().addTouchListener(shield, owner);
}

void SceneLayer::KeyBackOn() {
  setKeyBackEnabled(true);
}

void SceneLayer::setKeyBackEnabled(bool on) {
  // Before standardTail() there is no listener yet, and the call does nothing.
  if (keyListener_) keyListener_->setEnabled(on);
}

void SceneLayer::viewScale() {
  setScaleY(BridgeClass::scaleMyView());
}

void SceneLayer::Touch_Enable() {
  dispatcher().setEnabled(true);
}
void SceneLayer::Touch_Disable() {
  dispatcher().setEnabled(false);
}

void SceneLayer::Tap_Sound() {
  playEffect(tapSound);
}

void SceneLayer::chooseSpot(ff::Node* spot, ff::Node* busyMarker, ff::ParticleEmitter* burst,
                            std::function<void()> then) {
  Tap_Sound();
  // The wait of 3.0 s outlasts the press effect's 0.2 + 0.2 s, so it is still running when `then`
  // is called.
  busyMarker->runAction(ff::delay(3.0));
  playEffect("tool_particle.mp3");
  // Copies the position unconverted, so the burst and the spot need parents with the same
  // coordinates.
  burst->setPosition(spot->position());
  burst->start();
  spot->runAction(pressEffect(std::move(then)));
}

void SceneLayer::appriciation() {
  static constexpr const char* kPraise[] = {"amzing.mp3",   "Excellent.mp3", "GOOD_JOB.mp3",
                                            "owsome.mp3",   "perfect.mp3",   "Vary_Good.mp3",
                                            "Well_Done.mp3"};
  playEffect(kPraise[ff::randomInt(1, 7) - 1]);
}
