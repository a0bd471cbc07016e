/*
 * Runs actions on nodes, grouped in one element per target, and steps them in the order they were
 * added. Removal only empties a slot or marks an element dead. The storage itself shrinks in
 * compact(), which runs after the stepping loop, so callbacks may add or remove actions while
 * tick() walks the lists by index.
 */
#include "engine/scene/action_manager.h"

#include <algorithm>

namespace ff {

void Action::startWithTarget(Node* target) {
  target_ = target;
}

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

void InstantAction::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  fired_ = false;
}

// Progress below 1 is ignored, so the work waits for the end of the interval. The flag is set
// before execute(), so a nested update cannot run it twice.
void InstantAction::update(double t) {
  if (t < 1 || fired_) return;
  fired_ = true;
  execute();
}

// --- ActionManager --------------------------------------------------------

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

// `paused` counts only when the target has no element yet; otherwise the new action follows the
// element's present state.
void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* e = find(target);
  if (!e) {
    auto owned = std::make_unique<Element>(Element{target, {}, paused});
    e = owned.get();
    index_[target] = e;
    elements_.push_back(std::move(owned));
  }
  action->startWithTarget(target);
  e->actions.push_back(std::move(action));
}

// The slot is emptied before stop() runs, so a removal made from inside stop() no longer finds
// this action. The local reference keeps it alive until stop() returns.
void ActionManager::drop(Element* e, size_t i) {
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
  for (size_t i = 0; i < e->actions.size(); ++i) drop(e, i);
  // With the index entry gone, an action added to this target before compaction gets a fresh
  // element.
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
  return static_cast<size_t>(
      std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return bool(a); }));
}

// Without an element nothing is remembered: a later addAction() goes by its own `paused` argument.
void ActionManager::pauseTarget(Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::tick(double dt) {
  ticking_ = true;
  // Elements added during the loop wait for the next tick. Growth may move the vector's pointers
  // but not the elements, so `e` stays valid.
  const size_t n = elements_.size();
  for (size_t i = 0; i < n; ++i) {
    Element* e = elements_[i].get();
    if (e->dead || e->paused) continue;
    RefPtr<Node> keepAlive(e->target);
    const size_t count = e->actions.size();  // actions started meanwhile wait a tick
    for (size_t j = 0; j < count && !e->dead; ++j) {
      RefPtr<Action> a = e->actions[j];
      if (!a) continue;
      a->step(dt);
      // An action that removed itself in step() has already been stopped and its slot is null, so
      // it is not dropped again.
      if (a->isDone() && e->actions[j] == a) drop(e, j);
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
    // A dead element must not touch the index, where its target may already have a newer one.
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
  // During a tick the elements must outlive the loop, so tick() compacts at its end.
  if (!ticking_) compact();
}

}  // namespace ff
