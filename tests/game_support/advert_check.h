// The adverts around scene changes, read from an event log's `host` and
// `scene` events: once a scene change has settled (its transition over),
// the rectangle advert of the exit popup is hidden again and the bottom
// banner shows, as every scene asks for it, whatever popup was open when the
// change came.
//
//   EXPECT_EQ(advertFault(events.all()), "");   // a game test's log
//   EXPECT_EQ(advertFault(run.events), "");      // a scripted run's (runScript checks it)
#pragma once

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Empty when the log keeps the rule, else the first fault.
inline std::string advertFault(const std::vector<nlohmann::json>& events) {
  struct Advert {
    const char* name;
    const char* show;  // host calls
    const char* hide;
    bool shownAfterChange;
  };
  static constexpr Advert kAdverts[] = {
      {"the rectangle advert", "showRectangleBanner", "rectangleBannerHide", false},
      {"the bottom banner", "bannerAdBottom", "hideBanner", true},
  };
  constexpr size_t kKinds = std::size(kAdverts);
  bool shown[kKinds] = {false, true};  // as the launch leaves them
  constexpr double kSameTick = 1e-3;

  std::vector<std::pair<double, std::string>> settles;  // when, and into which scene
  auto check = [&](const std::pair<double, std::string>& settle) -> std::string {
    for (size_t k = 0; k < kKinds; ++k) {
      if (shown[k] == kAdverts[k].shownAfterChange) continue;
      return std::string(kAdverts[k].name) + (shown[k] ? " still shows" : " is not shown") +
             " at " + std::to_string(settle.first) + " s, after the change to " + settle.second;
    }
    return {};
  };
  double last = 0;
  for (const nlohmann::json& e : events) {
    const double t = e.value("t", 0.0);
    last = t;
    while (!settles.empty() && t > settles.front().first + kSameTick) {
      if (std::string fault = check(settles.front()); !fault.empty()) return fault;
      settles.erase(settles.begin());
    }
    const std::string ev = e.value("ev", "");
    if (ev == "scene" && e.value("via", "") != "run") {
      settles.emplace_back(t + e.value("duration", 0.0), e.value("name", ""));
    } else if (ev == "host") {
      const std::string call = e.value("call", "");
      for (size_t k = 0; k < kKinds; ++k) {
        if (call == kAdverts[k].show) shown[k] = true;
        if (call == kAdverts[k].hide) shown[k] = false;
      }
    }
  }
  for (const auto& settle : settles) {
    if (settle.first > last + kSameTick) break;  // the log ends before it settles
    if (std::string fault = check(settle); !fault.empty()) return fault;
  }
  return {};
}
