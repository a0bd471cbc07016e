// The simulated host app of the desktop program: the bottom banner's height
// in window pixels (0 = no banner), set by `--banner PX` or a script
// `banner` line, read by the bridge each frame and drawn as a strip at the
// bottom of the window in window mode.
#pragma once

int simBannerHeight();
void simSetBanner(int heightPixels);
