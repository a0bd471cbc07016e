// How long each screen takes to build with its pictures already decoded, and
// how long a launch takes until its first frame is drawn on the GL renderer.
#include <GLES2/gl2.h>

#include <benchmark/benchmark.h>

#include "app/app_delegate.h"
#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/gl/gl_renderer.h"
#include "hosts/common/gl_window.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "screens/christmas_level_screen.h"
#include "screens/hidden_level_screen.h"
#include "screens/level_screen.h"
#include "screens/loading_screen.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"

namespace {

void useAssets() {
  const char* env = std::getenv("FF_ASSETS");
  ff::files().setSearchPaths({env ? env : FF_ASSETS_OUT});
}

// The launch's state (device values, the map skeleton) without its splash.
void prepareGame() {
  ff::Director::shared().reset();
  resetGameState();
  useAssets();
  AppDelegate app;
  app.applicationDidFinishLaunching();
  ff::Director::shared().tick(1.0 / 60);
}

template <ff::RefPtr<ff::Scene> (*Create)()>
void BM_BuildScreen(benchmark::State& state) {
  prepareGame();
  Create();  // warms the picture cache
  for (auto _ : state) {
    ff::RefPtr<ff::Scene> scene = Create();
    benchmark::DoNotOptimize(scene.get());
  }
  ff::Director::shared().reset();
}

BENCHMARK(BM_BuildScreen<&Splash_Screen::createScene>)->Name("build/Splash_Screen");
BENCHMARK(BM_BuildScreen<&loadingScreen::createScene>)->Name("build/loadingScreen");
BENCHMARK(BM_BuildScreen<&Main_Screen::createScene>)->Name("build/Main_Screen");
BENCHMARK(BM_BuildScreen<&Level_Screen::createScene>)->Name("build/Level_Screen");
BENCHMARK(BM_BuildScreen<&Christmas_Level_Screen::createScene>)
    ->Name("build/Christmas_Level_Screen");
BENCHMARK(BM_BuildScreen<&HiddenLevelScreen::createScene>)->Name("build/HiddenLevelScreen");

// From launch finished to the first frame on screen: cold picture cache,
// skeleton read, splash built, drawn and finished by the GL.
void BM_LaunchToFirstFrame(benchmark::State& state) {
  ff::WindowOptions options;
  options.offscreen = true;
  std::string error;
  auto window = ff::GlWindow::open(options, &error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    ff::Director::shared().reset();
    MapSkeleRendererCache.clear();
    resetGameState();
    useAssets();
    ff::Director::shared().setRenderer(std::make_unique<ff::GlRenderer>());
    ff::Director::shared().setFrameSize(window->pixelSize());
    state.ResumeTiming();

    AppDelegate app;
    app.applicationDidFinishLaunching();
    ff::Director::shared().tick(1.0 / 60);
    ff::Director::shared().drawFrame();
    glFinish();
  }
  ff::Director::shared().reset();
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
