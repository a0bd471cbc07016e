// The desktop program runs the game as the app's host would: it installs its
// bridge, creates the application object and reports launch finished.
#include <memory>

#include "app/app_delegate.h"
#include "app/game_state.h"
#include "hosts/frostfable/desktop_bridge.h"
#include "hosts/frostfable/game_entry.h"

void ffGameLaunch() {
  setHostBridge(std::make_unique<DesktopHostBridge>());
  ffNativeInit(nullptr);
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
