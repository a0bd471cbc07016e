// The bedroom cleaning of the Christmas house: trash into the dustbin, eight
// toys back on their shelves, the picture, the lamp and the pillow put right,
// five tools over the dirt, then Done leads on to decorating the bedroom.
#pragma once

#include "games/cleaning/cleaning_game.h"

class Christmas_Bedroom_Clean : public CleaningGame {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Christmas_Bedroom_Clean>("Christmas_Bedroom_Clean");
  }
  Christmas_Bedroom_Clean();
};
