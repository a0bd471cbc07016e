/*
 * Holds the simulated host's state in file-local variables that plain setters and getters share.
 * Showing an advert starts a countdown, which the caller then runs down with elapsed seconds.
 */
#include "hosts/frostfable/sim_host.h"

#include <algorithm>

namespace {
int bannerHeight = 0;
bool windowMode = false;
double advertLeft = 0;
bool quitRequested = false;
constexpr double kAdvertSeconds = 1.5;
}  // namespace

int simBannerHeight() {
  return bannerHeight;
}
void simSetBanner(int heightPixels) {
  bannerHeight = std::max(0, heightPixels);
}

void simSetWindowMode(bool window) {
  windowMode = window;
}
bool simWindowMode() {
  return windowMode;
}

void simShowAdvert() {
  advertLeft = kAdvertSeconds;
}
double simAdvertRemaining() {
  return advertLeft;
}
// Stops at zero: with 0.1 left, a dt of 0.25 gives 0, not -0.15.
void simAdvanceAdvert(double dt) {
  advertLeft = std::max(0.0, advertLeft - dt);
}

void simRequestQuit() {
  quitRequested = true;
}
bool simQuitRequested() {
  return quitRequested;
}
