// The phone's touches as the game takes them: the first finger down plays,
// every other finger is ignored until it lifts, as on the desktop and in the
// browser. A cancel (the system took the touch away) ends the touch like a
// lift, so no game is left holding a dragged piece.
//
//   FirstFinger fingers;
//   fingers.begin(pointerId, {x, y}, surfacePixels);   // also move, end, cancel
//
// Points are surface pixels, origin top-left. Bad input is one log line and
// nothing else: a point that is not a number is dropped, one far outside the
// surface is taken at its edge, an end or move of a finger never begun is
// ignored.
#pragma once

#include <optional>
#include <set>

#include "engine/base/geometry.h"

namespace ff::phone {

class FirstFinger {
 public:
  enum class Phase { Begin, Move, End, Cancel };

  void touch(Phase phase, int pointer, Vec2 at, Size surface);
  // Forgets every finger (the game is started again).
  void reset();

 private:
  // The point the game is given, or none when it is not a point.
  static std::optional<Vec2> checked(Phase phase, int pointer, Vec2 at, Size surface);

  std::optional<int> playing_;  // the pointer id that plays
  std::set<int> ignored_;       // other fingers down meanwhile
  Vec2 last_;                   // where the playing finger was last
};

}  // namespace ff::phone
