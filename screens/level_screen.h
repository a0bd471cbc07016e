// The world map: an animated Christmas village with three invisible hit
// areas (the Christmas house, the room to clean, the hidden-object houses)
// and a home button back to the title screen. Each trip to a destination
// asks for an interstitial advertisement first.
#pragma once

#include "screens/selection_screen.h"

namespace ff {
class SkeletonAnimation;
}

class Level_Screen : public SelectionScreen {
 public:
  static ff::RefPtr<ff::Scene> createScene() { return makeScene<Level_Screen>("Level_Screen"); }
  Level_Screen();

 protected:
  void decorate() override;

 private:
  ff::SkeletonAnimation* mapAnimation = nullptr;
};
