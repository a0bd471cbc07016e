// The route table's entries: the one place that knows every scene class.
#include "app/routes.h"

#include "app/game_state.h"
#include "games/card_and_gift/christmas_card_tintora.h"
#include "games/card_and_gift/christmas_card_view.h"
#include "games/card_and_gift/christmas_gift_view.h"
#include "games/cleaning/christmas_bedroom_clean.h"
#include "games/cleaning/room_clean.h"
#include "games/decoration/christmas_bedroom_clean_decore_view.h"
#include "games/decoration/christmas_snowman_decore_view.h"
#include "games/decoration/christmas_snowtree_decore_view.h"
#include "games/decoration/room_decoration.h"
#include "games/hidden_object/hidden_object.h"
#include "screens/christmas_level_screen.h"
#include "screens/hidden_level_screen.h"
#include "screens/level_screen.h"
#include "screens/loading_screen.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"

namespace {

// The arrival for routes that need no state set beforehand. With it these rows hold a real
// function too, so goToChosenSpot() can call arrive() without testing for null.
void nothing(int) {}

// The Christmas house sets the overlay layout just before it starts a game.
void fromChristmasHouse(int) {
  how_open = 1;
}

// A picture number of 0 or less means none was chosen and keeps the earlier Maintain_Image: after
// 4, a call with 0 leaves 4 in place. The overlay layout is set in either case.
void pictureChosen(int picture) {
  how_open = 1;
  if (picture > 0) Maintain_Image = picture;
}

// The hidden-object selection is where the level is chosen; it sets its
// own flag when built, so a game started directly sets it here.
void levelChosen(int level) {
  isHiddenLevelScrenn = true;
  // Unlike the picture above, a missing level does not keep the earlier one: 3 gives level 3,
  // while 0, the default choice of a SelectionSpot, gives level 1.
  whichHiddenObject = level > 0 ? level : 1;
}

// Each row ties a route to its scene's name, its factory and its arrival function. On the way from
// a selection screen the arrival runs before the factory, so a scene can already read the globals
// set above while it is being built. The colouring and hidden-object rows take their last value
// from the game class itself, which keeps that number in one place.
const RouteEntry kRoutes[] = {
    {Route::Splash, "Splash_Screen", &Splash_Screen::createScene, &nothing, {}},
    {Route::Loading, "loadingScreen", &loadingScreen::createScene, &nothing, {}},
    {Route::Title, "Main_Screen", &Main_Screen::createScene, &nothing, {}},
    {Route::WorldMap, "Level_Screen", &Level_Screen::createScene, &nothing, {}},
    {Route::ChristmasHouse,
     "Christmas_Level_Screen",
     &Christmas_Level_Screen::createScene,
     &nothing,
     {}},
    {Route::HiddenLevelSelection,
     "HiddenLevelScreen",
     &HiddenLevelScreen::createScene,
     &nothing,
     {}},
    {Route::BedroomCleaning,
     "Christmas_Bedroom_Clean",
     &Christmas_Bedroom_Clean::createScene,
     &fromChristmasHouse,
     {}},
    {Route::BedroomDecoration,
     "Christmas_BedroomCleanDecoreView",
     &Christmas_BedroomCleanDecoreView::createScene,
     &fromChristmasHouse,
     {}},
    {Route::RoomCleaning, "RoomClean", &RoomClean::createScene, &nothing, {}},
    {Route::DressUp, "Room_Decoration", &Room_Decoration::createScene, &nothing, {}},
    {Route::Gift, "Christmas_GiftView", &Christmas_GiftView::createScene, &fromChristmasHouse, {}},
    {Route::Snowman,
     "Christmas_SnowManDecoreView",
     &Christmas_SnowManDecoreView::createScene,
     &fromChristmasHouse,
     {}},
    {Route::Tree,
     "Christmas_SnowTreeDecoreView",
     &Christmas_SnowTreeDecoreView::createScene,
     &fromChristmasHouse,
     {}},
    {Route::Card, "Christmas_CardView", &Christmas_CardView::createScene, &fromChristmasHouse, {}},
    {Route::CardColouring, "Christmas_Card_Tintora", &Christmas_Card_Tintora::createScene,
     &pictureChosen, Route::Card, Christmas_CardView::kPictures},
    {Route::HiddenObject,
     "HiddenObject",
     &HiddenObject::createScene,
     &levelChosen,
     {},
     HiddenObject::kLevels},
};

}  // namespace

// The span points into the constant array above, which lives as long as the program; callers may
// keep it but own nothing.
std::span<const RouteEntry> routeTable() {
  return kRoutes;
}
