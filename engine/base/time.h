// Engine time conventions.
//
// Engine time advances only through Director::tick(dt). Durations are
// compared with a small tolerance so that summing frame steps reaches a
// duration on the frame where it is due: 120 steps of 1/60 s reach 2.0 s.
//
//   if (timeReached(elapsed_, duration_)) finish();
#pragma once

namespace ff {

inline constexpr double kTimeEpsilon = 1e-6;

// True once `elapsed` counts as having reached `duration`.
inline constexpr bool timeReached(double elapsed, double duration) {
  return elapsed + kTimeEpsilon >= duration;
}

}  // namespace ff
