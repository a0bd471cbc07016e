// Tree dump: a node and its subtree as JSON, for the host's `dump` and tests.
//
//   nlohmann::json root = ff::dumpTree(stage.runningScene());
//
// Each node: type, name, x, y, box [x, y, w, h] (bounding box in world
// coordinates), sx, sy, rotation, opacity, visible, z, tag, actions (running
// count), children, plus what its describe() adds (picture, text, ...).
#pragma once

#include <nlohmann/json.hpp>

namespace ff {

class Node;

nlohmann::json dumpTree(const Node* node);

}  // namespace ff
