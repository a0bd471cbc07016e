/*
 * Checks a scene's level against the route table and words the error, listing the scenes that do
 * take levels when the chosen one takes none.
 */
#include "hosts/common/scene_levels.h"

#include "app/routes.h"

namespace {

std::string range(const RouteEntry& entry) {
  return "1 to " + std::to_string(entry.choices);
}

}  // namespace

std::string sceneLevelProblem(const std::string& scene, int level) {
  const std::optional<Route> route = routeNamed(scene);
  // An unknown scene gets "" as well, so an empty result does not vouch for the name.
  if (!route || level == 0) return {};
  const RouteEntry& entry = routeEntry(*route);
  if (entry.choices > 0) {
    if (level <= entry.choices) return {};
    return "--level for " + scene + " is " + range(entry) + ", got " + std::to_string(level);
  }
  std::string withLevels;
  for (const RouteEntry& e : routeTable()) {
    if (e.choices == 0) continue;
    withLevels += (withLevels.empty() ? "" : ", ") + std::string(e.name) + " (" + range(e) + ")";
  }
  return "--scene " + scene + " takes no --level; the scenes with levels are " + withLevels;
}
