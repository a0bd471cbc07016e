/*
 * Builds the snowy level selection and turns a tap into a change of scene. init() gives the
 * background a 1.5 s delay action, and while an action runs on the background both the touch and
 * the back-key handler return at once. A tap on a picture stores its number in chosenLevel, which
 * Replace_Screen() hands on in whichHiddenObject when chooseSpot() calls it back.
 * isHiddenLevelScrenn is set in init() and cleared here only by Replace_Home(), so it stays set on
 * the way into a level.
 */
#include "screens/hidden_level_screen.h"

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/routes.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"

namespace {

// Level n takes the point at index n - 1, so kLevels must not exceed the number of points here.
constexpr ff::Vec2 kLevelPositions[] = {{278, 424}, {693, 364}, {697, 180}};

}  // namespace

bool HiddenLevelScreen::init() {
  isHiddenLevelScrenn = true;
  const ff::Vec2 k = designScale();

  content = addChild(ff::Layer::create());
  contentStart = content->position();
  background = content->addChild(ff::Sprite::create("chrm_HdnLevelScreen.png"));
  background->setPosition(winCentre());
  background->setScale(k.x, k.y);
  background->runAction(ff::delay(1.5));
  // Slot 0 of levelPictures stays null, so the index is the level number and also the number in
  // the picture's file name.
  for (int n = 1; n <= kLevels; ++n) {
    const ff::Vec2 at = kLevelPositions[n - 1];
    levelPictures[n] = placeDesign(
        content->addChild(ff::Sprite::create("chrm_HdnLevelItem" + std::to_string(n) + ".png")),
        at.x, at.y);
  }
  houseFront = content->addChild(ff::Sprite::create("chrm_HdnLevelHome.png"));
  houseFront->setPosition(winCentre());
  houseFront->setScale(k.x, k.y);

  snow = addChild(ff::ParticleEmitter::create("SnowBack.plist"), 9);
  snow->setPosition(winSize().width / 2, winSize().height);
  snow->setScale(k.x, k.y);
  snow->start();

  menuButton = addChild(ff::Sprite::create("Btn_Menu.png"));
  menuButton->setPosition(-200, 700);
  menuButton->setScale(roundDesignScale().x, roundDesignScale().y);
  menuButton->runAction(cornerButtonEntrance({DesignX(70) - i5Width, DesignY(700)}));

  sparkle = content->addChild(ff::ParticleEmitter::create("toolComplete.plist"), 10);
  sparkle->setPosition(kParking);
  sparkle->setScale(designScaleUniform());
  sparkle->stop();

  standardTail({.squeeze = true, .touchLock = true});
  return true;
}

void HiddenLevelScreen::onTouchDown(ff::Vec2 p) {
  if (background->numberOfRunningActions() > 0) return;
  if (menuButton->boundingBox().containsPoint(p)) {
    Tap_Sound();
    Touch_Disable();
    menuButton->runAction(pressEffect([this] { Replace_Home(); }, 0.2, roundDesignScale()));
  }
  // The pictures are children of content while the menu button belongs to this layer, so only the
  // pictures need the point converted into content's space.
  const ff::Vec2 inContent = content->convertToNodeSpace(convertToWorldSpace(p));
  for (int n = 1; n <= kLevels; ++n) {
    ff::Sprite* picture = levelPictures[n];
    if (!picture->boundingBox().containsPoint(inContent) || picture->numberOfRunningActions() > 0) {
      continue;
    }
    chosenLevel = n;
    chooseSpot(picture, background, sparkle, [this] { Replace_Screen(); });
    return;
  }
}

void HiddenLevelScreen::Replace_Screen() {
  // chosenLevel is 0 until a picture is tapped, and such a call must not start a game.
  if (chosenLevel < 1 || chosenLevel > kLevels) return;
  BridgeClass::admobFullAd();
  whichHiddenObject = chosenLevel;
  fadeToScene(sceneFor(Route::HiddenObject), 1.0);
}

void HiddenLevelScreen::Replace_Home() {
  isHiddenLevelScrenn = false;
  fadeToScene(sceneFor(Route::WorldMap), 1.0);
}

// A level already chosen is on its way: going home now would start the map
// fade while the level's press effect still starts the game.
void HiddenLevelScreen::onBackKey() {
  if (background->numberOfRunningActions() > 0) return;
  Touch_Disable();
  setKeyBackEnabled(false);
  Replace_Home();
}
