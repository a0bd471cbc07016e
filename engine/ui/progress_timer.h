// ProgressTimer: shows part of a sprite, as a loading bar does.
//
//   auto bar = ProgressTimer::create(Sprite::create("loading_bar.png"));
//   bar->setMidpoint({0, 0.5f});     // grows from the left edge
//   bar->setBarChangeRate({1, 0});   // only the width changes
//   bar->runAction(progressFromTo(4.0, 0, 100));
//
// Bar type: the shown part is a rectangle that grows from the midpoint (0..1
// in each direction of the sprite) to the full sprite as the percentage goes
// from 0 to 100; the change rate says how much each direction takes part
// (1 = grows with the percentage, 0 = always full). The sprite is held, not
// added as a child; its picture, colour, opacity and blend function are used.
#pragma once

#include "engine/action/action.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace ff {

class ProgressTimer : public Node {
 public:
  enum class Type { Bar };

  static RefPtr<ProgressTimer> create(RefPtr<Sprite> sprite);

  const char* typeName() const override { return "progress_timer"; }

  void setType(Type t) { type_ = t; }
  Type type() const { return type_; }
  void setMidpoint(Vec2 m);
  Vec2 midpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 rate);
  Vec2 barChangeRate() const { return changeRate_; }
  // Clamped to 0..100.
  void setPercentage(float pct);
  float percentage() const { return percentage_; }

  Sprite* sprite() const { return sprite_.get(); }
  void setSprite(RefPtr<Sprite> sprite);

  // The shown part as fractions of the sprite: (x, y) of its lower-left
  // corner and its width and height.
  Rect shownFraction() const;

  void draw(Renderer& r, const Affine& nodeToWorld) override;
  void describe(nlohmann::json& out) const override;

 private:
  ProgressTimer() = default;

  RefPtr<Sprite> sprite_;
  Type type_ = Type::Bar;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 1};
  float percentage_ = 0;
};

// Runs the target's percentage from its value at start (or `from`) to `to`.
RefPtr<IntervalAction> progressTo(double duration, float to);
RefPtr<IntervalAction> progressFromTo(double duration, float from, float to);

}  // namespace ff
