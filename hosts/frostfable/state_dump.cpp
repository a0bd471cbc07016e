/*
 * Builds one JSON snapshot from the shared director, combining the running scene, the renderer's
 * last frame counts and the caller's own state.
 */
#include "hosts/frostfable/state_dump.h"

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/tree_dump.h"

namespace ff::host {

nlohmann::json makeDump(nlohmann::json state) {
  Director& d = Director::shared();
  Scene* scene = d.runningScene();
  const FrameStats frame = d.renderer().lastFrameStats();
  // Without a running scene, the name and the tree become JSON null, so both keys stay present.
  return {{"scene", scene ? nlohmann::json(scene->name()) : nlohmann::json()},
          {"transition", d.isTransitioning()},
          {"draw_calls", frame.drawCalls},
          {"texture_bytes", frame.textureBytes},
          {"state", std::move(state)},
          {"root", scene ? dumpTree(scene) : nlohmann::json()}};
}

}  // namespace ff::host
