#include "hosts/frostfable/state_dump.h"

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/tree_dump.h"

namespace ff::host {

nlohmann::json makeDump(nlohmann::json state) {
  Director& d = Director::shared();
  Scene* scene = d.runningScene();
  return {{"scene", scene ? nlohmann::json(scene->name()) : nlohmann::json()},
          {"transition", d.isTransitioning()},
          {"state", std::move(state)},
          {"root", scene ? dumpTree(scene) : nlohmann::json()}};
}

}  // namespace ff::host
