/*
 * Checks timers hung on nodes: one-shot, every-frame and repeating ones, and what pausing, removal
 * and reused keys do to them. The fixture runs a scene with one layer; tests schedule callbacks on
 * it or on a child, advance the stepped clock and count the calls. A timer belongs to its node and
 * is known there by its key.
 */
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

using test::kFrame;

class SchedulerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = Scene::create();
    Director::shared().runWithScene(scene);
    layer = scene->addChild(Layer::create());
  }
  RefPtr<Scene> scene;
  Layer* layer = nullptr;
};

TEST_F(SchedulerTest, BackKeyTimerIsArmedExactlyTwoSecondsAfterScheduling) {
  bool armed = false;
  layer->scheduleOnce([&] { armed = true; }, 2.0, "KeyBackOn");
  // 1.9 s is 114 frames and 0.1 s is 6, so the timer is due exactly on the 120th.
  step(1.9);
  EXPECT_FALSE(armed);
  EXPECT_TRUE(layer->isScheduled("KeyBackOn"));
  step(0.1);
  EXPECT_TRUE(armed);
  EXPECT_FALSE(layer->isScheduled("KeyBackOn"));
}

TEST_F(SchedulerTest, EveryFrameCallbackGetsEachTicksStepUntilUnscheduled) {
  std::vector<double> dts;
  layer->schedule([&](double dt) { dts.push_back(dt); }, "viewScale");
  stepFrames(3);
  Director::shared().tick(0.05);
  ASSERT_EQ(dts.size(), 4u);
  EXPECT_DOUBLE_EQ(dts[0], kFrame);
  EXPECT_DOUBLE_EQ(dts[3], 0.05);
  layer->unschedule("viewScale");
  stepFrames(3);
  EXPECT_EQ(dts.size(), 4u);
}

TEST_F(SchedulerTest, IntervalTimerFiresItsRepeatCountAfterItsDelay) {
  std::vector<double> at;
  // Interval 0.5, repeat count 2, delay 1.0: the delay stands in for the first interval, and two
  // repeats after the first call make three.
  layer->schedule([&](double) { at.push_back(Director::shared().time()); }, "tick", 0.5, 2, 1.0);
  step(5);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 1.0, 1e-9);
  EXPECT_NEAR(at[1], 1.5, 1e-9);
  EXPECT_NEAR(at[2], 2.0, 1e-9);
}

TEST_F(SchedulerTest, PausedTargetsHoldTheirTimersAndNewOnesStartPaused) {
  int fired = 0, late = 0;
  layer->scheduleOnce([&] { ++fired; }, 1.0, "a");
  step(0.5);
  layer->pause();
  layer->scheduleOnce([&] { ++late; }, 0.1, "b");
  step(2.0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(late, 0);
  layer->resume();
  // The first timer now has 0.5 + 0.4 s; the one added during the pause starts counting here.
  step(0.4);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(late, 1);
  step(0.1);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, RemovingANodeEndsItsTimersAndReschedulingAKeyReplacesIt) {
  int fired = 0;
  Node* child = layer->addChild(Node::create());
  child->scheduleOnce([&] { ++fired; }, 0.5, "x");
  // Adding 10 instead of 1 shows which of the two callbacks ran.
  child->scheduleOnce([&] { fired += 10; }, 0.2, "x");
  step(0.3);
  EXPECT_EQ(fired, 10);
  child->scheduleOnce([&] { ++fired; }, 0.5, "y");
  child->removeFromParent();
  step(1.0);
  EXPECT_EQ(fired, 10);
}

TEST_F(SchedulerTest, ACallbackMayRemoveItsOwnNodeAndScheduleNewWork) {
  int followUps = 0;
  Node* child = layer->addChild(Node::create());
  child->schedule(
      [&](double) {
        // The callback goes on using its captures after its node has left the tree, so the
        // scheduler must keep it alive until it returns.
        child->removeFromParent();
        layer->scheduleOnce([&] { ++followUps; }, 0, "follow");
      },
      "self");
  stepFrames(1);
  EXPECT_TRUE(layer->children().empty());
  EXPECT_EQ(followUps, 0);  // added during the tick: runs on the next one
  stepFrames(1);
  EXPECT_EQ(followUps, 1);
}

}  // namespace
}  // namespace ff
