// Screen rules checked in process, on the stepped clock.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "screens/christmas_level_screen.h"
#include "screens/hidden_level_screen.h"
#include "screens/level_screen.h"
#include "tests/game_support/game_test.h"
#include "tests/support/touch.h"

namespace {

// Runs whole screens in process, sends them taps and the back key, and reads the outcome from the
// recorded events and host calls. A test starts a screen, steps the clock past its entrance and
// then touches it. The step lengths are part of the test, because the result depends on which
// effects are still running at the moment of the input. The fixture sets the game's global layout
// values and empties the shared skeleton cache before and after a test.
class ScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    isIphon5 = true;
    i5Width = 130;
    MapSkeleRendererCache.clear();
  }
  void TearDown() override {
    // Emptied before the base tear-down, as it is filled and cleared after the base set-up, so the
    // cached objects go while the base fixture is still in place.
    MapSkeleRendererCache.clear();
    GameTest::TearDown();
  }

  // Searches depth first, a node before its children, and returns the first match, so with a
  // picture shown twice the earlier child wins. Gives null when nothing matches.
  static ff::Node* findPicture(ff::Node* root, const std::string& picture) {
    if (auto* s = dynamic_cast<ff::Sprite*>(root); s && s->pictureName() == picture) return s;
    for (const auto& child : root->children()) {
      if (ff::Node* found = findPicture(child.get(), picture)) return found;
    }
    return nullptr;
  }
  static bool hasSkeleton(ff::Node* root) {
    if (std::string(root->typeName()) == "skeleton") return true;
    for (const auto& child : root->children()) {
      if (hasSkeleton(child.get())) return true;
    }
    return false;
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& e : events.named("sound")) out.push_back(e["file"]);
    return out;
  }
};

TEST_F(ScreensTest, WorldMapWithoutItsSkeletonStillTakesTheChildSomewhere) {
  run(Level_Screen::createScene());
  ff::Scene* map = ff::Director::shared().runningScene();
  // Confirms the premise: the map really came up without a skeleton, so the tap below tests the
  // fallback.
  EXPECT_FALSE(hasSkeleton(map));
  step(1.6);
  ff::test::tap({540, 168});
  step(0.1);
  EXPECT_EQ(hostCalls().back(), "interstitialAd");
  EXPECT_EQ(events.named("scene").back()["name"], "Christmas_Level_Screen");
}

TEST_F(ScreensTest, ChristmasHouseBackButtonStillLetsTheSameTouchChooseASpot) {
  isLevelClean = true;
  run(Christmas_Level_Screen::createScene());
  ff::Scene* house = ff::Director::shared().runningScene();
  // Put the bedroom spot under the back button's resting place.
  ff::Node* spot = findPicture(house, "Christmas_Level_ItemBG2.png");
  ASSERT_NE(spot, nullptr);
  step(1.6);
  spot->setPosition(-60, 700);
  // Leaves just the sounds of the coming tap in the list compared below.
  events.clear();
  ff::test::tap({54, 700});
  // The back button switched input off and the spot was chosen in the same touch.
  EXPECT_FALSE(ff::Director::shared().dispatcher().isEnabled());
  EXPECT_EQ(sounds(),
            (std::vector<std::string>{"tap button.mp3", "tap button.mp3", "tool_particle.mp3"}));
  step(0.45);
  // The whole list is compared, so one touch that reached two targets must still ask for a single
  // ad.
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"interstitialAd"}));
}

// A selection squeezed to 0.8 about its centre: where the child taps a spot.
ff::Vec2 squeezed(ff::Vec2 design) {
  // Only x moves towards the centre at 512: 278 becomes 324.8, and y is kept.
  return {512 + (design.x - 512) * 0.8f, design.y};
}

// The three selection screens share one frame; each row is one screen with
// two of its spots (tapped where the child sees them) and its ways on and back.
struct Selection {
  const char* name;
  ff::RefPtr<ff::Scene> (*create)();
  bool squeezedScreen;
  ff::Vec2 spot, otherSpot;  // design points
  const char* game;          // where `spot` leads
  const char* wayBack;
  bool* wayBackFlag;  // cleared on the way back, kept on the way on
  bool framedSpots;   // pressed, with a burst, before the game starts
};

class SelectionFrame : public ScreensTest, public ::testing::WithParamInterface<Selection> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (GetParam().wayBackFlag) *GetParam().wayBackFlag = true;
  }
  void tapAt(ff::Vec2 design) {
    ff::test::tap(GetParam().squeezedScreen ? squeezed(design) : design);
  }
  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const auto& e : events.named("scene")) out.push_back(e["name"]);
    return out;
  }
};

TEST_P(SelectionFrame, ATapWhileTheScreenSettlesIsIgnoredAndOneJustAfterIsTaken) {
  const Selection& c = GetParam();
  run(c.create());
  step(1.4);
  tapAt(c.spot);
  step(0.1);
  EXPECT_TRUE(hostCalls().empty());
  tapAt(c.spot);
  step(c.framedSpots ? 0.5 : 0.1);
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"interstitialAd"}));
  step(1.2);
  EXPECT_EQ(scenes().back(), c.game);
}

// Two spots tapped one after the other: only the first is taken, with one
// interstitial.
TEST_P(SelectionFrame, ASecondSpotTappedWhileTheFirstIsOnItsWayIsIgnored) {
  const Selection& c = GetParam();
  run(c.create());
  step(2.1);
  tapAt(c.spot);
  step(0.2);
  tapAt(c.otherSpot);
  step(2.0);
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"interstitialAd"}));
  EXPECT_EQ(scenes().back(), c.game);
}

// The back key just after a spot was tapped must not start the fade home
// while the spot's press effect goes on to start the game.
TEST_P(SelectionFrame, TheBackKeyAfterAChoiceIsIgnoredAndTheGameStartsWithItsWayBack) {
  const Selection& c = GetParam();
  run(c.create());
  step(2.1);
  tapAt(c.spot);
  step(0.1);
  ff::test::pressBack();
  step(1.6);
  const auto names = scenes();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), c.game);
  for (const auto& n : names) EXPECT_NE(n, c.wayBack);
  if (c.wayBackFlag) {
    EXPECT_TRUE(*c.wayBackFlag);
  }
}

TEST_P(SelectionFrame, TheBackKeyLeadsTheWayBackOnceItIsOn) {
  const Selection& c = GetParam();
  run(c.create());
  step(1.5);
  ff::test::pressBack();
  step(1.2);
  EXPECT_EQ(scenes().back(), c.name);
  step(0.6);
  ff::test::pressBack();
  step(1.2);
  EXPECT_EQ(scenes().back(), c.wayBack);
  if (c.wayBackFlag) {
    EXPECT_FALSE(*c.wayBackFlag);
  }
  EXPECT_TRUE(hostCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, SelectionFrame,
                         ::testing::Values(Selection{"Level_Screen",
                                                     &Level_Screen::createScene,
                                                     false,
                                                     {540, 168},
                                                     {242, 311},
                                                     "Christmas_Level_Screen",
                                                     "Main_Screen",
                                                     nullptr,
                                                     false},
                                           Selection{"Christmas_Level_Screen",
                                                     &Christmas_Level_Screen::createScene,
                                                     true,
                                                     {256, 459},
                                                     {769, 458},
                                                     "Christmas_Bedroom_Clean",
                                                     "Level_Screen",
                                                     &isLevelClean,
                                                     true},
                                           Selection{"HiddenLevelScreen",
                                                     &HiddenLevelScreen::createScene,
                                                     true,
                                                     {278, 424},
                                                     {693, 364},
                                                     "HiddenObject",
                                                     "Level_Screen",
                                                     &isHiddenLevelScrenn,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
