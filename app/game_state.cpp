/*
 * Defines the shared globals, puts them back to their starting values and reports them by name as
 * JSON. The starting values stand both in the definitions and in resetGameState(), so a change to
 * one belongs in the other too.
 */
#include "app/game_state.h"

#include <nlohmann/json.hpp>

int isMusic = 1;
int how_open = 1;
bool isLevelClean = false;
bool isHiddenLevelScrenn = false;
bool isExitPopupVisible = false;
bool isPromotionOpen = false;
int Maintain_Image = 1;
int whichHiddenObject = 1;
int how_many_coin = 3;

bool isIphon5 = false;
int i5Width = 0;
float ScaleXY = 1.0f;
// 0 stands for a height not yet known; BridgeClass::scaleMyView() then answers 1 instead of
// dividing by it.
float heightY = 0;

ff::SkeletonCache MapSkeleRendererCache;
const char* AppActivityClassName = "com/frostfable/app/AppActivity";
const char* AdServiceClassName = "com/frostfable/app/Adnixo";

void resetGameState() {
  isMusic = 1;
  how_open = 1;
  isLevelClean = false;
  isHiddenLevelScrenn = false;
  isExitPopupVisible = false;
  isPromotionOpen = false;
  Maintain_Image = 1;
  whichHiddenObject = 1;
  how_many_coin = 3;
  isIphon5 = false;
  i5Width = 0;
  ScaleXY = 1.0f;
  heightY = 0;
}

// Pairs that begin with a string make nlohmann::json build an object, not an array. "MapLevel" is
// no variable: it tells whether the cache holds that skeleton, so resetGameState() leaves it as it
// was.
nlohmann::json gameStateJson() {
  return {
      {"isMusic", isMusic},
      {"how_open", how_open},
      {"isLevelClean", isLevelClean},
      {"isHiddenLevelScrenn", isHiddenLevelScrenn},
      {"isExitPopupVisible", isExitPopupVisible},
      {"isPromotionOpen", isPromotionOpen},
      {"Maintain_Image", Maintain_Image},
      {"whichHiddenObject", whichHiddenObject},
      {"how_many_coin", how_many_coin},
      {"isIphon5", isIphon5},
      {"i5Width", i5Width},
      {"ScaleXY", ScaleXY},
      {"heightY", heightY},
      {"MapLevel", MapSkeleRendererCache.find("MapLevel") != nullptr},
  };
}
