// The Christmas house: five framed spots lead to the bedroom cleaning, gift,
// snowman, tree and card games; three objects move on their own, stars and
// snow drift, and a back button returns to the world map.
#pragma once

#include "app/scene_layer.h"

namespace ff {
class ParticleEmitter;
class Sprite;
}  // namespace ff

class Christmas_Level_Screen : public SceneLayer {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Christmas_Level_Screen>("Christmas_Level_Screen");
  }
  bool init() override;

 protected:
  void onTouchDown(ff::Vec2 p) override;
  void onBackKey() override;

 private:
  void startGame();
  void goHome();

  static constexpr int kItems = 6;  // item backgrounds 1..6; 1 is never placed

  ff::Layer* content = nullptr;
  ff::Sprite* background = nullptr;  // its running action is the busy marker
  ff::Sprite* house = nullptr;
  ff::Sprite* itemBackgrounds[kItems + 1] = {};
  ff::Sprite* object3 = nullptr;
  ff::Sprite* object4 = nullptr;
  ff::Sprite* object5 = nullptr;
  ff::ParticleEmitter* stars = nullptr;
  ff::ParticleEmitter* snow = nullptr;
  ff::Sprite* backButton = nullptr;
  ff::ParticleEmitter* tapBurst = nullptr;
  int chosenItem = 0;
};
