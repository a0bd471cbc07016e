// The game's shared state: plain globals that scenes and timed callbacks read
// and write directly. Nothing here is saved; every value starts from its
// initial value in each run (resetGameState() puts them back, for tests and
// for a second launch in one process).
//
// The handles games keep of their overlay and hint hands are the games' own
// (games/game_rows.h), and the title's more-games panel the title's.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/skeleton/skeleton_cache.h"

// Values that change during play.
extern int isMusic;  // 1 sound on, 0 off
extern int how_open;
extern bool isLevelClean;
extern bool isHiddenLevelScrenn;
extern bool isExitPopupVisible;
extern bool isPromotionOpen;
extern int Maintain_Image;
extern int whichHiddenObject;
extern int how_many_coin;

// Device-class values, written at launch.
extern bool isIphon5;
extern int i5Width;
extern float ScaleXY;
extern float heightY;

// Process-wide objects.
extern ff::SkeletonCache MapSkeleRendererCache;
extern const char* AppActivityClassName;
extern const char* AdServiceClassName;

// Every value back to its initial value (the skeleton cache is kept: it
// lives for the whole process).
void resetGameState();

// The values that change during play and the device-class values, by name.
nlohmann::json gameStateJson();
