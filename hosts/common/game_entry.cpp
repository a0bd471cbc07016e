// A program runs the game as the app's host would: it installs its bridge,
// creates the application object and reports launch finished.
#include <memory>

#include "app/app_delegate.h"
#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/routes.h"
#include "hosts/common/game_entry.h"

std::vector<std::string> ffGameSceneNames() {
  std::vector<std::string> names;
  for (const RouteEntry& entry : routeTable()) names.emplace_back(entry.name);
  return names;
}

bool ffGameHasScene(const std::string& name) {
  return routeNamed(name).has_value();
}

void ffGameLaunch(std::unique_ptr<HostBridge> bridge, const std::string& scene, int choice) {
  setHostBridge(std::move(bridge));
  ffNativeInit(nullptr);
  if (auto route = routeNamed(scene)) AppDelegate::current()->setFirstScene(*route, choice);
  AppDelegate::current()->applicationDidFinishLaunching();
}

nlohmann::json ffGameState() {
  return gameStateJson();
}

void ffGameBackground() {
  AppDelegate::current()->applicationDidEnterBackground();
}

void ffGameForeground() {
  AppDelegate::current()->applicationWillEnterForeground();
}
