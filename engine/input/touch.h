// Touches and one-by-one touch listeners.
//
// A Touch carries where the finger is in view coordinates (window pixels,
// origin top-left, as the host reports it) and in GL design coordinates
// (origin bottom-left, the 1024 x 768 design space); a node converts the
// latter on with convertToNodeSpace:
//
//   auto l = TouchListener::create();
//   l->onBegan = [this](Touch& t) { last_ = convertToNodeSpace(t.location()); return true; };
//   l->onEnded = [this](Touch& t) { drop(convertToNodeSpace(t.location())); };
//   EventDispatcher::of(*this).addTouchListener(l, this);
//
// Answering true from onBegan claims the touch: only a claiming listener gets
// the moved / ended / cancelled calls of that finger. A swallowing listener
// that claims hides the touch from every listener below it.
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/key.h"

namespace ff {

class Node;

// View pixels (top-left origin) to design coordinates (bottom-left origin),
// for a design rectangle stretched over the whole frame (exact fit).
Vec2 viewToDesign(Vec2 view, Size frame, Size design);
// The inverse: where a design point appears in the window.
Vec2 designToView(Vec2 designPoint, Size frame, Size design);

class Touch {
 public:
  Touch() = default;

  int id() const { return id_; }
  Vec2 locationInView() const { return view_; }
  Vec2 previousLocationInView() const { return previousView_; }
  // GL design coordinates.
  Vec2 location() const { return location_; }
  Vec2 previousLocation() const { return previous_; }
  // Where the finger went down.
  Vec2 startLocation() const { return start_; }

 private:
  friend class EventDispatcher;
  int id_ = 0;
  Vec2 view_, previousView_;
  Vec2 location_, previous_, start_;
};

class TouchListener : public Ref {
 public:
  static RefPtr<TouchListener> create();

  std::function<bool(Touch&)> onBegan;
  std::function<void(Touch&)> onMoved;
  std::function<void(Touch&)> onEnded;
  std::function<void(Touch&)> onCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  friend class EventDispatcher;
  TouchListener() = default;
  bool swallow_ = false;
  Node* owner_ = nullptr;  // set while registered with the dispatcher
};

}  // namespace ff
