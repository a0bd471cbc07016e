/*
 * Sizes a node to the stage's design size, placed by its corner, pivoting about its centre.
 */
#include "engine/scene/layer.h"

#include "engine/scene/node_context.h"

namespace ff {

RefPtr<Layer> Layer::create() {
  return RefPtr<Layer>(new Layer());
}

Layer::Layer() {
  setIgnoreAnchorForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(context().stage().designSize());
}

}  // namespace ff
