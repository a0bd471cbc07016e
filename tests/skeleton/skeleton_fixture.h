// Shared fixture of the skeleton tests: a fresh engine, a scratch asset
// folder on the search path, and a small "village" skeleton written there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/support/engine_test.h"

namespace ff::test {

// Bones: root; arm at (100, 50) under root; hand at the arm's tip (40 along
// it), turned 90 degrees and stretched x2. Animations in file order:
// 0 "wave" (1 s: the arm turns 0 -> 90, moves 10 right from 0.5 s),
// 1 "intro" (2 s: the lamp goes out at 0.5 s, comes back dimmed at 1.5 s,
// and its colour fades out over the first second after a stepped start).
inline constexpr const char* kVillageJson = R"({
  "skeleton": {"spine": "3.8.99", "width": 200, "height": 100},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 100, "y": 50, "length": 40},
    {"name": "hand", "parent": "arm", "x": 40, "rotation": 90, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "house"},
    {"name": "light", "bone": "hand", "color": "ff000080", "attachment": "lamp", "blend": "additive"}
  ],
  "skins": [{"name": "default", "attachments": {
    "body": {"house": {"y": 20, "width": 40, "height": 20}},
    "light": {"lamp": {"width": 10, "height": 10},
              "lamp_off": {"path": "lamp", "width": 10, "height": 10, "color": "808080ff"}}
  }}],
  "animations": {
    "wave": {
      "bones": {"arm": {"rotate": [{"time": 0}, {"time": 1, "angle": 90}],
                        "translate": [{"time": 0.5, "x": 10}]}}
    },
    "intro": {
      "bones": {"arm": {"scale": [{"time": 0}, {"time": 2, "x": 3}]}},
      "slots": {"light": {
        "attachment": [{"time": 0.5, "name": null}, {"time": 1.5, "name": "lamp_off"}],
        "color": [{"curve": "stepped", "color": "ffffffff"}, {"time": 0.25, "color": "00ff00ff"},
                  {"time": 1, "color": "00ff0000"}]
      }}
    }
  }
})";

// One 64 x 32 page: "house" as it is, "lamp" packed with a quarter turn and
// one stripped row at its bottom.
inline constexpr const char* kVillageAtlas = R"(
village.png
size: 64, 32
format: RGBA8888
filter: Nearest, Nearest
repeat: none
house
  rotate: false
  xy: 0, 0
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
lamp
  rotate: true
  xy: 40, 0
  size: 10, 8
  orig: 10, 10
  offset: 0, 1
  index: -1
)";

class SkeletonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resetMissingReports();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("ff_skeleton_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    files().setSearchPaths({dir_.string()});
    Image page{64, 32, std::vector<uint8_t>(64 * 32 * 4, 255)};
    ASSERT_TRUE(savePng((dir_ / "village.png").string(), page));
    write("village.atlas", kVillageAtlas);
    write("village.json", kVillageJson);
    scene_ = Scene::create();
    Director::shared().runWithScene(scene_);
    Director::shared().tick(0);  // the scene is running from here on
  }

  void TearDown() override {
    scene_ = nullptr;  // its textures go before the renderer does
    EngineTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  RefPtr<SkeletonData> village() {
    RefPtr<SkeletonRenderer> r = SkeletonRenderer::createWithFile("village.json", "village.atlas");
    EXPECT_TRUE(r);
    return r ? r->skeletonData() : nullptr;
  }

  // A village skeleton node in the running scene.
  SkeletonAnimation* addVillage(Vec2 at = {}) {
    SkeletonAnimation* a = scene_->addChild(SkeletonAnimation::createWithData(village()));
    a->setPosition(at);
    return a;
  }

  std::filesystem::path dir_;
  RefPtr<Scene> scene_;
};

}  // namespace ff::test
