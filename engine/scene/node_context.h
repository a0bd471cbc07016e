// NodeContext: what the nodes of one engine run on. A node is given the
// context that is current when it is made and reaches through it the
// scheduler of its timers, the action manager of its actions, the engine
// clock and the stage (stage.h); whoever keeps things by node (the event
// dispatcher's listeners) hears through it when a node goes.
//
//   NodeContext nodes(scheduler, actions, clock, stage);   // the director's
//   NodeContext::makeCurrent(&nodes);
//   node->context().clock().now();
//
// The director makes its context current when it starts. Nodes are made on
// the main thread only.
#pragma once

#include <functional>

#include "engine/base/clock.h"
#include "engine/scene/stage.h"
#include "engine/scheduler/scheduler.h"

namespace ff {

class ActionManager;
class Node;

class NodeContext {
 public:
  NodeContext(Scheduler& scheduler, ActionManager& actions, const Clock& clock, Stage& stage)
      : scheduler_(scheduler), actions_(actions), clock_(clock), stage_(stage) {}
  NodeContext(const NodeContext&) = delete;
  NodeContext& operator=(const NodeContext&) = delete;

  Scheduler& scheduler() const { return scheduler_; }
  ActionManager& actions() const { return actions_; }
  const Clock& clock() const { return clock_; }
  Stage& stage() const { return stage_; }

  // Called with every node that goes, before it is gone.
  void setNodeGone(std::function<void(Node*)> fn) { nodeGone_ = std::move(fn); }
  void nodeGone(Node* node) const {
    if (nodeGone_) nodeGone_(node);
  }

  // The context given to nodes made from now on.
  static void makeCurrent(NodeContext* context);
  static NodeContext& current();

 private:
  Scheduler& scheduler_;
  ActionManager& actions_;
  const Clock& clock_;
  Stage& stage_;
  std::function<void(Node*)> nodeGone_;
};

}  // namespace ff
