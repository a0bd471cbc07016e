// The loading screen: snow falls and a bar fills in 4.0 s, then the title
// screen opens. Nothing is loaded meanwhile; it is a timed presentation.
#pragma once

#include "app/scene_layer.h"

namespace ff {
class ParticleEmitter;
class ProgressTimer;
class Sprite;
}  // namespace ff

class loadingScreen : public SceneLayer {
 public:
  static ff::RefPtr<ff::Scene> createScene() { return makeScene<loadingScreen>("loadingScreen"); }
  bool init() override;

 protected:
  // The back key never comes on here.
  void KeyBackOn() override {}

 private:
  ff::Sprite* background = nullptr;
  ff::ParticleEmitter* snow = nullptr;
  ff::Sprite* text = nullptr;
  ff::Sprite* barFrame = nullptr;
  ff::ProgressTimer* bar = nullptr;
};
