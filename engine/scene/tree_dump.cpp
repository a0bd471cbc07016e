/*
 * Builds the JSON depth first: describe() fills the object, then the box and the children are set.
 */
#include "engine/scene/tree_dump.h"

#include "engine/scene/node.h"

namespace ff {

nlohmann::json dumpTree(const Node* node) {
  // A null node becomes JSON null, so callers need not check first.
  if (!node) return nullptr;
  nlohmann::json out = nlohmann::json::object();
  node->describe(out);
  const Size cs = node->contentSize();
  const Rect box = node->nodeToWorldTransform().apply(Rect{0, 0, cs.width, cs.height});
  out["box"] = {box.origin.x, box.origin.y, box.size.width, box.size.height};
  nlohmann::json children = nlohmann::json::array();
  for (const auto& c : node->children()) children.push_back(dumpTree(c.get()));
  out["children"] = std::move(children);
  return out;
}

}  // namespace ff
