#include "engine/scene/clipping_node.h"

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"

namespace ff {

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
  RefPtr<ClippingNode> clip(new ClippingNode);
  clip->setStencil(std::move(stencil));
  return clip;
}

void ClippingNode::visit(Renderer& r, const Affine& parentToWorld) {
  if (!stencil_ || !isVisible()) {
    Node::visit(r, parentToWorld);
    return;
  }
  r.beginClipMask(threshold_);
  stencil_->visit(r, parentToWorld * nodeToParentTransform());
  r.beginClipContent();
  Node::visit(r, parentToWorld);
  r.endClip();
}

// A stencil that lives only here runs its actions with the clipping node; one
// that is also a child elsewhere already follows its own parent.
void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->parent()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && !stencil_->parent() && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::describe(nlohmann::json& out) const {
  Node::describe(out);
  out["alphaThreshold"] = threshold_;
}

}  // namespace ff
