// The application object: where the game library begins.
//
// The host's platform layer calls ffNativeInit once when it loads the
// library; the engine then reports the three lifecycle events to the current
// application object.
#pragma once

class AppDelegate {
 public:
  AppDelegate() = default;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Prepares the view and the device-class values, loads the world-map
  // skeleton once per process, starts the music and the bottom banner and
  // runs the splash screen.
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

  static AppDelegate* current();
};

// Creates a new application object and makes it the current one; an older
// one is destroyed after the new one is stored.
void ffNativeInit(void* hostEnvironment);
