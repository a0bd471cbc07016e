/*
 * Turns the host's touches and key releases into listener calls. touchDown asks the listeners from
 * the top of the running scene down and stores those that claim the finger in touches_; its moves,
 * lift and cancel look the id up there and go to these claimers alone. Handlers may remove
 * listeners or change scenes, so the loops work on copies and check each owner again just before
 * its call. A listener's owner_ mirrors its place in the maps: set when it is added and nulled
 * when it is removed, which also silences it in a list that still holds it.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/node_context.h"
#include "engine/scene/scene.h"

namespace ff {

namespace {

// The dispatcher serving each context's nodes.
std::unordered_map<const NodeContext*, EventDispatcher*>& dispatchers() {
  // Allocated and never destroyed, so a dispatcher that ends during static destruction can still
  // take itself out.
  static auto* all = new std::unordered_map<const NodeContext*, EventDispatcher*>();
  return *all;
}

Node* rootOf(Node* n) {
  while (n->parent()) n = n->parent();
  return n;
}

// Owners whose listeners may hear events now.
bool canHear(Node* owner) {
  // A null owner means the listener was removed after the caller took its copy of the list.
  if (!owner || !owner->isRunning() || owner->isPaused()) return false;
  Scene* running = owner->context().stage().runningScene();
  // Compares the root because a node can sit in a tree other than the top scene's, such as the
  // outgoing scene's during a transition.
  return running && rootOf(owner) == static_cast<Node*>(running);
}

// Appends, in draw order, the nodes of the subtree that own listeners.
template <class Map>
void collectDrawOrder(Node* n, const Map& byOwner, std::vector<Node*>& out) {
  const auto& kids = n->children();
  size_t i = 0;
  // Stops at the first child with z of 0 or more, so it relies on children() being ordered by z.
  // Children with z -1, 0 and 2 give: child -1, the node itself, child 0, child 2.
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) {
    collectDrawOrder(kids[i].get(), byOwner, out);
  }
  if (byOwner.count(n)) out.push_back(n);
  for (; i < kids.size(); ++i) collectDrawOrder(kids[i].get(), byOwner, out);
}

}  // namespace

EventDispatcher::EventDispatcher(NodeContext& nodes) : nodes_(nodes) {
  dispatchers()[&nodes] = this;
  // The maps are keyed by raw node pointers, so a node's entries have to go when the node does.
  nodes.setNodeGone([this](Node* n) { removeListenersFor(n); });
}

EventDispatcher::~EventDispatcher() {
  // The hook captures this and must not outlive the dispatcher.
  nodes_.setNodeGone({});
  dispatchers().erase(&nodes_);
}

EventDispatcher& EventDispatcher::of(const Node& node) {
  auto it = dispatchers().find(&node.context());
  if (it == dispatchers().end()) {
    std::fputs("a node's context has no event dispatcher\n", stderr);
    std::abort();
  }
  return *it->second;
}

template <class L>
void EventDispatcher::addTo(std::unordered_map<Node*, std::vector<RefPtr<L>>>& byOwner,
                            RefPtr<L> listener, Node* owner) {
  if (!listener || !owner) return;
  // A set owner_ doubles as the registered mark: a listener has one owner at a time and must be
  // removed before it can be added elsewhere.
  if (listener->owner_) {
    warn("event dispatcher: listener is already registered");
    return;
  }
  listener->owner_ = owner;
  byOwner[owner].push_back(std::move(listener));
}

template <class L>
void EventDispatcher::removeFrom(std::unordered_map<Node*, std::vector<RefPtr<L>>>& byOwner,
                                 L* listener) {
  if (!listener || !listener->owner_) return;
  auto it = byOwner.find(listener->owner_);
  // Cleared before the erase below, which may drop the last reference to the listener.
  listener->owner_ = nullptr;
  if (it == byOwner.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [listener](const RefPtr<L>& l) { return l.get() == listener; }),
             list.end());
  // No empty lists stay behind, so an empty map means no listeners and inPriorityOrder can return
  // early.
  if (list.empty()) byOwner.erase(it);
}

template <class L>
void EventDispatcher::removeOwner(std::unordered_map<Node*, std::vector<RefPtr<L>>>& byOwner,
                                  Node* owner) {
  auto it = byOwner.find(owner);
  if (it == byOwner.end()) return;
  for (auto& l : it->second) l->owner_ = nullptr;
  byOwner.erase(it);
}

bool EventDispatcher::accepting() const {
  return enabled_ && !nodes_.stage().isTransitioning();
}

Vec2 EventDispatcher::toDesign(Vec2 view) const {
  const Stage& stage = nodes_.stage();
  return viewToDesign(view, stage.frameSize(), stage.designSize());
}

template <class L>
std::vector<RefPtr<L>> EventDispatcher::inPriorityOrder(
    const std::unordered_map<Node*, std::vector<RefPtr<L>>>& byOwner) const {
  std::vector<RefPtr<L>> ordered;
  Scene* running = nodes_.stage().runningScene();
  if (!running || byOwner.empty()) return ordered;
  std::vector<Node*> owners;
  collectDrawOrder(running, byOwner, owners);
  // Owners are walked backwards to put the top-most first, while the listeners of one owner keep
  // their registration order.
  for (auto it = owners.rbegin(); it != owners.rend(); ++it) {
    const auto& list = byOwner.at(*it);
    ordered.insert(ordered.end(), list.begin(), list.end());
  }
  return ordered;
}

void EventDispatcher::moveTouch(ActiveTouch& active, Vec2 view) {
  Touch& t = active.touch;
  t.previousView_ = t.view_;
  t.previous_ = t.location_;
  t.view_ = view;
  t.location_ = toDesign(view);
}

void EventDispatcher::touchDown(int id, Vec2 viewPixels) {
  // A new press of an id still held replaces the stale one.
  touches_.erase(id);
  if (!accepting() || nodes_.clock().now() < guardUntil_) return;
  ActiveTouch active;
  Touch& t = active.touch;
  t.id_ = id;
  t.view_ = t.previousView_ = viewPixels;
  t.location_ = t.previous_ = t.start_ = toDesign(viewPixels);
  for (auto& listener : inPriorityOrder(touchListeners_)) {
    if (!listener->onBegan || !canHear(listener->owner_)) continue;
    // Returning false declines the finger, and the next listener down is asked.
    if (!listener->onBegan(t)) continue;
    active.claimers.push_back(listener);
    // Swallowing counts only after a claim. A claimer that does not swallow leaves the finger open
    // to those below, so several can share it.
    if (listener->swallow_) break;
  }
  // An unclaimed finger is not stored, so its later moves and lift find no entry and end there.
  if (!active.claimers.empty()) touches_[id] = std::move(active);
}

void EventDispatcher::touchMove(int id, Vec2 viewPixels) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // The position is kept up to date even while delivery is off, so the first move delivered
  // afterwards reports a step from the last known point, not a jump.
  moveTouch(it->second, viewPixels);
  if (!accepting()) return;
  // Copies, because a handler may call cancelTouches() and destroy the stored entry in the middle
  // of the loop.
  Touch t = it->second.touch;
  const auto claimers = it->second.claimers;
  for (auto& listener : claimers) {
    if (listener->onMoved && canHear(listener->owner_)) listener->onMoved(t);
  }
}

void EventDispatcher::touchUp(int id, Vec2 viewPixels) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  moveTouch(it->second, viewPixels);
  // The entry leaves the map before any handler runs, so a cancelTouches() from onEnded does not
  // also cancel this finger. A lift while delivery is off still forgets it.
  ActiveTouch active = std::move(it->second);
  touches_.erase(it);
  if (!accepting()) return;
  for (auto& listener : active.claimers) {
    if (listener->onEnded && canHear(listener->owner_)) listener->onEnded(active.touch);
  }
}

void EventDispatcher::touchCancel(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  ActiveTouch active = std::move(it->second);
  touches_.erase(it);
  if (!accepting()) return;
  for (auto& listener : active.claimers) {
    if (listener->onCancelled && canHear(listener->owner_)) listener->onCancelled(active.touch);
  }
}

void EventDispatcher::cancelTouches() {
  // Taken as a whole first, so handlers find no finger in progress and can safely call back into
  // the dispatcher.
  std::map<int, ActiveTouch> taken = std::move(touches_);
  touches_.clear();
  for (auto& [id, active] : taken) {
    for (auto& listener : active.claimers) {
      if (listener->onCancelled && canHear(listener->owner_)) listener->onCancelled(active.touch);
    }
  }
}

void EventDispatcher::sceneChanged() {
  // Dropped without onCancelled, unlike in cancelTouches().
  touches_.clear();
  // Measured in engine time: a change at 12.0 s drops a press at 12.2 s and lets one at 12.4 s
  // through.
  guardUntil_ = nodes_.clock().now() + kSceneChangeGuard;
}

void EventDispatcher::keyReleased(KeyCode key) {
  if (!accepting()) return;
  for (auto& listener : inPriorityOrder(keyListeners_)) {
    if (!listener->enabled_ || !listener->onReleased || !canHear(listener->owner_)) continue;
    listener->onReleased(key);
    // Reached only by a listener that has heard the key; a disabled one is skipped above and
    // swallows nothing.
    if (listener->swallow_) break;
  }
}

void EventDispatcher::addTouchListener(RefPtr<TouchListener> listener, Node* owner) {
  addTo(touchListeners_, std::move(listener), owner);
}

void EventDispatcher::addKeyListener(RefPtr<KeyListener> listener, Node* owner) {
  addTo(keyListeners_, std::move(listener), owner);
}

void EventDispatcher::removeTouchListener(TouchListener* listener) {
  removeFrom(touchListeners_, listener);
}

void EventDispatcher::removeKeyListener(KeyListener* listener) {
  removeFrom(keyListeners_, listener);
}

void EventDispatcher::removeListenersFor(Node* owner) {
  removeOwner(touchListeners_, owner);
  removeOwner(keyListeners_, owner);
}

void EventDispatcher::reset() {
  for (auto& [owner, list] : touchListeners_) {
    // Others may still hold these listeners, and addTo would refuse one whose owner_ is still set.
    for (auto& l : list) l->owner_ = nullptr;
  }
  for (auto& [owner, list] : keyListeners_) {
    for (auto& l : list) l->owner_ = nullptr;
  }
  touchListeners_.clear();
  keyListeners_.clear();
  touches_.clear();
  guardUntil_ = 0;
  enabled_ = true;
}

}  // namespace ff
