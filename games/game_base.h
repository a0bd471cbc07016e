// GameBase: what every game has on top of the scene layer.
//
// A game hands the base its row of the game table (games/game_rows.h): the
// globals it keeps its overlay and hint hands in, its squeeze, its tap sound
// and its way back. The base builds the overlay and the hands above the
// game's content, answers the back key through the overlay, and clears those
// globals when the game's scene is cleaned up, so a handle never names a
// destroyed panel:
//
//   Christmas_GiftView::Christmas_GiftView() : GameBase(gameRow(Route::Gift)) {}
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
#include "games/game_rows.h"

class GameBase : public SceneLayer {
 public:
  ~GameBase() override;
  void cleanup() override;

  setting_panel* overlay() const { return overlay_; }
  Hand_Indication* hand(int slot) const { return hands_.at(static_cast<size_t>(slot)); }

 protected:
  // Sets the tap sound and the flag the overlay's way back reads.
  explicit GameBase(const GameRow& row);

  const GameRow& row() const { return row_; }
  // The layer is squeezed to 0.8 on the phones that squeeze (standardTail's squeeze).
  bool squeezed() const { return row_.squeezed; }

  // The overlay at z, stored in the game's overlay global. In a squeezed
  // game, on the phones that squeeze, the overlay undoes the squeeze, so that
  // on the screen it looks and answers as in the other games.
  setting_panel* buildOverlay(int z);
  // Every hint hand of the game at z, in slot order, stored in its globals;
  // in a squeezed game their ring stays round.
  void buildHands(int z);

  // The standard game back key: the exit popup opens, or closes when open
  // (where the game's row says the back key opens it).
  void onBackKey() override;

  // The overlay's reward burst over a point in this layer's own points, also
  // where the overlay undoes a squeeze.
  void burst(ff::Vec2 at, float delay);
  // The level is done: the overlay's column opens, stars fall over the middle
  // of the screen and the ending sound plays.
  void celebrateCompletion();

 private:
  void clearGlobals();

  const GameRow& row_;
  setting_panel* overlay_ = nullptr;
  std::vector<Hand_Indication*> hands_;
};
