/*
 * Runs timed callbacks from a list of timers in scheduling order, with a map from each target to
 * its timers for lookups by key. timers_ owns them and byTarget_ holds plain pointers; a removed
 * entry leaves the map at once but is only marked dead in the list. tick() advances the live,
 * unpaused timers, makes the calls that are due and sweeps the dead at its end.
 */
#include "engine/scheduler/scheduler.h"

#include <algorithm>

#include "engine/base/time.h"

namespace ff {

void Scheduler::schedule(Ref* target, const std::string& key, Callback fn, double interval,
                         unsigned repeat, double delay, bool paused) {
  unschedule(target, key);
  // Held by pointer, so a timer's address stays good in byTarget_ and in a running tick while
  // timers_ grows.
  auto t = std::make_unique<Timer>();
  t->target = target;
  t->key = key;
  t->fn = std::move(fn);
  t->interval = interval > 0 ? interval : 0;
  t->delay = delay > 0 ? delay : 0;
  t->nextDue = t->delay;
  t->repeat = repeat;
  t->paused = paused;
  byTarget_[target].push_back(t.get());
  timers_.push_back(std::move(t));
}

// Removed entries are swept after the next tick: the callback may be running
// now, and removing many nodes stays linear.
void Scheduler::kill(Timer* t) {
  t->dead = true;
  needsCompact_ = true;
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  auto& list = it->second;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->key == key) {
      kill(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  if (list.empty()) byTarget_.erase(it);
}

void Scheduler::unscheduleAll(Ref* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Timer* t : it->second) kill(t);
  byTarget_.erase(it);
}

bool Scheduler::isScheduled(Ref* target, const std::string& key) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const Timer* t) { return t->key == key; });
}

// Touches only the entries there now; one scheduled later starts as its own `paused` argument
// says.
void Scheduler::pauseTarget(Ref* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Timer* t : it->second) t->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Timer* t : it->second) t->paused = false;
}

void Scheduler::tick(double dt) {
  ticking_ = true;
  const size_t n = timers_.size();  // entries added meanwhile wait for the next tick
  for (size_t i = 0; i < n; ++i) {
    Timer* t = timers_[i].get();
    if (t->dead || t->paused) continue;
    t->elapsed += dt;
    RefPtr<Ref> keepAlive(t->target);
    // A long tick catches up: delay 2, interval 1, repeat 2 and a first dt of 5 call at 2, 3 and
    // 4, each passed 1. A callback that removes or pauses its entry stops the loop.
    while (!t->dead && !t->paused && timeReached(t->elapsed, t->nextDue)) {
      const bool last = t->repeat != kRepeatForever && t->fired >= t->repeat;
      ++t->fired;
      if (last) {
        // Removed before the call, so the callback may schedule the key anew.
        unschedule(t->target, t->key);
        // The timer is marked dead but stays in timers_ until compact(), so fn is still there to
        // call.
        t->fn(t->interval > 0 ? t->interval : dt);
        break;
      }
      t->fn(t->interval > 0 ? t->interval : dt);
      if (t->interval <= 0) {
        t->nextDue = t->elapsed;  // every tick from now on, once per tick
        break;
      }
      // Counted from the due time, not from now, so late ticks do not add up to a drift.
      t->nextDue += t->interval;
    }
  }
  ticking_ = false;
  compact();
}

void Scheduler::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->dead; });
}

void Scheduler::clear() {
  for (auto& t : timers_) t->dead = true;
  byTarget_.clear();
  needsCompact_ = true;
  // During a tick the sweep waits, since tick() still indexes timers_ up to the size it began
  // with.
  if (!ticking_) compact();
}

size_t Scheduler::size() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

}  // namespace ff
