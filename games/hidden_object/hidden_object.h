// TEMPORARY stand-in until the game itself is built (see games/temporary_game.h).
#pragma once

#include "app/game_state.h"
#include "games/temporary_game.h"

class HiddenObject {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return createTemporaryGame(
        {"HiddenObject", "Hidden objects", false, true, &HiddenObject_Setting});
  }
};
