// What the desktop program needs from the game it hosts.
//
// The program calls ffGameLaunch once, after the window, renderer, sound and
// asset paths are set up; ffGameBackground / ffGameForeground when the window
// is minimised / restored; ffGameState for the `state` of a script `dump`
// (every shared global by its name).
#pragma once

#include <nlohmann/json.hpp>

void ffGameLaunch();
nlohmann::json ffGameState();
void ffGameBackground();
void ffGameForeground();
