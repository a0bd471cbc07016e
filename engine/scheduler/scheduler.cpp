/*
 * Advances timed callbacks and actions, grouped by the target they belong to. Each class keeps an
 * owning vector, which fixes the running order, and a map from target to raw pointers into it for
 * lookups. Removal only marks a timer dead or empties an action slot; compact() erases them once
 * no tick loop is running, so the indices and pointers a loop holds stay valid. Entries refer to
 * their target by raw pointer and must be removed before it is destroyed.
 */
#include "engine/scheduler/scheduler.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"

namespace ff {

// --- Scheduler ------------------------------------------------------------

void Scheduler::schedule(Ref* target, const std::string& key, Callback fn, double interval,
                         unsigned repeat, double delay, bool paused) {
  // Keeps each key unique per target. The replaced timer stays allocated until the sweep, so a
  // callback may reschedule its own key while it runs.
  unschedule(target, key);
  auto t = std::make_unique<Timer>();
  t->target = target;
  t->key = key;
  t->fn = std::move(fn);
  // Negative times count as 0; an interval of 0 marks an every-tick entry in tick().
  t->interval = interval > 0 ? interval : 0;
  t->delay = delay > 0 ? delay : 0;
  t->nextDue = t->delay;
  t->repeat = repeat;
  t->paused = paused;
  // The raw pointer survives growth of timers_, since only the unique_ptr moves.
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
      // schedule() leaves at most one live entry per key, so the first match is the only one.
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

void Scheduler::pauseTarget(Ref* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  // The flag sits on each timer, so this reaches existing entries only; later ones take the paused
  // argument of schedule().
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
    // A long tick catches up: with delay 0 and interval 0.5, a first dt of 1.2 fires for 0, 0.5
    // and 1.0 and leaves nextDue at 1.5. The flags are read again each round because the callback
    // may unschedule or pause its own entry.
    while (!t->dead && !t->paused && timeReached(t->elapsed, t->nextDue)) {
      // repeat counts the calls after the first: with repeat 2, the third call finds fired at 2
      // and is the last.
      const bool last = t->repeat != kRepeatForever && t->fired >= t->repeat;
      ++t->fired;
      if (last) {
        // Removed before the call, so the callback may schedule the key anew.
        unschedule(t->target, t->key);
        t->fn(t->interval > 0 ? t->interval : dt);
        break;
      }
      t->fn(t->interval > 0 ? t->interval : dt);
      if (t->interval <= 0) {
        t->nextDue = t->elapsed;  // every tick from now on, once per tick
        break;
      }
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
  // During a tick the sweep is left to tick(), as the callback now running is stored in one of
  // these timers.
  for (auto& t : timers_) t->dead = true;
  byTarget_.clear();
  needsCompact_ = true;
  if (!ticking_) compact();
}

size_t Scheduler::size() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

// --- ActionManager --------------------------------------------------------

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* e = find(target);
  if (!e) {
    // The paused argument counts only for a target's first element; an existing element keeps its
    // own state.
    auto owned = std::make_unique<Element>(Element{target, {}, paused});
    e = owned.get();
    index_[target] = e;
    elements_.push_back(std::move(owned));
  }
  action->startWithTarget(target);
  e->actions.push_back(std::move(action));
}

void ActionManager::drop(Element* e, size_t i) {
  // The slot is emptied before stop() runs, so code called from there no longer finds the action.
  // The local reference keeps it alive until stop() returns.
  RefPtr<Action> a = std::move(e->actions[i]);
  e->actions[i] = nullptr;
  needsCompact_ = true;
  if (a) a->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Element* e = find(action->target());
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i].get() == action) {
      drop(e, i);
      break;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  // The element stays in the index during this loop and the size is read anew each round, so an
  // action added from within stop() is dropped too.
  for (size_t i = 0; i < e->actions.size(); ++i) drop(e, i);
  e->dead = true;
  index_.erase(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i] && e->actions[i]->tag() == tag) {
      drop(e, i);
      break;
    }
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Element* e = find(target);
  if (!e) return nullptr;
  for (const auto& a : e->actions) {
    if (a && a->tag() == tag) return a.get();
  }
  return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
  const Element* e = find(target);
  if (!e) return 0;
  // Emptied slots stay in the list until compact(), so its size would count too many.
  return static_cast<size_t>(
      std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::tick(double dt) {
  ticking_ = true;
  const size_t n = elements_.size();
  for (size_t i = 0; i < n; ++i) {
    Element* e = elements_[i].get();
    if (e->dead || e->paused) continue;
    RefPtr<Node> keepAlive(e->target);
    const size_t count = e->actions.size();  // actions started meanwhile wait a tick
    for (size_t j = 0; j < count && !e->dead; ++j) {
      // This reference keeps the action alive if its own step removes it.
      RefPtr<Action> a = e->actions[j];
      if (!a) continue;
      a->step(dt);
      // The step may have emptied the slot already; comparing it avoids stopping the action twice.
      if (a->isDone() && e->actions[j] == a) drop(e, j);
      // The step may have paused the target; its remaining actions then wait until it resumes.
      if (e->paused) break;
    }
  }
  ticking_ = false;
  compact();
}

void ActionManager::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  for (auto& e : elements_) {
    std::erase_if(e->actions, [](const RefPtr<Action>& a) { return !a; });
    // A dead element is already out of the index. Its target may have gained a new element since,
    // whose index entry must not be erased here.
    if (e->actions.empty() && !e->dead) {
      index_.erase(e->target);
      e->dead = true;
    }
  }
  std::erase_if(elements_, [](const std::unique_ptr<Element>& e) { return e->dead; });
}

void ActionManager::clear() {
  for (auto& e : elements_) {
    for (size_t i = 0; i < e->actions.size(); ++i) drop(e.get(), i);
    e->dead = true;
  }
  index_.clear();
  if (!ticking_) compact();
}

}  // namespace ff
