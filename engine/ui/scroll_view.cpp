/*
 * Slides an inner node up and down behind a clipped window, following the finger and then gliding
 * or springing to rest. offset_ is the scroll position, and setOffset places the container from
 * it. Touches on the view and those offered by widgets inside it both reach follow, which drags,
 * measures speed and on release schedules settle. settle runs each tick until speed and overscroll
 * are both zero; a new press or a jump also stops it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/scene/node_context.h"

namespace ff {

namespace {

constexpr const char* kSettleKey = "ScrollView.settle";
constexpr float kOverscrollFollow = 0.5f;  // finger-to-list ratio past the ends
constexpr double kSpringRate = 12;         // 1/s, how fast an overscroll closes
constexpr double kFriction = 4;            // 1/s, how fast a glide slows down
constexpr float kRestSpeed = 5;            // design units/s below which a glide stops
constexpr float kRestDistance = 0.5f;

// Each corner is transformed on its own, so the quad follows a rotated or scaled view.
Quad rectQuad(const Affine& toWorld, Rect r, Color4B color) {
  Quad q;
  q.bl = {toWorld.apply(Vec2{r.minX(), r.minY()}), color};
  q.br = {toWorld.apply(Vec2{r.maxX(), r.minY()}), color};
  q.tl = {toWorld.apply(Vec2{r.minX(), r.maxY()}), color};
  q.tr = {toWorld.apply(Vec2{r.maxX(), r.maxY()}), color};
  return q;
}

}  // namespace

RefPtr<ScrollView> ScrollView::create() {
  RefPtr<ScrollView> v(new ScrollView);
  v->inner_ = v->addChild(Node::create());
  return v;
}

void ScrollView::setInnerContainerSize(Size s) {
  inner_->setContentSize(s);
  // The container's position depends on its height, so it has to be placed again after a resize.
  jumpToTop();
}

Size ScrollView::innerContainerSize() const {
  return inner_->contentSize();
}

float ScrollView::maxOffset() const {
  return std::max(0.0f, inner_->contentSize().height - contentSize().height);
}

void ScrollView::setOffset(float offset) {
  offset_ = offset;
  // With a view 530 high and a container 800 high, offset 0 gives y = -270, which lines up the
  // tops, and the largest offset, 270, gives y = 0, which lines up the bottoms.
  inner_->setPosition(0, contentSize().height - inner_->contentSize().height + offset_);
}

void ScrollView::jumpToTop() {
  stopSettling();
  setOffset(0);
}

void ScrollView::jumpToBottom() {
  stopSettling();
  setOffset(maxOffset());
}

float ScrollView::overscroll() const {
  if (offset_ < 0) return offset_;
  return std::max(0.0f, offset_ - maxOffset());
}

void ScrollView::interceptTouch(TouchEventType type, Widget* sender, Touch& t) {
  follow(type, sender, t);
}

void ScrollView::onTouchEvent(TouchEventType type, Touch& t) {
  follow(type, this, t);
}

void ScrollView::follow(TouchEventType type, Widget* sender, Touch& t) {
  switch (type) {
    case TouchEventType::Began:
      // A press catches a moving list and starts the speed measurement afresh.
      stopSettling();
      dragging_ = false;
      lastMoveTime_ = context().clock().now();
      pendingDy_ = 0;
      break;
    case TouchEventType::Moved: {
      if (!dragging_ && t.location().distance(t.startLocation()) > kDragThreshold) {
        dragging_ = true;
        // The sender reports Canceled and goes quiet but keeps its claim on the finger, so later
        // moves still arrive here. The view must not cancel itself, or it would stop getting its
        // own moves.
        if (sender != this) sender->cancelTouch();
      }
      if (!dragging_) break;
      const float dy =
          convertToNodeSpace(t.location()).y - convertToNodeSpace(t.previousLocation()).y;
      dragBy(dy);
      pendingDy_ += dy;
      const double now = context().clock().now();
      // Moves that share one clock reading are summed first, which avoids dividing by zero. Moves
      // of 3 and 5 at the time of the press, then 4 a moment 0.02 s later, give 12 / 0.02 = 600
      // units per second.
      if (now > lastMoveTime_) {
        velocity_ = static_cast<float>(pendingDy_ / (now - lastMoveTime_));
        pendingDy_ = 0;
        lastMoveTime_ = now;
      }
      break;
    }
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      // A finger held still before lifting leaves no glide.
      if (context().clock().now() > lastMoveTime_ + 0.1) velocity_ = 0;
      if (!dragging_ || !inertia_) velocity_ = 0;
      dragging_ = false;
      // A press that caught the list during its spring back also ends here with overscroll left,
      // so the spring resumes even without a drag.
      if (overscroll() != 0 || velocity_ != 0)
        schedule([this](double dt) { settle(dt); }, kSettleKey);
      break;
  }
}

// Past an end the list follows the finger at reduced speed: the finger's
// travel maps onto the list's through these two functions.
void ScrollView::dragBy(float dy) {
  // Working in finger travel keeps a move that crosses an end exact. With offset -10 the finger
  // stands at -20; a move of 30 takes it to 10, which is inside the list, so the offset becomes
  // 10.
  const float hi = maxOffset();
  if (!bounce_) {
    setOffset(std::clamp(offset_ + dy, 0.0f, hi));
    return;
  }
  const auto fingerFor = [hi](float offset) {
    if (offset < 0) return offset / kOverscrollFollow;
    if (offset > hi) return hi + (offset - hi) / kOverscrollFollow;
    return offset;
  };
  const auto offsetFor = [hi](float finger) {
    if (finger < 0) return finger * kOverscrollFollow;
    if (finger > hi) return hi + (finger - hi) * kOverscrollFollow;
    return finger;
  };
  setOffset(offsetFor(fingerFor(offset_) + dy));
}

void ScrollView::settle(double dt) {
  if (velocity_ != 0) {
    float next = offset_ + velocity_ * static_cast<float>(dt);
    // Exponential decay slows the glide by the same factor over a given time however it is split
    // into ticks: about 0.67 after 0.1 s.
    velocity_ *= static_cast<float>(std::exp(-kFriction * dt));
    if (!bounce_ && (next < 0 || next > maxOffset())) {
      next = std::clamp(next, 0.0f, maxOffset());
      velocity_ = 0;
    } else if (next < 0 || next > maxOffset()) {
      velocity_ *=
          static_cast<float>(std::exp(-8 * kFriction * dt));  // hitting the end brakes hard
    }
    if (std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
    setOffset(next);
  }
  const float over = overscroll();
  // The spring waits until the glide has stopped, so the two never pull against each other.
  // Subtracting the overscroll gives the end itself: at 290 with a maximum of 270, a tick of 0.05
  // s shrinks the 20 to about 11. The rest distance ends a decay that would otherwise only creep
  // towards zero.
  if (over != 0 && velocity_ == 0) {
    const float left = over * static_cast<float>(std::exp(-kSpringRate * dt));
    setOffset(offset_ - over + (std::fabs(left) < kRestDistance ? 0 : left));
  }
  if (velocity_ == 0 && overscroll() == 0) stopSettling();
}

void ScrollView::stopSettling() {
  velocity_ = 0;
  unschedule(kSettleKey);
}

float ScrollView::scrolledDistance() const {
  return offset_;
}

void ScrollView::visit(Renderer& r, const Affine& parentToWorld) {
  if (!isVisible()) return;
  const Affine toWorld = parentToWorld * nodeToParentTransform();
  const Rect view(0, 0, contentSize().width, contentSize().height);
  // The view's rectangle is drawn as the mask, then the children are drawn through it. The bar
  // comes after endClip, outside the mask.
  r.beginClipMask(0);
  r.drawQuad(0, kBlendPremultiplied, rectQuad(toWorld, view, Color4B{}));
  r.beginClipContent();
  Node::visit(r, parentToWorld);
  r.endClip();
  drawScrollBar(r, toWorld);
}

void ScrollView::drawScrollBar(Renderer& r, const Affine& toWorld) const {
  const float viewH = contentSize().height;
  const float innerH = inner_->contentSize().height;
  if (scrollBarOpacity_ == 0 || innerH <= viewH || maxOffset() <= 0) return;
  constexpr float kWidth = 4, kMargin = 2;
  // The bar takes the same share of the view as the view takes of the container: 530 of 1060 gives
  // 265. Clamping its travel keeps it inside the view during an overscroll.
  const float barH = viewH * viewH / innerH;
  const float along = std::clamp(offset_ / maxOffset(), 0.0f, 1.0f);
  const float top = viewH - along * (viewH - barH);
  const auto a = scrollBarOpacity_;
  // The blend expects colour already multiplied by alpha, so grey 128 at opacity 100 becomes 50.
  const auto grey = static_cast<uint8_t>(128 * a / 255);
  const Rect bar(contentSize().width - kWidth - kMargin, top - barH, kWidth, barH);
  r.drawQuad(0, kBlendPremultiplied, rectQuad(toWorld, bar, Color4B{grey, grey, grey, a}));
}

}  // namespace ff
