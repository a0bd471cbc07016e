/*
 * Narrows the phone's touches to one finger for the game's dispatcher. touch() sorts each pointer
 * by playing_ and ignored_, and only the playing pointer, or a begin while none plays, goes
 * through checked() and on. When the playing finger lifts, another still down does not take over:
 * play starts only with a begin.
 */
#include "hosts/jni/first_finger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"

namespace ff::phone {

namespace {

// The finger id the game sees for the one finger that plays.
constexpr int kPlayingFinger = 1;

const char* phaseName(FirstFinger::Phase phase) {
  switch (phase) {
    case FirstFinger::Phase::Begin:
      return "begin";
    case FirstFinger::Phase::Move:
      return "move";
    case FirstFinger::Phase::End:
      return "end";
    case FirstFinger::Phase::Cancel:
      break;
  }
  return "cancel";
}

std::string described(FirstFinger::Phase phase, int pointer, Vec2 at) {
  char text[128];
  std::snprintf(text, sizeof text, "touch %s of pointer %d at (%g, %g)", phaseName(phase), pointer,
                static_cast<double>(at.x), static_cast<double>(at.y));
  return text;
}

}  // namespace

std::optional<Vec2> FirstFinger::checked(Phase phase, int pointer, Vec2 at, Size surface) {
  // Tested first: comparisons with NaN are false, so it would pass the range test below.
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
    log(described(phase, pointer, at) + " is not a point; ignored");
    return std::nullopt;
  }
  // A little outside is a finger sliding off the edge; further is nonsense.
  const Vec2 edge{std::clamp(at.x, 0.0f, surface.width), std::clamp(at.y, 0.0f, surface.height)};
  // On a surface 1000 wide, x = -300 is 300 past the edge and passes unchanged; x = 2100 is 1100
  // past and becomes 1000.
  if (std::abs(at.x - edge.x) > surface.width || std::abs(at.y - edge.y) > surface.height) {
    log(described(phase, pointer, at) + " is far outside the surface; taken at its edge");
    return edge;
  }
  return at;
}

void FirstFinger::touch(Phase phase, int pointer, Vec2 at, Size surface) {
  const bool playing = playing_ && *playing_ == pointer;
  // Moves come for every finger down; an end or cancel must follow a begin.
  if (!playing && phase != Phase::Begin) {
    if (phase == Phase::Move) return;
    // The lift of an ignored finger is quiet; only an unknown pointer is logged.
    if (ignored_.erase(pointer) == 0)
      log(described(phase, pointer, at) + " without a begin; ignored");
    return;
  }
  if (!playing && playing_) {
    ignored_.insert(pointer);
    return;
  }
  const std::optional<Vec2> point = checked(phase, pointer, at, surface);
  EventDispatcher& input = Director::shared().dispatcher();
  switch (phase) {
    case Phase::Begin:
      // A refused begin leaves playing_ as it was.
      if (!point) return;
      playing_ = pointer;
      last_ = *point;
      input.touchDown(kPlayingFinger, last_);
      return;
    case Phase::Move:
      if (!point) return;
      last_ = *point;
      input.touchMove(kPlayingFinger, last_);
      return;
    case Phase::End:
    case Phase::Cancel:
      playing_.reset();
      // A bad point must not hold back the lift, so the last good one stands in.
      input.touchUp(kPlayingFinger, point.value_or(last_));
      return;
  }
}

// Sends no touchUp for a finger still down.
void FirstFinger::reset() {
  playing_.reset();
  ignored_.clear();
}

}  // namespace ff::phone
