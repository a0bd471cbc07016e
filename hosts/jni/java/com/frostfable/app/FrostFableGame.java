package com.frostfable.app;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The game library's Java half: its native entries, and the threading rule a
 * phone app needs around them. Plain Java, so that any activity and GL view
 * can drive it (docs/PHONE.md has the glue).
 *
 * <p>Threads: the GL view's renderer calls {@link #onSurfaceCreated},
 * {@link #onSurfaceChanged}, {@link #onDrawFrame} and
 * {@link #onContextDestroyed} on its GL thread. Touches, the back key and
 * low memory arrive on the UI thread: they are queued, in order, and handed
 * to the library on the GL thread at the start of the next frame (or the
 * next surface call). {@link #pause} and {@link #resume} come from the
 * activity on the UI thread and take effect at once, since the GL view stops
 * drawing while the app is away. Every native call holds one lock, so the
 * library is never entered from two threads at once.
 */
public final class FrostFableGame {
  static {
    System.loadLibrary("frostfable");
  }

  private final Object lock = new Object();
  private final ConcurrentLinkedQueue<Runnable> input = new ConcurrentLinkedQueue<>();

  /**
   * Creates the game (nativeInit). Call once, when the activity is created.
   *
   * @param assetsDir the directory the app has unpacked the game's assets into
   * @param writableDir where the game may write its files (the card's pictures)
   * @param seed every random choice of the game starts from it; negative: from the clock
   * @param firstScene the layer class to start in, or "" for the splash
   * @param level the player's pick on the way to that scene, 0 for the default
   */
  public FrostFableGame(
      String assetsDir, String writableDir, long seed, String firstScene, int level) {
    synchronized (lock) {
      nativeInit(assetsDir, writableDir, seed, firstScene, level);
    }
  }

  // --- GL thread: the renderer's callbacks ---

  public void onSurfaceCreated() {
    synchronized (lock) {
      deliverInput();
      nativeSurfaceCreated();
    }
  }

  public void onSurfaceChanged(int width, int height) {
    synchronized (lock) {
      deliverInput();
      nativeSurfaceChanged(width, height);
    }
  }

  /** One frame at the given time (System.nanoTime() or the display's frame time). */
  public void onDrawFrame(long frameTimeNanos) {
    synchronized (lock) {
      deliverInput();
      nativeDrawFrame(frameTimeNanos);
    }
  }

  /** The GL context is about to be destroyed (the app's EGL context factory). */
  public void onContextDestroyed() {
    synchronized (lock) {
      nativeSurfaceDestroyed();
    }
  }

  // --- UI thread: input, queued for the GL thread ---

  public void touchBegan(int pointerId, float x, float y) {
    input.add(() -> nativeTouchesBegin(pointerId, x, y));
  }

  public void touchMoved(int pointerId, float x, float y) {
    input.add(() -> nativeTouchesMove(pointerId, x, y));
  }

  public void touchEnded(int pointerId, float x, float y) {
    input.add(() -> nativeTouchesEnd(pointerId, x, y));
  }

  public void touchCancelled(int pointerId, float x, float y) {
    input.add(() -> nativeTouchesCancel(pointerId, x, y));
  }

  public void backKey() {
    input.add(FrostFableGame::nativeKeyBack);
  }

  public void lowMemory() {
    input.add(FrostFableGame::nativeLowMemory);
  }

  // --- UI thread: the activity's lifecycle ---

  public void pause() {
    synchronized (lock) {
      nativePause();
    }
  }

  public void resume() {
    synchronized (lock) {
      nativeResume();
    }
  }

  // Runs on the GL thread with the lock held.
  private void deliverInput() {
    for (Runnable next = input.poll(); next != null; next = input.poll()) next.run();
  }

  private static native void nativeInit(
      String assetsDir, String writableDir, long seed, String firstScene, int level);

  private static native void nativeSurfaceCreated();

  private static native void nativeSurfaceChanged(int width, int height);

  private static native void nativeSurfaceDestroyed();

  private static native void nativeDrawFrame(long frameTimeNanos);

  private static native void nativeTouchesBegin(int pointerId, float x, float y);

  private static native void nativeTouchesMove(int pointerId, float x, float y);

  private static native void nativeTouchesEnd(int pointerId, float x, float y);

  private static native void nativeTouchesCancel(int pointerId, float x, float y);

  private static native void nativeKeyBack();

  private static native void nativePause();

  private static native void nativeResume();

  private static native void nativeLowMemory();
}
