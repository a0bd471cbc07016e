/*
 * Shows a house scene with five tappable spots, each leading to a game, and a button back to the
 * world map. init builds the picture and its endless idle animations; a tap on a spot stores its
 * number in chosenItem, and startGame later turns that into a route. The background sprite doubles
 * as the input lock: while it runs an action, both touches and the back key are ignored. Pictures
 * and spots live in content, whereas stars, snow and the back button are children of the screen
 * itself.
 */
#include "screens/christmas_level_screen.h"

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/routes.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/random.h"
#include "engine/scene/sprite.h"

namespace {

struct Spot {
  ff::Vec2 position;  // design point
  Route game;
};

// Item backgrounds 2..6, in hit-test order.
const Spot kSpots[] = {
    {{256, 459}, Route::BedroomCleaning},
    {{769, 458}, Route::Gift},
    {{215, 219}, Route::Snowman},
    {{810, 222}, Route::Tree},
    {{514, 419}, Route::Card},
};
// Converts a picture number to a table index: item 4 is kSpots[2], the Snowman. Loops run up to
// kItems, so the table needs kItems - 1 entries in the order of the picture numbers.
constexpr int kFirstSpot = 2;

std::string itemBackgroundPicture(int n) {
  return "Christmas_Level_ItemBG" + std::to_string(n) + ".png";
}

}  // namespace

bool Christmas_Level_Screen::init() {
  const ff::Vec2 k = designScale();
  content = addChild(ff::Layer::create());
  content->setPosition(0, 0);

  background = content->addChild(ff::Sprite::create("Christmas_Level_BG.png"));
  background->setPosition(winCentre());
  background->setScale(k.x, k.y);
  // An action with no visible effect: it keeps the screen from answering input for its first 1.5
  // s.
  background->runAction(ff::delay(1.5));
  // Replaces the horizontal scale only; the height keeps the design scale.
  if (isIphon5) background->setScaleX(1.3f);

  // Item 1 is hidden and has no entry in kSpots, so hit tests start at item 2.
  itemBackgrounds[1] = content->addChild(ff::Sprite::create(itemBackgroundPicture(1)));
  itemBackgrounds[1]->setVisible(false);
  for (int n = kFirstSpot; n <= kItems; ++n) {
    const ff::Vec2 at = kSpots[n - kFirstSpot].position;
    itemBackgrounds[n] =
        placeDesign(content->addChild(ff::Sprite::create(itemBackgroundPicture(n))), at.x, at.y);
  }
  house = content->addChild(ff::Sprite::create("Christmas_Level_house.png"), 30);
  house->setPosition(winCentre());
  house->setScale(k.x, k.y);

  object3 =
      placeDesign(content->addChild(ff::Sprite::create("Christmas_Level3_Obje1.png")), 783, 393);
  object4 =
      placeDesign(content->addChild(ff::Sprite::create("Christmas_Level4_Obje1.png")), 219, 117);
  object5 =
      placeDesign(content->addChild(ff::Sprite::create("Christmas_Level5_Obje1.png")), 818, 141);
  // Anchored at the bottom middle, the objects sway and squash about their foot, and the design
  // points above are where they stand.
  for (ff::Sprite* o : {object3, object4, object5}) o->setAnchorPoint({0.5f, 0});

  tapBurst = content->addChild(ff::ParticleEmitter::create("toolComplete.plist"), 10);
  tapBurst->setPosition(kParking);
  tapBurst->setScale(designScaleUniform());
  tapBurst->stop();

  stars = addChild(ff::ParticleEmitter::create("partStarRandom.plist"), 9);
  stars->setPosition(winCentre());
  stars->setScale(designScaleUniform());
  stars->start();
  snow = addChild(ff::ParticleEmitter::create("SnowBack.plist"), 90);
  snow->setPosition(winSize().width / 2, winSize().height);
  snow->setScale(designScaleUniform());
  snow->start();

  // Starts beyond the left edge, at design x -200; the entrance below gets the resting place.
  backButton = placeDesign(addChild(ff::Sprite::create("Btn_Menu.png"), 20), -200, 700);
  backButton->setScale(roundDesignScale().x, roundDesignScale().y);
  backButton->runAction(cornerButtonEntrance({DesignX(70) - i5Width, DesignY(700)}));

  object4->runAction(ff::repeatForever(ff::sequence(ff::delay(1.0), ff::rotateTo(1.0, -10),
                                                    ff::rotateTo(1.0, 10), ff::rotateTo(1.0, 0))));
  // Drawn once, outside the repeated sequence, so this object keeps the same pause for the whole
  // visit: its cycle is 3 s plus d5. object3 does likewise with 0.8 s plus d3.
  const double d5 = ff::randomReal12();
  object5->runAction(ff::repeatForever(ff::sequence(ff::rotateTo(1.0, -5), ff::rotateTo(1.0, 5),
                                                    ff::rotateTo(1.0, 0), ff::delay(d5))));
  const double d3 = ff::randomReal12();
  // Factors are relative to the design scale: (1.1, 0.9) is a tenth wider and a tenth lower, and
  // (1, 1) restores the resting shape.
  auto squash = [k](float sx, float sy) {
    return ff::easeBounceInOut(ff::scaleTo(0.2, sx * k.x, sy * k.y));
  };
  object3->runAction(
      ff::repeatForever(ff::sequence(ff::delay(d3), squash(1.1f, 0.9f), squash(1.0f, 1.0f),
                                     squash(1.1f, 0.9f), squash(1.0f, 1.0f))));

  standardTail({.squeeze = true, .touchLock = true});
  return true;
}

void Christmas_Level_Screen::onTouchDown(ff::Vec2 p) {
  if (background->numberOfRunningActions() > 0) return;
  if (backButton->boundingBox().containsPoint(p)) {
    Tap_Sound();
    // goHome runs only when the press effect ends, so touches are shut off now to keep a second
    // tap from starting something else meanwhile.
    Touch_Disable();
    backButton->runAction(pressEffect([this] { goHome(); }, 0.2, roundDesignScale()));
  }
  // Item boxes are in content's coordinates while p is in the screen's. Going through world space
  // keeps the test right when content is moved or scaled.
  const ff::Vec2 inContent = content->convertToNodeSpace(convertToWorldSpace(p));
  for (int n = kFirstSpot; n <= kItems; ++n) {
    ff::Sprite* item = itemBackgrounds[n];
    // The lowest-numbered item under the finger wins; one that is still running an action is
    // passed over.
    if (!item->boundingBox().containsPoint(inContent) || item->numberOfRunningActions() > 0) {
      continue;
    }
    // Set before chooseSpot, because the callback passed to it reads chosenItem in startGame.
    chosenItem = n;
    chooseSpot(item, background, tapBurst, [this] { startGame(); });
    return;
  }
}

void Christmas_Level_Screen::startGame() {
  how_open = 1;
  BridgeClass::admobFullAd();
  // The stored picture number leads back to the table: item 6 gives kSpots[4], the Card game.
  ff::Director::shared().replaceScene(sceneFor(kSpots[chosenItem - kFirstSpot].game),
                                      ff::Transition::crossFade(1.0));
}

void Christmas_Level_Screen::goHome() {
  // The settings overlay's way back chooses ChristmasHouse while this flag is set. Once it is
  // cleared, games return to the world map, unless the hidden-object flag is set.
  isLevelClean = false;
  fadeToScene(sceneFor(Route::WorldMap), 1.0);
}

// A game already chosen is on its way: going home now would start the map
// fade while the spot's press effect still starts the game.
void Christmas_Level_Screen::onBackKey() {
  if (background->numberOfRunningActions() > 0) return;
  // Touches and the back key both go off before the 1 s fade, so neither can start a second scene
  // change during it.
  Touch_Disable();
  setKeyBackEnabled(false);
  goHome();
}
