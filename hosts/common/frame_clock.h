// Real time between a host's frames, as the game's clock steps: a stalled
// frame (a debugger, a window drag, the app coming back) advances the game
// by at most kMaxFrameStep, and time that runs backwards advances it by 0.
//
//   FrameClock clock;
//   director.tick(clock.step(nowSeconds));   // 0 at the first frame
//   clock.restart();                         // after a pause: the pause does not count
#pragma once

#include <algorithm>
#include <optional>

namespace ff::host {

inline constexpr double kMaxFrameStep = 0.1;

class FrameClock {
 public:
  double step(double nowSeconds) {
    const double dt = last_ ? std::clamp(nowSeconds - *last_, 0.0, kMaxFrameStep) : 0.0;
    last_ = nowSeconds;
    return dt;
  }
  void restart() { last_.reset(); }

 private:
  std::optional<double> last_;
};

}  // namespace ff::host
