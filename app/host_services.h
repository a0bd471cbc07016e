// The services the game asks of its host app, as one typed table.
//
// Every host fills in the table once, in its launch description
// (hosts/common/game_entry.h); the bridge (app/bridge.*) calls it. An entry
// the host leaves empty does nothing (a banner height of 0). Only the phone
// host (hosts/jni) knows these as static methods of Java classes.
//
//   setHostServices({.showBanner = [] { ... }, .bannerHeight = [] { return 90; }});
#pragma once

#include <functional>
#include <string>

struct HostServices {
  std::function<void()> showBanner{};  // the bottom banner
  std::function<void()> hideBanner{};
  std::function<void(int position)> showRectangleBanner{};
  std::function<void()> hideRectangleBanner{};
  std::function<void()> showInterstitial{};
  // The bottom banner's height in screen pixels; 0 when there is none.
  std::function<int()> bannerHeight{};
  std::function<void(const std::string& url)> openLink{};
  // Leave the app; what follows is up to the host.
  std::function<void()> exit{};
};

// The table in use; empty (every service does nothing) until the host sets one.
void setHostServices(HostServices services);
const HostServices& hostServices();
