#include "screens/level_screen.h"

#include "app/game_state.h"
#include "engine/skeleton/skeleton_animation.h"

namespace {

// In hit-test order: the first area that contains the touch wins.
constexpr SelectionSpot kDestinations[] = {
    {"chrmLevelDummy.png", {540, 168}, Route::ChristmasHouse},
    {"chrmLevelDummy.png", {242, 311}, Route::RoomCleaning},
    {"chrmLevelDummy.png", {297, 601}, Route::HiddenLevelSelection},
};

}  // namespace

// The map is not squeezed, so its round button keeps the design scale.
Level_Screen::Level_Screen()
    : SelectionScreen({.background = "chrmLevelBG.png",
                       .spots = kDestinations,
                       .hitAreas = true,
                       .spotZ = 20,
                       .cornerButton = "MS_Btn_Home.png",
                       .cornerZ = 21,
                       .cornerEndsTouch = true,
                       .wayBack = Route::Title,
                       .snowZ = 20}) {}

void Level_Screen::decorate() {
  // The cache may be empty when the skeleton could not be read: no animation then.
  if (ff::SkeletonRenderer* map = MapSkeleRendererCache.find("MapLevel")) {
    mapAnimation = addChild(ff::SkeletonAnimation::createWithData(map->skeletonData()), 15);
    mapAnimation->setPosition(0, 0);
    mapAnimation->setScale(0.8f, 1.0f);
    mapAnimation->setAnimation(0, 1, false);
    mapAnimation->addAnimation(0, 0, true, 0);
  }
}
