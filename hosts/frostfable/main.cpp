// frostfable: the desktop program that hosts the game.
//
// Window mode runs in real time with sound; --headless runs fixed 1/60 s
// steps as fast as possible, without a display or an audio device, and draws
// only the frames that are needed (screenshots and queued canvas saves).
// --record FILE plays in a window in the headless program's fixed steps
// (catching up with real time) and writes what the game receives as a
// script that --headless --script FILE plays back the same way.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl/sdl_audio_backend.h"
#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/director/director.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"
#include "engine/text/label.h"
#include "hosts/common/frame_clock.h"
#include "hosts/common/game_entry.h"
#include "hosts/common/gl_window.h"
#include "hosts/common/options.h"
#include "hosts/common/recording.h"
#include "hosts/common/scene_levels.h"
#include "hosts/common/script.h"
#include "hosts/common/script_player.h"
#include "hosts/common/state_dump.h"
#include "hosts/frostfable/desktop_bridge.h"
#include "hosts/frostfable/sim_host.h"

namespace fs = std::filesystem;
using ff::host::Options;

namespace {

constexpr double kHeadlessStep = 1.0 / 60;
constexpr int kMouseFinger = 0;
using Phase = ff::host::ScriptInput::Phase;

int fail(const std::string& message, int code) {
  std::fprintf(stderr, "frostfable: %s\n", message.c_str());
  return code;
}

std::string defaultAssetsDir(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0);
  return (exe.parent_path().parent_path() / "assets").string();
}

// Events as JSON lines, flushed line by line so a crash keeps what came before.
class EventWriter {
 public:
  bool open(const std::string& target) {
    if (target.empty()) return true;
    out_ = target == "-" ? stdout : std::fopen(target.c_str(), "w");
    if (!out_) return false;
    owned_ = target != "-";
    std::setvbuf(out_, nullptr, _IOLBF, 0);
    listener_ = ff::events().addListener([this](const nlohmann::json& ev) {
      std::string line = ev.dump();
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), out_);
    });
    return true;
  }
  ~EventWriter() {
    if (listener_) ff::events().removeListener(listener_);
    if (owned_) std::fclose(out_);
  }

 private:
  FILE* out_ = nullptr;
  bool owned_ = false;
  int listener_ = 0;
};

class Host {
 public:
  Host(const Options& o, std::unique_ptr<ff::GlWindow> window,
       std::unique_ptr<ff::host::ScriptRecorder> recorder)
      : options_(o),
        window_(std::move(window)),
        recorder_(std::move(recorder)),
        input_(recorder_ ? recorder_->recording(ff::host::ScriptInput::dispatcher(),
                                                [this] { return clock_; })
                         : ff::host::ScriptInput::dispatcher()) {}

  ff::host::ScriptCallbacks callbacks() {
    return {
        .screenshot = [this](const std::string& path) { screenshot(path); },
        .dump = [this](const std::string& path) { dump(path); },
        .background = [] { ffGameBackground(); },
        .foreground = [] { ffGameForeground(); },
        .contextLoss = [this] { loseContext(); },
        .banner = [](int px) { simSetBanner(px); },
        .quit = [this] { quit_ = true; },
    };
  }

  void runHeadless(ff::host::ScriptPlayer& player) {
    ff::Director& director = ff::Director::shared();
    uint64_t frames = 0;
    player.play(0);
    while (!quit_ && !simQuitRequested() && !untilReached()) {
      director.tick(kHeadlessStep);
      clock_ = static_cast<double>(++frames) * kHeadlessStep;
      player.play(clock_);
      if (director.needsDraw()) director.drawFrame();
    }
  }

  void runWindow(ff::host::ScriptPlayer& player) {
    ff::Director& director = ff::Director::shared();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [ticksPerSecond] {
      return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
    };
    ff::host::FrameClock frames;
    frames.step(now());
    player.play(0);
    while (!quit_ && !simQuitRequested()) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) handle(e);
      const double dt = frames.step(now());
      if (recorder_) {
        stepRecorded(dt);
      } else {
        clock_ += dt;
        director.tick(dt);
        player.play(clock_);
      }
      if (untilReached()) quit_ = true;
      simAdvanceAdvert(dt);
      if (director.isAnimating()) {
        director.drawFrame();
        if (simAdvertRemaining() > 0) drawAdvertCard();
        drawBanner();
        window_->swap();
      } else {
        SDL_WaitEventTimeout(nullptr, 100);
      }
    }
    if (recorder_) recorder_->finish(clock_);
  }

  bool failed() const { return failed_; }

 private:
  // As many fixed steps as real time asks for, the clock counted as the
  // headless run counts it; after a step that changed the scene, the
  // recorder's own screenshot.
  void stepRecorded(double real) {
    owed_ += real;
    while (owed_ + 1e-9 >= kHeadlessStep) {
      owed_ -= kHeadlessStep;
      ff::Director::shared().tick(kHeadlessStep);
      clock_ = static_cast<double>(++steps_) * kHeadlessStep;
      if (auto shot = recorder_->sceneShot(clock_)) screenshot(recorder_->shotPath(*shot));
    }
  }

  void background() {
    if (recorder_) recorder_->background(clock_);
    ffGameBackground();
  }
  void foreground() {
    if (recorder_) recorder_->foreground(clock_);
    ffGameForeground();
  }

  bool untilReached() const { return options_.until && ff::timeReached(clock_, *options_.until); }

  void screenshot(const std::string& path) {
    ff::Director::shared().drawFrame();
    if (!options_.headless) drawBanner();  // what the window shows
    if (!window_->savePngScreenshot(path)) ff::warn("cannot write the screenshot " + path);
  }

  // The GL context goes without warning, as a browser may drop a WebGL one,
  // and a new one is made on the same window.
  void loseContext() {
    ff::Director& director = ff::Director::shared();
    window_->loseContext();
    director.contextLost();
    std::string error;
    if (!window_->restoreContext(&error)) {
      fail(error, 1);
      quit_ = failed_ = true;
      return;
    }
    director.contextRestored();
  }

  void dump(const std::string& path) { ff::host::writeDump(path, ffGameState()); }

  // The interstitial placeholder: a full-screen card over the game.
  void drawAdvertCard() {
    if (!advertText_) {
      // A page of its own, so that the card holds no screen's page for ever.
      ff::TextureCache::PageGroup pages("advert");
      advertText_ = ff::Label::create("Advertisement\n(placeholder)", "CarterOne.ttf", 72, 900);
      advertText_->setAlignment(ff::TextAlign::Center);
      advertText_->setPosition(512, 384);
    }
    ff::Renderer& r = ff::Director::shared().renderer();
    ff::Size px = window_->pixelSize();
    r.beginFrame(static_cast<int>(px.width), static_cast<int>(px.height),
                 ff::Director::shared().designSize(), {0.1f, 0.12f, 0.3f, 1});
    advertText_->visit(r, ff::Affine::identity());
    r.endFrame();
  }

  // The simulated bottom banner: a grey strip over the bottom of the frame.
  void drawBanner() {
    int h = simBannerHeight();
    if (h <= 0) return;
    ff::Size px = window_->pixelSize();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, static_cast<GLsizei>(px.width), h);
    glClearColor(0.35f, 0.35f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }

  // Window points to drawable pixels (they differ on high-DPI screens).
  ff::Vec2 toPixels(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    ff::Size px = window_->pixelSize();
    return {x * px.width / static_cast<float>(std::max(w, 1)),
            y * px.height / static_cast<float>(std::max(h, 1))};
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          background();
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
          foreground();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          ff::Director::shared().setFrameSize(window_->pixelSize());
        }
        break;
      // Touches arrive as finger events; SDL's mouse copies of them are skipped.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          input_.touch(Phase::Down, kMouseFinger,
                       toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID) {
          input_.touch(Phase::Move, kMouseFinger,
                       toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          input_.touch(Phase::Up, kMouseFinger,
                       toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        ff::Size px = window_->pixelSize();
        ff::Vec2 at{e.tfinger.x * px.width, e.tfinger.y * px.height};
        // Finger ids start above the mouse's.
        int id = static_cast<int>(e.tfinger.fingerId % 100000) + 1;
        if (e.type == SDL_FINGERDOWN) input_.touch(Phase::Down, id, at);
        if (e.type == SDL_FINGERMOTION) input_.touch(Phase::Move, id, at);
        if (e.type == SDL_FINGERUP) input_.touch(Phase::Up, id, at);
        break;
      }
      case SDL_KEYUP: {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
          input_.back();
        }
        break;
      }
      default:
        break;
    }
  }

  const Options& options_;
  std::unique_ptr<ff::GlWindow> window_;
  std::unique_ptr<ff::host::ScriptRecorder> recorder_;
  ff::host::ScriptInput input_;  // the window's input, written down when recording
  double clock_ = 0;             // seconds since launch; runs on in the background
  double owed_ = 0;              // real time not yet stepped, when recording
  uint64_t steps_ = 0;           // fixed steps so far, when recording
  bool quit_ = false;
  bool failed_ = false;  // the run could not go on (no new GL context)
  ff::RefPtr<ff::Label> advertText_;
};

// What is wrong with the assets directory, if anything: it must hold files.
std::string assetsProblem(const std::string& dir) {
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
    return "--assets " + dir + " is a file, not a directory of assets";
  }
  if (!fs::is_directory(dir, ec)) return "the assets directory " + dir + " is missing";
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    if (e.is_regular_file(ec)) return {};
  }
  return "the assets directory " + dir + " holds no assets";
}

bool hasScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

std::string noDisplayMessage(const std::string& why) {
  return "no display could be opened (" + why +
         "); run without a window with `frostfable --headless --until 30` or under a virtual "
         "display with `xvfb-run -a frostfable`";
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = ff::host::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* bad = std::get_if<std::string>(&parsed)) {
    std::fputs(ff::host::kUsage, stderr);
    return fail(*bad, 2);
  }
  const Options& options = std::get<Options>(parsed);
  if (options.help) {
    std::fputs(ff::host::kUsage, stdout);
    return 0;
  }
  if (!options.scene.empty() && !ffGameHasScene(options.scene)) {
    std::string names;
    for (const std::string& name : ffGameSceneNames()) names += "  " + name + "\n";
    std::fprintf(stderr, "frostfable: unknown scene '%s'; the scenes are:\n%s",
                 options.scene.c_str(), names.c_str());
    return 2;
  }
  if (std::string problem = sceneLevelProblem(options.scene, options.level); !problem.empty()) {
    return fail(problem, 2);
  }

  std::string error;
  auto script = ff::host::loadScript(options.script, &error);
  if (!error.empty()) return fail(error, 2);

  std::string assets = options.assets.empty() ? defaultAssetsDir(argv[0]) : options.assets;
  if (std::string problem = assetsProblem(assets); !problem.empty()) {
    return fail(problem + "; build them with `scripts/play.sh` or `cmake --build build` (README)",
                2);
  }
  std::optional<uint32_t> seed = options.seed;
  if (std::string problem = ff::host::checkRecording(script, assets, seed); !problem.empty()) {
    return fail(options.script + ": " + problem, 2);
  }
  if (options.headless && !options.until && !ff::host::hasQuit(script)) {
    return fail("--headless needs --until SECONDS or a script with a quit line", 2);
  }
  auto recorder = ff::host::startRecording(options.record, assets, seed, &error);
  if (!error.empty()) return fail(error, 2);
  EventWriter eventWriter;
  if (!eventWriter.open(options.events)) return fail("cannot write events to " + options.events, 2);
  simSetBanner(options.banner);
  simSetWindowMode(!options.headless);

  ff::WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.offscreen = options.headless;
  auto window = ff::GlWindow::open(windowOptions, &error);
  // SDL falls back to a driver without a screen when there is no display.
  if (window && !options.headless && !hasScreen()) {
    error = std::string("only the ") + SDL_GetCurrentVideoDriver() + " video driver is available";
    window.reset();
  }
  if (!window) {
    return fail(options.headless ? "cannot create an offscreen GL context: " + error
                                 : noDisplayMessage(error),
                1);
  }
  // Paths absolute, so that names stay valid whatever the game or a loader
  // does; without --writable, the per-user data directory. Sound events are
  // logged in both modes; the window also plays them.
  LaunchDescription launch{
      .seed = seed,
      .assetsDir = fs::absolute(assets).string(),
      .writableDir = options.writable.empty() ? "" : fs::absolute(options.writable).string(),
      .renderer = std::make_unique<ff::GlRenderer>(),
      .audio = options.headless ? nullptr : ff::SdlAudioBackend::open(),
      .frameSize = window->pixelSize(),
      .firstScene = options.scene,
      .level = options.level,
      .services = desktopServices(),
  };
  ff::Director& director = ff::Director::shared();

  int code = 0;
  {
    Host host(options, std::move(window), std::move(recorder));
    ff::host::ScriptPlayer player(std::move(script), host.callbacks());
    ffGameLaunch(std::move(launch));
    if (options.headless) {
      host.runHeadless(player);
    } else {
      host.runWindow(player);
    }
    // GL objects go before the context that holds them.
    ff::audio().reset();
    director.reset();
    if (host.failed()) code = 1;
  }
  return code;
}
