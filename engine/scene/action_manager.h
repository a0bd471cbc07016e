// Actions as nodes run them: the Action base classes, and the ActionManager
// that steps every node's running actions in time order. The actions
// themselves (moves, fades, sequences, easings) are in engine/action:
//
//   node->runAction(moveTo(0.5, {512, 384}));   // through the node's context
//
// Actions are owned by RefPtr; the ActionManager holds the running ones. An
// action object runs on one target at a time, which is kept alive while its
// actions step, so an action may remove its own node. The manager belongs
// to a node context (node_context.h); the director advances it every tick.
#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/time.h"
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
  // In the header: the composites step their parts through it every tick.
  double step(double dt) override {
    if (done_) return dt;
    elapsed_ += dt;
    if (timeReached(elapsed_, duration_)) {
      done_ = true;
      update(1);
      return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0;
  }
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

class ActionManager {
 public:
  // Starts `action` on `target` now; it first changes the target on the next tick.
  void addAction(RefPtr<Action> action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActions(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void tick(double dt);
  void clear();

 private:
  struct Element {
    Node* target;
    std::vector<RefPtr<Action>> actions;  // null slots are removed ones
    bool paused;
    bool dead = false;
  };
  Element* find(const Node* target) const;
  void drop(Element* e, size_t i);
  void compact();

  std::vector<std::unique_ptr<Element>> elements_;  // in order of first action
  std::unordered_map<const Node*, Element*> index_;
  bool ticking_ = false;
  bool needsCompact_ = false;
};

}  // namespace ff
