/*
 * Builds the title screen in one pass, with entrances driven by timed actions, and then answers
 * touches and the back key. Two states gate the input: an action running on the background makes
 * the more-games button and the back key wait, and isPromotionOpen decides whether the back key
 * closes the panel or leaves the app. The panel is a child made in init() and shared through
 * MoreApp_Call, which cleanup() gives up again.
 */
#include "screens/main_screen.h"

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/routes.h"
#include "app/sound_switch.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/random.h"
#include "engine/scene/sprite.h"
#include "screens/more_game.h"

namespace {

constexpr int kBackgroundTag = 10;

ff::ParticleEmitter* addEmitter(ff::Node* parent, const char* plist, ff::Vec2 at, float scale,
                                int z = 0) {
  ff::ParticleEmitter* e = parent->addChild(ff::ParticleEmitter::create(plist), z);
  e->setPosition(at);
  e->setScale(scale);
  return e;
}

}  // namespace

More_Game* MoreApp_Call = nullptr;

const char* Main_Screen::soundPicture() {
  return isMusic == 1 ? "MS_Btn_sound_on.png" : "MS_Btn_sound_off.png";
}

// Both waits are inside the loop, so with a wait of 2 and a rest of 1.5 one round takes 4.5 s. The
// jump has no offset, which brings the node back to its place after each round. The action has no
// end, so it must stay last in a sequence.
ff::RefPtr<ff::Action> Main_Screen::bounceForever(int wait, double rest) {
  return ff::repeatForever(
      ff::sequence(ff::delay(wait), ff::jumpBy(1.0, {0, 0}, 5, 3), ff::delay(rest)));
}

bool Main_Screen::init() {
  const ff::Vec2 k = designScale();

  // The high z keeps the panel above the title's own pictures, whose z is 10 at most.
  moreGames = addChild(More_Game::create(), 1000);
  MoreApp_Call = moreGames;

  background = addChild(ff::Sprite::create("MS_Background.png"), 0, kBackgroundTag);
  background->setPosition(winCentre());
  background->setScale(k.x, k.y);

  titleRay = placeDesign(addChild(ff::Sprite::create("MS_TitleRais.png")), 710, 600);
  titleRay->setVisible(false);
  titleRay->runAction(ff::sequence(ff::delay(3.0), ff::show()));
  // The count is the largest 32-bit unsigned number; at 2 s a turn it lasts about 272 years. The
  // ray already turns while it is hidden for the first 3 s.
  titleRay->runAction(ff::repeat(ff::rotateBy(2.0, 180), 4294967295u));

  titleName = placeDesign(addChild(ff::Sprite::create("MS_TitleName.png")), 710, 600);
  titleName->setScale(0);
  titleName->runAction(ff::sequence(ff::easeBackOut(ff::scaleTo(0.5, k.x, k.y)),
                                    bounceForever(ff::randomInt(2, 3), 2.0)));

  shine = addEmitter(this, "Gift_particle_shine.plist", titleName->position(),
                     designScaleUniform(2.0f));
  shine->start();
  smell1 = addEmitter(this, "Bad_Smell.plist", {DesignX(841), DesignY(67)}, designScaleUniform());
  smell1->start();
  character = placeDesign(addChild(ff::Sprite::create("MS_Character.png")), 354, 365);
  dustbin = placeDesign(addChild(ff::Sprite::create("MS_Dustbin.png")), 94, 238);
  smell2 = addEmitter(this, "Bad_Smell.plist", {DesignX(105), DesignY(218)}, designScaleUniform());
  smell2->start();

  playButton = placeDesign(addChild(ff::Sprite::create("MS_Play_Button.png")), 738, 305);
  playButton->setScale(0);
  // Starts at scale 0 and grows to the design scale. The random wait of 2 or 3 s is drawn
  // separately for each button, so they can bounce out of step.
  playButton->runAction(ff::sequence(ff::delay(0.5), ff::easeBackInOut(ff::scaleTo(1.0, k.x, k.y)),
                                     bounceForever(ff::randomInt(2, 3), 1.5)));

  // The button shows the sound as it is (a game may have switched it off).
  soundButton = placeDesign(addChild(ff::Sprite::create(soundPicture())), 944, -600);
  soundButton->setScale(roundDesignScale().x, roundDesignScale().y);
  soundButton->runAction(
      ff::sequence(ff::delay(1.0), ff::easeBackInOut(ff::moveTo(1.0, {DesignX(944), DesignY(170)})),
                   bounceForever(ff::randomInt(2, 3), 1.0)));

  moreGamesButton = placeDesign(addChild(ff::Sprite::create("UP_MoreGamesButon.png")), -738, 170);
  moreGamesButton->runAction(
      ff::sequence(ff::delay(1.5), ff::easeBackInOut(ff::moveTo(1.0, {DesignX(532), DesignY(170)})),
                   bounceForever(ff::randomInt(2, 3), 2.0)));

  tapBurst = addEmitter(this, "toolComplete.plist", kParking, designScaleUniform(), 10);
  tapBurst->stop();

  playEffect("Tital_Sound_QVR.mp3");
  standardTail({.squeeze = true, .touchLock = true});
  return true;
}

void Main_Screen::onTouchDown(ff::Vec2 p) {
  if (playButton->boundingBox().containsPoint(p)) {
    playEffect("tool_particle.mp3");
    tapBurst->setPosition(playButton->position());
    tapBurst->start();
    // Touches go off before the press effect starts, so a second tap cannot start a second scene
    // change. They are not switched on again here because the scene is replaced.
    Touch_Disable();
    playButton->runAction(pressEffect([] {
      ff::Director::shared().replaceScene(sceneFor(Route::WorldMap), ff::Transition::fade(0));
    }));
    return;
  }
  if (soundButton->boundingBox().containsPoint(p)) {
    soundButton->runAction(pressEffect({}, 0.2, roundDesignScale()));
    Tap_Sound();
    toggleSoundSwitch();
    // soundPicture() reads isMusic at the moment of the call, so this has to follow the toggle.
    soundButton->setTexture(soundPicture());
    return;
  }
  if (moreGamesButton->boundingBox().containsPoint(p) &&
      background->numberOfRunningActions() == 0) {
    Tap_Sound();
    // The delay shows nothing; it is the busy marker. For 2.0 s another tap on this button and the
    // back key are ignored while the panel opens.
    background->runAction(ff::delay(2.0));
    moreGamesButton->runAction(pressEffect([this] {
      MoreApp_Call->MoreAppOpen();
      Touch_Enable();
    }));
  }
}

// A newer title may already have stored its own panel.
void Main_Screen::cleanup() {
  if (MoreApp_Call == moreGames) MoreApp_Call = nullptr;
  SceneLayer::cleanup();
}

// With the panel closed the key hands over to the host's exit. With it open the key closes the
// panel and marks the screen busy for 1.0 s, so a quick second press is dropped and does not leave
// the app.
void Main_Screen::onBackKey() {
  ff::log("KeybackMain Called>!");
  if (background->numberOfRunningActions() > 0) return;
  if (!isPromotionOpen) {
    BridgeClass::exitGame();
    return;
  }
  background->runAction(ff::delay(1.0));
  MoreApp_Call->MoreAppClose();
}
