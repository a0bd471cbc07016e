package com.frostfable.app;

/** Stands in for the host's advertising service: records every call. */
public final class Adnixo {
  public static final StringBuilder calls = new StringBuilder();
  public static String height = "90";

  public static String bannerHeight() { calls.append("bannerHeight;"); return height; }
  public static void bannerAdBottom() { calls.append("bannerAdBottom;"); }
  public static void hideBanner() { calls.append("hideBanner;"); }
  public static void interstitialAd() { calls.append("interstitialAd;"); }
  public static void showRectangleBanner(int position) {
    calls.append("showRectangleBanner(").append(position).append(");");
  }
  public static void rectangleBannerHide() { calls.append("rectangleBannerHide;"); }

  /** Read and cleared by the test. */
  public static String takeCalls() {
    String s = calls.toString();
    calls.setLength(0);
    return s;
  }
  public static void setHeight(String h) { height = h; }
}
