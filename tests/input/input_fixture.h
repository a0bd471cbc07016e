// A running scene with one layer, on the engine fixture, and pictures of
// known sizes for the input and widget tests.
#pragma once

#include <filesystem>
#include <string>

#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"
#include "tests/support/touch.h"

namespace ff::test {

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto paths = files().searchPaths();
    paths.insert(paths.begin(), pictureDir());
    files().setSearchPaths(paths);
    scene = Scene::create();
    layer = scene->addChild(Layer::create());
    Director::shared().runWithScene(scene);
    stepFrames(1);
  }

  // A plain opaque picture of w x h pixels under this name.
  static std::string picture(const std::string& name, int w, int h) {
    const std::string path = pictureDir() + name;
    if (!std::filesystem::exists(path)) {
      Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)};
      savePng(path, img);
    }
    return name;
  }

  static std::string pictureDir() {
    static const std::string dir = [] {
      auto d = std::filesystem::path(::testing::TempDir()) / "ff_input_pictures";
      std::filesystem::create_directories(d);
      return d.string() + "/";
    }();
    return dir;
  }

  RefPtr<Scene> scene;
  Layer* layer = nullptr;
};

}  // namespace ff::test
