// TEMPORARY stand-in until the game itself is built (see games/temporary_game.h).
#pragma once

#include "app/game_state.h"
#include "games/temporary_game.h"

class Christmas_GiftView {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return createTemporaryGame(
        {"Christmas_GiftView", "Gift opening", true, false, &stn_Christ_GiftView});
  }
};
