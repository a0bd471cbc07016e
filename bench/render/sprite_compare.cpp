// The same sprite workload drawn by the engine, by SDL2's renderer, by SFML
// and by one raw GL ES 2 draw call, side by side in one run.
//
//   xvfb-run -a build/bin/ff_sprite_compare      # SFML needs an X display
//   build/bin/ff_sprite_compare                  # without one: SFML is skipped
//
// N sprites of 32 x 32 pixels (1,000 or 10,000) show 1 picture, or 4
// pictures interleaved in drawing order; every frame each one moves, turns
// and fades. A frame is drawn, finished (a one-pixel read waits for the GL)
// and presented. The pictures are separate PNG files: the engine loads them
// by name through its picture cache as the game does, SDL2 and SFML load
// each into a texture of its own, and the single-call program packs them
// into one texture by hand and draws every sprite in one glDrawElements,
// the least any program can do for this work.
//
// Each side runs 5 times (--benchmark_repetitions), the runs of every side
// interleaved at random, and the median of each is reported. SDL2 and SFML sides are built only
// when their packages are installed.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/gl/gl_renderer.h"
#include "hosts/common/gl_window.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#ifdef FF_HAVE_SFML
#include <SFML/Graphics.hpp>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 32;
constexpr int kWidth = 1024, kHeight = 768;
const ff::Color4B kColors[4] = {
    {230, 40, 40, 255}, {40, 200, 60, 255}, {50, 80, 230, 200}, {250, 250, 250, 160}};

// Where sprite i is at frame time t: position, turn (degrees) and opacity.
struct Pose {
  float x, y, degrees;
  uint8_t alpha;
};
Pose poseAt(int i, float t) {
  const float phase = static_cast<float>(i) * 0.618f;
  return {512 + 450 * std::sin(phase + t), 384 + 330 * std::cos(phase * 1.7f + t),
          std::fmod(phase * 57.0f + t * 90, 360.0f),
          static_cast<uint8_t>(155 + 100 * std::sin(phase * 2.3f + t * 3))};
}

std::string pictureName(int i) {
  return "pic" + std::to_string(i) + ".png";
}

// The display, the engine's window and the pictures, made once per run.
struct Stage {
  bool display = std::getenv("DISPLAY") != nullptr;
  std::unique_ptr<ff::GlWindow> window;
  fs::path dir;

  Stage() {
    std::string error;
    window = ff::GlWindow::open({.width = kWidth,
                                 .height = kHeight,
                                 .resizable = false,
                                 .vsync = false,
                                 .hidden = true,
                                 .offscreen = !display},
                                &error);
    if (!window) {
      std::fprintf(stderr, "no GL context: %s\n", error.c_str());
      return;
    }
    dir = fs::temp_directory_path() / ("ff_sprite_compare_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (int p = 0; p < 4; ++p) {
      ff::Image img{kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4)};
      for (int k = 0; k < kSide * kSide; ++k) {
        // A ring so that turning shows.
        const int x = k % kSide - kSide / 2, y = k / kSide - kSide / 2;
        const bool ring = x * x + y * y < 15 * 15 && x * x + y * y > 6 * 6;
        const ff::Color4B c = ring ? kColors[p] : ff::Color4B{kColors[p].r, kColors[p].g, 0, 90};
        uint8_t* px = &img.pixels[static_cast<size_t>(k) * 4];
        px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
      }
      ff::savePng((dir / pictureName(p)).string(), img);
    }
  }
  ~Stage() {
    ff::Director::shared().reset();  // the renderer goes before the context
    window.reset();
    fs::remove_all(dir);
  }
};

Stage& stage() {
  static Stage s;
  return s;
}

void count(benchmark::State& state, int drawCalls) {
  state.counters["sprites"] = static_cast<double>(state.range(0));
  state.counters["pictures"] = static_cast<double>(state.range(1));
  if (drawCalls >= 0) state.counters["draw_calls"] = drawCalls;
}

// --- The engine: sprites by picture name, drawn through the scene graph -----

void BM_Engine(benchmark::State& state) {
  Stage& st = stage();
  if (!st.window) return state.SkipWithError("no GL context");
  st.window->makeCurrent();
  const int n = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
  ff::Director& d = ff::Director::shared();
  d.reset();
  ff::files().setSearchPaths({st.dir.string()});
  d.setRenderer(std::make_unique<ff::GlRenderer>());
  d.setFrameSize(st.window->pixelSize());
  ff::RefPtr<ff::Scene> scene = ff::Scene::create();
  std::vector<ff::Sprite*> sprites;
  for (int i = 0; i < n; ++i)
    sprites.push_back(scene->addChild(ff::Sprite::create(pictureName(i % pictures))));
  d.runWithScene(scene);
  d.tick(1.0 / 60);
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) / 60;
    for (int i = 0; i < n; ++i) {
      const Pose p = poseAt(i, t);
      sprites[i]->setPosition(p.x, p.y);
      sprites[i]->setRotation(p.degrees);
      sprites[i]->setOpacity(p.alpha);
    }
    d.drawFrame();
    benchmark::DoNotOptimize(d.renderer().readPixels(0, 0, 1, 1));
    st.window->swap();
  }
  count(state, d.renderer().lastFrameStats().drawCalls);
  scene = nullptr;
  d.reset();
}

// --- One draw call: the pictures in one texture, every quad in one buffer ---

GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

void BM_OneDrawCall(benchmark::State& state) {
  Stage& st = stage();
  if (!st.window) return state.SkipWithError("no GL context");
  st.window->makeCurrent();
  const int n = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
  const GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER, R"(
attribute vec2 a_pos; attribute vec4 a_color; attribute vec2 a_uv;
varying lowp vec4 v_color; varying highp vec2 v_uv;
void main() {
  gl_Position = vec4(a_pos.x / 512.0 - 1.0, a_pos.y / 384.0 - 1.0, 0.0, 1.0);
  v_color = a_color; v_uv = a_uv;
})"));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, R"(
precision mediump float; uniform sampler2D u_tex;
varying lowp vec4 v_color; varying highp vec2 v_uv;
void main() { gl_FragColor = v_color * texture2D(u_tex, v_uv); })"));
  glBindAttribLocation(program, 0, "a_pos");
  glBindAttribLocation(program, 1, "a_color");
  glBindAttribLocation(program, 2, "a_uv");
  glLinkProgram(program);
  glUseProgram(program);

  // The pictures side by side in one premultiplied texture.
  std::vector<uint8_t> sheet(static_cast<size_t>(4 * kSide) * kSide * 4);
  for (int p = 0; p < 4; ++p) {
    const ff::Image img = ff::premultiply(ff::loadImageFile((st.dir / pictureName(p)).string()));
    for (int y = 0; y < kSide; ++y) {
      std::copy_n(&img.pixels[static_cast<size_t>(y) * kSide * 4], kSide * 4,
                  &sheet[(static_cast<size_t>(y) * 4 * kSide + p * kSide) * 4]);
    }
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4 * kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               sheet.data());

  std::vector<ff::Vertex> vertices(static_cast<size_t>(n) * 4);
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  // 10,000 quads need more than 16-bit indices: draw in batches of 16,384
  // quads from one buffer, which is still one call up to that count.
  std::vector<uint16_t> quadIndices;
  for (int q = 0; q < 16384; ++q) {
    const auto b = static_cast<uint16_t>(q * 4 % 65536);
    for (int k : {0, 1, 2, 2, 1, 3}) quadIndices.push_back(static_cast<uint16_t>(b + k));
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * 2),
               quadIndices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, kWidth, kHeight);

  int frame = 0, calls = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) / 60;
    for (int i = 0; i < n; ++i) {
      const Pose p = poseAt(i, t);
      const float rad = p.degrees * 3.14159265f / 180, c = std::cos(rad) * 16,
                  s = std::sin(rad) * 16;
      const float u0 = static_cast<float>(i % pictures) / 4, u1 = u0 + 0.25f;
      const ff::Color4B col{static_cast<uint8_t>(p.alpha), p.alpha, p.alpha, p.alpha};
      ff::Vertex* v = &vertices[static_cast<size_t>(i) * 4];
      // Turned clockwise like a node's rotation.
      v[0] = {{p.x - c - s, p.y + s - c}, col, u0, 1};
      v[1] = {{p.x + c - s, p.y - s - c}, col, u1, 1};
      v[2] = {{p.x - c + s, p.y + s + c}, col, u0, 0};
      v[3] = {{p.x + c + s, p.y - s + c}, col, u1, 0};
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ff::Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    calls = 0;
    for (int first = 0; first < n; first += 16384) {
      const auto base =
          reinterpret_cast<const char*>(static_cast<size_t>(first) * 4 * sizeof(ff::Vertex));
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ff::Vertex), base);
      glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ff::Vertex), base + 8);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ff::Vertex), base + 12);
      glDrawElements(GL_TRIANGLES, std::min(16384, n - first) * 6, GL_UNSIGNED_SHORT, nullptr);
      ++calls;
    }
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel[0]);
    st.window->swap();
  }
  count(state, calls);
  glDeleteBuffers(2, buffers);
  glDeleteTextures(1, &texture);
  glDeleteProgram(program);
}

// --- SDL2's renderer: one texture per picture, one copy per sprite ----------

void BM_Sdl2Renderer(benchmark::State& state) {
  Stage& st = stage();
  if (!st.window) return state.SkipWithError("no GL context");
  const int n = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
  SDL_Window* window = SDL_CreateWindow("sdl2", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    if (window) SDL_DestroyWindow(window);
    return state.SkipWithError("no SDL renderer");
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  std::vector<SDL_Texture*> textures;
  for (int p = 0; p < 4; ++p) {
    ff::Image img = ff::loadImageFile((st.dir / pictureName(p)).string());
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                       kSide, kSide);
    SDL_UpdateTexture(t, nullptr, img.pixels.data(), kSide * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
  }
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) / 60;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < n; ++i) {
      const Pose p = poseAt(i, t);
      SDL_Texture* tex = textures[static_cast<size_t>(i % pictures)];
      SDL_SetTextureAlphaMod(tex, p.alpha);
      const SDL_FRect to{p.x - kSide / 2.0f, kHeight - p.y - kSide / 2.0f, kSide, kSide};
      SDL_RenderCopyExF(renderer, tex, nullptr, &to, p.degrees, nullptr, SDL_FLIP_NONE);
    }
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
    SDL_RenderPresent(renderer);
  }
  count(state, -1);
  state.SetLabel(info.name);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

// --- SFML: one texture per picture, one sf::Sprite per sprite ---------------

#ifdef FF_HAVE_SFML
void BM_Sfml(benchmark::State& state) {
  Stage& st = stage();
  if (!st.window || !st.display) return state.SkipWithError("SFML needs an X display");
  const int n = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
  sf::RenderWindow window(sf::VideoMode(kWidth, kHeight), "sfml", sf::Style::None);
  window.setVisible(false);
  window.setActive(true);
  std::vector<sf::Texture> textures(4);
  for (int p = 0; p < 4; ++p)
    textures[static_cast<size_t>(p)].loadFromFile((st.dir / pictureName(p)).string());
  std::vector<sf::Sprite> sprites(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    sprites[static_cast<size_t>(i)].setTexture(textures[static_cast<size_t>(i % pictures)]);
    sprites[static_cast<size_t>(i)].setOrigin(kSide / 2.0f, kSide / 2.0f);
  }
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) / 60;
    window.clear(sf::Color::Black);
    for (int i = 0; i < n; ++i) {
      const Pose p = poseAt(i, t);
      sf::Sprite& s = sprites[static_cast<size_t>(i)];
      s.setPosition(p.x, kHeight - p.y);
      s.setRotation(p.degrees);
      s.setColor(sf::Color(255, 255, 255, p.alpha));
      window.draw(s);
    }
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel[0]);
    window.display();
  }
  count(state, -1);
  window.setActive(false);
}
#endif

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"sprites", "pictures"})
      ->ArgsProduct({{1000, 10000}, {1, 4}})
      ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Engine)->Apply(sizes);
BENCHMARK(BM_OneDrawCall)->Apply(sizes);
BENCHMARK(BM_Sdl2Renderer)->Apply(sizes);
#ifdef FF_HAVE_SFML
BENCHMARK(BM_Sfml)->Apply(sizes);
#endif

}  // namespace

// Five runs of each side, interleaved at random, medians reported, unless
// the command line (read after these) says otherwise.
int main(int argc, char** argv) {
  std::string defaults[] = {"--benchmark_enable_random_interleaving=true",
                            "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"};
  std::vector<char*> args{argv[0]};
  for (std::string& d : defaults) args.push_back(d.data());
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
