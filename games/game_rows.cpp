/*
 * Ties a game's route to the globals that hold its overlay and hint hands, and to its squeeze,
 * sound and way back. GameBase is given its row by route, stores the nodes it builds through the
 * row's pointers and clears them at the end; clearGameHandles empties the whole table's globals at
 * once.
 */
#include "games/game_rows.h"

#include <algorithm>
#include <cstdlib>

setting_panel* stn_Christ_BedroomClean = nullptr;
Hand_Indication* hnd_Christ_BedroomClean[kHintHandSlots] = {};
setting_panel* RoomClean_Setting = nullptr;
Hand_Indication* hnd_Christ_RoomClean[kHintHandSlots] = {};
setting_panel* stn_Christ_Decoration = nullptr;
setting_panel* stn_Christ_Snowman = nullptr;
setting_panel* stn_Christ_TreeDecore = nullptr;
setting_panel* setting_RoomDecore = nullptr;
setting_panel* stn_Christ_CardView = nullptr;
Hand_Indication* Card_Hand_Indication = nullptr;
setting_panel* stn_Card_Tintora = nullptr;
Hand_Indication* Tintora_Hand_Indication = nullptr;
setting_panel* stn_Christ_GiftView = nullptr;
Hand_Indication* Gift_Hand_Indication = nullptr;
setting_panel* HiddenObject_Setting = nullptr;
Hand_Indication* hand_HiddenObject = nullptr;

namespace {

// The single-hand games pass the address of one pointer as an array of one, so handCount must not
// exceed what the global holds. Fields left out take GameRow's defaults.
const GameRow kGameRows[] = {
    {.route = Route::BedroomCleaning,
     .overlay = &stn_Christ_BedroomClean,
     .hands = hnd_Christ_BedroomClean,
     .handCount = 12,
     .wayBack = Route::ChristmasHouse},
    {.route = Route::BedroomDecoration,
     .overlay = &stn_Christ_Decoration,
     .wayBack = Route::ChristmasHouse},
    {.route = Route::RoomCleaning,
     .overlay = &RoomClean_Setting,
     .hands = hnd_Christ_RoomClean,
     .handCount = 12,
     .squeezed = true,
     .tapSound = "general_click.mp3"},
    {.route = Route::DressUp, .overlay = &setting_RoomDecore, .squeezed = true},
    {.route = Route::Gift,
     .overlay = &stn_Christ_GiftView,
     .hands = &Gift_Hand_Indication,
     .handCount = 1,
     .wayBack = Route::ChristmasHouse},
    {.route = Route::Snowman, .overlay = &stn_Christ_Snowman, .wayBack = Route::ChristmasHouse},
    {.route = Route::Tree, .overlay = &stn_Christ_TreeDecore, .wayBack = Route::ChristmasHouse},
    {.route = Route::Card,
     .overlay = &stn_Christ_CardView,
     .hands = &Card_Hand_Indication,
     .handCount = 1,
     .wayBack = Route::ChristmasHouse},
    {.route = Route::CardColouring,
     .overlay = &stn_Card_Tintora,
     .hands = &Tintora_Hand_Indication,
     .handCount = 1,
     .backKeyOpensPopup = false,
     .wayBack = Route::ChristmasHouse},
    {.route = Route::HiddenObject,
     .overlay = &HiddenObject_Setting,
     .hands = &hand_HiddenObject,
     .handCount = 1,
     .squeezed = true,
     .tapSound = "general_click.mp3",
     .wayBack = Route::HiddenLevelSelection},
};

}  // namespace

std::span<const GameRow> gameRows() {
  return kGameRows;
}

// The reference points into a constant table that lasts as long as the program, so GameBase may
// keep it. The first matching row wins if a route appears twice.
const GameRow& gameRow(Route route) {
  const auto* row = std::find_if(std::begin(kGameRows), std::end(kGameRows),
                                 [route](const GameRow& r) { return r.route == route; });
  if (row == std::end(kGameRows)) std::abort();  // a game without its row is a build mistake
  return *row;
}

// Unlike GameBase::clearGlobals, this empties the globals whoever stored them; the nodes
// themselves are untouched. The overlay pointer is written through without a check, so a row must
// name one.
void clearGameHandles() {
  for (const GameRow& row : kGameRows) {
    *row.overlay = nullptr;
    std::fill(row.hands, row.hands + row.handCount, nullptr);
  }
}
