/*
 * Describes one selection screen as data and adds its scenery. The constructor passes the spots,
 * the corner button and the way back to SelectionScreen; decorate then adds the house, three
 * moving objects and the stars. It uses background() and content(), so both must exist before it
 * is called. The objects' loops are endless, and each round ends in the pose from which the next
 * one starts.
 */
#include "screens/christmas_level_screen.h"

#include "app/game_state.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/random.h"
#include "engine/scene/sprite.h"

namespace {

// Item backgrounds 2..6, in hit-test order.
constexpr SelectionSpot kSpots[] = {
    {"Christmas_Level_ItemBG2.png", {256, 459}, Route::BedroomCleaning},
    {"Christmas_Level_ItemBG3.png", {769, 458}, Route::Gift},
    {"Christmas_Level_ItemBG4.png", {215, 219}, Route::Snowman},
    {"Christmas_Level_ItemBG5.png", {810, 222}, Route::Tree},
    {"Christmas_Level_ItemBG6.png", {514, 419}, Route::Card},
};

}  // namespace

Christmas_Level_Screen::Christmas_Level_Screen()
    : SelectionScreen({.background = "Christmas_Level_BG.png",
                       .spots = kSpots,
                       .cornerButton = "Btn_Menu.png",
                       .cornerZ = 20,
                       .wayBack = Route::WorldMap,
                       .wayBackFlag = &isLevelClean,
                       .snowZ = 90,
                       .squeeze = true,
                       .crossFade = true}) {}

void Christmas_Level_Screen::decorate() {
  const ff::Vec2 k = designScale();
  if (isIphon5) background()->setScaleX(1.3f);
  unusedItemBackground = content()->addChild(ff::Sprite::create("Christmas_Level_ItemBG1.png"));
  unusedItemBackground->setVisible(false);

  house = content()->addChild(ff::Sprite::create("Christmas_Level_house.png"), 30);
  house->setPosition(winCentre());
  house->setScale(k.x, k.y);

  object3 =
      placeDesign(content()->addChild(ff::Sprite::create("Christmas_Level3_Obje1.png")), 783, 393);
  object4 =
      placeDesign(content()->addChild(ff::Sprite::create("Christmas_Level4_Obje1.png")), 219, 117);
  object5 =
      placeDesign(content()->addChild(ff::Sprite::create("Christmas_Level5_Obje1.png")), 818, 141);
  // Anchored at the middle of the bottom edge, the objects sway and squash on their feet, and the
  // design points above are where those feet stand.
  for (ff::Sprite* o : {object3, object4, object5}) o->setAnchorPoint({0.5f, 0});

  stars = addChild(ff::ParticleEmitter::create("partStarRandom.plist"), 9);
  stars->setPosition(winCentre());
  stars->setScale(k.x, k.y);
  stars->start();

  object4->runAction(ff::repeatForever(ff::sequence(ff::delay(1.0), ff::rotateTo(1.0, -10),
                                                    ff::rotateTo(1.0, 10), ff::rotateTo(1.0, 0))));
  // Drawn once while the sequence is built, so every round of this object waits equally long.
  const double d5 = ff::randomReal12();
  object5->runAction(ff::repeatForever(ff::sequence(ff::rotateTo(1.0, -5), ff::rotateTo(1.0, 5),
                                                    ff::rotateTo(1.0, 0), ff::delay(d5))));
  const double d3 = ff::randomReal12();
  // Factors are relative to the design scale: at a scale of 0.5, squash(1.1, 0.9) goes to 0.55 by
  // 0.45, and squash(1, 1) returns to 0.5.
  auto squash = [k](float sx, float sy) {
    return ff::easeBounceInOut(ff::scaleTo(0.2, sx * k.x, sy * k.y));
  };
  object3->runAction(
      ff::repeatForever(ff::sequence(ff::delay(d3), squash(1.1f, 0.9f), squash(1.0f, 1.0f),
                                     squash(1.1f, 0.9f), squash(1.0f, 1.0f))));
}
