// The Christmas house: five framed spots lead to the bedroom cleaning, gift,
// snowman, tree and card games; three objects move on their own, stars and
// snow drift, and a back button returns to the world map.
#pragma once

#include "screens/selection_screen.h"

class Christmas_Level_Screen : public SelectionScreen {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Christmas_Level_Screen>("Christmas_Level_Screen");
  }
  Christmas_Level_Screen();

 protected:
  void decorate() override;

 private:
  ff::Sprite* unusedItemBackground = nullptr;  // item background 1 is never placed
  ff::Sprite* house = nullptr;
  ff::Sprite* object3 = nullptr;
  ff::Sprite* object4 = nullptr;
  ff::Sprite* object5 = nullptr;
  ff::ParticleEmitter* stars = nullptr;
};
