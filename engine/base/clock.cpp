#include "engine/base/clock.h"

namespace ff {

void Clock::advance(double dt) {
  // Equal steps multiply instead of summing, so 120 steps of 1/60 are 2.0.
  if (dt == lastStep_) {
    ++sameSteps_;
    return;
  }
  base_ += static_cast<double>(sameSteps_) * lastStep_;
  lastStep_ = dt;
  sameSteps_ = 1;
}

}  // namespace ff
