// The room cleaning of the world map: trash into the dustbin, seven toys into
// the basket, five tools over the dirt; then the dress-up follows by itself.
#pragma once

#include "games/cleaning/cleaning_game.h"

class RoomClean : public CleaningGame {
 public:
  static ff::RefPtr<ff::Scene> createScene() { return makeScene<RoomClean>("RoomClean"); }
  RoomClean();
};
