/*
 * Defines the shared globals, puts them back in resetGameState and reports the plain values in
 * gameStateJson. The initial values stand both in the definitions and in the reset, so a changed
 * default has to be changed in both, and a new global needs its own line in the reset. Nothing
 * here owns or deletes what the pointers refer to.
 */
#include "app/game_state.h"

#include <algorithm>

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
More_Game* MoreApp_Call = nullptr;

// These hold only until applicationDidFinishLaunching overwrites them, with true, 130, 0.85 and
// the frame height.
bool isIphon5 = false;
int i5Width = 0;
float ScaleXY = 1.0f;
float heightY = 0;

ff::SkeletonCache MapSkeleRendererCache;
const char* AppActivityClassName = "com/frostfable/app/AppActivity";
const char* AdServiceClassName = "com/frostfable/app/Adnixo";

// A handle does not become null by itself when its node is destroyed; in this code only
// resetGameState clears it.
setting_panel* stn_Christ_BedroomClean = nullptr;
Hand_Indication* hnd_Christ_BedroomClean[kHintHandSlots] = {};
setting_panel* RoomClean_Setting = nullptr;
Hand_Indication* hnd_Christ_RoomClean[kHintHandSlots] = {};
setting_panel* stn_Christ_Decoration = nullptr;
setting_panel* stn_Christ_Snowman = nullptr;
setting_panel* stn_Christ_TreeDecore = nullptr;
setting_panel* setting_RoomDecore = nullptr;
setting_panel* stn_Christ_CardView = nullptr;
setting_panel* stn_Card_Tintora = nullptr;
Hand_Indication* Tintora_Hand_Indication = nullptr;
setting_panel* stn_Christ_GiftView = nullptr;
Hand_Indication* Gift_Hand_Indication = nullptr;
setting_panel* HiddenObject_Setting = nullptr;
Hand_Indication* hand_HiddenObject = nullptr;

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
  MoreApp_Call = nullptr;
  isIphon5 = false;
  i5Width = 0;
  ScaleXY = 1.0f;
  heightY = 0;
  // The list holds the addresses of the globals, so the loop writes the globals themselves and not
  // copies of their values. A new panel handle has to be added here by hand.
  for (setting_panel** p :
       {&stn_Christ_BedroomClean, &RoomClean_Setting, &stn_Christ_Decoration, &stn_Christ_Snowman,
        &stn_Christ_TreeDecore, &setting_RoomDecore, &stn_Christ_CardView, &stn_Card_Tintora,
        &stn_Christ_GiftView, &HiddenObject_Setting}) {
    *p = nullptr;
  }
  // The bounds come from the array type, so both fills follow a change of kHintHandSlots.
  std::fill(std::begin(hnd_Christ_BedroomClean), std::end(hnd_Christ_BedroomClean), nullptr);
  std::fill(std::begin(hnd_Christ_RoomClean), std::end(hnd_Christ_RoomClean), nullptr);
  Tintora_Hand_Indication = nullptr;
  Gift_Hand_Indication = nullptr;
  hand_HiddenObject = nullptr;
}

nlohmann::json gameStateJson() {
  // Each entry is a pair that starts with a string, which is why the list becomes a JSON object;
  // one entry of another shape would turn the whole result into an array. The skeleton appears
  // only as a bool telling whether it is cached, and the pointers are left out.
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
