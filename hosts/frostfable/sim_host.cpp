#include "hosts/frostfable/sim_host.h"

#include <algorithm>

namespace {
int bannerHeight = 0;
}  // namespace

int simBannerHeight() {
  return bannerHeight;
}

void simSetBanner(int heightPixels) {
  bannerHeight = std::max(0, heightPixels);
}
