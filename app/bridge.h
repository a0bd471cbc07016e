// Static operations towards the host: the advertising service (Adnixo) and
// the game-facing helpers (BridgeClass), over the host's service table
// (app/host_services.h).
//
//   layer->setScaleY(BridgeClass::scaleMyView());   // every frame
//   BridgeClass::admobFullAd();                      // before a destination
#pragma once

#include <string>

class Adnixo {
 public:
  static int rectangleBannerPostion;

  static int getBannerHeight();
  static void showBannerAdsBottom();
  static void hideBannerAds();
  static void showInterstitialAds();
  static void showRectangleBanner(int position);
  static void hideRectangleBanner();
};

class BridgeClass {
 public:
  // Fraction of the screen height above the bottom banner, kept in (0, 1]:
  // 1 while the screen height is unknown or the banner is not there.
  static float scaleMyView();
  static void Appriciation();
  static void admobFullAd();
  static void exitGame();
  // Asks the parental gate first; the host opens the link after its right answer.
  static void openURL(const std::string& url);
  static void ShowBannerAd();
  static void hideAd();
};
