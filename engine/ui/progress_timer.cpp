/*
 * Draws a rectangular share of a held sprite and animates that share over time. The setters clamp
 * their input, which keeps the rectangle from shownFraction inside the sprite when draw cuts the
 * quad. The two action factories build one action class that writes through setPercentage on each
 * update.
 */
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"

namespace ff {

namespace {

Color4B scaled(Color4B c, uint8_t opacity) {
  // The product is an int, so it does not overflow, and the division rounds down: 200 at opacity
  // 128 gives 25600 / 255 = 100.
  const auto k = [opacity](uint8_t x) { return static_cast<uint8_t>(x * opacity / 255); };
  return {k(c.r), k(c.g), k(c.b), k(c.a)};
}

class ProgressFromTo : public IntervalAction {
 public:
  ProgressFromTo(double d, std::optional<float> from, float to)
      : IntervalAction(d), from_(from), to_(to) {}

  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    // Without a given start the percentage is read when the action starts, not when it is built,
    // so it continues from the value of that moment. On a target of another type timer_ is null
    // and update does nothing.
    start_ = from_.value_or(timer_ ? timer_->percentage() : 0);
  }

  void update(double t) override {
    if (timer_) timer_->setPercentage(start_ + (to_ - start_) * static_cast<float>(t));
  }

 private:
  std::optional<float> from_;
  float to_;
  float start_ = 0;
  ProgressTimer* timer_ = nullptr;
};

}  // namespace

RefPtr<ProgressTimer> ProgressTimer::create(RefPtr<Sprite> sprite) {
  RefPtr<ProgressTimer> p(new ProgressTimer);
  p->setAnchorPoint({0.5f, 0.5f});
  p->setSprite(std::move(sprite));
  return p;
}

void ProgressTimer::setSprite(RefPtr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  setContentSize(sprite_ ? sprite_->contentSize() : Size{});
}

void ProgressTimer::setMidpoint(Vec2 m) {
  midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
  changeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float pct) {
  percentage_ = std::clamp(pct, 0.0f, 100.0f);
}

// Along each direction the shown share is 1 - rate * (1 - p): it grows from
// the midpoint, spreading to each side in proportion to the room there.
Rect ProgressTimer::shownFraction() const {
  // At 25 percent with rate (1, 0), fx is 0.25 and fy is 1. A midpoint x of 0 puts the left edge
  // at 0; a midpoint x of 0.5 puts it at 0.375, leaving equal room on both sides.
  const float p = percentage_ / 100;
  const float fx = 1 - changeRate_.x * (1 - p);
  const float fy = 1 - changeRate_.y * (1 - p);
  return {midpoint_.x * (1 - fx), midpoint_.y * (1 - fy), fx, fy};
}

void ProgressTimer::draw(Renderer& r, const Affine& nodeToWorld) {
  if (!sprite_ || !sprite_->texture()) return;
  const Rect f = shownFraction();
  if (f.isEmpty()) return;
  // Bound first: a page that grows for a new picture changes its size.
  const TextureId id = sprite_->texture()->bind(r);
  Quad part = sprite_->makeQuad(nodeToWorld, f);
  for (Vertex* v : {&part.bl, &part.br, &part.tl, &part.tr}) v->color = scaled(v->color, opacity());
  r.drawQuad(id, sprite_->blendFunc(), part);
}

void ProgressTimer::describe(nlohmann::json& out) const {
  Node::describe(out);
  out["percentage"] = percentage_;
  if (sprite_) out["picture"] = sprite_->pictureName();
}

RefPtr<IntervalAction> progressTo(double duration, float to) {
  return makeRef<ProgressFromTo>(duration, std::nullopt, to);
}

RefPtr<IntervalAction> progressFromTo(double duration, float from, float to) {
  return makeRef<ProgressFromTo>(duration, from, to);
}

}  // namespace ff
