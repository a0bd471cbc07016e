// The hidden-object level selection: a snowy house with three level
// pictures; tapping one starts the search in that room. The menu button or
// the back key returns to the world map.
#pragma once

#include "screens/selection_screen.h"

class HiddenLevelScreen : public SelectionScreen {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<HiddenLevelScreen>("HiddenLevelScreen");
  }
  HiddenLevelScreen();
  bool init() override;

  void Replace_Screen() { goToChosenSpot(); }
  void Replace_Home() { goBack(); }
  void FullAds() {}

 protected:
  void decorate() override;

 private:
  ff::Sprite* houseFront = nullptr;
};
