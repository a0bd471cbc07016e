/*
 * Carries a touch from the layout table to the next scene. init() builds the sprites,
 * onTouchDown() turns a hit into chosen_ or a way back, and goToChosenSpot() prepares the route's
 * state before it asks for the scene. The spots lie in content_, while the corner button and the
 * snow hang on the screen itself, so touches are tested in two coordinate spaces.
 */
#include "screens/selection_screen.h"

#include "app/bridge.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"

bool SelectionScreen::init() {
  const ff::Vec2 k = designScale();
  content_ = addChild(ff::Layer::create());
  content_->setPosition(0, 0);

  background_ = content_->addChild(ff::Sprite::create(layout_.background));
  background_->setPosition(winCentre());
  background_->setScale(k.x, k.y);
  background_->runAction(ff::delay(1.5));

  for (const SelectionSpot& s : layout_.spots) {
    ff::Sprite* spot = placeDesign(content_->addChild(ff::Sprite::create(s.picture), layout_.spotZ),
                                   s.at.x, s.at.y);
    spot->setVisible(!layout_.hitAreas);
    // Pushed in table order, so that chosen_ indexes both spots_ and layout_.spots.
    spots_.push_back(spot);
  }

  // Hit areas lead on without a burst, so burst_ stays null for them and is not used.
  if (!layout_.hitAreas) {
    burst_ = content_->addChild(ff::ParticleEmitter::create("toolComplete.plist"), 10);
    burst_->setPosition(kParking);
    burst_->setScale(designScaleUniform());
    burst_->stop();
  }

  decorate();

  snow_ = addChild(ff::ParticleEmitter::create("SnowBack.plist"), layout_.snowZ);
  snow_->setPosition(winSize().width / 2, winSize().height);
  snow_->setScale(k.x, k.y);
  snow_->start();

  const ff::Vec2 round = roundScale(layout_.squeeze);
  cornerButton_ =
      placeDesign(addChild(ff::Sprite::create(layout_.cornerButton), layout_.cornerZ), -200, 700);
  cornerButton_->setScale(round.x, round.y);
  cornerButton_->runAction(
      cornerButtonEntrance({DesignX(70) - squeezeInset(layout_.squeeze), DesignY(700)}));

  standardTail({.squeeze = layout_.squeeze, .touchLock = true});
  return true;
}

bool SelectionScreen::busy() const {
  return background_->numberOfRunningActions() > 0;
}

void SelectionScreen::onTouchDown(ff::Vec2 p) {
  if (busy()) return;
  if (hits(cornerButton_, p)) {
    Tap_Sound();
    Touch_Disable();
    cornerButton_->runAction(pressEffect([this] { goBack(); }, 0.2, roundScale(layout_.squeeze)));
    if (layout_.cornerEndsTouch) return;
  }
  // The corner button is tested in the screen's own space, the spots in that of content_, so the
  // point goes through world space first.
  const ff::Vec2 inContent = content_->convertToNodeSpace(convertToWorldSpace(p));
  for (size_t i = 0; i < spots_.size(); ++i) {
    ff::Sprite* spot = spots_[i];
    // A spot with a running action is passed over and the search goes on, so another spot under
    // the same point can still answer.
    if (!hits(spot, inContent) || spot->numberOfRunningActions() > 0) continue;
    chosen_ = static_cast<int>(i);
    if (layout_.hitAreas) {
      Tap_Sound();
      goToChosenSpot();
    } else {
      chooseSpot(spot, background_, burst_, [this] { goToChosenSpot(); });
    }
    return;
  }
}

void SelectionScreen::goToChosenSpot() {
  // Nothing is chosen until the first hit; a call from elsewhere, such as Replace_Screen(), then
  // does nothing.
  if (chosen_ < 0) return;
  const SelectionSpot& s = layout_.spots[static_cast<size_t>(chosen_)];
  // Must come before sceneFor(), since the new scene may read what the arrival sets. The third
  // hidden-object picture, for example, passes 3, which becomes whichHiddenObject.
  routeEntry(s.route).arrive(s.choice);
  BridgeClass::admobFullAd();
  if (layout_.crossFade) {
    ff::Director::shared().replaceScene(sceneFor(s.route), ff::Transition::crossFade(1.0));
  } else {
    fadeToScene(sceneFor(s.route), 1.0);
  }
}

void SelectionScreen::goBack() {
  if (layout_.wayBackFlag) *layout_.wayBackFlag = false;
  fadeToScene(sceneFor(layout_.wayBack), 1.0);
}

// A spot already chosen is on its way: going back now would start the fade
// home while the spot's press effect still starts the game.
void SelectionScreen::onBackKey() {
  if (busy()) return;
  Touch_Disable();
  // Keeps a second press from starting another fade home.
  setKeyBackEnabled(false);
  goBack();
}
