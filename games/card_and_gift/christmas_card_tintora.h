// TEMPORARY stand-in until the game itself is built (see games/temporary_game.h).
#pragma once

#include "app/game_state.h"
#include "games/temporary_game.h"

class Christmas_Card_Tintora {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return createTemporaryGame(
        {"Christmas_Card_Tintora", "Card colouring", true, false, &stn_Card_Tintora});
  }
};
