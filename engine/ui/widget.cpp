/*
 * Turns raw touches into a highlight and phase events for one widget, offering each phase to
 * ancestor widgets first. claimed_ says the finger belongs to this widget, and tracking_ says the
 * widget still reports it. finish clears only tracking_, so once an ancestor has taken a drag
 * over, later phases still travel up the tree while the widget itself stays silent.
 */
#include "engine/ui/widget.h"

#include "engine/input/event_dispatcher.h"

namespace ff {

Widget::Widget() : listener_(TouchListener::create()) {
  listener_->setSwallowTouches(true);
  listener_->onBegan = [this](Touch& t) { return handleBegan(t); };
  listener_->onMoved = [this](Touch& t) { handleMoved(t); };
  listener_->onEnded = [this](Touch& t) { handleEnded(t); };
  listener_->onCancelled = [this](Touch& t) { handleCancelled(t); };
  EventDispatcher::of(*this).addTouchListener(listener_, this);
}

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) cancelTouch();
}

void Widget::setSwallowTouches(bool swallow) {
  listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(Vec2 world) const {
  const Size size = contentSize();
  if (!Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world))) return false;
  if (!isVisible()) return false;
  for (const Node* n = parent(); n; n = n->parent()) {
    if (!n->isVisible()) return false;
    auto* w = dynamic_cast<const Widget*>(n);
    // A clipping ancestor must contain the point too, so a row scrolled out of its window cannot
    // be pressed there.
    if (w && w->clipsDescendants()) {
      const Size view = w->contentSize();
      if (!Rect(0, 0, view.width, view.height).containsPoint(w->convertToNodeSpace(world))) {
        return false;
      }
    }
  }
  return true;
}

void Widget::setHighlighted(bool h) {
  // Moves call this repeatedly; the early return limits onPressStateChanged to real changes.
  if (h == highlighted_) return;
  highlighted_ = h;
  onPressStateChanged();
}

void Widget::offerToAncestors(TouchEventType type, Touch& t) {
  for (Node* n = parent(); n; n = n->parent()) {
    if (auto* w = dynamic_cast<Widget*>(n)) w->interceptTouch(type, this, t);
  }
}

bool Widget::handleBegan(Touch& t) {
  if (!enabled_ || !touchEnabled_ || !hitTest(t.location())) return false;
  RefPtr<Widget> keep(this);  // handlers may remove the widget
  // A new press takes over from a finger whose end never came (its lift was
  // dropped while input was switched off).
  claimed_ = tracking_ = true;
  // The copy supplies the id that later phases are matched against and the touch that cancelTouch
  // reports, since it is given none.
  lastTouch_ = t;
  offerToAncestors(TouchEventType::Began, t);
  setHighlighted(true);
  onTouchEvent(TouchEventType::Began, t);
  return true;
}

void Widget::handleMoved(Touch& t) {
  if (!claimed_ || t.id() != lastTouch_.id()) return;
  RefPtr<Widget> keep(this);
  lastTouch_ = t;
  offerToAncestors(TouchEventType::Moved, t);
  if (!tracking_) return;  // an ancestor took the drag over
  setHighlighted(hitTest(t.location()));
  onTouchEvent(TouchEventType::Moved, t);
}

void Widget::handleEnded(Touch& t) {
  if (!claimed_ || t.id() != lastTouch_.id()) return;
  RefPtr<Widget> keep(this);
  claimed_ = false;
  offerToAncestors(TouchEventType::Ended, t);
  if (!tracking_) return;
  // The highlight holds the hit test of the press or the last move, so a finger that slid off
  // before lifting gives Canceled.
  finish(highlighted_ ? TouchEventType::Ended : TouchEventType::Canceled, t);
}

void Widget::handleCancelled(Touch& t) {
  if (!claimed_ || t.id() != lastTouch_.id()) return;
  RefPtr<Widget> keep(this);
  claimed_ = false;
  offerToAncestors(TouchEventType::Canceled, t);
  if (!tracking_) return;
  finish(TouchEventType::Canceled, t);
}

void Widget::cancelTouch() {
  if (!tracking_) return;
  RefPtr<Widget> keep(this);
  finish(TouchEventType::Canceled, lastTouch_);
}

void Widget::finish(TouchEventType type, Touch& t) {
  // Cleared before the handler runs, so a handler that disables the widget or calls cancelTouch
  // does not finish the touch twice.
  tracking_ = false;
  setHighlighted(false);
  onTouchEvent(type, t);
}

}  // namespace ff
