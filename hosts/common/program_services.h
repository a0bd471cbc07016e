// The host app as the FrostFable programs stand in for it (the desktop
// program, the browser page, the tests): every service is logged as a `host`
// event under the call name the app's host knows it by ("bannerAdBottom",
// "popup1", "openURL", ...; the per-frame banner-height query is not
// logged), and the few that do something are handed to the program's own
// actions.
//
//   HostServices services = programServices({
//       .exit = [] { ... },                      // "popup1": the app is left
//       .interstitial = [] { ... },              // "interstitialAd"
//       .openLink = [](const std::string&) {},   // "openURL", web links only
//       .bannerHeight = [] { return 0; },        // in pixels
//   });
#pragma once

#include <functional>
#include <string>

#include "app/host_services.h"

struct ProgramActions {
  std::function<void()> exit{};
  std::function<void()> interstitial{};
  std::function<void(const std::string&)> openLink{};
  std::function<int()> bannerHeight{};
};

HostServices programServices(ProgramActions actions);

// Only web links are handed on: nothing else a data file could name.
bool isWebLink(const std::string& url);
