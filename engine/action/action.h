// Actions: changes of a node over engine time, written in time order.
//
//   node->runAction(sequence(delay(0.2), fadeTo(0.1, 180), call([this] { Tool_Come(); })));
//   node->runAction(repeatForever(sequence(scaleTo(0.3, 1.1, 0.9), scaleTo(0.3, 1.0))));
//
// Timing is exact: a composite hands the part of a step left over by one
// child to the next, so a 2.0 s delay followed by a call fires on the tick
// where 2.0 s have passed. Zero-length actions take effect within the step
// that reaches them. Starting an action (runAction) records the node's
// current values but changes nothing until the first tick.
//
// Every finite action is an IntervalAction: update(t) puts the target at
// fraction t of the way (t may leave [0, 1] under back easing). Other
// modules add actions by subclassing it (engine/ui's progress actions).
// Actions are owned by RefPtr; the ActionManager holds the running ones.
// An action object runs on one target at a time.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace ff {

class Action : public Ref {
 public:
  virtual void startWithTarget(Node* target);
  virtual void stop() {}
  // Advances by dt; returns the part of dt beyond the action's end (0 if it
  // did not end in this step).
  virtual double step(double dt) = 0;
  virtual bool isDone() const = 0;
  // Seconds; infinity for endless actions.
  virtual double duration() const = 0;

  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;

 private:
  int tag_ = kNoTag;
};

class IntervalAction : public Action {
 public:
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return done_; }
  double duration() const override { return duration_; }
  virtual void update(double t) = 0;

 protected:
  explicit IntervalAction(double duration) : duration_(duration > 0 ? duration : 0) {}
  double elapsed() const { return elapsed_; }

 private:
  double duration_;
  double elapsed_ = 0;
  bool done_ = false;
};

// Runs once, at the end of its zero-length interval.
class InstantAction : public IntervalAction {
 public:
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  InstantAction() : IntervalAction(0) {}
  virtual void execute() = 0;

 private:
  bool fired_ = false;
};

using ActionPtr = RefPtr<Action>;
using IntervalPtr = RefPtr<IntervalAction>;

IntervalPtr moveTo(double d, Vec2 p);
IntervalPtr moveBy(double d, Vec2 delta);
IntervalPtr scaleTo(double d, float s);
IntervalPtr scaleTo(double d, float sx, float sy);
// Literal interpolation: from 0 to 720 is two turns.
IntervalPtr rotateTo(double d, float degrees);
IntervalPtr rotateBy(double d, float degrees);
IntervalPtr fadeTo(double d, uint8_t opacity);
IntervalPtr fadeIn(double d);
IntervalPtr fadeOut(double d);
IntervalPtr jumpTo(double d, Vec2 p, float height, int jumps);
IntervalPtr jumpBy(double d, Vec2 delta, float height, int jumps);
IntervalPtr delay(double d);
IntervalPtr call(std::function<void()> fn);
IntervalPtr show();
IntervalPtr hide();
IntervalPtr place(Vec2 p);
// Shows the pictures in turn on a Sprite, `secondsPerFrame` each; the last
// one stays.
IntervalPtr animate(std::vector<std::string> pictures, double secondsPerFrame);

IntervalPtr sequenceOf(std::vector<IntervalPtr> actions);
// A sequence that reaches an endless action (repeatForever) stays in it.
ActionPtr endlessSequenceOf(std::vector<ActionPtr> actions);
IntervalPtr spawnOf(std::vector<IntervalPtr> actions);
// An IntervalAction when every part is finite, else an endless Action.
template <class... A>
auto sequence(A&&... actions) {
  if constexpr ((std::is_convertible_v<A, IntervalPtr> && ...)) {
    return sequenceOf({IntervalPtr(std::forward<A>(actions))...});
  } else {
    return endlessSequenceOf({ActionPtr(std::forward<A>(actions))...});
  }
}
template <class... A>
IntervalPtr spawn(A&&... actions) {
  return spawnOf({IntervalPtr(std::forward<A>(actions))...});
}
// `times` is a real count, even 4294967295. A zero-length body runs all of
// its times within one step.
IntervalPtr repeat(IntervalPtr action, unsigned times);
ActionPtr repeatForever(IntervalPtr action);

// Easings reshape the inner action's time. Composites under an easing run
// forwards only: children already finished are not rewound.
IntervalPtr easeBackIn(IntervalPtr a);
IntervalPtr easeBackOut(IntervalPtr a);
IntervalPtr easeBackInOut(IntervalPtr a);
IntervalPtr easeBounceIn(IntervalPtr a);
IntervalPtr easeBounceOut(IntervalPtr a);
IntervalPtr easeBounceInOut(IntervalPtr a);
IntervalPtr easeIn(IntervalPtr a, float rate);

}  // namespace ff
