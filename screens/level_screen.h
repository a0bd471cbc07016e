// The world map: an animated Christmas village with three invisible hit
// areas (the Christmas house, the room to clean, the hidden-object houses)
// and a home button back to the title screen. Each trip to a destination
// asks for an interstitial advertisement first.
#pragma once

#include "app/scene_layer.h"

namespace ff {
class ParticleEmitter;
class SkeletonAnimation;
class Sprite;
}  // namespace ff

class Level_Screen : public SceneLayer {
 public:
  static ff::RefPtr<ff::Scene> createScene() { return makeScene<Level_Screen>("Level_Screen"); }
  bool init() override;

 protected:
  void onTouchDown(ff::Vec2 p) override;
  void onBackKey() override;

 private:
  static constexpr int kDestinations = 3;

  ff::Sprite* background = nullptr;  // its running action is the busy marker
  ff::SkeletonAnimation* mapAnimation = nullptr;
  ff::Sprite* hitAreas[kDestinations] = {};
  ff::ParticleEmitter* snow = nullptr;
  ff::Sprite* homeButton = nullptr;
  int destination = 0;
};
