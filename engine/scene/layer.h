// Layer: a node that fills the window, the base of every screen class.
//
//   class Main_Screen : public Layer { ... };
//   setAnchorPoint({0.5f, 1.0f});
//   setScaleX(0.8f);   // squeezes towards the top centre; the anchor stays put
//
// Its content size is the window's and its position is its bottom-left
// corner; it scales and rotates about its anchor point without the anchor
// moving it.
#pragma once

#include "engine/scene/node.h"

namespace ff {

class Layer : public Node {
 public:
  static RefPtr<Layer> create();
  const char* typeName() const override { return "layer"; }

 protected:
  Layer();
};

}  // namespace ff
