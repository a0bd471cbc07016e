/*
 * Keeps a tree of nodes, caches each node's transform and hands its actions and timers to the
 * context it was made on. A parent holds references to its children while the pointer back is raw,
 * so addChild, detachChild and the destructor keep the two in step. Setters only mark order or
 * geometry stale; sorting and the matrix wait until something reads them, which is why those
 * caches are mutable. Joining a running parent spreads onEnter down the subtree, leaving it
 * spreads onExit and then, if asked, cleanup.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/node_context.h"
#include "engine/scene/scene.h"

namespace ff {
namespace {

// Global so that re-ordering a child makes it the latest of its z.
uint64_t nextArrival = 1;

}  // namespace

RefPtr<Node> Node::create() {
  return RefPtr<Node>(new Node());
}

Node::Node() : context_(&NodeContext::current()) {}

Node::~Node() {
  // Actions, timers and listeners are kept by node address, so they must go before the address
  // does. Children may outlive this node through other references, hence their parent pointers are
  // cleared.
  context_->actions().removeAllActionsFromTarget(this);
  context_->scheduler().unscheduleAll(this);
  context_->nodeGone(this);
  for (auto& c : children_) c->setParent(nullptr);
}

// --- hierarchy ------------------------------------------------------------

void Node::addChild(Node* child, int z, int tag) {
  if (!child || child == this) return;
  // Moving a node takes a removal first, with cleanup false if its actions are to survive.
  if (child->parent_) {
    warn("addChild: the node already has a parent");
    return;
  }
  child->setParent(this);
  child->z_ = z;
  child->arrival_ = nextArrival++;
  // Without a tag argument the child keeps the tag it already has.
  if (tag != kNoTag) child->tag_ = tag;
  children_.emplace_back(child);
  childrenDirty_ = true;
  // Entering comes last, so that onEnter already finds the parent, the scene and the z-order in
  // place.
  if (running_) child->onEnter();
}

void Node::detachChild(Node* child, bool cleanup) {
  RefPtr<Node> keep(child);  // alive until it is fully detached
  // The parent link still stands here, so onExit and cleanup overrides can reach the scene.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // Searched only after the callbacks above, which may change children_ and would invalidate an
  // earlier iterator.
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const RefPtr<Node>& c) { return c.get() == child; });
  if (it != children_.end()) children_.erase(it);
  child->setParent(nullptr);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // The copy keeps the children alive and the loop valid while callbacks alter children_; the
  // parent check skips those already removed.
  const auto list = children_;
  for (const auto& c : list) {
    if (c->parent_ == this) detachChild(c.get(), cleanup);
  }
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  // Looks through direct children only, in stored order; with duplicate tags the first one wins.
  for (const auto& c : children_) {
    if (c->tag_ == tag) return c.get();
  }
  return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

const std::vector<RefPtr<Node>>& Node::children() const {
  // The result is the live list, so adding or removing children while iterating over it
  // invalidates the iteration.
  sortChildrenIfNeeded();
  return children_;
}

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  // Null also when the topmost ancestor is an ordinary node, as in a subtree not yet attached.
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
  z_ = z;
  // A fresh arrival number even for an unchanged z: of two siblings at z 0 with arrivals 5 and 6,
  // setting the first to 0 again gives it, say, 7, and it now draws on top.
  arrival_ = nextArrival++;
  if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  childrenDirty_ = false;
  // Arrival numbers are unique among siblings, so the order is total and an unstable sort gives
  // the same result each time.
  std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
  });
}

// --- geometry -------------------------------------------------------------

void Node::setPosition(Vec2 p) {
  position_ = p;
  // The flag is set before the hook, so an override that asks for the transform gets the new one.
  // The other geometry setters keep the same order.
  transformDirty_ = true;
  onTransformChanged();
}

void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  transformDirty_ = true;
  onTransformChanged();
}

void Node::setContentSize(Size s) {
  contentSize_ = s;
  transformDirty_ = true;
  onTransformChanged();
}

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  transformDirty_ = true;
  onTransformChanged();
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
  onTransformChanged();
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  transformDirty_ = true;
  onTransformChanged();
}

Affine Node::nodeToParentTransform() const {
  if (!transformDirty_) return toParent_;
  transformDirty_ = false;
  // The translation is chosen so that the anchor lands on the pivot. With size 100x50, anchor
  // (0.5, 0.5), position (200, 100) and scale 2, the anchor is (50, 25), scales to (100, 50), and
  // the translation becomes (100, 50). When the anchor is ignored the pivot is (250, 125) and the
  // translation (150, 75).
  const Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  float cs = 1, sn = 0;
  if (rotation_ != 0) {
    const double rad = rotation_ * std::numbers::pi / 180.0;
    cs = static_cast<float>(std::cos(rad));
    sn = static_cast<float>(std::sin(rad));
  }
  // Clockwise rotation with scale; the anchor stays where `position` puts it.
  Affine m{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
  const Vec2 pivot = ignoreAnchor_ ? position_ + anchorPts : position_;
  const Vec2 moved = m.apply(anchorPts);
  m.tx = pivot.x - moved.x;
  m.ty = pivot.y - moved.y;
  toParent_ = m;
  return toParent_;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor multiplies from the left, so a point passes through the node's own transform
  // first and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Affine Node::worldToNodeTransform() const {
  return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
  return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
  return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// --- actions --------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
  Action* a = action.get();
  // On a node outside a running scene the action is added paused; the resume in onEnter sets it
  // going.
  context_->actions().addAction(std::move(action), this, paused_ || !running_);
  return a;
}

void Node::stopAllActions() {
  context_->actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  // The target check keeps a node from stopping an action that runs on another.
  if (action && action->target() == this) context_->actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  context_->actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return context_->actions().getActionByTag(tag, this);
}

size_t Node::numberOfRunningActions() const {
  return context_->actions().numberOfRunningActions(this);
}

// --- scheduling -----------------------------------------------------------

void Node::scheduleOnce(std::function<void()> fn, double delay, const std::string& key) {
  // Zero repeats means just the one call.
  context_->scheduler().schedule(
      this, key, [fn = std::move(fn)](double) { fn(); }, 0, 0, delay, paused_ || !running_);
}

void Node::schedule(std::function<void(double)> fn, const std::string& key) {
  schedule(std::move(fn), key, 0, kRepeatForever, 0);
}

void Node::schedule(std::function<void(double)> fn, const std::string& key, double interval,
                    unsigned repeat, double delay) {
  context_->scheduler().schedule(this, key, std::move(fn), interval, repeat, delay,
                                 paused_ || !running_);
}

void Node::unschedule(const std::string& key) {
  context_->scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
  context_->scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
  return context_->scheduler().isScheduled(const_cast<Node*>(this), key);
}

void Node::pause() {
  paused_ = true;
  context_->scheduler().pauseTarget(this);
  context_->actions().pauseTarget(this);
}

void Node::resume() {
  paused_ = false;
  context_->scheduler().resumeTarget(this);
  context_->actions().resumeTarget(this);
}

// --- lifecycle ------------------------------------------------------------

void Node::onEnter() {
  running_ = true;
  // Entering also lifts a pause() made beforehand.
  resume();
  const auto list = children_;
  for (const auto& c : list) {
    // A child that a sibling's onEnter removed and added again has already entered through
    // addChild, so it is skipped.
    if (c->parent_ == this && !c->running_) c->onEnter();
  }
}

void Node::onExit() {
  // Leaves paused_ set, so actions and timers wait until the node enters again or is resumed.
  pause();
  running_ = false;
  const auto list = children_;
  for (const auto& c : list) {
    if (c->parent_ == this && c->running_) c->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  const auto list = children_;
  for (const auto& c : list) c->cleanup();
}

// --- drawing --------------------------------------------------------------

void Node::visit(Renderer& r, const Affine& parentToWorld) {
  if (!visible_) return;
  sortChildrenIfNeeded();
  const Affine world = parentToWorld * nodeToParentTransform();
  size_t i = 0;
  // The list is sorted, so one index splits it: with z of -1, 0 and 3, the first is drawn, then
  // this node, then the other two on top.
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, world);
  draw(r, world);
  for (; i < children_.size(); ++i) children_[i]->visit(r, world);
}

void Node::draw(Renderer&, const Affine&) {}

// --- introspection --------------------------------------------------------

void Node::describe(nlohmann::json& out) const {
  out["type"] = typeName();
  out["name"] = name();
  out["x"] = position_.x;
  out["y"] = position_.y;
  out["sx"] = scaleX_;
  out["sy"] = scaleY_;
  out["rotation"] = rotation_;
  out["opacity"] = opacity_;
  out["visible"] = visible_;
  out["z"] = z_;
  out["tag"] = tag_;
  out["actions"] = numberOfRunningActions();
}

}  // namespace ff
