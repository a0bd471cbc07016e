// The game's shared state: plain globals that scenes and timed callbacks read
// and write directly. Nothing here is saved; every value starts from its
// initial value in each run (resetGameState() puts them back, for tests and
// for a second launch in one process).
//
// The per-scene handles only name nodes that the scene's layer owns; each is
// valid while its scene is the running one.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/skeleton/skeleton_cache.h"

class More_Game;
class setting_panel;
class Hand_Indication;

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
extern More_Game* MoreApp_Call;

// Device-class values, written at launch.
extern bool isIphon5;
extern int i5Width;
extern float ScaleXY;
extern float heightY;

// Process-wide objects.
extern ff::SkeletonCache MapSkeleRendererCache;
extern const char* AppActivityClassName;
extern const char* AdServiceClassName;

// Per-scene handles.
inline constexpr int kHintHandSlots = 16;
extern setting_panel* stn_Christ_BedroomClean;
extern Hand_Indication* hnd_Christ_BedroomClean[kHintHandSlots];
extern setting_panel* RoomClean_Setting;
extern Hand_Indication* hnd_Christ_RoomClean[kHintHandSlots];
extern setting_panel* stn_Christ_Decoration;
extern setting_panel* stn_Christ_Snowman;
extern setting_panel* stn_Christ_TreeDecore;
extern setting_panel* setting_RoomDecore;
extern setting_panel* stn_Christ_CardView;
extern setting_panel* stn_Card_Tintora;
extern Hand_Indication* Tintora_Hand_Indication;
extern setting_panel* stn_Christ_GiftView;
extern Hand_Indication* Gift_Hand_Indication;
extern setting_panel* HiddenObject_Setting;
extern Hand_Indication* hand_HiddenObject;

// Every value back to its initial value (the skeleton cache is kept: it
// lives for the whole process).
void resetGameState();

// The values that change during play and the device-class values, by name.
nlohmann::json gameStateJson();
