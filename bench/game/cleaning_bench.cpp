// Rubbing a cleaning tool across the bedroom with all its dirt still there:
// the cost of one finger move (the tool, its hit area and the removal test
// over its dirt set), and of a whole frame with one move in it (the tick and
// the draw of the room into the null renderer).
#include <cmath>

#include <benchmark/benchmark.h>

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "engine/platform/files.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "games/cleaning/christmas_bedroom_clean.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Fewer passes than take a piece away, so every piece stays in the room.
constexpr int kPassesBetweenResets = 40;

ff::Director& director() {
  return ff::Director::shared();
}

void touch(void (ff::EventDispatcher::*what)(int, ff::Vec2), ff::Vec2 design) {
  (director().dispatcher().*what)(
      0, ff::designToView(design, director().frameSize(), director().designSize()));
}

// The bedroom with its tray in and tool k in the finger.
CleaningGame* roomWithToolInHand(int k) {
  director().reset();
  resetGameState();
  const char* env = std::getenv("FF_ASSETS");
  ff::files().setSearchPaths({env ? env : FF_ASSETS_OUT});
  isIphon5 = true;
  i5Width = 130;
  ScaleXY = 0.85f;
  director().runWithScene(Christmas_Bedroom_Clean::createScene());
  director().tick(kFrame);
  auto* game = static_cast<CleaningGame*>(director().runningScene()->children()[0].get());
  game->callCleanButtons();
  for (int i = 0; i < 180; ++i) director().tick(kFrame);  // the lock ends, the tray arrives
  touch(&ff::EventDispatcher::touchDown, game->trayHome(k));
  return game;
}

// Puts every piece back at full dirt; returns how many passes had rubbed them.
int putTheDirtBack(CleaningGame* game) {
  int passes = 0;
  for (auto& set : game->dirt) {
    for (ff::Sprite* piece : set) {
      passes += (CleaningGame::kAvailable - piece->opacity()) / CleaningGame::kDirtStep;
      piece->setOpacity(CleaningGame::kAvailable);
    }
  }
  return passes;
}

// A zigzag over the whole room, one point per move.
ff::Vec2 across(int i) {
  const float x = 40 + static_cast<float>(i % 60) * 15.5f;
  const float y = 60 + 640 * std::fabs(std::sin(static_cast<float>(i) * 0.037f));
  return {x, y};
}

// Moves across the room with tool `state.range(0)`; with `wholeFrame` each
// move is followed by the frame's tick and draw.
void rubAcross(benchmark::State& state, bool wholeFrame) {
  CleaningGame* game = roomWithToolInHand(static_cast<int>(state.range(0)));
  int i = 0;
  double passes = 0;
  for (auto _ : state) {
    touch(&ff::EventDispatcher::touchMove, across(i));
    if (wholeFrame) {
      director().tick(kFrame);
      director().drawFrame();
    }
    if (++i % kPassesBetweenResets == 0) {
      state.PauseTiming();
      passes += putTheDirtBack(game);
      state.ResumeTiming();
    }
  }
  state.counters["passes_per_move"] = passes / static_cast<double>(i);
  director().reset();
}

void BM_RubMove(benchmark::State& state) {
  rubAcross(state, false);
}
BENCHMARK(BM_RubMove)->DenseRange(1, 5)->ArgName("tool")->Unit(benchmark::kMicrosecond);

void BM_RubFrame(benchmark::State& state) {
  rubAcross(state, true);
}
BENCHMARK(BM_RubFrame)->DenseRange(1, 5)->ArgName("tool")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
