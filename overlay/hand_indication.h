// Hand_Indication: the hint layer that shows the child what to do.
//
// A pointing hand that slides or blinks, a bouncing arrow, a pulsing ring and
// particle bursts. Each gesture is one action sequence on one sprite that
// ends by hiding and parking that sprite, so a hint cleans up after itself:
//
//   hnd_Christ_RoomClean[0] = addChild(Hand_Indication::create(), 60);
//   hnd_Christ_RoomClean[0]->OneWayMove(from, to, -30, 1.0f, 0.8f, -1);  // until hidden
//   ...
//   hnd_Christ_RoomClean[0]->HideHand();
//
// Repeat counts are unsigned: -1 means 4294967295 repetitions. Positions are
// in the layer's own coordinates. The game's layer owns the hint layer.
#pragma once

#include "app/scene_layer.h"

namespace ff {
class ParticleEmitter;
class Sprite;
}  // namespace ff

class Hand_Indication : public SceneLayer {
 public:
  // `ringScale` is the ring's resting scale (it pulses to 1.1 and 0.9 times
  // it): the design scale, or roundDesignScale() in a game squeezed to 0.8,
  // so that the ring looks round there.
  static ff::RefPtr<Hand_Indication> create(ff::Vec2 ringScale = designScale());

  // Hand gestures. OneWayMove and TowWayMove run on top of whatever the hand
  // is doing; Blink stops it first.
  void OneWayMove(ff::Vec2 start, ff::Vec2 end, int rotation, float delay, float scale, int repeat);
  void TowWayMove(ff::Vec2 start, ff::Vec2 end, int rotation, float delay, float scale, int repeat);
  void Blink(ff::Vec2 position, int rotation, float delay, float scale, int repeat);
  void HideHand();
  // The arrow bouncing on its foot (stops the arrow's running hint first).
  void ArrowHint(ff::Vec2 position, int rotation, float delay, float scale, int repeat);
  void HideArrow();
  // The pulsing ring (runs on top of whatever the ring is doing).
  void Round1Indi1(ff::Vec2 position, float delay, int repeat);
  void HideRound1();
  // A burst ("toolComplete.plist") or, with `full`, the celebration
  // ("fallingstar.plist") at a point, after `delay` seconds.
  void Particle(ff::Vec2 position, float delay, bool full);

  ff::Sprite* hand() const { return hand_; }
  ff::Sprite* ring() const { return ring_; }
  ff::Sprite* arrow() const { return arrow_; }

 protected:
  bool init() override;

 private:
  explicit Hand_Indication(ff::Vec2 ringScale) : ringScale_(ringScale) {}

  ff::Vec2 ringScale_;
  ff::Sprite* hand_ = nullptr;
  ff::Sprite* ring_ = nullptr;
  ff::Sprite* arrow_ = nullptr;
  ff::ParticleEmitter* burstEmitter_ = nullptr;
  ff::ParticleEmitter* celebrationEmitter_ = nullptr;
};
