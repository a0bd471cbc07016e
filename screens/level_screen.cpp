/*
 * Shows the map and turns a touch into a route. Each row of kDestinationTable gets one invisible
 * sprite in init(), and onTouchDown() walks the sprites by the same index, so row i ties a place
 * on the map to its scene. The home button is tested before the areas and wins where they overlap.
 * A 1.5 s delay on the background keeps touches from acting while the screen comes up.
 */
#include "screens/level_screen.h"

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/routes.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"

namespace {

// The table must have at least kDestinations rows, since both loops index it up to that constant;
// a row beyond it would get no sprite and never be tested.
struct Destination {
  ff::Vec2 hitArea;  // design point
  Route route;
};

// In hit-test order: the first area that contains the touch wins.
const Destination kDestinationTable[] = {
    {{540, 168}, Route::ChristmasHouse},
    {{242, 311}, Route::RoomCleaning},
    {{297, 601}, Route::HiddenLevelSelection},
};

}  // namespace

bool Level_Screen::init() {
  background = addChild(ff::Sprite::create("chrmLevelBG.png"));
  background->setPosition(winCentre());
  background->setScale(designScale().x, designScale().y);
  background->runAction(ff::delay(1.5));

  // The cache may be empty when the skeleton could not be read: no animation then.
  if (ff::SkeletonRenderer* map = MapSkeleRendererCache.find("MapLevel")) {
    mapAnimation = addChild(ff::SkeletonAnimation::createWithData(map->skeletonData()), 15);
    mapAnimation->setPosition(0, 0);
    mapAnimation->setScale(0.8f, 1.0f);
    // Animation 1 plays once on track 0, then animation 0 is queued on the same track and loops.
    mapAnimation->setAnimation(0, 1, false);
    mapAnimation->addAnimation(0, 0, true, 0);
  }

  for (int i = 0; i < kDestinations; ++i) {
    const ff::Vec2 at = kDestinationTable[i].hitArea;
    hitAreas[i] = placeDesign(addChild(ff::Sprite::create("chrmLevelDummy.png"), 20), at.x, at.y);
    // Hiding the sprite only stops the drawing; its bounding box still takes part in the hit test.
    hitAreas[i]->setVisible(false);
  }

  snow = addChild(ff::ParticleEmitter::create("SnowBack.plist"), 20);
  snow->setPosition(winSize().width / 2, winSize().height);
  snow->setScale(designScaleUniform());
  snow->start();

  // The map is not squeezed, so its round button keeps the design scale.
  homeButton = placeDesign(addChild(ff::Sprite::create("MS_Btn_Home.png"), 21), -200, 700);
  homeButton->runAction(cornerButtonEntrance({DesignX(70), DesignY(700)}));

  standardTail({.touchLock = true});
  return true;
}

void Level_Screen::onTouchDown(ff::Vec2 p) {
  if (background->numberOfRunningActions() > 0) return;
  if (homeButton->boundingBox().containsPoint(p)) {
    Tap_Sound();
    Touch_Disable();
    homeButton->runAction(pressEffect([] { fadeToScene(sceneFor(Route::Title), 1.0); }));
    return;
  }
  for (int i = 0; i < kDestinations; ++i) {
    // A touch inside the sprite at design point (242, 311), but not in the first area, stops at i
    // = 1 and opens Route::RoomCleaning.
    if (!hitAreas[i]->boundingBox().containsPoint(p)) continue;
    destination = i + 1;
    Tap_Sound();
    BridgeClass::admobFullAd();
    fadeToScene(sceneFor(kDestinationTable[i].route), 1.0);
    return;
  }
}

void Level_Screen::onBackKey() {
  Touch_Disable();
  setKeyBackEnabled(false);
  fadeToScene(sceneFor(Route::Title), 1.0);
}
