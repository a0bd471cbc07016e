// The snowman decoration: hat, eyes, nose, lips, hands and muffler, each
// chosen from five pictures on the decoration frame. The hands sparkle at
// both hands instead of moving the shared sparkle emitter.
#pragma once

#include "games/decoration/decoration_frame.h"

class Christmas_SnowManDecoreView : public DecorationFrame {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Christmas_SnowManDecoreView>("Christmas_SnowManDecoreView");
  }
  Christmas_SnowManDecoreView();
};
