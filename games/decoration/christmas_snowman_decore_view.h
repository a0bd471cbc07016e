// TEMPORARY stand-in until the game itself is built (see games/temporary_game.h).
#pragma once

#include "games/temporary_game.h"

class Christmas_SnowManDecoreView {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return createTemporaryGame({"Christmas_SnowManDecoreView", "Snowman decoration", true, false});
  }
};
