// Real time between frames as the game's clock steps it.
#include "hosts/common/frame_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, StepsByTheTimeBetweenFramesNeverBackwardsNorMoreThanALongPause) {
  struct Case {
    double now;
    double step;
  } frames[] = {
      {100.0, 0.0},                      // the first frame only marks the time
      {100.0 + 1.0 / 60, 1.0 / 60},      // a frame later
      {100.5, ff::host::kMaxFrameStep},  // a stall
      {100.4, 0.0},                      // a clock that went back
      {100.45, 0.05},                    // goes on from where it was read last
  };
  ff::host::FrameClock clock;
  for (const Case& f : frames) EXPECT_NEAR(clock.step(f.now), f.step, 1e-9) << f.now;
  clock.restart();
  EXPECT_EQ(clock.step(200.0), 0.0) << "the time away counted";
  EXPECT_NEAR(clock.step(200.02), 0.02, 1e-9);
}

}  // namespace
