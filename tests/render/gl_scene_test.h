// Fixture of the tests that draw real frames on the GL ES 2 renderer,
// headless through SDL's offscreen driver: one window for the suite, and for
// every test a fresh GL renderer and a running scene with one layer, and
// pictures written into the test's search folder (packed into atlas pages
// as the game's pictures are).
//
//   class MyGlTest : public test::GlSceneTest {
//    protected:
//     static void SetUpTestSuite() { openWindow(800, 800); }
//   };
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/gl/gl_renderer.h"
#include "hosts/common/gl_window.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace ff::test {

class GlSceneTest : public EngineTest {
 protected:
  static void openWindow(int width, int height) {
    std::string error;
    window_ = GlWindow::open({.width = width, .height = height, .vsync = false, .offscreen = true},
                             &error)
                  .release();
    ASSERT_NE(window_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    Director::shared().reset();  // the GL renderer goes before its context
    delete window_;
    window_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    EngineTest::SetUp();
    // Beside the writable directory, not in it: the picture cache packs
    // these pictures into pages like the game's own.
    dir_ = std::filesystem::path(writableDir()).parent_path().string() + "-pictures";
    std::filesystem::create_directories(dir_);
    files().setSearchPaths({dir_.string()});
    Director& d = Director::shared();
    d.setRenderer(std::make_unique<GlRenderer>());
    d.setFrameSize(window_->pixelSize());
    scene_ = Scene::create();
    layer_ = scene_->addChild(Layer::create());
    d.runWithScene(scene_);
    d.tick(kFrame);
  }
  void TearDown() override {
    scene_ = nullptr;
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Straight-alpha pixels of `color` at each point, top row first.
  static Image pixels(int w, int h, const std::function<Color4B(int x, int y)>& color) {
    Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Color4B c = color(x, y);
        uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
    return img;
  }
  // Writes a straight-alpha picture into the search folder.
  std::string picture(const std::string& name, int w, int h,
                      const std::function<Color4B(int x, int y)>& color) {
    EXPECT_TRUE(savePng((dir_ / name).string(), pixels(w, h, color)));
    return name;
  }

  // Draws a frame and reads it back, top row first.
  Image frame() {
    Director::shared().drawFrame();
    return window_->readFramePixels();
  }

  static inline GlWindow* window_ = nullptr;
  std::filesystem::path dir_;
  RefPtr<Scene> scene_;
  Layer* layer_ = nullptr;
};

}  // namespace ff::test
