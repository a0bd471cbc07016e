// The event dispatcher: routes the host's touches and key releases to the
// listeners of the running scene.
//
// One serves the nodes of one context (the director's), and reads from its
// stage which scene runs. The host calls touchDown / touchMove / touchUp /
// touchCancel with window pixels and keyReleased with a key code; nodes
// register listeners with themselves as owner, on the dispatcher of their
// context:
//
//   EventDispatcher::of(*this).addTouchListener(listener, this); The node drawn on top is asked
//   first (scene-graph priority:
// children with negative z, the node, the other children; later siblings of
// one z on top), and one node's listeners are asked in registration order.
// A key goes on down to every listener until a swallowing one has heard it.
//
// Skipped listeners: those whose owner is not running, is paused, or is not
// part of the running scene (a scene pushed over another hides the one below).
//
// The global switch setEnabled(false) silences all delivery until switched on
// again and outlives scene changes. While it is off, or while the director is
// in a scene transition, events are dropped, not queued: a finger that was
// claimed before keeps its claim, but its moves are lost, and if it is lifted
// meanwhile its listeners never hear the end (nor a cancel) of it.
//
// Ownership: the dispatcher holds a reference on each registered listener;
// removeListenersFor(owner) (called when the node goes) drops them.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace ff {

class Node;
class NodeContext;

class EventDispatcher {
 public:
  explicit EventDispatcher(NodeContext& nodes);
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  // The dispatcher of the node's context.
  static EventDispatcher& of(const Node& node);

  // --- host side (view coordinates: window pixels, origin top-left) ---
  void touchDown(int id, Vec2 viewPixels);
  void touchMove(int id, Vec2 viewPixels);
  void touchUp(int id, Vec2 viewPixels);
  void touchCancel(int id);
  void keyReleased(KeyCode key);

  // --- game side ---
  // Takes every finger in progress away from the listeners that claimed it,
  // as the system would: each hears onCancelled (whatever the switch), and
  // the finger's later moves and its lift reach nothing. A popup opening
  // over a drag stops the drag this way.
  void cancelTouches();

  // --- director side ---
  // The running scene was replaced or popped: the fingers in
  // progress reach nothing until lifted, and touches that begin within
  // kSceneChangeGuard seconds reach nothing either (a double tap on a button
  // that closed a scene must not press what lies under it on the next one).
  static constexpr double kSceneChangeGuard = 0.3;
  void sceneChanged();

  // --- the global switch ---
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // --- listeners ---
  void addTouchListener(RefPtr<TouchListener> listener, Node* owner);
  void addKeyListener(RefPtr<KeyListener> listener, Node* owner);
  void removeTouchListener(TouchListener* listener);
  void removeKeyListener(KeyListener* listener);
  void removeListenersFor(Node* owner);

  // Forgets listeners and fingers and switches delivery on (Director::reset).
  void reset();

 private:
  struct ActiveTouch {
    Touch touch;
    std::vector<RefPtr<TouchListener>> claimers;
  };

  bool accepting() const;
  Vec2 toDesign(Vec2 view) const;
  // Listeners of the running scene, top-most drawn node first.
  template <class L>
  std::vector<RefPtr<L>> inPriorityOrder(
      const std::unordered_map<Node*, std::vector<RefPtr<L>>>& byOwner) const;
  void moveTouch(ActiveTouch& active, Vec2 view);

  template <class L>
  using ByOwner = std::unordered_map<Node*, std::vector<RefPtr<L>>>;
  template <class L>
  static void addTo(ByOwner<L>& byOwner, RefPtr<L> listener, Node* owner);
  template <class L>
  static void removeFrom(ByOwner<L>& byOwner, L* listener);
  template <class L>
  static void removeOwner(ByOwner<L>& byOwner, Node* owner);

  NodeContext& nodes_;
  bool enabled_ = true;
  std::unordered_map<Node*, std::vector<RefPtr<TouchListener>>> touchListeners_;
  std::unordered_map<Node*, std::vector<RefPtr<KeyListener>>> keyListeners_;
  std::map<int, ActiveTouch> touches_;
  double guardUntil_ = 0;  // engine time before which no touch begins
};

}  // namespace ff
