package com.frostfable.app;

import java.io.File;
import java.io.IOException;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.function.Predicate;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Drives libfrostfable.so as a phone does, on a real JVM with a real GL
 * context: the journey from the splash by touches, the desktop program's
 * screenshots of the same journey to compare with, the colouring, the GL
 * context lost and made again, pause and resume, input from another thread
 * and bad calls. Each case prints "ok" or "FAILED"; any failure fails the run.
 *
 * <p>System properties: ff.assets (the generated assets), ff.desktop (the
 * desktop program), ff.work (a scratch directory).
 */
public final class PhoneDriver {
  private static final int W = Phone.WIDTH;
  private static final int H = Phone.HEIGHT;
  private static final long JOURNEY_SEED = 7;
  private static final long CARD_SEED = 6;
  // The title's buttons stand squeezed to 0.8 about the middle.
  private static final float SOUND_X = 512 + (944 - 512) * 0.8f;
  private static final float PLAY_X = 512 + (738 - 512) * 0.8f;
  private static final float SNOWMAN_X = 512 + (215 - 512) * 0.8f;
  private static final float MORE_GAMES_X = 512 + (532 - 512) * 0.8f;
  private static final int GATE_CHOICES = 4;

  private final File work;
  private final String assets;
  private final String desktop;
  private final Phone phone = new Phone();
  private final List<String> failures = new ArrayList<>();

  private PhoneDriver(File work, String assets, String desktop) {
    this.work = work;
    this.assets = assets;
    this.desktop = desktop;
  }

  public static void main(String[] args) throws Exception {
    // The library first, so that the probe finds the very engine it runs.
    Class.forName("com.frostfable.app.FrostFableGame");
    File work = new File(System.getProperty("ff.work"));
    work.mkdirs();
    PhoneDriver driver =
        new PhoneDriver(work, System.getProperty("ff.assets"), System.getProperty("ff.desktop"));
    try {
      driver.run();
    } finally {
      driver.phone.close();
    }
    if (!driver.failures.isEmpty()) {
      System.out.println(driver.failures.size() + " case(s) failed: " + driver.failures);
      System.exit(1);
    }
    System.out.println("all cases passed");
  }

  private interface Case {
    void run() throws Exception;
  }

  private void check(String name, Case c) {
    try {
      c.run();
      System.out.println("ok - " + name);
    } catch (Exception | AssertionError e) {
      System.out.println("FAILED - " + name + ": " + e);
      failures.add(name);
    }
  }

  private static void expect(boolean ok, String what) {
    if (!ok) throw new AssertionError(what);
  }

  private void run() throws Exception {
    check("entries called before nativeInit are one log line each and do nothing",
        this::entriesBeforeInit);
    File shots = desktopJourney();
    phone.open(assets, new File(work, "writable").getPath(), JOURNEY_SEED, "", 0);
    Adnixo.setHeight("0");
    check("the first frames come up and the title is the desktop program's", () -> {
      phone.playTo(13.0);
      sameAsDesktop(shots, "title");
    });
    check("a second finger is ignored while the first one is down", this::secondFinger);
    check("touches lead from the title through the world map to the snowman", () -> {
      adCalls();
      phone.playTo(15.5);
      phone.tap(0, PLAY_X, 305);
      phone.playTo(17.0);
      sameAsDesktop(shots, "map");
      phone.playTo(17.6);
      phone.tap(0, 540, 168);
      phone.playTo(19.3);
      phone.tap(0, SNOWMAN_X, 219);
      phone.playTo(21.5);
      sameAsDesktop(shots, "snowman");
      expect(adCalls().equals("interstitialAd;interstitialAd;"), "not one interstitial a place");
    });
    check("the back key in the snowman opens its exit popup, and again closes it", () -> {
      adCalls();
      phone.playTo(22.0);
      phone.game().backKey();
      phone.playTo(22.7);
      expect(adCalls().equals("hideBanner;showRectangleBanner(4);"), "no popup's adverts");
      sameAsDesktop(shots, "popup");
      phone.playTo(23.0);
      phone.game().backKey();
      phone.playTo(24.0);
      expect(adCalls().equals("bannerAdBottom;rectangleBannerHide;"), "the popup stayed");
      sameAsDesktop(shots, "closed");
    });
    check("a stroke paints the card's colouring, and the paint survives a new GL context",
        this::colouringAcrossContexts);
    check("low memory lets pictures go and the frame comes back the same", this::lowMemory);
    check("pause holds the game's clock and the music, resume goes on from there",
        this::pauseAndResume);
    check("touches posted from another thread arrive in order on the GL thread",
        this::touchesFromAnotherThread);
    check("bad calls are one log line each and the game goes on", this::badCalls);
    check("a more-games link asks the game's gate and opens only after the right answer",
        this::moreGamesGate);
  }

  // --- the cases ---

  private void entriesBeforeInit() throws Exception {
    record Call(String name, Class<?>[] types, Object[] args) {}
    Call[] calls = {
      new Call("nativeSurfaceCreated", new Class<?>[] {}, new Object[] {}),
      new Call("nativeDrawFrame", new Class<?>[] {long.class}, new Object[] {1L}),
      new Call("nativeTouchesBegin", new Class<?>[] {int.class, float.class, float.class},
          new Object[] {0, 10f, 10f}),
      new Call("nativeKeyBack", new Class<?>[] {}, new Object[] {}),
      new Call("nativePause", new Class<?>[] {}, new Object[] {}),
    };
    for (Call c : calls) {
      Method m = FrostFableGame.class.getDeclaredMethod(c.name(), c.types());
      m.setAccessible(true);
      phone.onGl(() -> m.invoke(null, c.args()));
      List<String> logs = logLines(phone.takeEvents());
      expect(logs.size() == 1 && logs.get(0).contains(c.name() + " before nativeInit"),
          c.name() + ": " + logs);
    }
  }

  // Finger 0 rests on the title's empty left side; finger 1 taps the sound
  // button meanwhile and changes nothing. Alone, the same tap switches it.
  private void secondFinger() {
    phone.takeEvents();
    phone.playTo(13.2);
    float[] rest = Phone.pixel(60, 420);
    float[] sound = Phone.pixel(SOUND_X, 165);
    phone.game().touchBegan(0, rest[0], rest[1]);
    phone.playTo(13.25);
    phone.game().touchBegan(1, sound[0], sound[1]);
    phone.playTo(13.3);
    phone.game().touchEnded(1, sound[0], sound[1]);
    phone.playTo(13.35);
    phone.game().touchEnded(0, rest[0], rest[1]);
    phone.playTo(13.5);
    expect(named(phone.takeEvents(), "volume").isEmpty(), "the second finger switched the sound");
    phone.tap(0, SOUND_X, 165);
    phone.playTo(14.5);
    expect(!named(phone.takeEvents(), "volume").isEmpty(), "the sound button did not answer");
    phone.tap(0, SOUND_X, 165);
  }

  private void colouringAcrossContexts() throws Exception {
    // The activity is made again, as after a rotation, and starts in the card.
    phone.loseContext();
    phone.open(assets, new File(work, "writable").getPath(), CARD_SEED, "Christmas_CardView", 0);
    double start = phone.gameTime();
    phone.playTo(start + 1.0);
    phone.tap(0, 586, 493);  // the card's picture opens its colouring
    phone.playTo(start + 1.7);
    byte[] blank = phone.pixels();
    keep(blank, "colouring-blank");
    phone.playTo(start + 1.8);
    phone.drag(0, 330, 250, 740, 270, 0.2);
    phone.playTo(start + 2.2);
    phone.drag(0, 330, 340, 740, 360, 0.2);
    phone.playTo(start + 2.6);
    byte[] painted = phone.pixels();
    keep(painted, "colouring-painted");
    Frames.Difference paint = Frames.compare(blank, painted);
    expect(paint.farShare() > 0.01, "the strokes painted nothing: " + paint);
    expect(scenes(phone.takeEvents()).contains("Christmas_Card_Tintora"), "no colouring scene");

    phone.loseContext();
    phone.newContext();
    phone.frame();
    byte[] after = phone.pixels();
    keep(after, "colouring-new-context");
    Frames.Difference kept = Frames.compare(painted, after);
    expect(kept.same(), "the frame after a new context is not the one before: " + kept);
    expect(logLines(phone.takeEvents()).stream().anyMatch(l -> l.contains("new GL context")),
        "no restore");
  }

  private void lowMemory() throws Exception {
    byte[] before = phone.pixels();
    phone.game().lowMemory();
    phone.frame();
    expect(logLines(phone.takeEvents()).stream().anyMatch(l -> l.contains("low memory")),
        "low memory went unheard");
    Frames.Difference d = Frames.compare(before, phone.pixels());
    expect(d.same(), "the frame after low memory changed: " + d);
  }

  private void pauseAndResume() {
    phone.frame();
    double paused = phone.gameTime();
    phone.game().pause();
    for (int i = 0; i < 30; ++i) phone.frame();
    expect(phone.gameTime() == paused, "the clock ran on while paused");
    phone.game().resume();
    // The first frame back only marks the time; each one after is 1/60 s.
    for (int i = 0; i < 11; ++i) phone.frame();
    double resumed = phone.gameTime() - paused;
    expect(Math.abs(resumed - 10.0 / 60) < 1e-6, "after resume the clock moved " + resumed + " s");
    List<String> music = named(phone.takeEvents(), "music_pause");
    expect(music.size() == 2 && music.get(0).contains("\"paused\":true")
            && music.get(1).contains("\"paused\":false"),
        "the music was not held and let go: " + music);
  }

  // Another thread taps 60 times with a new pointer each time while the GL
  // thread draws frames on its own: an end that overtook its begin would be
  // logged, and anything the touches set off would run on the poster's thread.
  private void touchesFromAnotherThread() throws Exception {
    phone.takeEvents();
    CountDownLatch posted = new CountDownLatch(1);
    Thread poster = new Thread(() -> {
      float[] p = Phone.pixel(512, 120);
      for (int i = 0; i < 60; ++i) {
        phone.game().touchBegan(10 + i, p[0], p[1]);
        phone.game().touchEnded(10 + i, p[0], p[1]);
      }
      posted.countDown();
    }, "poster");
    poster.start();
    while (posted.getCount() > 0) phone.frame();
    phone.frame();
    poster.join();
    List<String> events = phone.takeEvents();
    expect(logLines(events).isEmpty(), "touches out of order: " + logLines(events));
    String gl = "\"thread\":" + phone.glThreadId();
    List<String> elsewhere = events.stream().filter(e -> !e.contains(gl)).toList();
    expect(elsewhere.isEmpty(), "events away from the GL thread: " + elsewhere);
  }

  private void badCalls() throws Exception {
    record Bad(String what, Runnable call, String logged) {}
    FrostFableGame game = phone.game();
    Bad[] table = {
      new Bad("a width of 0", () -> phone.surfaceChanged(0, H), "is not a size"),
      new Bad("a negative size", () -> phone.surfaceChanged(-5, -7), "is not a size"),
      new Bad("a touch at NaN", () -> game.touchBegan(3, Float.NaN, 10), "is not a point"),
      new Bad("a touch far away", () -> {
        game.touchBegan(3, 1e30f, -1e30f);
        game.touchEnded(3, W, 0);  // where it was taken
      }, "far outside the surface"),
      new Bad("an end without a begin", () -> game.touchEnded(42, 10, 10), "without a begin"),
      new Bad("a second surface created", phone::surfaceCreated, "same GL context"),
      new Bad("a frame with the surface gone", () -> {
        phone.loseContext();
        phone.frame();
        phone.frame();
      }, "without a surface"),
      new Bad("the surface gone twice", () -> phone.onGl(() -> {
        game.onContextDestroyed();
        return null;
      }), "while there is none"),
    };
    phone.frame();
    byte[] before = phone.pixels();
    for (Bad bad : table) {
      phone.takeEvents();
      bad.call().run();
      phone.frame();
      List<String> logs = logLines(phone.takeEvents());
      expect(logs.size() == 1 && logs.get(0).contains(bad.logged()), bad.what() + ": " + logs);
    }
    // The game goes on, drawing at the size it had.
    phone.newContext();
    double t = phone.gameTime();
    phone.frame();
    phone.frame();
    expect(phone.gameTime() > t, "the clock stopped");
    Frames.Difference d = Frames.compare(before, phone.pixels());
    expect(d.same(), "the frame changed after the bad calls: " + d);
  }

  // The title again, as a new activity: the more-games panel's first play
  // button asks the gate; a wrong answer and the time before any answer open
  // nothing, the right one opens the store page once.
  private void moreGamesGate() throws IOException {
    phone.loseContext();
    phone.open(assets, new File(work, "writable").getPath(), JOURNEY_SEED, "Main_Screen", 0);
    double start = phone.gameTime();
    phone.playTo(start + 3.0);
    phone.tap(0, MORE_GAMES_X, 165);
    phone.playTo(start + 4.0);
    AppActivity.takeCalls();
    phone.tap(0, 737, 525);
    phone.playTo(start + 5.2);
    float[] gate = phone.onGl(PhoneProbe::gateAnswers);
    expect(gate != null, "no gate over the more-games panel");
    keep(phone.pixels(), "gate");
    expect(AppActivity.takeCalls().isEmpty(), "a link opened before any answer");
    int right = (int) gate[0];
    int wrong = (right + 1) % GATE_CHOICES;
    phone.tap(0, gate[1 + 2 * wrong], gate[2 + 2 * wrong]);
    phone.playTo(start + 5.5);
    expect(AppActivity.takeCalls().isEmpty(), "a wrong answer opened the link");
    gate = phone.onGl(PhoneProbe::gateAnswers);
    expect(gate != null, "the gate went after a wrong answer");
    right = (int) gate[0];
    phone.tap(0, gate[1 + 2 * right], gate[2 + 2 * right]);
    phone.playTo(start + 5.8);
    String opened = AppActivity.takeCalls();
    expect(opened.startsWith("openURL(https://") && opened.indexOf("openURL", 1) < 0,
        "the right answer did not open the store page once: " + opened);
  }

  // --- the desktop program's journey, and frames against it ---

  // The same touches at the same game times, with a screenshot wherever the
  // phone's frame is compared.
  private File desktopJourney() throws IOException, InterruptedException {
    File dir = new File(work, "desktop");
    dir.mkdirs();
    String script = String.join("\n",
        "13.0 screenshot title.png",
        "13.2 down 60 420", "13.35 up 60 420",
        "13.5 tap " + SOUND_X + " 165", "14.5 tap " + SOUND_X + " 165",
        "15.5 tap " + PLAY_X + " 305", "17.0 screenshot map.png",
        "17.6 tap 540 168", "19.3 tap " + SNOWMAN_X + " 219", "21.5 screenshot snowman.png",
        "22.0 key back", "22.7 screenshot popup.png", "23.0 key back",
        "24.0 screenshot closed.png", "24.1 quit", "");
    File scriptFile = new File(dir, "journey.txt");
    Files.writeString(scriptFile.toPath(), script);
    Process p = new ProcessBuilder(desktop, "--headless", "--size", W + "x" + H, "--seed",
        String.valueOf(JOURNEY_SEED), "--assets", assets, "--writable",
        new File(dir, "writable").getPath(), "--script", scriptFile.getPath())
        .directory(dir).redirectErrorStream(true)
        .redirectOutput(new File(dir, "output.txt")).start();
    int code = p.waitFor();
    if (code != 0) throw new IOException("the desktop program failed (" + code + ")");
    return dir;
  }

  private void sameAsDesktop(File shots, String name) throws IOException {
    byte[] ours = phone.pixels();
    keep(ours, name);
    byte[] theirs = Frames.readPng(new File(shots, name + ".png"), W, H);
    Frames.Difference d = Frames.compare(ours, theirs);
    System.out.println("  " + name + " against the desktop's: " + d);
    expect(d.same(), name + " is not the desktop's: " + d);
  }

  private void keep(byte[] frame, String name) throws IOException {
    Frames.writePng(frame, W, H, new File(work, "phone-" + name + ".png"));
  }

  // --- reading the game's events ---

  private static final Pattern EV = Pattern.compile("\"ev\":\"([^\"]*)\"");
  private static final Pattern TEXT = Pattern.compile("\"text\":\"((?:[^\"\\\\]|\\\\.)*)\"");
  private static final Pattern NAME = Pattern.compile("\"name\":\"([^\"]*)\"");

  private static List<String> named(List<String> events, String ev) {
    Predicate<String> is = e -> {
      Matcher m = EV.matcher(e);
      return m.find() && m.group(1).equals(ev);
    };
    return events.stream().filter(is).toList();
  }

  private static List<String> logLines(List<String> events) {
    return values(events, "log", TEXT);
  }

  private static List<String> scenes(List<String> events) {
    return values(events, "scene", NAME);
  }

  // One string field of each event of a kind.
  private static List<String> values(List<String> events, String ev, Pattern field) {
    List<String> out = new ArrayList<>();
    for (String e : named(events, ev)) {
      Matcher m = field.matcher(e);
      if (m.find()) out.add(m.group(1));
    }
    return out;
  }

  /** The advertising calls since the last look, without the per-frame height query. */
  private static String adCalls() {
    return Adnixo.takeCalls().replace("bannerHeight;", "");
  }
}
