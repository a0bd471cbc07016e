/*
 * Shows hints with three sprites that init creates transparent and parked. A gesture poses its
 * sprite, then runs one sequence on it: wait, appear, repeat a movement, hide and park. The Hide
 * methods cut that short and leave the sprite just as idle. Particle works differently: it adds a
 * stopped emitter and lets an action on the layer itself start it later.
 */
#include "overlay/hand_indication.h"

#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"

namespace {

constexpr const char* kBurstPlist = "toolComplete.plist";
constexpr const char* kBurstSound = "tool_particle.mp3";
constexpr const char* kCelebrationPlist = "fallingstar.plist";
constexpr const char* kCelebrationSound = "ending particle.mp3";

// The games pass -1 for "until hidden": as an unsigned count that is 4294967295.
unsigned repeatCount(int repeat) {
  return static_cast<unsigned>(repeat);
}

// Every gesture ends by returning its sprite to idle: transparent and parked.
ff::IntervalPtr hideAndPark() {
  // After a repeat count of -1 this tail is out of reach in practice: 4294967295 rounds of 1.5 s
  // take about 200 years, so such a hint needs its Hide method.
  return ff::sequence(ff::fadeTo(0, 0), ff::moveTo(0, kParking));
}

// Stops the actions first, since a fade or move still running would overwrite the values set here.
// Scale and rotation stay as they are.
void park(ff::Sprite* sprite) {
  sprite->stopAllActions();
  sprite->setOpacity(0);
  sprite->setPosition(kParking);
}

// Leaves the opacity alone, so an idle sprite stays invisible through the delay until its sequence
// fades it in.
void pose(ff::Sprite* sprite, ff::Vec2 position, int rotation, float scale) {
  sprite->setPosition(position);
  sprite->setRotation(static_cast<float>(rotation));
  sprite->setScale(designScaleUniform(scale));
}

}  // namespace

ff::RefPtr<Hand_Indication> Hand_Indication::create(ff::Vec2 ringScale) {
  ff::RefPtr<Hand_Indication> hints(new Hand_Indication(ringScale));
  if (!hints->init()) return nullptr;
  return hints;
}

bool Hand_Indication::init() {
  // The anchor is the point of the picture that lands on a hint's position: for the hand 30
  // percent along its top edge, for the arrow the middle of its foot.
  auto idle = [this](const char* picture, float scale, ff::Vec2 anchor) {
    ff::Sprite* s = addChild(ff::Sprite::create(picture), 0);
    s->setScale(scale);
    s->setAnchorPoint(anchor);
    s->setPosition(kParking);
    s->setOpacity(0);
    return s;
  };
  hand_ = idle("Hand_Indication.png", 0, {0.3f, 1.0f});
  ring_ = idle("Round_indication.png", 1, {0.5f, 0.5f});
  // The ring gets its resting scale here because Round1Indi1 sets only the position, while pose
  // scales the hand and the arrow for each hint.
  ring_->setScale(ringScale_.x, ringScale_.y);
  arrow_ = idle("arrow.png", 0, {0.5f, 0.0f});
  standardTail({.backKey = false, .bannerSqueeze = false});
  return true;
}

// A round slides for 1 s, fades for 0.5 s and jumps back to `start` while transparent, so the
// return is not seen. With a delay of 1 and a repeat of 2 the hand is parked after 4 s.
void Hand_Indication::OneWayMove(ff::Vec2 start, ff::Vec2 end, int rotation, float delay,
                                 float scale, int repeat) {
  pose(hand_, start, rotation, scale);
  hand_->runAction(ff::sequence(ff::delay(delay),
                                ff::repeat(ff::sequence(ff::fadeTo(0, 255), ff::moveTo(1.0, end),
                                                        ff::fadeTo(0.5, 0), ff::moveTo(0, start)),
                                           repeatCount(repeat)),
                                hideAndPark()));
}

// The hand appears once, before the repeat, and stays visible while it travels both ways; a round
// takes 2 s.
void Hand_Indication::TowWayMove(ff::Vec2 start, ff::Vec2 end, int rotation, float delay,
                                 float scale, int repeat) {
  pose(hand_, start, rotation, scale);
  hand_->runAction(ff::sequence(
      ff::delay(delay), ff::fadeTo(0, 255),
      ff::repeat(ff::sequence(ff::moveTo(1.0, end), ff::moveTo(1.0, start)), repeatCount(repeat)),
      hideAndPark()));
}

// Without the stop, an unfinished slide would go on moving the hand and its tail would park it in
// the middle of the blinking.
void Hand_Indication::Blink(ff::Vec2 position, int rotation, float delay, float scale, int repeat) {
  hand_->stopAllActions();
  pose(hand_, position, rotation, scale);
  hand_->runAction(ff::sequence(
      ff::delay(delay),
      ff::repeat(ff::sequence(ff::fadeTo(0.5, 255), ff::fadeTo(0.5, 0)), repeatCount(repeat)),
      hideAndPark()));
}

void Hand_Indication::HideHand() {
  park(hand_);
}

void Hand_Indication::ArrowHint(ff::Vec2 position, int rotation, float delay, float scale,
                                int repeat) {
  arrow_->stopAllActions();
  pose(arrow_, position, rotation, scale);
  // The jump has no displacement, so every round lands where it began and the arrow does not
  // drift.
  arrow_->runAction(ff::sequence(ff::delay(delay), ff::fadeTo(0.1, 255),
                                 ff::repeat(ff::jumpBy(0.5, {0, 0}, 5, 2), repeatCount(repeat)),
                                 hideAndPark()));
}

void Hand_Indication::HideArrow() {
  park(arrow_);
}

void Hand_Indication::Round1Indi1(ff::Vec2 position, float delay, int repeat) {
  ring_->setPosition(position);
  const ff::Vec2 r = ringScale_;
  // The targets are absolute, so the pulse does not grow over many rounds: a ring scale of 0.5
  // swings between 0.55 and 0.45. The axes are scaled separately to keep a squeezed ring's
  // proportions.
  ring_->runAction(ff::sequence(ff::delay(delay), ff::fadeTo(0.1, 255),
                                ff::repeat(ff::sequence(ff::scaleTo(0.4, 1.1f * r.x, 1.1f * r.y),
                                                        ff::scaleTo(0.4, 0.9f * r.x, 0.9f * r.y)),
                                           repeatCount(repeat)),
                                hideAndPark()));
}

void Hand_Indication::HideRound1() {
  park(ring_);
}

void Hand_Indication::Particle(ff::Vec2 position, float delay, bool full) {
  // `latest` refers to a member, not to a local, so the action below can still use it after this
  // method has returned.
  ff::ParticleEmitter*& latest = full ? celebrationEmitter_ : burstEmitter_;
  ff::ParticleEmitter* emitter =
      addChild(ff::ParticleEmitter::create(full ? kCelebrationPlist : kBurstPlist), 0);
  emitter->setScale(designScaleUniform(1.0f));
  emitter->setPosition(position);
  // Holds the emitter back so that particles and sound begin together when the delay ends.
  emitter->stop();
  latest = emitter;
  // The restart finds the latest emitter of this kind when the delay ends.
  runAction(ff::sequence(ff::delay(delay), ff::call([&latest, full] {
                           latest->start();
                           playEffect(full ? kCelebrationSound : kBurstSound);
                         })));
}
