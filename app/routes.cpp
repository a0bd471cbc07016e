/*
 * Looks routes up by enum value, used as an index, or by exact, case-sensitive name, where an
 * unknown name gives nullopt.
 */
#include "app/routes.h"

#include <cassert>

const RouteEntry& routeEntry(Route route) {
  // The index is right only while the table keeps the enum's order; the assert checks this in
  // builds without NDEBUG.
  const RouteEntry& entry = routeTable()[static_cast<size_t>(route)];
  assert(entry.route == route && "the route table follows the order of the enum");
  return entry;
}

std::optional<Route> routeNamed(std::string_view name) {
  for (const RouteEntry& entry : routeTable()) {
    if (name == entry.name) return entry.route;
  }
  return std::nullopt;
}

ff::RefPtr<ff::Scene> sceneFor(Route route) {
  return routeEntry(route).createScene();
}
