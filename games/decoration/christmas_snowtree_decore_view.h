// The tree decoration: five kinds of decoration on and around a Christmas
// tree, on the decoration frame. Its item buttons show only their icons (the
// transparent base still takes the tap), a glitter runs from the start and
// the overlay's burst comes 0.1 s after a choice.
#pragma once

#include "games/decoration/decoration_frame.h"

class Christmas_SnowTreeDecoreView : public DecorationFrame {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Christmas_SnowTreeDecoreView>("Christmas_SnowTreeDecoreView");
  }
  Christmas_SnowTreeDecoreView();
};
