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
// Every finite action is an IntervalAction (engine/scene/action_manager.h):
// update(t) puts the target at fraction t of the way (t may leave [0, 1]
// under back easing). Other modules add actions by subclassing it
// (engine/ui's progress actions).
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/node.h"

namespace ff {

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
