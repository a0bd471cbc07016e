// A reward burst drawn by the real GL renderer (offscreen): gold stars show
// around the point the game asked for and nowhere else, and fade away once
// the burst is over. The frame is kept as screenshots/particle_burst.png in
// the build folder for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/files.h"
#include "engine/render/gl/gl_renderer.h"
#include "hosts/common/gl_window.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

class ParticleGlTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    window =
        GlWindow::open({.width = 1024, .height = 768, .vsync = false, .offscreen = true}, &error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    Director::shared().setRenderer(std::make_unique<GlRenderer>());
    Director::shared().setFrameSize(window->pixelSize());
  }
  void TearDown() override {
    clearParticleCache();
    EngineTest::TearDown();  // drops the GL renderer before its context
    window.reset();
  }

  // Brightest red+green among the frame pixels of a design-space box.
  int brightest(const Image& frame, Rect box) const {
    Size px = window->pixelSize();
    float sx = px.width / 1024.f, sy = px.height / 768.f;
    int best = 0;
    for (int y = int(box.minY() * sy); y < int(box.maxY() * sy); ++y) {
      for (int x = int(box.minX() * sx); x < int(box.maxX() * sx); ++x) {
        int row = frame.height - 1 - y;  // frame pixels are top row first
        const uint8_t* p = &frame.pixels[(size_t(row) * frame.width + x) * 4];
        best = std::max(best, p[0] + p[1]);
      }
    }
    return best;
  }

  std::unique_ptr<GlWindow> window;
};

TEST_F(ParticleGlTest, RewardBurstShowsGoldAroundItsPointThenFades) {
  if (files().fullPath("toolComplete.plist").empty()) GTEST_SKIP() << "no generated assets";
  RefPtr<Scene> scene = Scene::create();
  Director::shared().runWithScene(scene);
  ParticleEmitter* burst = scene->addChild(ParticleEmitter::create("toolComplete.plist"));
  burst->setPosition(300, 420);
  burst->stop();
  step(0.5);
  burst->start();
  step(0.3);
  ASSERT_GT(burst->particleCount(), 0u);
  Director::shared().drawFrame();
  Image frame = window->readFramePixels();
  ASSERT_FALSE(frame.empty());
  if (const char* build = std::getenv("FF_BUILD")) {
    std::filesystem::create_directories(std::string(build) + "/screenshots");
    window->savePngScreenshot(std::string(build) + "/screenshots/particle_burst.png");
  }
  EXPECT_GT(brightest(frame, {250, 370, 100, 100}), 300);  // stars at the burst
  EXPECT_EQ(brightest(frame, {800, 50, 150, 150}), 0);     // the far corner stays black
  window->swap();

  step(3.0);
  EXPECT_EQ(burst->particleCount(), 0u);
  Director::shared().drawFrame();
  EXPECT_EQ(brightest(window->readFramePixels(), {200, 320, 200, 200}), 0);
}

}  // namespace
}  // namespace ff
