// The character dress-up after the room cleaning: bag, cap, dress, goggles,
// shoes and a small Christmas tree beside the character, on the decoration
// frame. Its category buttons are single pictures and the whole scene is
// narrowed on isIphon5 devices (its panels and overlay undo the narrowing);
// the dress changes the dress and its arms together, the shoes sparkle on
// their own, and no snow falls in the room.
#pragma once

#include "games/decoration/decoration_frame.h"

class Room_Decoration : public DecorationFrame {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Room_Decoration>("Room_Decoration");
  }
  Room_Decoration();

  // The character's pieces (DecorationFrame::model), in drawing order; the
  // bare hands, the dress's arms and the goggles are drawn over the rest.
  enum Piece {
    kEyeWhites,
    kEyeBalls,
    kBody,
    kHands,
    kBag,
    kCap,
    kDress,
    kDressArms,
    kGoggles,
    kShoes,
    kTree
  };
};
