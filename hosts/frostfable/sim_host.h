// The simulated host app of the desktop program: the bottom banner's height
// in window pixels (0 = no banner), set by `--banner PX` or a script
// `banner` line, read by the bridge each frame and drawn as a strip at the
// bottom of the window in window mode; the full-screen advertisement card;
// and the app's exit, which the game asks for through the bridge.
#pragma once

int simBannerHeight();
void simSetBanner(int heightPixels);

// Window mode shows adverts and opens links; headless only logs them.
void simSetWindowMode(bool window);
bool simWindowMode();

// The interstitial placeholder card: shown for a moment, counted down by the loop.
void simShowAdvert();
double simAdvertRemaining();
void simAdvanceAdvert(double dt);

void simRequestQuit();
bool simQuitRequested();
