package com.frostfable.app;

/**
 * Stands in for the host's advertising service: records every call (made on
 * the game's thread, read by the test's).
 */
public final class Adnixo {
  public static final StringBuilder calls = new StringBuilder();
  public static String height = "90";

  public static synchronized String bannerHeight() { calls.append("bannerHeight;"); return height; }
  public static synchronized void bannerAdBottom() { calls.append("bannerAdBottom;"); }
  public static synchronized void hideBanner() { calls.append("hideBanner;"); }
  public static synchronized void interstitialAd() { calls.append("interstitialAd;"); }
  public static synchronized void showRectangleBanner(int position) {
    calls.append("showRectangleBanner(").append(position).append(");");
  }
  public static synchronized void rectangleBannerHide() { calls.append("rectangleBannerHide;"); }

  /** Read and cleared by the test. */
  public static synchronized String takeCalls() {
    String s = calls.toString();
    calls.setLength(0);
    return s;
  }
  public static synchronized void setHeight(String h) { height = h; }
}
