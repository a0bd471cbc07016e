// The host app as the FrostFable programs stand in for it (the desktop
// program and the browser page): every call is logged as a `host` event
// (except the per-frame banner-height query), and the few calls that do
// something are handed to the program's own actions.
//
//   setHostBridge(std::make_unique<ProgramHostBridge>(ProgramHostBridge::Actions{
//       .exit = [] { ... },                      // "popup1": the app is left
//       .interstitial = [] { ... },              // "interstitialAd"
//       .openLink = [](const std::string&) {},   // "openURL", web links only
//       .bannerHeight = [] { return 0; },        // "bannerHeight", in pixels
//   }));
#pragma once

#include <functional>
#include <string>

#include "app/host_bridge.h"

class ProgramHostBridge : public HostBridge {
 public:
  struct Actions {
    std::function<void()> exit;
    std::function<void()> interstitial;
    std::function<void(const std::string&)> openLink;
    std::function<int()> bannerHeight;
  };
  explicit ProgramHostBridge(Actions actions) : actions_(std::move(actions)) {}

  bool callVoid(const char* cls, const char* method, const char* signature) override;
  bool callVoidInt(const char* cls, const char* method, const char* signature, int arg) override;
  bool callVoidString(const char* cls, const char* method, const char* signature,
                      const std::string& arg) override;
  std::optional<std::string> callString(const char* cls, const char* method,
                                        const char* signature) override;

 private:
  Actions actions_;
};

// Only web links are handed on: nothing else a data file could name.
bool isWebLink(const std::string& url);
