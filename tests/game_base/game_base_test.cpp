// The shared game base: a game's overlay and hint-hand handles live exactly
// as long as its scene, nothing it scheduled outlives it, and its overlay's
// round buttons look round whether the game is squeezed or not.
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/routes.h"
#include "engine/director/director.h"
#include "games/game_base.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"
#include "tests/game_support/game_test.h"
#include "tests/overlay/overlay_fixture.h"
#include "tests/support/touch.h"

namespace {

using ff::Director;

// Every game, from the game table: its handles, squeeze and way back.
class EveryGame : public GameTest, public ::testing::WithParamInterface<GameRow> {
 protected:
  void pressBackAndWait() {
    ff::test::pressBack();
    step(0.5);
  }
  void tapTheOverlays(const char* picture) {
    ff::Node* button = overlay_test::findPicture(*GetParam().overlay, picture);
    ASSERT_NE(button, nullptr) << picture;
    ff::test::tap(overlay_test::worldPosition(button));
  }
};

TEST_P(EveryGame, OverlayGlobalNamesTheRunningGameAndIsClearedWhenItsSceneGoes) {
  const GameRow& game = GetParam();
  run(sceneFor(game.route));
  ASSERT_NE(*game.overlay, nullptr) << routeEntry(game.route).name;
  EXPECT_EQ((*game.overlay)->scene(), Director::shared().runningScene());

  Director::shared().replaceScene(sceneFor(Route::WorldMap), ff::Transition::fade(0.3));
  step(0.1);
  EXPECT_NE(*game.overlay, nullptr) << "the game is still on screen while it fades out";
  step(0.5);
  EXPECT_EQ(*game.overlay, nullptr);
}

// On the phone a squeezed game draws its whole overlay 1.25 times wider, so
// that on the screen it is not squeezed at all and its buttons look round;
// through every bump, press and pulse they keep the plain design scale's
// shape, as in the other games.
TEST_P(EveryGame, OverlayButtonsLookRoundAtRestAndThroughEveryTap) {
  const GameRow& game = GetParam();
  isIphon5 = true;
  i5Width = 130;
  run(sceneFor(game.route));
  step(2.5);
  setting_panel* overlay = *game.overlay;
  ASSERT_NE(overlay, nullptr);
  const float widened = game.squeezed ? kRoundInSqueeze : 1.0f;
  EXPECT_FLOAT_EQ(overlay->scaleX(), widened);
  EXPECT_FLOAT_EQ(overlay->scaleY(), 1.0f);
  EXPECT_FLOAT_EQ(overlay->parent()->scaleX() * widened, 1.0f);  // the squeeze undone
  auto button = [&](const char* picture) {
    ff::Node* node = overlay_test::findPicture(overlay, picture);
    EXPECT_NE(node, nullptr) << picture;
    return node;
  };
  ff::Node* settings = button("Btn_setting.png");
  ff::Node* level = button("Btn_Menu.png");
  ff::Node* sound = button("Btn_sound_on.png");
  ff::Node* yes = button("UP_ExitYes.png");
  ff::Node* no = button("UP_ExitNo.png");
  ASSERT_TRUE(settings && level && sound && yes && no);
  for (ff::Node* b : {settings, level, sound, yes, no}) {
    EXPECT_FLOAT_EQ(b->scaleX(), DesignX(1));
    EXPECT_FLOAT_EQ(b->scaleY(), DesignY(1));
  }
  // Through each effect the width stays the height, which moves.
  auto watch = [&](ff::Node* b, double seconds, const char* what) {
    const Shape shape = watchShape(b, 1.0f, seconds);
    EXPECT_LT(shape.worstRatio, 1e-4f) << what;
    EXPECT_GT(shape.heightMoved, 0.05f) << what;
  };
  auto tapOn = [](ff::Node* b) { ff::test::tap(overlay_test::worldPosition(b)); };

  tapOn(settings);  // unfolds the column with a bump
  watch(settings, 0.7, "the settings bump");
  tapOn(sound);
  watch(sound, 0.3, "the sound press");
  EXPECT_EQ(isMusic, 0);
  tapOn(level);  // a press, then the exit popup
  watch(level, 0.5, "the level press");
  ASSERT_TRUE(isExitPopupVisible);
  for (ff::Node* b : {yes, no}) EXPECT_FLOAT_EQ(b->scaleX(), b->scaleY());
  tapOn(no);
  step(0.5);
  EXPECT_FALSE(isExitPopupVisible);

  overlay->OpenSetting_Pannal();  // the level is complete: the level button pulses
  watch(level, 2.0, "the completion pulse");
  for (ff::Node* b : {settings, sound, yes, no}) {
    EXPECT_FLOAT_EQ(b->scaleX(), DesignX(1));
    EXPECT_FLOAT_EQ(b->scaleY(), DesignY(1));
  }
}

// The back key comes on after two seconds and opens the exit popup (not in
// the colouring, where it does nothing), and a second one closes it.
TEST_P(EveryGame, TheBackKeyOpensAndClosesTheExitPopupAfterTwoSeconds) {
  const GameRow& game = GetParam();
  run(sceneFor(game.route));
  step(1.9);
  pressBackAndWait();
  EXPECT_FALSE(isExitPopupVisible) << "the back key comes on after 2.0 s";
  pressBackAndWait();
  EXPECT_EQ(isExitPopupVisible, game.backKeyOpensPopup);
  pressBackAndWait();
  EXPECT_FALSE(isExitPopupVisible);
}

// The overlay's level button opens the exit popup, and its yes leads the
// game's way back with every handle of the game cleared.
TEST_P(EveryGame, TheExitPopupsYesLeadsTheWayBack) {
  const GameRow& game = GetParam();
  run(sceneFor(game.route));
  step(2.1);
  tapTheOverlays("Btn_setting.png");
  step(0.7);
  tapTheOverlays("Btn_Menu.png");
  step(0.5);
  ASSERT_TRUE(isExitPopupVisible);
  tapTheOverlays("UP_ExitYes.png");
  step(0.1);
  EXPECT_EQ(Director::shared().runningScene()->name(), routeEntry(game.wayBack).name);
  EXPECT_EQ(*game.overlay, nullptr);
  for (int slot = 0; slot < game.handCount; ++slot) EXPECT_EQ(game.hands[slot], nullptr) << slot;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryGame, ::testing::ValuesIn(gameRows()),
                         [](const auto& info) { return routeEntry(info.param.route).name; });

// A game with twelve hint hands whose own timers reach its globals: a
// reward burst after 1.5 s, a blink after 1.0 s and a callback after 2.0 s
// that reads the overlay global.
class TimedGame : public GameBase {
 public:
  TimedGame() : GameBase(gameRow(Route::BedroomCleaning)) {}
  bool init() override {
    buildOverlay(100);
    buildHands(60);
    overlay()->Particle1({512, 384}, 1.5f, false, how_many_coin);
    hand(0)->Blink({300, 300}, 0, 1.0f, 1.0f, 3);
    scheduleOnce(
        [] {
          stn_Christ_BedroomClean->Particle1({100, 100}, 0, false, 3);
        },
        2.0, "lateBurst");
    standardTail({});
    return true;
  }
};

class GameBaseTest : public GameTest {
 protected:
  static ff::RefPtr<ff::Scene> timedGame() {
    return SceneLayer::makeScene<TimedGame>("Christmas_Bedroom_Clean");
  }
  size_t burstSounds() const {
    size_t n = 0;
    for (const auto& e : events.named("sound")) n += e["file"] == "tool_particle.mp3";
    return n;
  }
};

TEST_F(GameBaseTest, HintHandsFillTheirSlotsAndAllAreClearedWhenTheSceneGoes) {
  run(timedGame());
  for (int slot = 0; slot < 12; ++slot) EXPECT_NE(hnd_Christ_BedroomClean[slot], nullptr) << slot;
  for (int slot = 12; slot < kHintHandSlots; ++slot) {
    EXPECT_EQ(hnd_Christ_BedroomClean[slot], nullptr) << slot;
  }
  Director::shared().replaceScene(sceneFor(Route::ChristmasHouse));
  stepFrames(1);
  for (Hand_Indication* hand : hnd_Christ_BedroomClean) EXPECT_EQ(hand, nullptr);
  EXPECT_EQ(stn_Christ_BedroomClean, nullptr);
}

TEST_F(GameBaseTest, TimedCallbacksOfAGameThatWasLeftDoNothing) {
  run(timedGame());
  step(0.5);
  Director::shared().replaceScene(sceneFor(Route::ChristmasHouse));
  step(3.0);
  EXPECT_EQ(burstSounds(), 0u);
  EXPECT_EQ(Director::shared().runningScene()->name(), "Christmas_Level_Screen");
}

TEST_F(GameBaseTest, TimedCallbacksRunWhileTheGameIsShown) {
  run(timedGame());
  step(2.1);
  EXPECT_EQ(burstSounds(), 2u);
}

TEST_F(GameBaseTest, GameReplacedByTheSameGameKeepsTheNewcomersHandles) {
  run(timedGame());
  Director::shared().replaceScene(timedGame(), ff::Transition::crossFade(1.0));
  stepFrames(1);
  setting_panel* newcomer = stn_Christ_BedroomClean;
  Hand_Indication* newHand = hnd_Christ_BedroomClean[3];
  step(1.2);  // the old game is cleaned up when the cross-fade ends
  EXPECT_EQ(stn_Christ_BedroomClean, newcomer);
  EXPECT_EQ(hnd_Christ_BedroomClean[3], newHand);
  EXPECT_EQ(newcomer->scene(), Director::shared().runningScene());
}

}  // namespace
