/*
 * Builds the picture once and then lets two clocks of 4.0 s run side by side: the bar's progress
 * action and the scheduled change to the title. Neither waits for the other, so a new duration has
 * to be set in both.
 */
#include "screens/loading_screen.h"

#include "app/game_state.h"
#include "app/routes.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "engine/ui/progress_timer.h"

bool loadingScreen::init() {
  background = placeDesign(addChild(ff::Sprite::create("Christmas_Loading_BG.png")), 512, 384);
  snow = addChild(ff::ParticleEmitter::create("SnowBack.plist"));
  snow->setPosition(winSize().width / 2, winSize().height);
  snow->setScale(designScaleUniform());
  snow->start();
  text = placeDesign(addChild(ff::Sprite::create("loadingText.png")), 491, 210);
  barFrame = placeDesign(addChild(ff::Sprite::create("Christmas_LoadPBG.png")), 502, 156);

  bar = placeDesign(
      addChild(ff::ProgressTimer::create(ff::Sprite::create("Christmas_LoadPBar.png"))), 394, 122);
  bar->setType(ff::ProgressTimer::Type::Bar);
  // With the anchor at the lower left, (394, 122) is the bar's corner and not its centre. Midpoint
  // x 0 and change rate {1, 0} make it grow from left to right at full height, half filled after
  // 2.0 s.
  bar->setAnchorPoint({0, 0});
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(0);
  bar->runAction(ff::progressFromTo(4.0, 0, 100));

  scheduleOnce([] { ff::Director::shared().replaceScene(sceneFor(Route::Title)); }, 4.0,
               "handOver");
  standardTail({.squeeze = true});
  return true;
}
