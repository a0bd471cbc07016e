// The game test fixture: a fresh engine, every global back to its initial
// value, silent recording audio and the programs' host services, which log
// every call as a `host` event, so a test reads sounds, adverts and scene
// changes on one clock.
//
//   class TitleTest : public GameTest {};
//   TEST_F(TitleTest, Something) {
//     run(Main_Screen::createScene());
//     step(1.1);
//     ff::test::tap({738, 305});
//   }
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/host_services.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/event_log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "games/game_rows.h"
#include "hosts/common/program_services.h"
#include "tests/support/engine_test.h"

// The host app as the programs stand in for it: each service a `host`
// event. Its banner height is whatever the test sets.
struct TestHost {
  int bannerHeight = 0;
};

class GameTest : public ff::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ff::audio().reset();
    resetGameState();
    clearGameHandles();
    host_ = TestHost{};
    setHostServices(programServices({.bannerHeight = [this] { return host_.bannerHeight; }}));
  }
  void TearDown() override {
    ff::Director::shared().reset();
    setHostServices({});
    EngineTest::TearDown();
  }

  void run(ff::RefPtr<ff::Scene> scene) {
    ff::Director::shared().runWithScene(std::move(scene));
    stepFrames(1);
  }

  // Host calls by name, in order.
  std::vector<std::string> hostCalls() const {
    std::vector<std::string> out;
    for (const auto& e : events.named("host")) out.push_back(e.value("call", ""));
    return out;
  }

  TestHost& host() { return host_; }

  double now() const { return ff::Director::shared().time(); }
  void stepTo(double t) { step(t - now()); }
  // Times at which `file` was played.
  std::vector<double> played(const std::string& file) const {
    std::vector<double> out;
    for (const auto& e : events.named("sound")) {
      if (e["file"] == file) out.push_back(e["t"].get<double>());
    }
    return out;
  }

  // What a node's shape did while the clock was stepped frame by frame: how
  // far its width-to-height ratio strayed from the one asked for (while it
  // showed at all) and how far its height moved from where it started.
  struct Shape {
    float worstRatio = 0;
    float heightMoved = 0;
  };
  Shape watchShape(const ff::Node* node, float ratio, double seconds) {
    Shape shape;
    const float startY = node->scaleY();
    for (long n = std::lround(seconds / ff::test::kFrame); n > 0; --n) {
      stepFrames(1);
      if (node->scaleY() != 0) {
        shape.worstRatio =
            std::max(shape.worstRatio, std::abs(node->scaleX() / node->scaleY() - ratio));
      }
      shape.heightMoved = std::max(shape.heightMoved, std::abs(node->scaleY() - startY));
    }
    return shape;
  }

 private:
  TestHost host_;
};
