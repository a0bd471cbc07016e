#include "app/bridge.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/parental_gate.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/random.h"

namespace {

std::unique_ptr<HostBridge>& installed() {
  static std::unique_ptr<HostBridge> bridge;
  return bridge;
}

void callAdService(const char* method) {
  if (HostBridge* host = hostBridge()) host->callVoid(AdServiceClassName, method, "()V");
}

// Below this the screen would all but vanish; a banner can never take it all.
constexpr float kMinViewScale = 0.05f;

}  // namespace

void setHostBridge(std::unique_ptr<HostBridge> bridge) {
  installed() = std::move(bridge);
}
HostBridge* hostBridge() {
  return installed().get();
}

int Adnixo::rectangleBannerPostion = 4;

int parseBannerHeight(const std::optional<std::string>& text) {
  if (!text) return 0;
  const std::string& s = *text;
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long value = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    value = std::min<long long>(value * 10 + (s[i] - '0'), INT_MAX);
  }
  return static_cast<int>(negative ? -value : value);
}

int Adnixo::getBannerHeight() {
  HostBridge* host = hostBridge();
  if (!host) return 0;
  return parseBannerHeight(
      host->callString(AdServiceClassName, "bannerHeight", "()Ljava/lang/String;"));
}

void Adnixo::showBannerAdsBottom() {
  callAdService("bannerAdBottom");
}
void Adnixo::hideBannerAds() {
  callAdService("hideBanner");
}
void Adnixo::showInterstitialAds() {
  callAdService("interstitialAd");
}
void Adnixo::hideRectangleBanner() {
  callAdService("rectangleBannerHide");
}

void Adnixo::showRectangleBanner(int position) {
  if (HostBridge* host = hostBridge()) {
    host->callVoidInt(AdServiceClassName, "showRectangleBanner", "(I)V", position);
  }
}

float BridgeClass::scaleMyView() {
  const int banner = Adnixo::getBannerHeight();
  if (heightY <= 0 || banner <= 0) return 1.0f;
  return std::clamp(1.0f - static_cast<float>(banner) / heightY, kMinViewScale, 1.0f);
}

void BridgeClass::Appriciation() {
  static constexpr const char* kPraise[] = {"perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3",
                                            "amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3",
                                            "owsome.mp3"};
  ff::audio().playEffect(kPraise[ff::randomInt(1, 7) - 1], false, 1.0f, 0.0f, 1.0f);
}

void BridgeClass::admobFullAd() {
  Adnixo::showInterstitialAds();
}

void BridgeClass::exitGame() {
  if (HostBridge* host = hostBridge()) host->callVoid(AppActivityClassName, "popup1", "()V");
}

// Every link out of the game waits behind the grown-ups' question.
void BridgeClass::openURL(const std::string& url) {
  ParentalGate::ask(url, [](const std::string& link) {
    if (HostBridge* host = hostBridge()) {
      host->callVoidString(AppActivityClassName, "openURL", "(Ljava/lang/String;)V", link);
    }
  });
}

void BridgeClass::ShowBannerAd() {}
void BridgeClass::hideAd() {}
