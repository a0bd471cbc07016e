// frostfable in a browser: the web host, built with emscripten.
//
// The page (index.html, page.js) mounts the writable directory from
// IndexedDB and turns its options into the program's command line before
// this runs: `--seed N`, `--scene NAME`, `--level N` and `--script FILE`, as
// the desktop program takes them. The game then runs on the browser's
// animation frames: in real time, or with a script in fixed 1/60 s steps
// (catching up with real time a few steps a frame), so a scripted run plays
// the same game seconds as the desktop's headless one. Every event goes to
// the page's log (window.frostfable.events); a script's screenshots and
// dumps land in the writable directory (the current directory here).
// When the browser drops the WebGL context the game goes on without
// drawing, and draws as before once it is back (`context` events); a
// script's `contextloss` line makes the browser do so, and the script waits
// until the context is back. `--record FILE` (the page's ?record=1) plays
// in the same fixed steps and writes what the game receives as a script
// (recording.h); the page finishes it and offers it for download.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host_services.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/web/web_audio_backend.h"
#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/particle/plist.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"
#include "hosts/common/frame_clock.h"
#include "hosts/common/game_entry.h"
#include "hosts/common/options.h"
#include "hosts/common/program_services.h"
#include "hosts/common/recording.h"
#include "hosts/common/scene_levels.h"
#include "hosts/common/script.h"
#include "hosts/common/script_player.h"
#include "hosts/common/state_dump.h"
#include "hosts/web/web_canvas.h"
#include "hosts/web/web_input.h"
#include "hosts/web/web_page.h"

namespace {

using ff::host::ScriptInput;
using nlohmann::json;

constexpr const char* kAssetsDir = "/assets";      // the packed assets (frostfable.data)
constexpr const char* kWritableDir = "/writable";  // kept in IndexedDB by page.js
constexpr double kScriptStep = 1.0 / 60;
constexpr int kMaxScriptStepsPerFrame = 4;

int fail(const std::string& message, int code) {
  std::fprintf(stderr, "frostfable: %s\n", message.c_str());
  return code;
}

class WebHost {
 public:
  WebHost(std::unique_ptr<ff::web::WebCanvas> canvas, std::vector<ff::host::ScriptEvent> script,
          std::unique_ptr<ff::host::ScriptRecorder> recorder)
      : canvas_(std::move(canvas)), recorder_(std::move(recorder)) {
    if (!script.empty()) player_.emplace(std::move(script), callbacks(), scriptInput());
  }

  // Where the page's touches and keys go: to the game, and into the recording if there is one.
  ScriptInput pageInput() {
    const ScriptInput direct = ScriptInput::dispatcher();
    if (!recorder_) return direct;
    return recorder_->recording(direct, [this] { return clock(); });
  }

  void background() {
    if (recorder_) recorder_->background(clock());
    ffGameBackground();
  }
  void foreground() {
    if (recorder_) recorder_->foreground(clock());
    ffGameForeground();
  }

  // The recording ends with its quit line; the game goes on unrecorded.
  bool finishRecording() {
    if (!recorder_) return false;
    recorder_->finish(clock());
    recorder_.reset();
    ff_web_keep_files();
    return true;
  }

  HostServices services() {
    return programServices({
        .exit = [] { ff_web_leave(); },
        .interstitial = [] {},  // no adverts in the browser
        .openLink = [](const std::string& url) { ff_web_open_link(url.c_str()); },
        .bannerHeight = [this] { return banner_; },
    });
  }

  // Before the first tick, as the desktop program does.
  void start() {
    frameClock_.step(emscripten_get_now() / 1000);
    if (player_) play();
  }

  void frame() {
    // A stalled frame (a hidden tab, a slow machine) is clamped as on the desktop.
    const double real = frameClock_.step(emscripten_get_now() / 1000);
    const double workStart = emscripten_get_now();
    ff::Director& director = ff::Director::shared();
    if (player_ || recorder_) {
      stepScripted(real);
    } else {
      director.tick(real);
    }
    if (quit_) return;
    if (director.isAnimating() || director.needsDraw()) {
      director.drawFrame();
      if (!drawn_) ff_web_first_frame();
      drawn_ = true;
    }
    ff_web_frame_worked(emscripten_get_now() - workStart);
  }

  // The page's driver has delivered the last batch of scripted input.
  void inputDone() {
    waiting_ = false;
    drain();
  }

  // The WebGL context went, or is current again (the canvas's events).
  void contextLost() {
    ff::Director::shared().contextLost();
    ff::events().emit({{"ev", "context"}, {"action", "lost"}});
  }
  void contextRestored() {
    ff::Director::shared().contextRestored();
    ff::events().emit({{"ev", "context"}, {"action", "restored"}});
    if (restoring_) {
      restoring_ = false;
      drain();
    }
  }

 private:
  // One scripted step: either input for the page's driver or work done here.
  struct Step {
    json input;  // null for a local step
    std::function<void()> local;
  };

  ff::host::ScriptCallbacks callbacks() {
    return {
        .screenshot =
            [this](const std::string& path) { enqueue([this, path] { screenshot(path); }); },
        .dump = [this](const std::string& path) { enqueue([this, path] { dump(path); }); },
        .background = [this] { enqueue([] { ffGameBackground(); }); },
        .foreground = [this] { enqueue([] { ffGameForeground(); }); },
        .contextLoss = [this] { enqueue([this] { loseContext(); }); },
        .banner = [this](int px) { enqueue([this, px] { banner_ = px; }); },
        .quit = [this] { enqueue([this] { finish(); }); },
    };
  }

  // With a driver on the page, scripted touches and the back key become real
  // browser input (touch events, the Escape key) that comes back through
  // web_input; otherwise they go straight to the dispatcher.
  ScriptInput scriptInput() {
    const ScriptInput direct = ScriptInput::dispatcher();
    if (!ff_web_has_driver()) {
      return {
          .touch =
              [this, direct](ScriptInput::Phase phase, int finger, ff::Vec2 at) {
                enqueue([direct, phase, finger, at] { direct.touch(phase, finger, at); });
              },
          .back = [this, direct] { enqueue(direct.back); },
      };
    }
    return {
        .touch =
            [this](ScriptInput::Phase phase, int finger, ff::Vec2 at) {
              static constexpr const char* kNames[] = {"down", "move", "up"};
              steps_.push_back({{{"type", kNames[static_cast<int>(phase)]},
                                 {"finger", finger},
                                 {"x", at.x},
                                 {"y", at.y}},
                                nullptr});
            },
        .back =
            [this] {
              steps_.push_back({{{"type", "back"}}, nullptr});
            },
    };
  }

  void enqueue(std::function<void()> work) { steps_.push_back({nullptr, std::move(work)}); }

  // The script's contextloss line: the browser drops the context and gives
  // it back, as it may do at any time; the script goes on once it is back.
  void loseContext() {
    restoring_ = canvas_->loseContext();
    if (!restoring_) ff::warn("this browser cannot drop its WebGL context (no WEBGL_lose_context)");
  }

  // The script waits for the page's driver or for the context to come back.
  bool paused() const { return waiting_ || restoring_; }

  // Runs the steps in script order; a run of input steps goes to the driver
  // in one batch and everything after it waits until the driver is done.
  void drain() {
    while (!paused() && !steps_.empty()) {
      if (steps_.front().input.is_null()) {
        std::function<void()> work = std::move(steps_.front().local);
        steps_.pop_front();
        work();
        continue;
      }
      json batch = json::array();
      while (!steps_.empty() && !steps_.front().input.is_null()) {
        batch.push_back(std::move(steps_.front().input));
        steps_.pop_front();
      }
      waiting_ = true;
      ff_web_perform_input(batch.dump().c_str());
    }
  }

  double clock() const { return static_cast<double>(steps_done_) * kScriptStep; }

  // After each fixed step: the script's events due, or the recorder's screenshot of a new scene.
  void play() {
    if (player_) player_->play(clock());
    if (recorder_) {
      if (auto shot = recorder_->sceneShot(clock())) screenshot(recorder_->shotPath(*shot));
    }
    drain();
  }

  // Fixed steps, as many as real time asks for (a few at most, so a slow
  // machine plays slower rather than jumping); none while the driver works.
  void stepScripted(double real) {
    owed_ = std::min(owed_ + real, kMaxScriptStepsPerFrame * kScriptStep);
    while (!paused() && !quit_ && owed_ + 1e-9 >= kScriptStep) {
      owed_ -= kScriptStep;
      ff::Director::shared().tick(kScriptStep);
      ++steps_done_;
      play();
    }
    if (paused()) owed_ = 0;
  }

  void screenshot(const std::string& path) {
    ff::Director::shared().drawFrame();
    const ff::Size px = canvas_->pixelSize();
    ff::Image frame =
        ff::readFramebufferPixels(0, 0, static_cast<int>(px.width), static_cast<int>(px.height));
    if (!ff::savePng(path, ff::unpremultiply(frame))) {
      ff::warn("cannot write the screenshot " + path);
      return;
    }
    ff_web_keep_files();
  }

  void dump(const std::string& path) {
    ff::host::writeDump(path, ffGameState());
    ff_web_keep_files();
  }

  // The script's quit line: the game stops where it is and the page hears it.
  void finish() {
    quit_ = true;
    ff::events().emit({{"ev", "quit"}});
    emscripten_cancel_main_loop();
  }

  std::unique_ptr<ff::web::WebCanvas> canvas_;
  std::unique_ptr<ff::host::ScriptRecorder> recorder_;
  std::optional<ff::host::ScriptPlayer> player_;
  std::deque<Step> steps_;
  bool waiting_ = false;    // for the page's driver
  bool restoring_ = false;  // for the WebGL context to come back
  bool quit_ = false;
  bool drawn_ = false;
  int banner_ = 0;  // a script's simulated banner; the page has none
  ff::host::FrameClock frameClock_;
  double owed_ = 0;
  uint64_t steps_done_ = 0;  // of a scripted run, kScriptStep each
};

WebHost* host = nullptr;

void frame() {
  host->frame();
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) {
    host->background();
  } else {
    host->foreground();
  }
  ff_web_keep_files();
  return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ff_web_input_done() {
  if (host) host->inputDone();
}

// Ends a recording with its quit line (window.frostfable.finishRecording()); 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int ff_web_finish_recording() {
  return host && host->finishRecording() ? 1 : 0;
}

// The game's clock in seconds (window.frostfable.clock()).
extern "C" EMSCRIPTEN_KEEPALIVE double ff_web_clock() {
  return ff::Director::shared().time();
}

// Events from the page (the writable directory) join the game's own.
extern "C" EMSCRIPTEN_KEEPALIVE void ff_web_emit(const char* text) {
  json ev = json::parse(text, nullptr, false);
  if (ev.is_object() && ev.contains("ev")) ff::events().emit(std::move(ev));
}

// How this browser reads a property list, as the particle files are read
// (window.frostfable.readPlist): the entries, the fault if any, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ff_web_read_plist(const char* xml) {
  static std::string reading;
  const ff::plist::Document doc = ff::plist::read(xml);
  json entries = json::array();
  for (const ff::plist::Entry& e : doc.entries) {
    entries.push_back({{"key", e.key}, {"kind", ff::plist::kindName(e.kind)}, {"text", e.text}});
  }
  reading =
      json{{"hasRoot", doc.hasRoot}, {"entries", std::move(entries)}, {"error", doc.error}}.dump(
          -1, ' ', false, json::error_handler_t::replace);
  return reading.c_str();
}

int main(int argc, char** argv) {
  auto parsed = ff::host::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* bad = std::get_if<std::string>(&parsed)) return fail(*bad, 2);
  const ff::host::Options& options = std::get<ff::host::Options>(parsed);
  if (!options.scene.empty() && !ffGameHasScene(options.scene)) {
    return fail("unknown scene '" + options.scene + "'", 2);
  }
  if (std::string problem = sceneLevelProblem(options.scene, options.level); !problem.empty()) {
    return fail(problem, 2);
  }
  std::string error;
  auto script = ff::host::loadScript(options.script, &error);
  if (!error.empty()) return fail(error, 2);

  std::optional<uint32_t> seed = options.seed;
  if (std::string problem = ff::host::checkRecording(script, kAssetsDir, seed); !problem.empty()) {
    return fail(problem, 2);
  }
  auto recorder = ff::host::startRecording(options.record, kAssetsDir, seed, &error);
  if (!error.empty()) return fail(error, 2);

  ff::events().addListener([](const json& ev) {
    ff_web_publish_event(ev.dump().c_str());
    if (ev.value("ev", "") == "file") ff_web_keep_files();
  });

  auto canvas = ff::web::WebCanvas::open("#canvas", &error);
  if (!canvas) return fail(error, 1);
  const ff::Size frameSize = canvas->pixelSize();
  canvas->onResize([](ff::Size px) { ff::Director::shared().setFrameSize(px); });
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);

  ff::web::WebCanvas& page = *canvas;
  host = new WebHost(std::move(canvas), std::move(script),
                     std::move(recorder));  // lives as long as the page
  ff::web::installInput(page, host->pageInput());
  page.onContextLoss([] { host->contextLost(); }, [] { host->contextRestored(); });
  ffGameLaunch({
      .seed = seed,
      .assetsDir = kAssetsDir,
      .writableDir = kWritableDir,
      .renderer = std::make_unique<ff::GlRenderer>(),
      .audio = std::make_unique<ff::WebAudioBackend>(),
      .frameSize = frameSize,
      .firstScene = options.scene,
      .level = options.level,
      .services = host->services(),
  });
  if (chdir(kWritableDir) != 0) ff::warn(std::string("cannot enter ") + kWritableDir);
  host->start();
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
