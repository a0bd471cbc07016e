/*
 * Answers the game's calls to its host by comparing the method name, logging the known ones and
 * running the matching action. A false or empty result tells the caller that the method is not
 * known here; the class and signature arguments play no part.
 */
#include "hosts/common/program_bridge.h"

#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/event_log.h"

namespace {

constexpr std::string_view kVoidMethods[] = {"bannerAdBottom", "hideBanner", "interstitialAd",
                                             "rectangleBannerHide", "popup1"};

bool knownVoid(const char* method) {
  for (std::string_view m : kVoidMethods) {
    if (m == method) return true;
  }
  return false;
}

// A null `arg` leaves the "arg" key out of the event altogether.
void logCall(const char* method, nlohmann::json arg = nullptr) {
  nlohmann::json ev{{"ev", "host"}, {"call", method}};
  if (!arg.is_null()) ev["arg"] = std::move(arg);
  ff::events().emit(std::move(ev));
}

}  // namespace

bool isWebLink(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

bool ProgramHostBridge::callVoid(const char*, const char* method, const char*) {
  if (!knownVoid(method)) return false;
  // Logged before the action runs, so the event comes ahead of whatever the action logs.
  logCall(method);
  if (std::strcmp(method, "popup1") == 0) actions_.exit();
  if (std::strcmp(method, "interstitialAd") == 0) actions_.interstitial();
  return true;
}

bool ProgramHostBridge::callVoidInt(const char*, const char* method, const char*, int arg) {
  if (std::strcmp(method, "showRectangleBanner") != 0) return false;
  logCall(method, arg);
  return true;
}

bool ProgramHostBridge::callVoidString(const char*, const char* method, const char*,
                                       const std::string& arg) {
  if (std::strcmp(method, "openURL") != 0) return false;
  logCall(method, arg);
  // Other links are still logged and count as handled.
  if (isWebLink(arg)) actions_.openLink(arg);
  return true;
}

std::optional<std::string> ProgramHostBridge::callString(const char*, const char* method,
                                                         const char*) {
  if (std::strcmp(method, "bannerHeight") != 0) return std::nullopt;
  return std::to_string(actions_.bannerHeight());
}
