// The first screen of every start: a logo fades in and out over the
// background for 6.2 s, then the loading screen takes over.
#pragma once

#include "app/scene_layer.h"

namespace ff {
class Sprite;
}

class Splash_Screen : public SceneLayer {
 public:
  static ff::RefPtr<ff::Scene> createScene() { return makeScene<Splash_Screen>("Splash_Screen"); }
  bool init() override;

 private:
  ff::Sprite* background = nullptr;
  ff::Sprite* logo = nullptr;
};
