/*
 * Builds the desktop's host callbacks on top of the simulated host's state; window mode is asked
 * at each call, not when the callbacks are made.
 */
#include "hosts/frostfable/desktop_bridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "engine/base/log.h"
#include "hosts/common/program_services.h"
#include "hosts/frostfable/sim_host.h"

// POSIX leaves this declaration to the program; it hands the link handler our own environment.
extern char** environ;

namespace {

// Starts the system's link handler with the link as its only argument.
void openWithSystem(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // The result is an error number, not -1 with errno.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    ff::warn("cannot start xdg-open for " + url);
  }
}

}  // namespace

HostServices desktopServices() {
  return programServices({
      .exit = [] { simRequestQuit(); },
      .interstitial =
          [] {
            if (simWindowMode()) simShowAdvert();
          },
      .openLink =
          [](const std::string& url) {
            if (simWindowMode()) openWithSystem(url);
          },
      .bannerHeight = [] { return simBannerHeight(); },
  });
}
