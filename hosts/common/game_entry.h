// What the desktop program needs from the game it hosts.
//
// The program calls ffGameLaunch once, after the window, renderer, sound and
// asset paths are set up; ffGameBackground / ffGameForeground when the window
// is minimised / restored; ffGameState for the `state` of a script `dump`
// (every shared global by its name).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The scene names the game can start in (its layer classes).
std::vector<std::string> ffGameSceneNames();
bool ffGameHasScene(const std::string& name);
// Starts the game: at the splash, or directly in the named scene with the
// shared state the way there would have set (`choice`: the player's pick on
// that way, such as the hidden-object level; 0 for the default).
void ffGameLaunch(const std::string& scene = "", int choice = 0);
nlohmann::json ffGameState();
void ffGameBackground();
void ffGameForeground();
