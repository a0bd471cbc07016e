// What a host needs from the game it runs: one launch description in, the
// shared state and the lifecycle out.
//
// Every host (the desktop program, the browser page, the phone library)
// fills in one LaunchDescription, with its table of host services, once
// its GL context is current, and calls ffGameLaunch:
//
//   ffGameLaunch({.seed = 7, .assetsDir = "/assets", .renderer = std::make_unique<GlRenderer>(),
//                 .frameSize = {1024, 768}, .services = programServices(actions)});
//
// ffGameBackground / ffGameForeground when the app is sent away and comes
// back; ffGameState for the `state` of a script `dump` (every shared global
// by its name).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host_services.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

struct LaunchDescription {
  // Every random source of the game starts from it; none: as the system gives.
  std::optional<uint32_t> seed{};
  std::string assetsDir{};    // absolute
  std::string writableDir{};  // "" = the per-user data directory
  // Draws into the current GL context; none: the null renderer.
  std::unique_ptr<ff::Renderer> renderer{};
  // The speakers; none: silence. Every sound is logged either way.
  std::unique_ptr<ff::AudioBackend> audio{};
  ff::Size frameSize{1024, 768};  // pixels
  // The layer class to start in ("" = the splash) and the player's pick on
  // the way there, such as the hidden-object level (0 = the default).
  std::string firstScene{};
  int level = 0;
  HostServices services{};
};

// The scene names the game can start in (its layer classes).
std::vector<std::string> ffGameSceneNames();
bool ffGameHasScene(const std::string& name);
// Sets the engine up as described, creates the application object if the
// host's entry has not (ffNativeInit), and reports launch finished. An
// unknown first scene is logged and the game starts at the splash.
void ffGameLaunch(LaunchDescription launch);
nlohmann::json ffGameState();
void ffGameBackground();
void ffGameForeground();
