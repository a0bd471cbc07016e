// One row per game: the globals its overlay and hint hands are kept in,
// whether the phone squeezes it to 0.8, its tap sound and its way back.
//
// The game base reads its game's row, the state reset clears every row's
// handles, and the tests walk the same table:
//
//   Christmas_GiftView::Christmas_GiftView() : GameBase(gameRow(Route::Gift)) {}
//
// The handles only name nodes of the running game's scene (the game base
// clears them when that scene is cleaned up); timed callbacks reach the
// overlay and the hands through them.
#pragma once

#include <span>

#include "app/routes.h"

class setting_panel;
class Hand_Indication;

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
extern Hand_Indication* Card_Hand_Indication;  // points at the picture to colour
extern setting_panel* stn_Card_Tintora;
extern Hand_Indication* Tintora_Hand_Indication;
extern setting_panel* stn_Christ_GiftView;
extern Hand_Indication* Gift_Hand_Indication;
extern setting_panel* HiddenObject_Setting;
extern Hand_Indication* hand_HiddenObject;

struct GameRow {
  Route route;
  setting_panel** overlay = nullptr;  // the game's overlay global
  Hand_Indication** hands = nullptr;  // its first hint-hand global (slot 0)
  int handCount = 0;                  // how many hint hands the game builds
  // The layer 0.8 wide on the phones that squeeze: the overlay stands
  // i5Width aside and its round buttons are drawn wider.
  bool squeezed = false;
  const char* tapSound = "tap button.mp3";
  bool backKeyOpensPopup = true;  // the colouring's back key does nothing
  // Where the exit popup's yes leads: the game sets the flag that the
  // overlay reads (isLevelClean for the Christmas house, isHiddenLevelScrenn
  // for the level selection; the world map needs neither).
  Route wayBack = Route::WorldMap;
};

// Every game, in route order.
std::span<const GameRow> gameRows();
const GameRow& gameRow(Route route);

// Every game's handles back to none (tests, and a second launch in one process).
void clearGameHandles();
