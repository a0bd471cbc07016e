/*
 * Puts the director's running scene, the renderer's last frame figures and the caller's state into
 * one JSON object and writes it to a file; makeDump draws nothing itself, so writeDump brings the
 * frame up to date first.
 */
#include "hosts/common/state_dump.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/tree_dump.h"

namespace ff::host {

nlohmann::json makeDump(nlohmann::json state) {
  Director& d = Director::shared();
  Scene* scene = d.runningScene();
  const FrameStats frame = d.renderer().lastFrameStats();
  // With no running scene, `scene` and `root` are null.
  return {{"scene", scene ? nlohmann::json(scene->name()) : nlohmann::json()},
          {"transition", d.isTransitioning()},
          {"draw_calls", frame.drawCalls},
          {"texture_bytes", frame.textureBytes},
          {"pixels_drawn", frame.pixelsDrawn},
          {"state", std::move(state)},
          {"root", scene ? dumpTree(scene) : nlohmann::json()}};
}

void writeDump(const std::string& path, nlohmann::json state) {
  // Headless runs draw only the frames they need: the figures are of the
  // frame on screen now.
  Director& director = Director::shared();
  if (!director.isFrameCurrent()) director.drawFrame();
  std::ofstream out(path);
  out << makeDump(std::move(state)).dump(2) << '\n';
  // A failed open ends here too: writes to a failed stream do nothing.
  if (!out) warn("cannot write the dump " + path);
}

}  // namespace ff::host
