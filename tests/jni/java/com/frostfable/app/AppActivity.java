package com.frostfable.app;

/** Stands in for the host activity: records every call, from any thread. */
public final class AppActivity {
  public static final StringBuilder calls = new StringBuilder();

  public static synchronized void popup1() { calls.append("popup1;"); }
  public static synchronized void openURL(String url) { calls.append("openURL(").append(url).append(");"); }

  public static synchronized String takeCalls() {
    String s = calls.toString();
    calls.setLength(0);
    return s;
  }
}
