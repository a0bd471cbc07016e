// A host runs the game as the app's platform layer does: the engine set up
// from the launch description, the application object, launch finished.
#include "hosts/common/game_entry.h"

#include "app/app_delegate.h"
#include "app/game_state.h"
#include "app/routes.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/platform/random.h"

std::vector<std::string> ffGameSceneNames() {
  std::vector<std::string> names;
  for (const RouteEntry& entry : routeTable()) names.emplace_back(entry.name);
  return names;
}

bool ffGameHasScene(const std::string& name) {
  return routeNamed(name).has_value();
}

void ffGameLaunch(LaunchDescription launch) {
  if (launch.seed) ff::seedAll(*launch.seed);
  ff::files().setSearchPaths({launch.assetsDir});
  // Set even when it is the default: opening it finishes a cut-short save.
  ff::files().setWritablePath(launch.writableDir.empty() ? ff::files().writablePath()
                                                         : launch.writableDir);
  ff::Director& director = ff::Director::shared();
  director.setRenderer(std::move(launch.renderer));
  director.setFrameSize(launch.frameSize);
  ff::audio().setBackend(std::make_unique<ff::RecordingAudioBackend>(
      launch.audio ? std::move(launch.audio) : std::make_unique<ff::NullAudioBackend>()));
  setHostServices(std::move(launch.services));

  if (!AppDelegate::current()) ffNativeInit(nullptr);
  if (auto route = routeNamed(launch.firstScene)) {
    AppDelegate::current()->setFirstScene(*route, launch.level);
  } else if (!launch.firstScene.empty()) {
    ff::log("launch: no scene '" + launch.firstScene + "'; starting at the splash");
  }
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
