// What the FrostFable programs need from the game they host.
//
// A program calls ffGameLaunch once, after the window, renderer, sound and
// asset paths are set up, with its stand-in for the host app;
// ffGameBackground / ffGameForeground when the window or page is hidden /
// shown again; ffGameState for the `state` of a script `dump` (every shared
// global by its name).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class HostBridge;

// The scene names the game can start in (its layer classes).
std::vector<std::string> ffGameSceneNames();
bool ffGameHasScene(const std::string& name);
// Starts the game: at the splash, or directly in the named scene with the
// shared state the way there would have set (`choice`: the player's pick on
// that way, such as the hidden-object level; 0 for the default).
void ffGameLaunch(std::unique_ptr<HostBridge> bridge, const std::string& scene = "",
                  int choice = 0);
nlohmann::json ffGameState();
void ffGameBackground();
void ffGameForeground();
