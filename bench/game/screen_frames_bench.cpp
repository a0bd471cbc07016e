// The frame of every real screen on the GL renderer at its busy moment:
// draw calls, pixels covered, resident texture bytes (and what of them the
// pictures' own pixels are) and the time of a frame (tick, draw, one-pixel read that waits
// for the GL, present), headless through SDL's offscreen driver.
//
//   build/bin/ff_screen_frames_bench [--benchmark_filter=HiddenObject]
//
// Each screen starts as `frostfable --scene NAME` starts it, gets the
// touches of its table row (a panel opened, a gift opened, a tool in the
// finger), then runs on while its frames are timed.
#include <GLES2/gl2.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/picture_page.h"
#include "engine/render/texture.h"
#include "hosts/common/game_entry.h"
#include "hosts/common/gl_window.h"
#include "hosts/common/program_services.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// A fixed count, so that each screen starts once, as the game starts it (a
// minimum time would start it again for each estimate of the count).
constexpr int kTimedFrames = 300;

struct Touch {
  double at;       // seconds after the start
  float x, y;      // design point where the finger goes down
  float toX, toY;  // where it is let go (a drag when it differs)
};

struct BusyMoment {
  const char* scene;
  int level;
  std::vector<Touch> touches;
  double timedFrom;  // seconds after the start
};

// The title with its more-games panel open, the map and the house with
// their animations running, each game with its overlay column open or in
// the middle of its play.
const BusyMoment kScreens[] = {
    {"Main_Screen", 0, {{3.2, 528, 165, 528, 165}}, 4.5},
    {"Level_Screen", 0, {}, 3.0},
    {"Christmas_Level_Screen", 0, {}, 3.0},
    {"HiddenLevelScreen", 0, {}, 3.0},
    {"Christmas_Bedroom_Clean", 0, {{2.5, 60, 708, 60, 708}}, 4.0},
    {"Christmas_BedroomCleanDecoreView", 0, {{2.5, 952, 541, 952, 541}}, 4.0},
    {"RoomClean", 0, {{2.5, 60, 708, 60, 708}}, 4.0},
    {"Room_Decoration", 0, {{2.5, 952, 541, 952, 541}}, 4.0},
    {"Christmas_GiftView", 0, {{2.5, 218, 253, 550, 200}, {3.6, 555, 300, 555, 300}}, 4.0},
    {"Christmas_SnowManDecoreView", 0, {{2.5, 952, 541, 952, 541}}, 4.0},
    {"Christmas_SnowTreeDecoreView", 0, {{2.5, 952, 541, 952, 541}}, 4.0},
    {"Christmas_CardView", 0, {{2.5, 60, 708, 60, 708}}, 4.0},
    {"Christmas_Card_Tintora", 0, {{2.5, 400, 400, 600, 450}}, 4.0},
    {"HiddenObject", 1, {{2.5, 60, 708, 60, 708}}, 4.0},
    {"HiddenObject", 2, {}, 3.0},
    {"HiddenObject", 3, {}, 3.0},
};

ff::GlWindow* window() {
  static std::unique_ptr<ff::GlWindow> w = [] {
    std::string error;
    auto opened = ff::GlWindow::open({.vsync = false, .offscreen = true}, &error);
    if (!opened) std::fprintf(stderr, "no GL context: %s\n", error.c_str());
    return opened;
  }();
  return w.get();
}

void finger(void (ff::EventDispatcher::*what)(int, ff::Vec2), float x, float y) {
  ff::Director& d = ff::Director::shared();
  (d.dispatcher().*what)(0, ff::designToView({x, y}, d.frameSize(), d.designSize()));
}

// Steps the game to `until`, putting the table's touches in on the way.
void playTo(const BusyMoment& m, double& clock, double until) {
  ff::Director& d = ff::Director::shared();
  for (; clock < until; clock += kFrame) {
    for (const Touch& t : m.touches) {
      const double dragTime = (t.x == t.toX && t.y == t.toY) ? 0.1 : 0.5;
      if (clock <= t.at && t.at < clock + kFrame) finger(&ff::EventDispatcher::touchDown, t.x, t.y);
      if (clock > t.at && clock < t.at + dragTime) {
        const float k = static_cast<float>((clock - t.at) / dragTime);
        finger(&ff::EventDispatcher::touchMove, t.x + (t.toX - t.x) * k, t.y + (t.toY - t.y) * k);
      }
      if (clock <= t.at + dragTime && t.at + dragTime < clock + kFrame) {
        finger(&ff::EventDispatcher::touchUp, t.toX, t.toY);
      }
    }
    d.tick(kFrame);
    if (d.needsDraw()) d.drawFrame();
  }
}

void BM_ScreenFrame(benchmark::State& state, const BusyMoment& m) {
  ff::GlWindow* w = window();
  if (!w) return state.SkipWithError("no GL context");
  ff::Director& d = ff::Director::shared();
  d.reset();
  resetGameState();
  const char* assets = std::getenv("FF_ASSETS");
  // Headless, as the desktop program runs it: the host's calls are only logged.
  ffGameLaunch({
      .assetsDir = assets ? assets : FF_ASSETS_OUT,
      .renderer = std::make_unique<ff::GlRenderer>(),
      .frameSize = w->pixelSize(),
      .firstScene = m.scene,
      .level = m.level,
      .services = programServices({}),
  });
  double clock = 0;
  playTo(m, clock, m.timedFrom);
  for (auto _ : state) {
    d.tick(kFrame);
    d.drawFrame();
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel[0]);
    w->swap();
  }
  const ff::FrameStats stats = d.renderer().lastFrameStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["pixels_drawn"] = static_cast<double>(stats.pixelsDrawn);
  state.counters["texture_bytes"] = static_cast<double>(stats.textureBytes);
  // What the textures would hold without the pages' borders and free room.
  int64_t pictureBytes = stats.textureBytes;
  for (const ff::PicturePage* page : ff::TextureCache::shared().pages()) {
    pictureBytes += page->pictureBytes() - ff::pixelBytes(page->width(), page->height());
  }
  state.counters["picture_bytes"] = static_cast<double>(pictureBytes);
  d.reset();
}

const bool registered = [] {
  for (const BusyMoment& m : kScreens) {
    std::string name = std::string("frame/") + m.scene;
    if (m.level > 0) name += "/" + std::to_string(m.level);
    benchmark::RegisterBenchmark(name.c_str(), BM_ScreenFrame, m)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kTimedFrames);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
