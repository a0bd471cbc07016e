/*
 * Keeps the current application object in a function-local static and carries out the launch.
 * current() is null until ffNativeInit has stored an object, and setFirstScene takes effect only
 * if it is called before applicationDidFinishLaunching. The launch sets up the view, the skeleton
 * cache, the device values, the music and the banner first and builds the scene last, so scene
 * code can rely on all of them while it is being constructed.
 */
#include "app/app_delegate.h"

#include <cstdio>
#include <memory>

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/routes.h"
#include "app/sound_switch.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace {

std::unique_ptr<AppDelegate>& currentApp() {
  static std::unique_ptr<AppDelegate> app;
  return app;
}

void loadMapSkeleton() {
  if (MapSkeleRendererCache.find("MapLevel")) return;
  ff::RefPtr<ff::SkeletonRenderer> renderer = ff::SkeletonRenderer::createWithFile(
      "Level_Screen_Christmas.json", "Level_Screen_Christmas.atlas", 1.0f);
  MapSkeleRendererCache.erase("MapLevel");
  // A failed load stores nothing, so the next launch tries the files again instead of finding an
  // empty entry.
  if (renderer) MapSkeleRendererCache.insert("MapLevel", renderer);
}

}  // namespace

AppDelegate* AppDelegate::current() {
  return currentApp().get();
}

void ffNativeInit(void*) {
  ff::log("ffNativeInit: creating the application");
  std::unique_ptr<AppDelegate> old = std::move(currentApp());
  currentApp() = std::make_unique<AppDelegate>();
  // The old object goes last, so its destructor already sees the new one through current().
  old.reset();
}

bool AppDelegate::applicationDidFinishLaunching() {
  ff::Director& director = ff::Director::shared();
  if (!director.hasView()) director.setView("frostfable");
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);
  director.setDesignResolution({1024, 768});

  loadMapSkeleton();

  isIphon5 = true;
  i5Width = 130;
  ScaleXY = 0.85f;
  // Needs the view set above; scaleMyView() divides by this height and answers 1 while it is 0.
  heightY = director.frameSize().height;
  char line[96];
  std::snprintf(line, sizeof line, "Tovrel(tempScreenSize Height %f)", heightY);
  ff::log(line);

  ff::audio().playBackgroundMusic("LEVEL SCREEN.mp3", true);
  ff::audio().setBackgroundMusicVolume(kMusicVolumeOn);
  Adnixo::showBannerAdsBottom();

  // The state the way to the first scene would have set, then the scene
  // (over the one it is pushed on, if any). A second launch in one process
  // finds a scene running and starts over.
  const RouteEntry& first = routeEntry(first_);
  // The lower scene's state is set first, so where both write the same value, the first route's
  // own arrive(choice_) wins. For CardColouring over Card: Card arrives with 0, CardColouring with
  // the choice, Card runs and CardColouring is pushed on top.
  if (first.pushedOver) routeEntry(*first.pushedOver).arrive(0);
  first.arrive(choice_);
  ff::RefPtr<ff::Scene> scene = sceneFor(first.pushedOver.value_or(first_));
  if (director.runningScene()) {
    director.replaceScene(std::move(scene));
  } else {
    director.runWithScene(std::move(scene));
  }
  if (first.pushedOver) director.pushScene(first.createScene());
  return true;
}

void AppDelegate::setFirstScene(Route route, int choice) {
  first_ = route;
  choice_ = choice;
}

void AppDelegate::applicationDidEnterBackground() {
  ff::Director::shared().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
  ff::Director::shared().startAnimation();
}
