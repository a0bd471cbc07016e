// ScrollView: a vertical list that shows a window onto a taller inner
// container and scrolls it with the finger.
//
//   auto list = ScrollView::create();
//   list->setContentSize({rowW, 530});             // the visible window
//   list->setInnerContainerSize({rowW, 6.5f * rowH});
//   list->setBounceEnabled(true);
//   list->innerContainer()->addChild(row);         // rows hang from the container
//
// Set the view's size (setContentSize) before the inner size. The view
// clips what its container shows and where its children can be
// touched. A drag that starts on a button inside it and moves more than
// kDragThreshold design units scrolls the list and cancels the button (the
// button hears Canceled, never Ended). With bounce the list follows the finger
// past its ends at half speed and springs back on release; without bounce it
// stops at the ends. A released list keeps gliding with the finger's speed
// and slows down. The container starts scrolled to its top.
#pragma once

#include "engine/ui/widget.h"

namespace ff {

class ScrollView : public Widget {
 public:
  static constexpr float kDragThreshold = 10;

  static RefPtr<ScrollView> create();

  const char* typeName() const override { return "scroll_view"; }

  Node* innerContainer() const { return inner_; }
  // At least the view's size; the list is scrolled back to its top.
  void setInnerContainerSize(Size s);
  Size innerContainerSize() const;

  void setBounceEnabled(bool bounce) { bounce_ = bounce; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool inertia) { inertia_ = inertia; }
  // A thin bar on the right edge showing where the window is; 0 hides it.
  void setScrollBarOpacity(uint8_t opacity) { scrollBarOpacity_ = opacity; }

  void jumpToTop();
  void jumpToBottom();
  // How far the container is scrolled down from its top, in design units.
  float scrolledDistance() const;
  bool isDragging() const { return dragging_; }

  void visit(Renderer& r, const Affine& parentToWorld) override;

 protected:
  void interceptTouch(TouchEventType type, Widget* sender, Touch& t) override;
  bool clipsDescendants() const override { return true; }
  void onTouchEvent(TouchEventType type, Touch& t) override;

 private:
  ScrollView() = default;
  // The largest scrolled distance (the bottom of the list shown).
  float maxOffset() const;
  void setOffset(float offset);
  // How far the list stands past an end: < 0 above the top, > 0 below the bottom.
  float overscroll() const;
  void follow(TouchEventType type, Widget* sender, Touch& t);
  void dragBy(float dy);
  void settle(double dt);
  void stopSettling();
  void drawScrollBar(Renderer& r, const Affine& toWorld) const;

  Node* inner_ = nullptr;
  bool bounce_ = false;
  bool inertia_ = true;
  uint8_t scrollBarOpacity_ = 100;
  float offset_ = 0;       // scrolled distance from the top
  bool dragging_ = false;  // the finger moved far enough to scroll
  float velocity_ = 0;     // design units per second, of the finger and then the glide
  float pendingDy_ = 0;    // movement within the current tick
  double lastMoveTime_ = 0;
};

}  // namespace ff
