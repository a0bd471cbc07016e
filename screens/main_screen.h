// The title screen: a bouncing title, a character, a smelly dustbin and
// three buttons (play, sound, more games). It carries the more-games panel
// as a hidden child; the back key closes the panel or hands the exit of the
// app to the host.
#pragma once

#include "app/scene_layer.h"

namespace ff {
class ParticleEmitter;
class Sprite;
}  // namespace ff
class More_Game;

// The title's more-games panel while the title is shown, else none.
extern More_Game* MoreApp_Call;

class Main_Screen : public SceneLayer {
 public:
  static ff::RefPtr<ff::Scene> createScene() { return makeScene<Main_Screen>("Main_Screen"); }
  bool init() override;
  void cleanup() override;

 protected:
  void onTouchDown(ff::Vec2 p) override;
  void onBackKey() override;

 private:
  // Forever: wait `wait` s, jump in place (3 jumps, height 5, 1.0 s), wait `rest` s.
  static ff::RefPtr<ff::Action> bounceForever(int wait, double rest);
  // The sound button's picture for the sound as it is now.
  static const char* soundPicture();

  More_Game* moreGames = nullptr;
  ff::Sprite* background = nullptr;  // tag 10; its running action is the busy marker
  ff::Sprite* titleRay = nullptr;
  ff::Sprite* titleName = nullptr;
  ff::ParticleEmitter* shine = nullptr;
  ff::ParticleEmitter* smell1 = nullptr;
  ff::Sprite* character = nullptr;
  ff::Sprite* dustbin = nullptr;
  ff::ParticleEmitter* smell2 = nullptr;
  ff::Sprite* playButton = nullptr;
  ff::Sprite* soundButton = nullptr;
  ff::Sprite* moreGamesButton = nullptr;
  ff::ParticleEmitter* tapBurst = nullptr;
};
