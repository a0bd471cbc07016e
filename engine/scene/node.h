// Node: the element of the scene graph.
//
// A node has a position (of its anchor point, in its parent's space), an
// anchor point (fraction of its content size), content size, scale x/y,
// rotation (degrees, clockwise), its own opacity (not inherited), a colour
// tint, visibility (inherited), z-order (ties broken by insertion order),
// tag and name. A parent owns its children; game code keeps raw pointers:
//
//   Sprite* tree = addChild(Sprite::create("tree.png"), 2);
//   tree->setPosition(512, 384);
//   tree->runAction(sequence(delay(1.0), scaleTo(0.3, 1.2), call([this] { Jelly(); })));
//
// Actions and scheduled callbacks of a node end when it is removed from its
// parent (cleanup), and are paused while it is paused. They run on the
// node's context (node_context.h), the one current when it was made.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace ff {

class Action;
class NodeContext;
class Renderer;
class Scene;

inline constexpr int kNoTag = -1;

class Node : public Ref {
 public:
  static RefPtr<Node> create();
  ~Node() override;

  // Short type name used in tree dumps ("node", "sprite", "label"...).
  virtual const char* typeName() const { return "node"; }

  // --- hierarchy -------------------------------------------------------
  void addChild(Node* child, int z = 0, int tag = kNoTag);
  template <class T>
  T* addChild(RefPtr<T> child, int z = 0, int tag = kNoTag) {
    addChild(static_cast<Node*>(child.get()), z, tag);
    return child.get();
  }
  // Removal ends the child's actions and callbacks unless cleanup is false
  // (re-parenting keeps them: the node stays alive while it moves).
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);

  Node* getChildByTag(int tag) const;
  Node* getChildByName(std::string_view name) const;
  // In draw order: z ascending, insertion order within one z.
  const std::vector<RefPtr<Node>>& children() const;
  Node* parent() const { return parent_; }
  // The scene this node is part of (null when detached).
  Scene* scene() const;
  // What its actions and timers run on.
  NodeContext& context() const { return *context_; }

  void setLocalZOrder(int z);  // takes effect at once
  int localZOrder() const { return z_; }
  void reorderChild(Node* child, int z) { child->setLocalZOrder(z); }

  // --- geometry --------------------------------------------------------
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  Vec2 position() const { return position_; }
  void setPositionX(float x) { setPosition(x, position_.y); }
  void setPositionY(float y) { setPosition(position_.x, y); }
  void setAnchorPoint(Vec2 a);
  Vec2 anchorPoint() const { return anchor_; }
  void setContentSize(Size s);
  Size contentSize() const { return contentSize_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy);
  void setScaleX(float sx) { setScale(sx, scaleY_); }
  void setScaleY(float sy) { setScale(scaleX_, sy); }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setRotation(float degrees);
  float rotation() const { return rotation_; }
  // When set, position names the bottom-left corner of the content rather
  // than the anchor; scale and rotation still pivot about the anchor
  // (layers and scenes).
  void setIgnoreAnchorForPosition(bool ignore);
  bool isIgnoringAnchorForPosition() const { return ignoreAnchor_; }

  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t opacity() const { return opacity_; }
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B color() const { return color_; }
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  void setTag(int t) { tag_ = t; }
  int tag() const { return tag_; }
  void setName(std::string n) { name_ = std::move(n); }
  // Virtual so a scene can answer with its layer's name.
  virtual const std::string& name() const { return name_; }

  // --- transforms ------------------------------------------------------
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // Axis-aligned box of the transformed content rectangle in the parent's
  // space; independent of visibility and opacity; empty at scale 0.
  Rect boundingBox() const;

  // --- actions ---------------------------------------------------------
  // The node is unchanged until the action's first step.
  Action* runAction(RefPtr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // --- scheduling ------------------------------------------------------
  // One call after `delay` seconds of engine time.
  void scheduleOnce(std::function<void()> fn, double delay, const std::string& key);
  // A call every frame with the frame's dt.
  void schedule(std::function<void(double)> fn, const std::string& key);
  // A call every `interval` seconds (0 = every frame), `repeat` extra times
  // after the first (kRepeatForever = endless), starting after `delay`.
  static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
  void schedule(std::function<void(double)> fn, const std::string& key, double interval,
                unsigned repeat, double delay);
  void unschedule(const std::string& key);
  void unscheduleAll();
  bool isScheduled(const std::string& key) const;

  // Pauses this node's actions, schedules and listeners (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // --- lifecycle -------------------------------------------------------
  // Called when the node joins / leaves a running scene (recursively).
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Ends actions and scheduled callbacks of this node and its subtree.
  virtual void cleanup();

  // --- drawing ---------------------------------------------------------
  // Draws this subtree: children with negative z, itself, the others.
  virtual void visit(Renderer& r, const Affine& parentToWorld);
  // Draws the node itself with its node-to-world transform.
  virtual void draw(Renderer& r, const Affine& nodeToWorld);

  // --- introspection ---------------------------------------------------
  // Writes this node's fields (not its children) for tree dumps.
  virtual void describe(nlohmann::json& out) const;

 protected:
  Node();
  // Hooks for subclasses whose geometry depends on the transform.
  virtual void onTransformChanged() {}
  void sortChildrenIfNeeded() const;

 private:
  void setParent(Node* p) { parent_ = p; }
  void detachChild(Node* child, bool cleanup);

  NodeContext* context_;
  Node* parent_ = nullptr;
  mutable std::vector<RefPtr<Node>> children_;
  mutable bool childrenDirty_ = false;
  uint64_t arrival_ = 0;  // insertion order among siblings of one z
  int z_ = 0;
  int tag_ = kNoTag;
  std::string name_;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool visible_ = true;
  bool ignoreAnchor_ = false;
  bool running_ = false;
  bool paused_ = false;
  mutable bool transformDirty_ = true;
  mutable Affine toParent_;
};

}  // namespace ff
