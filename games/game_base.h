// GameBase: what every game has on top of the scene layer.
//
// A game names the globals it keeps its overlay and hint hands in; the base
// builds them above the game's content, answers the back key through the
// overlay, and clears those globals when the game's scene is cleaned up, so
// a handle never names a destroyed panel:
//
//   constexpr GameGlobals kGiftGlobals{.overlay = &stn_Christ_GiftView,
//                                      .hands = &Gift_Hand_Indication, .handCount = 1};
//
//   Christmas_GiftView::Christmas_GiftView() : GameBase(kGiftGlobals) {}
//   bool Christmas_GiftView::init() {
//     ...content...
//     buildOverlay(100);
//     buildHands(60);
//     hand(0)->Blink(...);
//     standardTail({});
//     return true;
//   }
//
// Timed callbacks belong on the game's own nodes: they end when the scene is
// cleaned up. The layer owns the overlay and the hands; the globals and the
// accessors only name them.
#pragma once

#include <vector>

#include "app/scene_layer.h"

class setting_panel;
class Hand_Indication;

struct GameGlobals {
  setting_panel** overlay = nullptr;  // the game's overlay global
  Hand_Indication** hands = nullptr;  // its first hint-hand global (slot 0)
  int handCount = 0;                  // how many hint hands the game builds
};

class GameBase : public SceneLayer {
 public:
  ~GameBase() override;
  void cleanup() override;

  setting_panel* overlay() const { return overlay_; }
  Hand_Indication* hand(int slot) const { return hands_.at(static_cast<size_t>(slot)); }

 protected:
  explicit GameBase(const GameGlobals& globals) : globals_(globals) {}

  // The overlay at z, stored in the game's overlay global. A game whose layer
  // is squeezed to 0.8 (standardTail's squeeze) says so: on the phones that
  // squeeze it the overlay stands i5Width to the left and keeps its round
  // buttons round (roundDesignScale).
  setting_panel* buildOverlay(int z, bool squeezed = false);
  // Every hint hand of the game at z, in slot order, stored in its globals.
  void buildHands(int z);

  // The standard game back key: the exit popup opens, or closes when open.
  void onBackKey() override;

  // The overlay's reward burst over a point in this layer's own points, also
  // where the overlay stands aside on a squeezed screen.
  void burst(ff::Vec2 at, float delay);
  // The level is done: the overlay's column opens, stars fall over the middle
  // of the screen and the ending sound plays.
  void celebrateCompletion();

 private:
  void clearGlobals();

  GameGlobals globals_;
  setting_panel* overlay_ = nullptr;
  std::vector<Hand_Indication*> hands_;
};
