// Every particle file the games ship loads cleanly and shows particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/files.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

// Loads each generated .plist under FF_ASSETS into a live scene and expects no warnings, a
// texture, particles after 0.2 s and at least one draw call. Emitters are shown one at a time, and
// the particle cache is emptied after the test.
class ShippedParticles : public test::EngineTest {
 protected:
  void TearDown() override {
    clearParticleCache();
    EngineTest::TearDown();
  }
};

TEST_F(ShippedParticles, EveryEffectLoadsWithoutWarningsAndEmits) {
  const char* assets = std::getenv("FF_ASSETS");
  // Without generated assets the test is skipped, not failed, so a plain checkout can still run
  // the suite.
  if (!assets || !std::filesystem::is_directory(assets)) GTEST_SKIP() << "no generated assets";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (entry.path().extension() == ".plist") names.push_back(entry.path().string());
  }
  if (names.empty()) GTEST_SKIP() << "no particle files generated";
  // Directory order is unspecified; sorting makes every run go through the files alike.
  std::sort(names.begin(), names.end());

  RefPtr<Scene> scene = Scene::create();
  Director::shared().runWithScene(scene);
  for (const std::string& path : names) {
    testing::internal::CaptureStderr();
    ParticleEmitter* e = scene->addChild(ParticleEmitter::create(path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << path;
    ASSERT_NE(e->texture(), nullptr) << path;
    EXPECT_GT(e->description().maxParticles, 0) << path;
    e->setPosition(512, 384);
    step(0.2);
    EXPECT_GT(e->particleCount(), 0u) << path;
    Director::shared().drawFrame();
    EXPECT_GE(Director::shared().renderer().lastFrameStats().drawCalls, 1) << path;
    // Removed before the next file, whose draw calls would otherwise include this emitter's.
    e->removeFromParent();
  }
  EXPECT_TRUE(events.named("missing").empty());
}

}  // namespace
}  // namespace ff
