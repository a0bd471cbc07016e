/*
 * Supplies the selection frame with three pictures that share one route and differ in the level
 * number handed to it. The flag raised here stays up while the frame runs and is cleared by
 * goBack() through wayBackFlag.
 */
#include "screens/hidden_level_screen.h"

#include "app/game_state.h"
#include "engine/scene/sprite.h"

namespace {

constexpr SelectionSpot kLevels[] = {
    {"chrm_HdnLevelItem1.png", {278, 424}, Route::HiddenObject, 1},
    {"chrm_HdnLevelItem2.png", {693, 364}, Route::HiddenObject, 2},
    {"chrm_HdnLevelItem3.png", {697, 180}, Route::HiddenObject, 3},
};

}  // namespace

HiddenLevelScreen::HiddenLevelScreen()
    : SelectionScreen({.background = "chrm_HdnLevelScreen.png",
                       .spots = kLevels,
                       .cornerButton = "Btn_Menu.png",
                       .wayBack = Route::WorldMap,
                       .wayBackFlag = &isHiddenLevelScrenn,
                       .snowZ = 9,
                       .squeeze = true}) {}

// Every game started from here finds its way back here.
bool HiddenLevelScreen::init() {
  isHiddenLevelScrenn = true;
  return SelectionScreen::init();
}

void HiddenLevelScreen::decorate() {
  // The base's init() creates content() before it calls decorate(), so the layer exists here.
  houseFront = content()->addChild(ff::Sprite::create("chrm_HdnLevelHome.png"));
  houseFront->setPosition(winCentre());
  const ff::Vec2 k = designScale();
  houseFront->setScale(k.x, k.y);
}
