/*
 * Fills the host services with closures that log a `host` event, the banner height query excepted,
 * then run the program's action where it gave one. The actions are moved into the closures, so the
 * caller keeps nothing alive for them.
 */
#include "hosts/common/program_services.h"

#include <nlohmann/json.hpp>

#include "engine/base/event_log.h"

namespace {

// A null `arg` leaves the key out of the event; a position of 0 is a number, not null, and is
// logged.
void logCall(const char* call, nlohmann::json arg = nullptr) {
  nlohmann::json ev{{"ev", "host"}, {"call", call}};
  if (!arg.is_null()) ev["arg"] = std::move(arg);
  ff::events().emit(std::move(ev));
}

// A service that only logs, then does the program's action if it has one.
std::function<void()> logged(const char* call, std::function<void()> action = nullptr) {
  return [call, action = std::move(action)] {
    logCall(call);
    if (action) action();
  };
}

}  // namespace

bool isWebLink(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

HostServices programServices(ProgramActions actions) {
  return {
      .showBanner = logged("bannerAdBottom"),
      .hideBanner = logged("hideBanner"),
      .showRectangleBanner = [](int position) { logCall("showRectangleBanner", position); },
      .hideRectangleBanner = logged("rectangleBannerHide"),
      .showInterstitial = logged("interstitialAd", std::move(actions.interstitial)),
      .bannerHeight = [height = std::move(actions.bannerHeight)] { return height ? height() : 0; },
      .openLink =
          [open = std::move(actions.openLink)](const std::string& url) {
            // Logged ahead of the check, so a link that is not handed on still shows in the event
            // log.
            logCall("openURL", url);
            if (isWebLink(url) && open) open(url);
          },
      .exit = logged("popup1", std::move(actions.exit)),
  };
}
