#include "overlay/setting_panel.h"

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/routes.h"
#include "app/sound_switch.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"

namespace {

// The button column at the left edge, top to bottom: settings, level, sound.
// how_open only ever selects this layout.
constexpr ff::Vec2 kColumnSlots[3] = {{60, 708}, {60, 590}, {60, 468}};

constexpr int kSettingsZ = 100;
constexpr int kLevelZ = 98;
constexpr int kSoundZ = 97;
constexpr int kPopupZ = 1000;
constexpr int kPopupChildZ = 300;

// The menus come back 0.6 s after the column starts to move.
constexpr double kMenuLock = 0.6;
// How long the settings button stays busy after the popup closes or yes.
constexpr double kPopupBusy = 2.5;

constexpr const char* kSoundOn = "Btn_sound_on.png";
constexpr const char* kSoundOff = "Btn_sound_off.png";
constexpr const char* kRewardPlist = "toolComplete.plist";
constexpr const char* kRewardSound = "tool_particle.mp3";

ff::Vec2 slot(int i) {
  return designPoint(kColumnSlots[i]);
}

// The overlay buttons' bump: up to 1.1 times their resting scale k and back, 0.1 s each.
ff::IntervalPtr bump(ff::Vec2 k) {
  return ff::sequence(ff::scaleTo(0.1, 1.1f * k.x, 1.1f * k.y), ff::scaleTo(0.1, k.x, k.y));
}

}  // namespace

ff::RefPtr<setting_panel> setting_panel::create() {
  ff::RefPtr<setting_panel> panel(new setting_panel());
  if (!panel->init()) return nullptr;
  return panel;
}

bool setting_panel::init() {
  slot1_ = slot(0);
  slot2_ = slot(1);
  slot3_ = slot(2);
  const ff::Vec2 k = designScale();

  auto menuAt = [&](ff::RefPtr<ff::MenuItemImage> item, int z) {
    item->setScale(buttonScale_.x, buttonScale_.y);
    ff::Menu* menu = addChild(ff::Menu::create({item}), z);
    menu->setPosition(slot1_);
    return menu;
  };
  auto settings = ff::MenuItemImage::create("Btn_setting.png", "Btn_setting.png",
                                            [this](ff::MenuItem*) { settingsAction(); });
  auto level = ff::MenuItemImage::create("Btn_Menu.png", "Btn_Menu.png",
                                         [this](ff::MenuItem*) { levelAction(); });
  const char* soundPicture = isMusic == 1 ? kSoundOn : kSoundOff;
  auto sound = ff::MenuItemImage::create(soundPicture, soundPicture,
                                         [this](ff::MenuItem*) { soundAction(); });
  settingsButton_ = settings.get();
  levelButton_ = level.get();
  soundButton_ = sound.get();
  settingsMenu_ = menuAt(settings, kSettingsZ);
  levelMenu_ = menuAt(level, kLevelZ);
  soundMenu_ = menuAt(sound, kSoundZ);

  exitPopup_ = addChild(ff::Layer::create(), kPopupZ);
  exitPopup_->setScale(0);
  const ff::Vec2 centre = winCentre();
  auto popupButton = [&](const char* picture, ff::Vec2 at, int tag) {
    ff::Button* b = exitPopup_->addChild(ff::Button::create(picture), kPopupChildZ, tag);
    b->setPosition(at);
    b->setScale(buttonScale_.x, buttonScale_.y);
    b->addTouchEventListener(
        [this](ff::Button* button, ff::TouchEventType type) { onPopupButton(button, type); });
    return b;
  };
  popupButton("Tv_PopupBG.png", centre, kPopupBackgroundTag)->setScale(1.5f * k.x, 1.5f * k.y);
  popupButton("UP_ExitYes.png", {centre.x + DesignX(300), centre.y + DesignX(160)}, kPopupYesTag);
  popupButton("UP_ExitNo.png", {centre.x + DesignX(300), centre.y}, kPopupNoTag);
  ff::Sprite* question =
      exitPopup_->addChild(ff::Sprite::create("Up_TextExitPopup.png"), kPopupChildZ);
  question->setPosition(centre.x, DesignY(100));
  question->setScale(designScaleUniform(0.7f));

  isExitPopupVisible = false;
  applySoundSwitch();
  setMenusEnabled(true);
  standardTail({.backKey = false, .bannerSqueeze = false});
  // The open popup takes every touch, also wherever its backdrop does not
  // reach, so nothing of the game answers while the question is asked.
  swallowTouchesWhile(exitPopup_, isExitPopupVisible);
  return true;
}

void setting_panel::setMenusEnabled(bool enabled) {
  levelMenu_->setEnabled(enabled);
  soundMenu_->setEnabled(enabled);
}

void setting_panel::Show_Panal() {
  settingsButton_->setVisible(true);
  levelButton_->setVisible(true);
  soundButton_->setVisible(true);
}

void setting_panel::Hide_Panal() {
  settingsButton_->setVisible(false);
  levelButton_->setVisible(false);
  soundButton_->setVisible(false);
}

// While the settings button runs anything (a bump, an idle wait) the overlay
// ignores the settings and level actions.
void setting_panel::settingsAction() {
  if (settingsButton_->numberOfRunningActions() > 0) return;
  Tap_Sound();
  settingsMenu_->setEnabled(false);
  if (panelOpen_) {
    fold();
  } else {
    unfold();
  }
}

void setting_panel::unfold() {
  panelOpen_ = true;
  setMenusEnabled(false);
  settingsButton_->stopAllActions();
  settingsButton_->runAction(bump(buttonScale_));
  levelMenu_->runAction(ff::easeBounceOut(ff::moveTo(0.5, slot2_)));
  soundMenu_->runAction(ff::easeBounceOut(ff::moveTo(0.5, slot3_)));
  scheduleOnce([this] { settingsMenu_->setEnabled(true); }, kMenuLock, "settingsMenuOn");
  scheduleOnce([this] { setMenusEnabled(true); }, kMenuLock, "columnMenusOn");
}

void setting_panel::fold() {
  panelOpen_ = false;
  settingsButton_->stopAllActions();
  settingsButton_->runAction(
      ff::sequence(ff::rotateBy(0.7, 0), ff::call([this] { setMenusEnabled(false); })));
  setMenusEnabled(false);
  settingsButton_->runAction(bump(buttonScale_));
  levelMenu_->runAction(ff::easeBackIn(ff::moveTo(0.5, slot1_)));
  soundMenu_->runAction(ff::easeBackIn(ff::moveTo(0.5, slot1_)));
  scheduleOnce([this] { settingsMenu_->setEnabled(true); }, kMenuLock, "settingsMenuOn");
}

void setting_panel::soundAction() {
  Tap_Sound();
  soundButton_->runAction(pressEffect({}, 0.1, buttonScale_));
  toggleSoundSwitch();
  soundButton_->setNormalImage(isMusic == 1 ? kSoundOn : kSoundOff);
}

void setting_panel::onGameBackKey() {
  if (isExitPopupVisible) {
    HideExitPopup();
  } else {
    levelAction();
  }
}

void setting_panel::levelAction() {
  if (settingsButton_->numberOfRunningActions() > 0) return;
  ff::audio().stopAllEffects();
  setMenusEnabled(false);
  Tap_Sound();
  ff::log("Testing..1");
  levelButton_->runAction(pressEffect([this] { openExitPopup(); }, 0.1, buttonScale_));
}

void setting_panel::openExitPopup() {
  ff::log("Testing..2");
  isExitPopupVisible = true;
  popupOpen_ = true;
  // A drag in progress stops here, as if the finger had been lifted: nothing
  // under the question goes on changing.
  ff::Director::shared().dispatcher().cancelTouches();
  Adnixo::hideBannerAds();
  Adnixo::showRectangleBanner(Adnixo::rectangleBannerPostion);
  exitPopup_->stopAllActions();
  exitPopup_->runAction(ff::scaleTo(0.2, 1.0f));
}

void setting_panel::HideExitPopup() {
  settingsButton_->runAction(ff::delay(kPopupBusy));
  isExitPopupVisible = false;
  popupOpen_ = false;
  setMenusEnabled(true);
  Adnixo::showBannerAdsBottom();
  Adnixo::hideRectangleBanner();
  exitPopup_->stopAllActions();
  exitPopup_->runAction(ff::scaleTo(0.2, 0.0f));
}

// A game that leads on by itself (1.2 s after the bedroom's Done, 2 s after
// the room's last tool) does not wait for the answer.
void setting_panel::onExit() {
  if (popupOpen_) HideExitPopup();
  SceneLayer::onExit();
}

void setting_panel::onPopupButton(ff::Button* button, ff::TouchEventType type) {
  if (type != ff::TouchEventType::Ended) return;
  lastButtonTag_ = button->tag();
  Tap_Sound();
  if (lastButtonTag_ == kPopupNoTag) {
    settingsButton_->runAction(ff::delay(kPopupBusy));
    HideExitPopup();
  } else if (lastButtonTag_ == kPopupYesTag) {
    popupOpen_ = false;
    Adnixo::showBannerAdsBottom();
    Adnixo::hideRectangleBanner();
    wayBack();
    settingsButton_->runAction(ff::delay(kPopupBusy));
  }
}

// Back to the level selection the game was started from; the hidden-object
// flag wins over the Christmas-house flag. A scene pushed over another (the
// colouring over its card) takes that one along, so no game is left
// waiting underneath.
void setting_panel::wayBack() {
  Adnixo::showBannerAdsBottom();
  Adnixo::hideRectangleBanner();
  const Route back = isHiddenLevelScrenn ? Route::HiddenLevelSelection
                     : isLevelClean      ? Route::ChristmasHouse
                                         : Route::WorldMap;
  ff::Director& director = ff::Director::shared();
  if (const ff::Scene* here = scene()) {
    const std::optional<Route> route = routeNamed(here->name());
    if (route && routeEntry(*route).pushedOver) director.popScene();
  }
  director.replaceScene(sceneFor(back));
}

void setting_panel::Particle1(ff::Vec2 position, float delay, bool skip, int /*count*/) {
  if (skip) return;
  ff::ParticleEmitter* emitter = addChild(ff::ParticleEmitter::create(kRewardPlist), 0);
  emitter->setScale(designScaleUniform(1.0f));
  emitter->setPosition(position);
  emitter->stop();
  rewardEmitter_ = emitter;
  // The restart finds whichever emitter is the latest when the delay ends.
  runAction(ff::sequence(ff::delay(delay), ff::call([this] {
                           rewardEmitter_->start();
                           playEffect(kRewardSound);
                         })));
}

void setting_panel::OpenSetting_Pannal() {
  auto pulse = [this] {
    const ff::Vec2 k = buttonScale_;
    levelButton_->runAction(ff::repeatForever(
        ff::sequence(ff::scaleTo(1.0, 0.9f * k.x, 0.9f * k.y), ff::scaleTo(1.0, k.x, k.y))));
  };
  if (!panelOpen_) {
    unfold();
    // Unfolding for the completion starts a pulse of its own; both run in step.
    pulse();
  }
  pulse();
}
