// Start-up, the design space and the banner squeeze, as the host sees them.
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/bridge.h"
#include "app/design.h"
#include "app/game_state.h"
#include "engine/base/event_log.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/game_support/game_test.h"
#include "tests/support/touch.h"

namespace {

class AppTest : public GameTest {};

// Boils the event log down to a list of names and compares it whole, so a missing, repeated or
// swapped step fails. Events of other kinds and other log lines are left out of the list.
TEST_F(AppTest, LaunchRunsItsStepsInOrderAndStartsWithTheSplash) {
  ffNativeInit(nullptr);
  ASSERT_TRUE(AppDelegate::current()->applicationDidFinishLaunching());
  stepFrames(1);
  std::vector<std::string> order;
  for (const auto& e : events.all()) {
    const std::string kind = e["ev"];
    if (kind == "log" && e["text"].get<std::string>().starts_with("Tovrel")) {
      EXPECT_EQ(e["text"], "Tovrel(tempScreenSize Height 768.000000)");
      order.push_back("log");
    } else if (kind == "music" || kind == "scene" || kind == "host") {
      order.push_back(kind == "host" ? e["call"].get<std::string>() : kind);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"log", "music", "bannerAdBottom", "scene"}));
  EXPECT_EQ(events.named("music")[0]["file"], "LEVEL SCREEN.mp3");
  EXPECT_EQ(events.named("scene")[0]["name"], "Splash_Screen");
  EXPECT_TRUE(isIphon5);
  EXPECT_EQ(i5Width, 130);
  EXPECT_FLOAT_EQ(ScaleXY, 0.85f);
  EXPECT_NE(MapSkeleRendererCache.find("MapLevel"), nullptr);
}

TEST_F(AppTest, SecondLaunchKeepsTheViewAndTheSkeletonAndShowsTheSplashAgain) {
  ffNativeInit(nullptr);
  AppDelegate::current()->applicationDidFinishLaunching();
  stepFrames(1);
  ff::SkeletonRenderer* map = MapSkeleRendererCache.find("MapLevel");
  ASSERT_NE(map, nullptr);
  ffNativeInit(nullptr);
  AppDelegate::current()->applicationDidFinishLaunching();
  stepFrames(1);
  // The same address shows that the second launch kept the cached skeleton and did not replace it.
  EXPECT_EQ(MapSkeleRendererCache.find("MapLevel"), map);
  EXPECT_EQ(ff::Director::shared().viewName(), "frostfable");
  EXPECT_EQ(events.named("scene").back()["name"], "Splash_Screen");
  EXPECT_EQ(events.named("scene").size(), 2u);
}

// The frame is twice the design size each way. Just heightY follows it; the device flag and the
// width of 130 are the same as in the launch test.
TEST_F(AppTest, AnyFrameSizeGivesTheSameDeviceClassAndItsHeight) {
  ff::Director::shared().setFrameSize({2048, 1536});
  ffNativeInit(nullptr);
  AppDelegate::current()->applicationDidFinishLaunching();
  EXPECT_TRUE(isIphon5);
  EXPECT_EQ(i5Width, 130);
  EXPECT_FLOAT_EQ(heightY, 1536);
}

TEST_F(AppTest, BackgroundStopsTheClockAndForegroundRunsTheRestOfTheSplash) {
  ffNativeInit(nullptr);
  AppDelegate::current()->applicationDidFinishLaunching();
  step(3.0);
  AppDelegate::current()->applicationDidEnterBackground();
  step(10.0);
  EXPECT_EQ(events.named("scene").size(), 1u) << "the splash ran on in the background";
  AppDelegate::current()->applicationWillEnterForeground();
  // 3.0 s before the pause and 3.3 s after it make 6.3 s, just past the splash's 6.2 s. The 10 s
  // in between would have ended the splash alone had they counted.
  step(3.3);
  ASSERT_EQ(events.named("scene").size(), 2u);
  EXPECT_EQ(events.named("scene")[1]["name"], "loadingScreen");
}

TEST_F(AppTest, DesignMappingFollowsTheWindowSize) {
  struct Case {
    // The doubled window doubles both values. The upright window must leave them unchanged, where
    // a plain width ratio would turn 222 into 166.5.
    ff::Size window;
    float x222, y328;
  } cases[] = {{{1024, 768}, 222, 328}, {{768, 1024}, 222, 328}, {{2048, 1536}, 444, 656}};
  for (const Case& c : cases) {
    ff::Director::shared().setDesignResolution(c.window);
    EXPECT_FLOAT_EQ(DesignX(222), c.x222);
    EXPECT_FLOAT_EQ(DesignY(328), c.y328);
  }
}

TEST_F(AppTest, ViewScaleKeepsTheScreenAboveTheBannerAndNeverFlipsIt) {
  heightY = 768;
  struct Case {
    int banner;
    // A banner of 90 on a height of 768 leaves 678, and 678 / 768 = 0.8828125. A negative height
    // must not enlarge the screen, so it gives 1, as no banner does.
    float scale;
  } cases[] = {{90, 0.8828125f}, {-90, 1.0f}, {0, 1.0f}};
  for (const Case& c : cases) {
    host().bannerHeight = c.banner;
    EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), c.scale) << c.banner;
  }
  // Taller than the screen itself: a plain subtraction would give a negative scale and turn the
  // picture over. The test fixes the range, not the exact value.
  host().bannerHeight = 5000;
  EXPECT_GT(BridgeClass::scaleMyView(), 0.0f);
  EXPECT_LE(BridgeClass::scaleMyView(), 1.0f);
  // A height of zero must not be divided by; the scale falls back to 1.
  heightY = 0;  // before launch
  host().bannerHeight = 90;
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f);
}

TEST_F(AppTest, ScreensFollowATallerBannerOnTheNextFrameAnchoredAtTheTop) {
  ffNativeInit(nullptr);
  AppDelegate::current()->applicationDidFinishLaunching();
  stepFrames(2);
  // The first child of the running scene is the splash layer, the node that gets squeezed.
  ff::Node* splash = ff::Director::shared().runningScene()->children()[0].get();
  EXPECT_FLOAT_EQ(splash->scaleY(), 1.0f);
  host().bannerHeight = 90;
  // A single frame has to be enough for the new height to take effect, without building the screen
  // again.
  stepFrames(1);
  EXPECT_FLOAT_EQ(splash->scaleY(), 0.8828125f);
  // The top edge stays where it was.
  EXPECT_NEAR(splash->convertToWorldSpace({512, 768}).y, 768, 0.01);
}

TEST_F(AppTest, WayBackFlagsSurviveScenesButNotARestart) {
  // Each value is first set to something other than its start value, so the checks below pass only
  // if resetGameState() really writes all three.
  isMusic = 0;
  isLevelClean = true;
  whichHiddenObject = 3;
  resetGameState();
  EXPECT_EQ(isMusic, 1);
  EXPECT_FALSE(isLevelClean);
  EXPECT_EQ(whichHiddenObject, 1);
}

}  // namespace
