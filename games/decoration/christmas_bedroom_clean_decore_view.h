// TEMPORARY stand-in until the game itself is built (see games/temporary_game.h).
#pragma once

#include "app/game_state.h"
#include "games/temporary_game.h"

class Christmas_BedroomCleanDecoreView {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return createTemporaryGame({"Christmas_BedroomCleanDecoreView", "Bedroom decoration", true,
                                false, &stn_Christ_Decoration});
  }
};
