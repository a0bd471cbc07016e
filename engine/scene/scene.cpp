/*
 * Sizes a scene from the stage's design area at construction and looks its name up afresh on each
 * call.
 */
#include "engine/scene/scene.h"

#include "engine/scene/node_context.h"

namespace ff {

RefPtr<Scene> Scene::create() {
  return RefPtr<Scene>(new Scene());
}

Scene::Scene() {
  setIgnoreAnchorForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(context().stage().designSize());
}

const std::string& Scene::name() const {
  if (!Node::name().empty()) return Node::name();
  for (const auto& c : children()) {
    if (!c->name().empty()) return c->name();
  }
  // Empty here, but the result is a reference, so a temporary would not do.
  return Node::name();
}

}  // namespace ff
