// The route table: every place the app can go, declared once.
//
// Screens, the overlay and the launch sequence never name each other's
// classes; they ask for a route, and the table (defined next to the screens,
// in screens/routes.cpp) builds the scene:
//
//   fadeToScene(sceneFor(Route::WorldMap), 1.0);
//
// Each route is named after its scene's layer class ("Level_Screen",
// "HiddenObject"...), the name the scene events and the logs use. A route
// also knows the shared state that the way to it would have set, so a
// program can start directly in any scene (arrive()).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

enum class Route {
  Splash,
  Loading,
  Title,
  WorldMap,
  ChristmasHouse,
  HiddenLevelSelection,
  BedroomCleaning,
  BedroomDecoration,
  RoomCleaning,
  DressUp,
  Gift,
  Snowman,
  Tree,
  Card,
  CardColouring,
  HiddenObject,
};

struct RouteEntry {
  Route route;
  const char* name;  // the scene's layer class
  ff::RefPtr<ff::Scene> (*createScene)();
  // Sets the shared state the way to this scene sets; `choice` is the
  // player's pick where the way has one (the hidden-object level, the card
  // picture), 0 for the default.
  void (*arrive)(int choice);
  // A scene that is pushed over another one (the card colouring over the
  // card) names the scene it is pushed over.
  std::optional<Route> pushedOver;
  // How many the player picks from on the way (`choice` 1 to this), 0 where
  // the way has no pick.
  int choices = 0;
};

// Every route, in the order of the enum.
std::span<const RouteEntry> routeTable();
const RouteEntry& routeEntry(Route route);
std::optional<Route> routeNamed(std::string_view name);

// A freshly built scene for the route.
ff::RefPtr<ff::Scene> sceneFor(Route route);
