/*
 * Works through a time-sorted list of events as the host's clock advances, sending touches and the
 * back key to a ScriptInput and the rest to callbacks. A call to play moves the drags under way,
 * then delivers whatever has fallen due, with next_ marking the first event still to come. A drag
 * outlasts its delivery: it stays in drags_ and is moved once per call until its time is up.
 */
#include "hosts/common/script_player.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"

namespace ff::host {

namespace {

// Taps and single touches are the one finger the mouse also is; each drag
// gets its own finger so a tap during a drag stays separate.
constexpr int kScriptFinger = 0;
constexpr int kFirstDragFinger = 100;
using Phase = ScriptInput::Phase;

Vec2 toView(Vec2 design) {
  Director& d = Director::shared();
  return designToView(design, d.frameSize(), d.designSize());
}

}  // namespace

ScriptInput ScriptInput::dispatcher() {
  return {
      .touch =
          [](Phase phase, int finger, Vec2 at) {
            EventDispatcher& input = Director::shared().dispatcher();
            if (phase == Phase::Down) input.touchDown(finger, at);
            if (phase == Phase::Move) input.touchMove(finger, at);
            if (phase == Phase::Up) input.touchUp(finger, at);
          },
      .back = [] { Director::shared().dispatcher().keyReleased(KeyCode::Back); },
  };
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, ScriptCallbacks callbacks,
                           ScriptInput input)
    : events_(std::move(events)), callbacks_(std::move(callbacks)), input_(std::move(input)) {}

void ScriptPlayer::play(double now) {
  // A drag that began earlier moves before anything new starts this frame.
  moveDrags(now);
  while (next_ < events_.size() && timeReached(now, events_[next_].time)) {
    // next_ has already moved on when deliver runs, so the event is not picked up a second time.
    deliver(events_[next_++]);
  }
}

void ScriptPlayer::moveDrags(double now) {
  for (auto it = drags_.begin(); it != drags_.end();) {
    const ScriptEvent& ev = it->ev;
    // A drag of 0.5 s begun at 1.0 is halfway (f = 0.5) at 1.25; a late frame at 1.7 gives 1.4,
    // which the clamp holds at 1 so the finger does not overshoot.
    double f = std::clamp((now - ev.time) / ev.seconds, 0.0, 1.0);
    Vec2 at = ev.point + (ev.to - ev.point) * static_cast<float>(f);
    input_.touch(Phase::Move, it->finger, toView(at));
    if (timeReached(now - ev.time, ev.seconds)) {
      // The finger is lifted at the written end point, whatever the last fraction was.
      input_.touch(Phase::Up, it->finger, toView(ev.to));
      it = drags_.erase(it);
    } else {
      ++it;
    }
  }
}

// The callback for an event must be set if the script can hold that event, as calling an empty
// std::function throws.
void ScriptPlayer::deliver(const ScriptEvent& ev) {
  using Kind = ScriptEvent::Kind;
  switch (ev.kind) {
    case Kind::Tap:
      input_.touch(Phase::Down, kScriptFinger, toView(ev.point));
      input_.touch(Phase::Up, kScriptFinger, toView(ev.point));
      break;
    case Kind::Down:
      input_.touch(Phase::Down, kScriptFinger, toView(ev.point));
      break;
    case Kind::Move:
      input_.touch(Phase::Move, kScriptFinger, toView(ev.point));
      break;
    case Kind::Up:
      input_.touch(Phase::Up, kScriptFinger, toView(ev.point));
      break;
    case Kind::Drag:
      input_.touch(Phase::Down, kFirstDragFinger + ev.line, toView(ev.point));
      // The drags were already moved in this call to play, so the first move comes with the next
      // one.
      drags_.push_back({kFirstDragFinger + ev.line, ev});
      break;
    case Kind::KeyBack:
      input_.back();
      break;
    case Kind::Background:
      callbacks_.background();
      break;
    case Kind::Foreground:
      callbacks_.foreground();
      break;
    case Kind::ContextLoss:
      callbacks_.contextLoss();
      break;
    case Kind::Banner:
      callbacks_.banner(ev.banner);
      break;
    case Kind::Screenshot:
      callbacks_.screenshot(ev.file);
      break;
    case Kind::Dump:
      callbacks_.dump(ev.file);
      break;
    case Kind::Quit:
      callbacks_.quit();
      break;
    case Kind::Seed:
    case Kind::Assets:
      break;  // applied before the game starts (recording.h)
  }
}

}  // namespace ff::host
