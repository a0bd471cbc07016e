// TEMPORARY: a stand-in for each game that is not built yet. It names the
// game on screen, sets the flags the real game sets when it is built, and
// reports the real game's layer class, so the way in and the way back can be
// played end to end. Each stand-in carries the overlay in the real game's
// global and the standard game back key (the shared game base), so the exit
// popup and the way back work from every destination. Each game's own issue
// replaces its entry here.
#pragma once

#include "games/game_base.h"

struct TemporaryGameKind {
  const char* layerClass;   // the real game's layer class name
  const char* title;        // shown on screen
  bool christmasHouse;      // sets isLevelClean, as the Christmas-house games do
  bool setsHowOpen;         // sets how_open = 1 when built
  setting_panel** overlay;  // the real game's overlay global
};

ff::RefPtr<ff::Scene> createTemporaryGame(const TemporaryGameKind& kind);
