// SelectionScreen: the frame of the screens where a child picks where to go
// next (the world map, the Christmas house, the hidden-object houses).
//
// A screen is a table: its background, its spots (a picture at a design
// point, leading to a route), its corner button and the way back. The frame
// lays them out, keeps the screen busy while the background runs an action
// (the first 1.5 s, and 3.0 s after a framed spot was chosen) and answers
// the corner button and the back key. A screen adds what only it has in
// decorate():
//
//   constexpr SelectionSpot kLevels[] = {{"chrm_HdnLevelItem1.png", {278, 424},
//                                         Route::HiddenObject, 1}, ...};
//   HiddenLevelScreen() : SelectionScreen({.background = ..., .spots = kLevels, ...}) {}
#pragma once

#include <span>

#include "app/routes.h"
#include "app/scene_layer.h"

namespace ff {
class ParticleEmitter;
class Sprite;
}  // namespace ff

struct SelectionSpot {
  const char* picture;
  ff::Vec2 at;  // design point
  Route route;
  int choice = 0;  // handed to the route's arrival: the hidden-object level
};

struct SelectionLayout {
  const char* background = nullptr;
  std::span<const SelectionSpot> spots;
  // Framed spots are pressed, with a burst and 3.0 s of busy screen, before
  // the game starts; hit areas (invisible) lead on at once.
  bool hitAreas = false;
  int spotZ = 0;
  const char* cornerButton = nullptr;
  int cornerZ = 0;
  // The corner button ends the touch; otherwise the spots below it still
  // get the same touch.
  bool cornerEndsTouch = false;
  Route wayBack = Route::WorldMap;
  bool* wayBackFlag = nullptr;  // cleared on the way back
  int snowZ = 0;
  bool squeeze = false;    // the narrowed screens: 0.8 wide, round corner button
  bool crossFade = false;  // into the chosen game (a fade otherwise)
};

class SelectionScreen : public SceneLayer {
 public:
  bool init() override;

 protected:
  explicit SelectionScreen(const SelectionLayout& layout) : layout_(layout) {}

  // What the screen has beyond the table: built after the spots and the
  // burst, before the snow and the corner button.
  virtual void decorate() {}

  void onTouchDown(ff::Vec2 p) override;
  void onBackKey() override;

  // The chosen spot's way on: its route's arrival, an interstitial, the scene.
  void goToChosenSpot();
  void goBack();

  ff::Layer* content() const { return content_; }
  ff::Sprite* background() const { return background_; }
  ff::Sprite* spot(int i) const { return spots_[i]; }

 private:
  bool busy() const;

  SelectionLayout layout_;
  ff::Layer* content_ = nullptr;
  ff::Sprite* background_ = nullptr;  // its running action is the busy marker
  std::vector<ff::Sprite*> spots_;
  ff::ParticleEmitter* burst_ = nullptr;
  ff::ParticleEmitter* snow_ = nullptr;
  ff::Sprite* cornerButton_ = nullptr;
  int chosen_ = -1;
};
