package com.frostfable.app;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * What a phone does with the library: a GL thread that owns the GL context
 * and calls the renderer's callbacks, the UI thread (the test's) that sends
 * touches and keys through FrostFableGame, and a display whose frames come
 * every 1/60 s. The game's clock is the library's own: it is stepped by
 * drawing frames, never by waiting.
 */
final class Phone {
  static final int WIDTH = 800;
  static final int HEIGHT = 600;
  private static final long SECOND = 1_000_000_000L;

  private final ExecutorService glThread =
      Executors.newSingleThreadExecutor(r -> new Thread(r, "GLThread"));
  private final long glThreadId;
  private final List<String> events = new ArrayList<>();
  private FrostFableGame game;
  private long frames;

  Phone() {
    glThreadId = onGl(PhoneProbe::threadId);
    onGl(() -> {
      PhoneProbe.recordEvents();
      return null;
    });
  }

  /** The activity is created: the game is made and its surface comes up. */
  void open(String assets, String writable, long seed, String scene, int level) {
    game = new FrostFableGame(assets, writable, seed, scene, level);
    newContext();
    surfaceChanged(WIDTH, HEIGHT);
  }

  FrostFableGame game() {
    return game;
  }

  long glThreadId() {
    return glThreadId;
  }

  /** A new GL context, as the GL view makes one, and the surface-created call. */
  void newContext() {
    onGl(() -> {
      String problem = PhoneProbe.makeContext(WIDTH, HEIGHT);
      if (!problem.isEmpty()) throw new IllegalStateException(problem);
      game.onSurfaceCreated();
      return null;
    });
  }

  /** The GL view lets its context go (the app went to the background). */
  void loseContext() {
    onGl(() -> {
      game.onContextDestroyed();
      PhoneProbe.destroyContext();
      return null;
    });
  }

  void surfaceCreated() {
    onGl(() -> {
      game.onSurfaceCreated();
      return null;
    });
  }

  void surfaceChanged(int width, int height) {
    onGl(() -> {
      game.onSurfaceChanged(width, height);
      return null;
    });
  }

  /** One display frame, 1/60 s after the one before. */
  void frame() {
    onGl(() -> {
      game.onDrawFrame(nextFrameTime());
      return null;
    });
  }

  long nextFrameTime() {
    return 5 * SECOND + ++frames * SECOND / 60;
  }

  /** Frames until the game's clock has reached `seconds`. */
  void playTo(double seconds) {
    while (gameTime() + 1e-6 < seconds) frame();
  }

  double gameTime() {
    return onGl(PhoneProbe::gameTime);
  }

  byte[] pixels() {
    return onGl(() -> PhoneProbe.readPixels(WIDTH, HEIGHT));
  }

  /** Surface pixels (origin top-left) of a point in the game's 1024 x 768 design space. */
  static float[] pixel(float x, float y) {
    return new float[] {x * WIDTH / 1024f, HEIGHT - y * HEIGHT / 768f};
  }

  /** A finger down and up again at a design point, delivered at the next frame. */
  void tap(int pointer, float x, float y) {
    float[] p = pixel(x, y);
    game.touchBegan(pointer, p[0], p[1]);
    game.touchEnded(pointer, p[0], p[1]);
  }

  /**
   * A finger drawn from one design point to another over `seconds`, one move
   * a frame, as the desktop program's script plays a drag.
   */
  void drag(int pointer, float x1, float y1, float x2, float y2, double seconds) {
    float[] from = pixel(x1, y1);
    game.touchBegan(pointer, from[0], from[1]);
    double start = gameTime();
    while (true) {
      frame();
      double f = Math.min((gameTime() - start) / seconds, 1.0);
      float[] at = pixel(x1 + (x2 - x1) * (float) f, y1 + (y2 - y1) * (float) f);
      game.touchMoved(pointer, at[0], at[1]);
      if (gameTime() - start + 1e-6 >= seconds) {
        float[] to = pixel(x2, y2);
        game.touchEnded(pointer, to[0], to[1]);
        return;
      }
    }
  }

  /** The game's events (JSON lines) since the last call, each with its "thread". */
  List<String> takeEvents() {
    for (String line : PhoneProbe.takeEvents().split("\n")) {
      if (!line.isEmpty()) events.add(line);
    }
    List<String> out = new ArrayList<>(events);
    events.clear();
    return out;
  }

  /** Runs on the GL thread and waits for it, as the GL view's queue would. */
  <T> T onGl(Callable<T> work) {
    try {
      return glThread.submit(work).get();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
      throw new IllegalStateException(e);
    } catch (ExecutionException e) {
      throw new IllegalStateException(e.getCause());
    }
  }

  void close() {
    glThread.shutdownNow();
  }
}
