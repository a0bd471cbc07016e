// The desktop program's stand-in for the host app: the banner height comes
// from the simulated host, the exit ends the program, an interstitial shows
// a placeholder card in window mode, and a store link is opened with the
// system's handler in window mode (never through a shell). Headless runs
// only log the calls.
#pragma once

#include "app/host_services.h"

HostServices desktopServices();
