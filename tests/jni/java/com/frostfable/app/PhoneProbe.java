package com.frostfable.app;

/**
 * The test's own native helper (phone_probe.cpp): the GL context a phone's
 * GL view would make, read back, and the game's events, clock and parental
 * gate as the library keeps them.
 */
final class PhoneProbe {
  static {
    System.loadLibrary("ff_phone_probe");
  }

  private PhoneProbe() {}

  /** A new EGL context and pbuffer current on the calling thread: "" or what failed. */
  static native String makeContext(int width, int height);

  static native void destroyContext();

  /** The frame drawn so far, RGBA, top row first. */
  static native byte[] readPixels(int width, int height);

  static native void recordEvents();

  /** The game's events since the last call, one JSON object a line, with its "thread". */
  static native String takeEvents();

  static native long threadId();

  static native double gameTime();

  /**
   * The open parental gate: the right answer's index, then each answer
   * button's middle (x, y in design points); null when none is open.
   */
  static native float[] gateAnswers();
}
