#include "engine/scene/node_context.h"

#include <cstdio>
#include <cstdlib>

namespace ff {
namespace {

NodeContext*& currentContext() {
  static NodeContext* context = nullptr;
  return context;
}

}  // namespace

void NodeContext::makeCurrent(NodeContext* context) {
  currentContext() = context;
}

NodeContext& NodeContext::current() {
  NodeContext* context = currentContext();
  if (!context) {
    // A node outside any engine would have nothing to run its actions on.
    std::fputs("a node was made before the engine that runs it (its director)\n", stderr);
    std::abort();
  }
  return *context;
}

}  // namespace ff
