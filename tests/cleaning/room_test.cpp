// The room cleaning: where it differs from the bedroom.
#include "engine/particle/particle_emitter.h"
#include "engine/text/label.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"
#include "tests/cleaning/cleaning_fixture.h"

namespace {

using namespace cleaning_test;

// Plays the room in process with simulated touches and stepped time, and reads the results from
// the game's own members, its overlay and the recorded sounds and events. SetUp starts a new room
// for each test, so the seconds in a test count from that start. The order of play matters: the
// tray comes in only when the last toy and piece of trash are away, and the next scene follows the
// fifth tool without a Done button.
class Room : public CleaningTest {
 protected:
  void SetUp() override {
    CleaningTest::SetUp();
    start<RoomClean>();
  }
  const ff::Sprite* hintHand() const { return hnd_Christ_RoomClean[10]->hand(); }
  const ff::Sprite* pickArrow() const { return hnd_Christ_RoomClean[1]->arrow(); }
};

TEST_F(Room, TheRoomIsNarrowedAndTakesTouchesAtOnce) {
  EXPECT_FLOAT_EQ(game->scaleX(), 0.8f);
  EXPECT_EQ(how_open, 1);
  EXPECT_FALSE(isLevelClean);
  EXPECT_EQ(RoomClean_Setting->position(), Vec2(0, 0));
  // The room's 0.8 times the overlay's 1.25 gives 1.0, so the overlay keeps its full width.
  EXPECT_FLOAT_EQ(RoomClean_Setting->scaleX(), 1.25f);  // not squeezed on the screen
  EXPECT_EQ(game->dustbin->position(), kBinAt);
  EXPECT_EQ(game->counter->string(), "7");
  EXPECT_TRUE(sounds("entry_Sound.mp3").empty());
  EXPECT_EQ(game->trayButtons[1]->position().x, 1300);
  EXPECT_TRUE(game->tidyToys.empty());
  EXPECT_EQ(game->doneButton, nullptr);
  step(0.1);
  down(game->trash[0]->position());
  EXPECT_TRUE(game->isHolding);
  ASSERT_EQ(sounds("general_click.mp3").size(), 1u);
}

TEST_F(Room, TheHandShowsTrashAndToysInTurnThreeSecondsAfterEachDrop) {
  step(2.9);
  EXPECT_EQ(hintHand()->position(), kParking);
  // This makes 4.1 s in all: the wait ends at 4.0 s, so the hand has moved for 0.1 s and is
  // already to the right of the trash.
  step(1.2);  // shown at 3.0 s, moving after its 1.0 s wait
  EXPECT_EQ(hintHand()->opacity(), 255);
  EXPECT_GT(hintHand()->position().x, game->trash[0]->position().x);

  // Each pick hides it and shows the arrow at the bin or the basket.
  down(game->trash[0]->position());
  EXPECT_EQ(hintHand()->position(), kParking);
  EXPECT_EQ(pickArrow()->position(), Vec2(978, 187));
  up(game->trash[0]->position());
  // The piece was let go where it lay, and touches rest for a moment after a drop; without this
  // step the next press would be lost.
  step(kAfterRelease);
  binTrash(0);
  const Vec2 toyHome = game->toys[0]->position();
  // Part of the three seconds has already gone by when binTrash returns, so they end between 2.7
  // and 2.8 s from here.
  step(2.7);
  EXPECT_EQ(hintHand()->position(), kParking);
  step(0.1);
  EXPECT_EQ(hintHand()->position(), toyHome) << "from toy 1 to the basket";

  down(toyHome);
  EXPECT_EQ(pickArrow()->position(), Vec2(220, 166));
  up(toyHome);
  step(kAfterRelease);
  putToyAway(0);
  step(3.0);
  EXPECT_EQ(hintHand()->position(), game->trash[1]->position()) << "then trash 2";
}

TEST_F(Room, AToyOnlyHasToTouchTheBasketAndLandsAnywhereInIt) {
  ff::Sprite* toy = game->toys[3];
  carry(toy, kBasketAt + Vec2{160, 100}, 60);  // overlapping the basket's top-right corner
  step(0.5);
  EXPECT_EQ(toy->parent(), game->basket);
  EXPECT_EQ(toy->opacity(), CleaningGame::kPutAway);
  // The toy is now a child of the basket, so these bounds are in the basket's coordinates, and
  // they form a range because the landing spot is not fixed.
  EXPECT_GE(toy->position().x, 60);
  EXPECT_LE(toy->position().x, 200);
  EXPECT_GE(toy->position().y, 55);
  EXPECT_LE(toy->position().y, 120);
  EXPECT_FLOAT_EQ(toy->scaleX(), 0.6f);
  EXPECT_EQ(game->toysPlaced, 1);
  // The burst is over the basket, though the narrowed room's overlay stands aside.
  ff::ParticleEmitter* burst = nullptr;
  for (const auto& child : RoomClean_Setting->children()) {
    if (auto* emitter = dynamic_cast<ff::ParticleEmitter*>(child.get())) burst = emitter;
  }
  ASSERT_NE(burst, nullptr);
  // The burst belongs to the overlay and the basket to the room, which differ in scale, so the two
  // points can be compared only in world space.
  const Vec2 at = RoomClean_Setting->convertToWorldSpace(burst->position());
  const Vec2 basket = game->convertToWorldSpace({130, 100});
  EXPECT_NEAR(at.x, basket.x, 0.01);
  EXPECT_NEAR(at.y, basket.y, 0.01);

  ff::Sprite* other = game->toys[4];
  const Vec2 home = other->position();
  carry(other, {500, 400}, 60);
  step(0.3);
  EXPECT_EQ(other->position(), home);
}

TEST_F(Room, PuttingEverythingAwaySendsBinAndBasketOffAndBringsTheTray) {
  for (int i = 0; i < 7; ++i) binTrash(i);
  // Six of the seven toys: with one still out the tray must stay off the screen at 1300.
  for (int i = 0; i < 6; ++i) putToyAway(i);
  EXPECT_EQ(game->trayButtons[1]->position().x, 1300);
  putToyAway(6);
  step(1.5);
  EXPECT_EQ(game->basket->position(), Vec2(-1000, 100));
  EXPECT_EQ(game->dustbin->position(), Vec2(1500, 94));
  EXPECT_EQ(game->counter->string(), "0");
  step(1.0);
  for (int k = 1; k <= kTools; ++k) {
    EXPECT_EQ(game->trayButtons[k]->position(), (Vec2{960 + 130, kTrayY[k - 1]})) << k;
  }
  // One sound for each of the five tray buttons; none had played when the room opened.
  EXPECT_EQ(sounds("entry_Sound.mp3").size(), 5u);
  EXPECT_EQ(hnd_Christ_RoomClean[0]->hand()->position(), kParking) << "nothing to fix here";
}

TEST_F(Room, TheDressUpFollowsByItselfTwoSecondsAfterTheFifthTool) {
  tidyUp();
  for (int k = 1; k < kTools; ++k) cleanWith(k);
  // The last tool is worked by hand, not with cleanWith, so that the time can be read right at the
  // lift that finishes it.
  down(trayButton(5));
  for (ff::Sprite* puddle : game->dirt[kPuddle]) {
    for (int n = 0; n < kPasses; ++n) move(rubSpot(5, puddle));
  }
  up({500, 400});
  const double done = ff::Director::shared().time();
  EXPECT_EQ(game->toolsDone, 5);
  events.clear();
  // Checked 1.5 s after the lift and again at 2.5 s, on either side of the scene change due at 2.0
  // s.
  step(1.5);
  for (int k = 1; k <= kTools; ++k) {
    EXPECT_GT(game->trayButtons[k]->position().x, 1400) << "the tray stays away";
  }
  EXPECT_TRUE(events.named("scene").empty());
  step(1.0);
  expectFadeTo("Room_Decoration", done, 2.0);
}

}  // namespace
