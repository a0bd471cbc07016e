// The application object: where the game library begins.
//
// The host's platform layer calls ffNativeInit once when it loads the
// library; the engine then reports the three lifecycle events to the current
// application object.
#pragma once

#include "app/routes.h"

class AppDelegate {
 public:
  AppDelegate() = default;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Prepares the view and the device-class values, loads the world-map
  // skeleton once per process, starts the music and the bottom banner and
  // runs the splash screen.
  bool applicationDidFinishLaunching();
  // The scene the launch runs first: the splash, unless a program starts
  // directly in another route (with `choice` as the player's pick there).
  void setFirstScene(Route route, int choice = 0);
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

  static AppDelegate* current();

 private:
  Route first_ = Route::Splash;
  int choice_ = 0;
};

// Creates a new application object and makes it the current one; an older
// one is destroyed after the new one is stored.
void ffNativeInit(void* hostEnvironment);
