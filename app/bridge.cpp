/*
 * Passes the game's requests on to the host through one process-wide table of callable entries.
 * setHostServices() replaces the whole table, and the operations look their entry up at the moment
 * they run, so a table set later takes effect at once. Links take a longer way: they pass the
 * parental gate first and reach the host from its callback.
 */
#include "app/bridge.h"

#include <algorithm>

#include "app/game_state.h"
#include "app/host_services.h"
#include "app/parental_gate.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/random.h"

namespace {

// Built on the first call, so the table exists even if another file's static initialiser asks for
// it early.
HostServices& installed() {
  static HostServices services;
  return services;
}

// Calls a service the host may have left out.
template <class... Args>
void call(const std::function<void(Args...)>& service, Args... args) {
  // Calling an empty std::function throws std::bad_function_call, hence the test.
  if (service) service(args...);
}

// Below this the screen would all but vanish; a banner can never take it all.
constexpr float kMinViewScale = 0.05f;

}  // namespace

void setHostServices(HostServices services) {
  installed() = std::move(services);
}
const HostServices& hostServices() {
  return installed();
}

int Adnixo::rectangleBannerPostion = 4;

int Adnixo::getBannerHeight() {
  const auto& height = hostServices().bannerHeight;
  return height ? height() : 0;
}

void Adnixo::showBannerAdsBottom() {
  call(hostServices().showBanner);
}
void Adnixo::hideBannerAds() {
  call(hostServices().hideBanner);
}
void Adnixo::showInterstitialAds() {
  call(hostServices().showInterstitial);
}
void Adnixo::hideRectangleBanner() {
  call(hostServices().hideRectangleBanner);
}
void Adnixo::showRectangleBanner(int position) {
  call(hostServices().showRectangleBanner, position);
}

float BridgeClass::scaleMyView() {
  const int banner = Adnixo::getBannerHeight();
  if (heightY <= 0 || banner <= 0) return 1.0f;
  // A banner of 90 with heightY 720 gives 1 - 0.125 = 0.875. A banner as tall as the screen would
  // give 0 and is held at 0.05.
  return std::clamp(1.0f - static_cast<float>(banner) / heightY, kMinViewScale, 1.0f);
}

void BridgeClass::Appriciation() {
  static constexpr const char* kPraise[] = {"perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3",
                                            "amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3",
                                            "owsome.mp3"};
  // The draw is 1 to 7 and the index 0 to 6, so the upper bound has to change together with the
  // list.
  ff::audio().playEffect(kPraise[ff::randomInt(1, 7) - 1], false, 1.0f, 0.0f, 1.0f);
}

void BridgeClass::admobFullAd() {
  Adnixo::showInterstitialAds();
}

void BridgeClass::exitGame() {
  call(hostServices().exit);
}

// Every link out of the game waits behind the grown-ups' question.
void BridgeClass::openURL(const std::string& url) {
  ParentalGate::ask(url, [](const std::string& link) {
    // The type is spelled out because the entry's signature gives const std::string& while `link`
    // alone would give std::string, and the two deductions must agree.
    call<const std::string&>(hostServices().openLink, link);
  });
}

void BridgeClass::ShowBannerAd() {}
void BridgeClass::hideAd() {}
