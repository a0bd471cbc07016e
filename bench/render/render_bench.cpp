// Frame cost of many small moving, rotating sprites on the GL ES 2 renderer,
// headless (SDL offscreen driver, Mesa llvmpipe on CI machines).
//
// N sprites of 32 x 32 cycle through 4 pictures in draw order, the worst case
// for batching. With 4 textures of their own every sprite is its own draw
// call; with the 4 pictures in one atlas, or loaded as 4 files that the
// picture cache packs into one page, the frame is one call. Each frame ends
// with a one-pixel read so the time counts until the frame is drawn.
//
// A finger move of the colouring game paints one brush dot into a 1024 x 768
// canvas, which also keeps the dot in its log (so the paint survives a lost
// GL context) and, every 4096 dots, reads the canvas back and starts the log
// afresh. The time per move includes that read, spread over the moves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/gl/gl_renderer.h"
#include "hosts/common/gl_window.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

constexpr int kSide = 32;
const Color4B kColors[4] = {
    {230, 40, 40, 255}, {40, 200, 60, 255}, {50, 80, 230, 200}, {250, 250, 250, 128}};

Image solid(int w, int h, const std::function<Color4B(int x)>& color) {
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int i = 0; i < w * h; ++i) {
    const Color4B c = color(i % w);
    uint8_t* p = &img.pixels[static_cast<size_t>(i) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  return img;
}

// The window and the pictures, made once for every run.
struct Stage {
  std::unique_ptr<GlWindow> window;
  fs::path dir;

  Stage() {
    std::string error;
    window = GlWindow::open({.vsync = false, .offscreen = true}, &error);
    if (!window) {
      std::fprintf(stderr, "no GL context: %s\n", error.c_str());
      return;
    }
    dir = fs::temp_directory_path() / ("ff_render_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (int i = 0; i < 4; ++i) {
      savePng((dir / ("pic" + std::to_string(i) + ".png")).string(),
              solid(kSide, kSide, [i](int) { return kColors[i]; }));
    }
    savePng((dir / "atlas.png").string(),
            solid(4 * kSide, kSide, [](int x) { return kColors[x / kSide]; }));
    std::ofstream(dir / "atlas.json")
        << R"({"page": "atlas.png", "frames": {"a0.png": [0,0,32,32], "a1.png": [32,0,32,32],)"
        << R"("a2.png": [64,0,32,32], "a3.png": [96,0,32,32]}})";
    files().setSearchPaths({dir.string()});
  }
  ~Stage() {
    Director::shared().reset();  // the renderer goes before the context
    window.reset();
    fs::remove_all(dir);
  }
};

Stage& stage() {
  static Stage s;
  return s;
}

void BM_MovingSprites(benchmark::State& state) {
  Stage& st = stage();
  if (!st.window) {
    state.SkipWithError("no GL context");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  enum From { kLoneTextures, kAtlas, kFiles };
  const auto from = static_cast<From>(state.range(1));
  Director& d = Director::shared();
  d.reset();
  d.setRenderer(std::make_unique<GlRenderer>());
  d.setFrameSize(st.window->pixelSize());
  if (from == kAtlas) TextureCache::shared().addAtlas("atlas.json");

  RefPtr<Scene> scene = Scene::create();
  std::vector<Sprite*> sprites;
  sprites.reserve(count);
  for (int i = 0; i < count; ++i) {
    const std::string name = (from == kAtlas ? "a" : "pic") + std::to_string(i % 4) + ".png";
    sprites.push_back(scene->addChild(
        from == kLoneTextures ? Sprite::createWithTexture(TextureCache::shared().texture(name))
                              : Sprite::create(name)));
  }
  d.runWithScene(scene);
  d.tick(1.0 / 60);

  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) / 60;
    for (int i = 0; i < count; ++i) {
      const float phase = static_cast<float>(i) * 0.618f;
      sprites[i]->setPosition(512 + 450 * std::sin(phase + t),
                              384 + 330 * std::cos(phase * 1.7f + t));
      sprites[i]->setRotation(std::fmod(phase * 57.0f + t * 90, 360.0f));
    }
    d.drawFrame();
    benchmark::DoNotOptimize(d.renderer().readPixels(0, 0, 1, 1));
  }
  state.counters["draw_calls_per_frame"] =
      benchmark::Counter(d.renderer().lastFrameStats().drawCalls);
  state.counters["sprites"] = count;
  const char* labels[] = {"four lone textures", "one atlas", "four files, one page"};
  state.SetLabel(labels[from]);
  scene = nullptr;
  d.reset();
}

BENCHMARK(BM_MovingSprites)
    ->ArgNames({"sprites", "from"})
    ->ArgsProduct({{1000, 10000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_BrushMoveIntoCanvas(benchmark::State& state) {
  Stage& st = stage();
  if (!st.window) {
    state.SkipWithError("no GL context");
    return;
  }
  Director& d = Director::shared();
  d.reset();
  d.setRenderer(std::make_unique<GlRenderer>());
  d.setFrameSize(st.window->pixelSize());
  RefPtr<RenderTexture> canvas = RenderTexture::create(1024, 768);
  RefPtr<Sprite> brush = Sprite::create("pic0.png");
  brush->setScale(1.5f);

  int move = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(move++) * 0.01f;
    brush->setPosition(512 + 400 * std::sin(t), 384 + 300 * std::sin(t * 1.3f));
    canvas->begin();
    canvas->drawNode(*brush);
    canvas->end();
  }
  benchmark::DoNotOptimize(d.renderer().readPixels(0, 0, 1, 1));
  state.counters["logged_draws"] = benchmark::Counter(static_cast<double>(canvas->loggedDraws()));
  canvas = nullptr;
  brush = nullptr;
  d.reset();
}

BENCHMARK(BM_BrushMoveIntoCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ff

BENCHMARK_MAIN();
