// Picking by what a finger really touches: a picture's visible pixels, not
// its box. Pictures have transparent margins (a gift's bow, a sticker's
// star points), so boxes of stacked pictures overlap where nothing of them
// shows.
//
//   for (int g = kGifts; g >= 1; --g) {          // the topmost first
//     if (touchesPicture(gifts[g], p)) { pickUp(g); break; }
//   }
//
// The point is in the sprite's parent's points, as for a box test; the
// sprite's own position, scale, rotation, anchor and flips apply. What is
// visible comes from the decoded picture file (a one-bit mask per file,
// made at its first test and kept), so it does not depend on how pictures
// are packed into pages. A sprite whose picture has no file (made in
// memory) answers by its box.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

namespace ff {
class Sprite;
}

// A pixel at least this opaque is part of what the picture shows.
inline constexpr uint8_t kVisibleAlpha = 128;

bool touchesPicture(const ff::Sprite* sprite, ff::Vec2 inParent);
