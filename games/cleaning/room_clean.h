// TEMPORARY stand-in until the game itself is built (see games/temporary_game.h).
#pragma once

#include "app/game_state.h"
#include "games/temporary_game.h"

class RoomClean {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return createTemporaryGame({"RoomClean", "Room cleaning", false, true, &RoomClean_Setting});
  }
};
