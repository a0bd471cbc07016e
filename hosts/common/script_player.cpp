#include "hosts/frostfable/script_player.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"
#include "hosts/frostfable/sim_host.h"

namespace ff::host {

namespace {

// Taps and single touches are the one finger the mouse also is; each drag
// gets its own finger so a tap during a drag stays separate.
constexpr int kScriptFinger = 0;
constexpr int kFirstDragFinger = 100;

Vec2 toView(Vec2 design) {
  Director& d = Director::shared();
  return designToView(design, d.frameSize(), d.designSize());
}

EventDispatcher& dispatcher() {
  return Director::shared().dispatcher();
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, ScriptCallbacks callbacks)
    : events_(std::move(events)), callbacks_(std::move(callbacks)) {}

void ScriptPlayer::play(double now) {
  // A drag that began earlier moves before anything new starts this frame.
  moveDrags(now);
  while (next_ < events_.size() && timeReached(now, events_[next_].time)) {
    deliver(events_[next_++]);
  }
}

void ScriptPlayer::moveDrags(double now) {
  for (auto it = drags_.begin(); it != drags_.end();) {
    const ScriptEvent& ev = it->ev;
    double f = std::clamp((now - ev.time) / ev.seconds, 0.0, 1.0);
    Vec2 at = ev.point + (ev.to - ev.point) * static_cast<float>(f);
    dispatcher().touchMove(it->finger, toView(at));
    if (timeReached(now - ev.time, ev.seconds)) {
      dispatcher().touchUp(it->finger, toView(ev.to));
      it = drags_.erase(it);
    } else {
      ++it;
    }
  }
}

void ScriptPlayer::deliver(const ScriptEvent& ev) {
  using Kind = ScriptEvent::Kind;
  switch (ev.kind) {
    case Kind::Tap:
      dispatcher().touchDown(kScriptFinger, toView(ev.point));
      dispatcher().touchUp(kScriptFinger, toView(ev.point));
      break;
    case Kind::Down:
      dispatcher().touchDown(kScriptFinger, toView(ev.point));
      break;
    case Kind::Move:
      dispatcher().touchMove(kScriptFinger, toView(ev.point));
      break;
    case Kind::Up:
      dispatcher().touchUp(kScriptFinger, toView(ev.point));
      break;
    case Kind::Drag:
      dispatcher().touchDown(kFirstDragFinger + ev.line, toView(ev.point));
      drags_.push_back({kFirstDragFinger + ev.line, ev});
      break;
    case Kind::KeyBack:
      dispatcher().keyReleased(KeyCode::Back);
      break;
    case Kind::Background:
      callbacks_.background();
      break;
    case Kind::Foreground:
      callbacks_.foreground();
      break;
    case Kind::Banner:
      simSetBanner(ev.banner);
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
  }
}

}  // namespace ff::host
