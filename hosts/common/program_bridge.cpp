#include "hosts/frostfable/desktop_bridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "hosts/frostfable/sim_host.h"

extern char** environ;

namespace {

constexpr std::string_view kVoidMethods[] = {"bannerAdBottom", "hideBanner", "interstitialAd",
                                             "rectangleBannerHide", "popup1"};

bool knownVoid(const char* method) {
  for (std::string_view m : kVoidMethods) {
    if (m == method) return true;
  }
  return false;
}

void logCall(const char* method, nlohmann::json arg = nullptr) {
  nlohmann::json ev{{"ev", "host"}, {"call", method}};
  if (!arg.is_null()) ev["arg"] = std::move(arg);
  ff::events().emit(std::move(ev));
}

// Starts the system's link handler with the link as its only argument.
void openWithSystem(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    ff::warn("cannot start xdg-open for " + url);
  }
}

}  // namespace

bool isWebLink(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

bool DesktopHostBridge::callVoid(const char*, const char* method, const char*) {
  if (!knownVoid(method)) return false;
  logCall(method);
  if (std::strcmp(method, "popup1") == 0) simRequestQuit();
  if (std::strcmp(method, "interstitialAd") == 0 && simWindowMode()) simShowAdvert();
  return true;
}

bool DesktopHostBridge::callVoidInt(const char*, const char* method, const char*, int arg) {
  if (std::strcmp(method, "showRectangleBanner") != 0) return false;
  logCall(method, arg);
  return true;
}

bool DesktopHostBridge::callVoidString(const char*, const char* method, const char*,
                                       const std::string& arg) {
  if (std::strcmp(method, "openURL") != 0) return false;
  logCall(method, arg);
  if (simWindowMode() && isWebLink(arg)) openWithSystem(arg);
  return true;
}

std::optional<std::string> DesktopHostBridge::callString(const char*, const char* method,
                                                         const char*) {
  if (std::strcmp(method, "bannerHeight") != 0) return std::nullopt;
  return std::to_string(simBannerHeight());
}
