// TEMPORARY stand-in until the game itself is built (see games/temporary_game.h).
#pragma once

#include "app/game_state.h"
#include "games/temporary_game.h"

class Room_Decoration {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return createTemporaryGame({"Room_Decoration", "Dress-up", false, false, &setting_RoomDecore});
  }
};
