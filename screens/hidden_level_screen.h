// The hidden-object level selection: a snowy house with three level
// pictures; tapping one starts the search in that room. The menu button or
// the back key returns to the world map.
#pragma once

#include "app/scene_layer.h"

namespace ff {
class ParticleEmitter;
class Sprite;
}  // namespace ff

class HiddenLevelScreen : public SceneLayer {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<HiddenLevelScreen>("HiddenLevelScreen");
  }
  bool init() override;

  void Replace_Screen();
  void Replace_Home();
  void FullAds() {}

 protected:
  void onTouchDown(ff::Vec2 p) override;
  void onBackKey() override;

 private:
  static constexpr int kLevels = 3;

  int chosenLevel = 0;
  ff::Layer* content = nullptr;
  ff::Vec2 contentStart;
  ff::Sprite* background = nullptr;  // its running action is the input cooldown
  ff::Sprite* houseFront = nullptr;
  ff::Sprite* levelPictures[kLevels + 1] = {};
  ff::Sprite* menuButton = nullptr;
  ff::ParticleEmitter* sparkle = nullptr;
  ff::ParticleEmitter* snow = nullptr;
};
