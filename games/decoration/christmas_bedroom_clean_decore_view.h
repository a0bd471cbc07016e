// The bedroom decoration after the bedroom cleaning: seven things in the
// cleaned room (side corner, wall picture, hangings, bunting, window, floor
// and wall) each take one of five looks.
//
// A main panel at the bottom holds one button per object; a button lowers
// it and raises the thumbnail panel with that object's five looks and a
// close button. A thumbnail gives the object its look at once, with the
// overlay's burst and, when no look was chosen in the previous 2.5 s, a
// praise voice. The look an object shows keeps squashing on its thumbnail
// and cannot be chosen again, so an object counts as done only once a look
// has really been picked for it; all seven done completes the level.
//
// Its own scene rather than the decoration frame: the panels slide up and
// down and every pulse is a jelly squash.
#pragma once

#include "games/game_base.h"

namespace ff {
class Sprite;
}

class Christmas_BedroomCleanDecoreView : public GameBase {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Christmas_BedroomCleanDecoreView>("Christmas_BedroomCleanDecoreView");
  }
  Christmas_BedroomCleanDecoreView();

  bool init() override;
  // Lowers the thumbnail panel after `delay`, then raises the main panel.
  void Main_panel_entry(float delay);
  // Lowers the main panel after `delay`, then raises the thumbnail panel.
  void Main_panel_exit(float delay);
  void Level_complete();
  // A praise voice, unless the still picture's 2.5 s wait is running.
  void appriciation();

  static constexpr int kObjects = 7;
  static constexpr int kLooks = 5;
  static constexpr float kPanelDown = -200;  // Y of a hidden panel, screen points

 protected:
  void onTouchDown(ff::Vec2 p) override;

 private:
  void chooseObject(int n);
  void chooseLook(int k);
  void resetThumbnails();
  void swapPanels(ff::Node* lower, ff::Node* raise, float delay);

 public:
  // The play state and the nodes built, held the way the game keeps them;
  // handlers, callbacks and tests read them directly (indexed from 1).
  int select_object = 0;
  int object_variant[kObjects + 1] = {};
  bool object_done[kObjects + 1] = {};
  bool level_done = false;

  ff::Sprite* objects[kObjects + 1] = {};
  ff::Sprite* stillPicture = nullptr;  // also the praise timer
  ff::Layer* mainPanel = nullptr;
  ff::Sprite* objectButtons[kObjects + 1] = {};
  ff::Layer* thumbPanel = nullptr;
  ff::Sprite* thumbnails[kLooks + 1] = {};
  ff::Sprite* closeButton = nullptr;
};
