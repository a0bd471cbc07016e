/*
 * Builds the splash from two centred sprites, starts the logo's fade and schedules the change of
 * scene.
 */
#include "screens/splash_screen.h"

#include "app/game_state.h"
#include "app/routes.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

bool Splash_Screen::init() {
  background = addChild(ff::Sprite::create("SP_BG.png"));
  background->setPosition(512, 384);
  logo = addChild(ff::Sprite::create("SP_logo.png"));
  logo->setPosition(512, 384);
  logo->setOpacity(0);
  logo->runAction(ff::sequence(ff::fadeTo(2.0, 255), ff::delay(2.0), ff::fadeTo(2.0, 0)));

  if (isIphon5) {
    setScaleX(0.8f);
    // Makes up for the squeeze of the whole screen: 0.8 * 1.3 = 1.04 of the sprite's width.
    background->setScaleX(1.3f);
    logo->setScaleX(kRoundInSqueeze);
  }
  // The logo's actions take 2 + 2 + 2 = 6 s, so it is gone 0.2 s before the switch.
  scheduleOnce([] { ff::Director::shared().replaceScene(sceneFor(Route::Loading)); }, 6.2,
               "handOver");
  standardTail({.backKey = false});
  return true;
}
