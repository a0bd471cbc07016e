// The engine clock: seconds of engine time, moved on only by the steps the
// host hands the director (tick), so every timing is exact and repeatable.
//
//   Clock clock;
//   clock.advance(1.0 / 60);   // one frame
//   double now = clock.now();  // 120 steps of 1/60 are exactly 2.0
//
// The director owns the engine's one clock and hands it to whoever stamps
// or measures engine time (the event log, the seeded system time, nodes
// through their context).
#pragma once

#include <cstdint>

namespace ff {

class Clock {
 public:
  double now() const { return base_ + static_cast<double>(sameSteps_) * lastStep_; }
  void advance(double dt);
  void reset() { *this = Clock{}; }

 private:
  double base_ = 0, lastStep_ = 0;
  uint64_t sameSteps_ = 0;
};

}  // namespace ff
