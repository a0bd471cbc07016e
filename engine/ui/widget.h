// Widget: the base of touchable UI controls (Button, ScrollView).
//
// A widget owns one swallowing touch listener. It claims a touch that lands
// inside its content rectangle while it is enabled, touch-enabled and visible
// with all its ancestors, and while every clipping ancestor (a ScrollView)
// shows that point. Every phase of a claimed touch is also offered to the
// widget's ancestors (interceptTouch), so a scroll view can take over a drag
// that began on a button inside it; the button then gets Canceled.
#pragma once

#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace ff {

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Widget : public Node {
 public:
  const char* typeName() const override { return "widget"; }

  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setSwallowTouches(bool swallow);

  // The finger this widget claimed is held inside it right now.
  bool isHighlighted() const { return highlighted_; }

  // The point (design coordinates) is inside this widget as a touch sees it.
  bool hitTest(Vec2 world) const;

  // Ends the current touch as Canceled (an ancestor took the drag over).
  void cancelTouch();

 protected:
  Widget();

  // A phase of a touch that a descendant widget claimed, offered before the
  // descendant handles it.
  virtual void interceptTouch(TouchEventType, Widget* /*sender*/, Touch&) {}
  // This widget limits where its descendants show (and so where they are hit).
  virtual bool clipsDescendants() const { return false; }
  // The highlight changed (finger pressed, slid in or out, released).
  virtual void onPressStateChanged() {}
  // A phase of this widget's own touch: Ended only when released inside,
  // Canceled when released outside, cancelled by the host or by an ancestor.
  virtual void onTouchEvent(TouchEventType, Touch&) {}

 private:
  bool handleBegan(Touch& t);
  void handleMoved(Touch& t);
  void handleEnded(Touch& t);
  void handleCancelled(Touch& t);
  void offerToAncestors(TouchEventType type, Touch& t);
  void setHighlighted(bool h);
  void finish(TouchEventType type, Touch& t);

  RefPtr<TouchListener> listener_;
  bool touchEnabled_ = true;
  bool enabled_ = true;
  bool claimed_ = false;   // this widget's listener holds the finger (ancestors still hear it)
  bool tracking_ = false;  // the finger still counts as pressing this widget
  bool highlighted_ = false;
  Touch lastTouch_;  // the claimed finger, for cancelTouch
};

}  // namespace ff
