// ClippingNode: shows its children only where its stencil node is opaque.
//
//   auto clip = ClippingNode::create(outline);  // outline may sit elsewhere too
//   clip->setAlphaThreshold(0.2f);
//   clip->addChild(canvas);
//
// The stencil is drawn in the clipping node's space with its own transform,
// even when it is also a child of another node; only its pixels with alpha
// above the threshold let the children show. The stencil marks the renderer's
// stencil buffer and draws no colour. Clipping nodes nest.
#pragma once

#include "engine/scene/node.h"

namespace ff {

class ClippingNode : public Node {
 public:
  static RefPtr<ClippingNode> create(RefPtr<Node> stencil = nullptr);
  const char* typeName() const override { return "clipping"; }

  void setStencil(RefPtr<Node> stencil) { stencil_ = std::move(stencil); }
  Node* stencil() const { return stencil_.get(); }
  // Alpha in 0..1; with the default 0 every stencil pixel not fully
  // transparent lets the children show.
  void setAlphaThreshold(float threshold) { threshold_ = threshold; }
  float alphaThreshold() const { return threshold_; }

  void visit(Renderer& r, const Affine& parentToWorld) override;
  void onEnter() override;
  void onExit() override;
  void describe(nlohmann::json& out) const override;

 private:
  ClippingNode() = default;
  RefPtr<Node> stencil_;
  float threshold_ = 0;
};

}  // namespace ff
