// setting_panel: the overlay every game carries above its content.
//
// Folded it is one settings button in the top-left corner; the settings
// button unfolds a column with the level button and the sound button. The
// level button (and a game's back key) opens the exit popup, whose yes button
// takes the way back to the level selection the game came from. The overlay
// also plays the games' reward bursts and shows the completion signal.
//
//   stn_Christ_Snowman = addChild(setting_panel::create(), 50);
//   stn_Christ_Snowman->Particle1(piece->position(), 0.4f, false, how_many_coin);
//   ...
//   void onBackKey() override {          // the standard game back key
//     if (isExitPopupVisible) stn_Christ_Snowman->HideExitPopup();
//     else stn_Christ_Snowman->levelAction();
//   }
//
// The game's layer owns the overlay; the game's global only names it.
#pragma once

#include "app/scene_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"

namespace ff {
class ParticleEmitter;
}

class setting_panel : public SceneLayer {
 public:
  // Every picture at the design scale; a game squeezed to 0.8 draws the whole
  // overlay 1 / 0.8 wide, so that it stands on the screen as everywhere else.
  static ff::RefPtr<setting_panel> create();

  // A reward burst of "toolComplete.plist" with "tool_particle.mp3" at a
  // point of the overlay, after `delay` seconds. Nothing when `skip`; `count`
  // has no effect.
  void Particle1(ff::Vec2 position, float delay, bool skip, int count);
  // The completion signal: unfolds the column (if folded) and makes the level
  // button pulse until the scene goes.
  void OpenSetting_Pannal();
  // Shows / hides the three buttons (games hide them during drags).
  void Show_Panal();
  void Hide_Panal();
  // The level button's action: opens the exit popup after a press effect.
  void levelAction();
  // Closes the exit popup; the overlay stays busy for 2.5 s.
  void HideExitPopup();
  // A game's back key: closes the exit popup when it is open, else opens it.
  void onGameBackKey();

  // The game's scene goes, or another is pushed over it: a popup still open
  // closes with its advert, so the next scene finds the bottom banner.
  void onExit() override;

  // Tags of the popup's widget buttons.
  static constexpr int kPopupBackgroundTag = 500;
  static constexpr int kPopupYesTag = 501;
  static constexpr int kPopupNoTag = 502;

 protected:
  bool init() override;

 private:
  setting_panel() : buttonScale_(designScale()) {}

  void settingsAction();
  void soundAction();
  void unfold();
  void fold();
  void openExitPopup();
  void onPopupButton(ff::Button* button, ff::TouchEventType type);
  void wayBack();
  void setMenusEnabled(bool enabled);

  ff::Vec2
      buttonScale_;  // the round buttons' resting scale: every bump, press and pulse returns to it
  ff::Vec2 slot1_, slot2_, slot3_;
  ff::Menu* settingsMenu_ = nullptr;
  ff::Menu* levelMenu_ = nullptr;
  ff::Menu* soundMenu_ = nullptr;
  ff::MenuItemImage* settingsButton_ = nullptr;
  ff::MenuItemImage* levelButton_ = nullptr;
  ff::MenuItemImage* soundButton_ = nullptr;
  ff::Layer* exitPopup_ = nullptr;
  ff::ParticleEmitter* rewardEmitter_ = nullptr;
  bool panelOpen_ = false;
  bool popupOpen_ = false;  // this overlay's popup asks its question
  int lastButtonTag_ = 0;
};
