// What the colouring costs on the GL renderer (offscreen, Mesa llvmpipe on
// CI machines), each time until the GL has finished:
// - one finger move: the dots along the move stamped into the canvas;
// - the close on the main thread: capture, cut-out, the two pictures read
//   back and handed to the background saver (no frame waits for the files);
// - the close until both PNG files are on disk, as a save on the main thread
//   would cost.
#include <GLES2/gl2.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/game_state.h"
#include "app/routes.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/files.h"
#include "engine/render/gl/gl_renderer.h"
#include "hosts/common/gl_window.h"
#include "engine/render/png_saver.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

// The card with its colouring scene on top, on a GL window made once.
struct Stage {
  std::unique_ptr<ff::GlWindow> window;
  fs::path writable;

  Stage() {
    std::string error;
    window = ff::GlWindow::open({.vsync = false, .offscreen = true}, &error);
    if (!window) {
      std::fprintf(stderr, "no GL context: %s\n", error.c_str());
      return;
    }
    writable = fs::temp_directory_path() / ("ff_card_bench_" + std::to_string(getpid()));
  }
  ~Stage() {
    ff::finishPngSaves();
    ff::Director::shared().reset();  // the renderer goes before the context
    window.reset();
    fs::remove_all(writable);
  }

  void startCard() {
    ff::Director& d = ff::Director::shared();
    d.reset();
    resetGameState();
    const char* env = std::getenv("FF_ASSETS");
    ff::files().setSearchPaths({env ? env : FF_ASSETS_OUT});
    ff::files().setWritablePath(writable.string());
    d.setRenderer(std::make_unique<ff::GlRenderer>());
    d.setFrameSize(window->pixelSize());
    d.runWithScene(sceneFor(Route::Card));
    d.tick(kFrame);
  }
  void pushColouring() {
    ff::Director::shared().pushScene(sceneFor(Route::CardColouring));
    ff::Director::shared().tick(kFrame);
  }
};

Stage& stage() {
  static Stage s;
  return s;
}

ff::EventDispatcher& fingers() {
  return ff::Director::shared().dispatcher();
}

// Window pixels of a design point (top-left origin, as the host sends them).
ff::Vec2 view(ff::Vec2 design) {
  const ff::Director& d = ff::Director::shared();
  return ff::designToView(design, d.frameSize(), d.designSize());
}

void paintSomeStrokes() {
  for (float y = 200; y <= 600; y += 50) {
    fingers().touchDown(0, view({300, y}));
    for (float x = 300; x <= 780; x += 16) fingers().touchMove(0, view({x, y + 10}));
    fingers().touchUp(0, view({780, y + 10}));
  }
}

void BM_FingerMove(benchmark::State& state) {
  Stage& st = stage();
  if (!st.window) {
    state.SkipWithError("no GL context");
    return;
  }
  st.startCard();
  st.pushColouring();
  const float step = static_cast<float>(state.range(0));
  fingers().touchDown(0, view({400, 393}));
  int move = 0;
  for (auto _ : state) {
    const float x = 400 + ((move++ % 2) ? step : 0);
    fingers().touchMove(0, view({x, 393}));
    glFinish();
  }
  fingers().touchUp(0, view({400, 393}));
  state.counters["dots_per_move"] = step;
  ff::Director::shared().reset();
}
BENCHMARK(BM_FingerMove)
    ->ArgName("units")
    ->Arg(10)
    ->Arg(20)
    ->Arg(60)
    ->Unit(benchmark::kMicrosecond);

void closeBenchmark(benchmark::State& state, bool untilSaved) {
  Stage& st = stage();
  if (!st.window) {
    state.SkipWithError("no GL context");
    return;
  }
  st.startCard();
  for (auto _ : state) {
    state.PauseTiming();
    st.pushColouring();
    paintSomeStrokes();
    glFinish();
    state.ResumeTiming();

    fingers().touchDown(0, view({922, 701}));
    fingers().touchUp(0, view({922, 701}));
    glFinish();
    if (untilSaved) ff::finishPngSaves();

    state.PauseTiming();
    ff::finishPngSaves();
    ff::Director::shared().tick(kFrame);  // back on the card
    state.ResumeTiming();
  }
  ff::Director::shared().reset();
}

void BM_CloseOnTheMainThread(benchmark::State& state) {
  closeBenchmark(state, false);
}
BENCHMARK(BM_CloseOnTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CloseUntilBothFilesAreSaved(benchmark::State& state) {
  closeBenchmark(state, true);
}
BENCHMARK(BM_CloseUntilBothFilesAreSaved)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
