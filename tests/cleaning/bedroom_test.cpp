// The bedroom cleaning, played with real touches: tidying, fixing, Done.
#include <algorithm>

#include "engine/base/event_log.h"
#include "engine/particle/particle_emitter.h"
#include "engine/text/label.h"
#include "overlay/hand_indication.h"
#include "tests/cleaning/cleaning_fixture.h"

namespace {

using namespace cleaning_test;

// Shared start for the bedroom tests: by the time a test body runs, the room is on screen and the
// opening touch lock is over. A test that needs the lock itself has to derive from CleaningTest
// instead, as BedroomOpening does.
class Bedroom : public CleaningTest {
 protected:
  void SetUp() override {
    CleaningTest::SetUp();
    start<Christmas_Bedroom_Clean>();
    step(1.1);  // touches are off for the first second
  }
  // The values are used as indexes into game->fixables, so their order must match the order of
  // that list.
  enum Fix { kFrame, kLamp, kPillow };
  // Taps the centre of the thing's bounding box and lets no time pass, unlike fixAll(), which
  // steps kAfterRelease after each tap. Checks that follow directly therefore see what the touch
  // changed at once.
  void fix(Fix which) {
    const ff::Rect box = game->fixables[which]->boundingBox();
    tap({box.midX(), box.midY()});
  }
  bool doneShown() const { return game->doneButton->isVisible(); }
};

TEST_F(Bedroom, TheRoomOpensWithTheBinSlidingInAndTheHandShowingTheFirstPiece) {
  EXPECT_EQ(isLevelClean, true);
  EXPECT_EQ(game->counter->string(), "7");
  EXPECT_EQ(game->dustbin->position(), Vec2(946, 94));
  ASSERT_EQ(sounds("entry_Sound.mp3").size(), 1u);
  EXPECT_NEAR(sounds("entry_Sound.mp3")[0]["t"].get<double>(), 0.0, 0.02);
  // The hand slides from trash 1 towards the bin, until a piece is picked.
  const ff::Sprite* hand = hnd_Christ_BedroomClean[0]->hand();
  // After 1.1 s the hand must be visible and strictly between its two ends, x 88 and x 946;
  // resting at either end would fail.
  EXPECT_EQ(hand->opacity(), 255);
  EXPECT_GT(hand->position().x, 88);
  EXPECT_LT(hand->position().x, 946);
  for (int k = 1; k <= kTools; ++k) EXPECT_EQ(game->trayButtons[k]->position().x, 1200) << k;
  EXPECT_FALSE(game->doneButton->isVisible());

  // carry() lets the finger go at y 94 - 60 = 34, because a held piece rides kTrashLift above the
  // finger; the piece itself ends centred on the bin.
  carry(game->trash[0], kBinAt, kTrashLift);
  EXPECT_EQ(hand->position(), kParking);
}

class BedroomOpening : public CleaningTest {};

TEST_F(BedroomOpening, AFingerInTheFirstSecondDoesNothingAndIsNotKeptForLater) {
  start<Christmas_Bedroom_Clean>();
  step(0.5);
  const Vec2 home = game->trash[1]->position();
  down(home);
  move(home + Vec2{200, 200});
  // 0.5 + 0.7 = 1.2 s since the start, so the move and release that follow fall outside the lock.
  // They must still do nothing, because their touch began inside it.
  step(0.7);  // the lock ends while the finger is still down
  move(home + Vec2{300, 300});
  up(home + Vec2{300, 300});
  EXPECT_FALSE(game->isHolding);
  EXPECT_EQ(game->trash[1]->position(), home);
  EXPECT_TRUE(sounds("tap button.mp3").empty());
  // The next finger after the lock is taken.
  down(home);
  EXPECT_TRUE(game->isHolding);
}

struct Drop {
  const char* where;
  Vec2 at;  // where the piece's centre is let go
  bool binned;
};
void PrintTo(const Drop& d, std::ostream* os) {
  *os << d.where;
}
class TrashDrops : public Bedroom, public ::testing::WithParamInterface<Drop> {};

// With a half width and height of 40, a piece let go at x 800 reaches only to 840 and misses the
// bin's left side at 866, while one at x 840 reaches 880 and goes in. At y 240 its lower edge is
// 200, just above the bin's top at 194.
TEST_P(TrashDrops, OnlyAPieceTouchingTheBinGoesIn) {
  const Drop d = GetParam();
  ff::Sprite* piece = game->trash[2];
  const Vec2 home = piece->position();
  carry(piece, d.at, kTrashLift);
  step(0.5);
  if (d.binned) {
    EXPECT_EQ(piece->parent(), game->dustbin) << d.where;
    EXPECT_EQ(piece->opacity(), CleaningGame::kPutAway);
    EXPECT_EQ(game->counter->string(), "6");
  } else {
    // A refused piece must be back exactly as it was: same parent, place, order and opacity, with
    // the counter untouched, so that it can be picked again.
    EXPECT_EQ(piece->parent(), game) << d.where;
    EXPECT_EQ(piece->position(), home) << d.where;
    EXPECT_EQ(piece->localZOrder(), 1);
    EXPECT_EQ(piece->opacity(), CleaningGame::kAvailable);
    EXPECT_EQ(game->counter->string(), "7");
  }
}

// The bin's box is 866..1026 x -6..194; a piece is 80 x 80.
INSTANTIATE_TEST_SUITE_P(Places, TrashDrops,
                         ::testing::Values(Drop{"left of the bin", {800, 100}, false},
                                           Drop{"above the bin", {946, 240}, false},
                                           Drop{"in the middle of the room", {500, 300}, false},
                                           Drop{"on the bin's edge", {840, 150}, true},
                                           Drop{"on the bin", {946, 94}, true}));

TEST_F(Bedroom, BinningCountsDownAndTheFullBinLeavesASecondLater) {
  for (int i = 0; i < 7; ++i) {
    binTrash(i);
    EXPECT_EQ(game->counter->string(), std::to_string(6 - i));
    EXPECT_EQ(game->trashLeft, 6 - i);
  }
  step(0.5);
  for (ff::Sprite* piece : game->trash) {
    // Behind the bin's front, at a random spot inside, shrunk and turned twice.
    EXPECT_EQ(piece->parent(), game->dustbin);
    EXPECT_EQ(piece->localZOrder(), 1);
    // The position is now measured within the bin, the piece's new parent, which is 160 wide and
    // 200 high; these bounds keep the piece well inside it.
    EXPECT_GE(piece->position().x, 45);
    EXPECT_LE(piece->position().x, 115);
    EXPECT_GE(piece->position().y, 68);
    EXPECT_LE(piece->position().y, 140);
    EXPECT_FLOAT_EQ(piece->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(piece->rotation(), 720);
  }
  // The seventh went in 0.75 s ago: the bin waits until 1.0 s, then goes.
  EXPECT_EQ(game->dustbin->position(), Vec2(946, 94));
  // This brings the time since the seventh piece to 0.25 + 0.5 + 0.8 = 1.55 s, which covers the
  // wait and the slide out.
  step(0.8);
  EXPECT_EQ(game->dustbin->position(), Vec2(1500, 94));
}

TEST_F(Bedroom, AToyStaysOnlyOnItsOwnPlace) {
  ff::Sprite* toy = game->toys[0];
  const Vec2 home = toy->position();
  down(home);
  // While a toy is held, the places show as ghosts, and the release hides them again even when the
  // toy has not moved.
  for (ff::Sprite* place : game->tidyToys) EXPECT_EQ(place->opacity(), CleaningGame::kGhost);
  up(home);
  step(kAfterRelease);
  for (ff::Sprite* place : game->tidyToys) EXPECT_EQ(place->opacity(), CleaningGame::kGone);

  carry(toy, game->tidyToys[1]->position(), 80);  // the ball's place
  step(0.3);
  EXPECT_EQ(toy->position(), home);
  EXPECT_NE(toy->tag(), CleaningGame::kPlacedTag);
  EXPECT_EQ(game->toysPlaced, 0);
  for (ff::Sprite* place : game->tidyToys) EXPECT_EQ(place->opacity(), CleaningGame::kGone);

  carry(toy, game->tidyToys[0]->position(), 80);
  step(0.3);
  EXPECT_EQ(toy->tag(), CleaningGame::kPlacedTag);
  // The carried toy vanishes and the picture waiting at its place appears instead, so the two
  // opacities must change together.
  EXPECT_EQ(toy->opacity(), CleaningGame::kGone);
  EXPECT_EQ(game->tidyToys[0]->opacity(), CleaningGame::kAvailable);
  EXPECT_FLOAT_EQ(game->tidyToys[0]->scaleX(), 1.0f);
  for (size_t k = 1; k < game->tidyToys.size(); ++k) {
    EXPECT_EQ(game->tidyToys[k]->opacity(), CleaningGame::kGone) << k;
  }
  EXPECT_EQ(game->toysPlaced, 1);
}

TEST_F(Bedroom, PraiseComesWithEveryThirdThingPutAwayTrashAndToysTogether) {
  // Entry n is the praise count after n + 1 items. Even n bins trash and odd n puts a toy away, so
  // the third item is the second piece of trash and the sixth is the third toy. Separate counts
  // for trash and toys would give no praise at the third item.
  const int expected[] = {0, 0, 1, 1, 1, 2};
  for (int n = 0; n < 6; ++n) {
    if (n % 2) {
      putToyAway(n / 2);
    } else {
      binTrash(n / 2);
    }
    step(0.5);
    EXPECT_EQ(praises(), expected[n]) << "after item " << n + 1;
  }
}

TEST_F(Bedroom, AllPutAwayBringsTheToolsInOneByOneAndPointsAtTheFrame) {
  for (int i = 0; i < 7; ++i) binTrash(i);
  for (int i = 0; i < 7; ++i) putToyAway(i);
  for (int k = 1; k <= kTools; ++k) EXPECT_EQ(game->trayButtons[k]->position().x, 1200);
  // Drops the entry sound from the room's opening, so that the five counted below belong to the
  // tools.
  events.clear();
  putToyAway(7);  // the fifteenth item
  // putToyAway() has already stepped kAfterRelease, so this goes back to the moment the toy was
  // let go. From there tool 1 enters at 1.2 s and tool 5 at 1.2 + 0.2 * 4 = 2.0 s.
  const double done = ff::Director::shared().time() - kAfterRelease;
  step(2.5);
  const auto entries = sounds("entry_Sound.mp3");
  ASSERT_EQ(entries.size(), 5u);
  for (int k = 1; k <= kTools; ++k) {
    EXPECT_NEAR(entries[k - 1]["t"].get<double>() - done, 1.2 + 0.2 * (k - 1), 0.02) << k;
    EXPECT_EQ(game->trayButtons[k]->position(), (Vec2{960, kTrayY[k - 1]})) << k;
  }
  const ff::Sprite* hand = hnd_Christ_BedroomClean[0]->hand();
  EXPECT_EQ(hand->position(), game->fixables[kFrame]->position());
}

// Nothing has been tidied here: the three things can be fixed from the start, before the tools
// arrive.
TEST_F(Bedroom, EachFixPointsAtTheNextThingStillCrooked) {
  const ff::Sprite* hand = hnd_Christ_BedroomClean[0]->hand();
  fix(kFrame);
  EXPECT_EQ(game->fixables[kFrame]->opacity(), CleaningGame::kPutAway);
  EXPECT_EQ(game->fixables[kFrame]->pictureName(), "Christmas_BDC_Frame1.png");
  EXPECT_EQ(hand->position(), game->fixables[kLamp]->position());
  fix(kLamp);
  EXPECT_EQ(game->fixables[kLamp]->pictureName(), "Christmas_BDC_Lamp1.png");
  EXPECT_EQ(hand->position(), game->fixables[kPillow]->position() - Vec2(30, 30));
  fix(kPillow);
  EXPECT_FLOAT_EQ(game->fixables[kPillow]->rotation(), 0);
  EXPECT_EQ(hand->position(), kParking);
  step(0.5);
  // Three bursts; a second tap on a fixed thing does nothing.
  EXPECT_EQ(sounds("tool_particle.mp3").size(), 3u);
  fix(kLamp);
  step(0.5);
  EXPECT_EQ(sounds("tool_particle.mp3").size(), 3u);
}

TEST_F(Bedroom, FixingTheLampFirstSkipsTheFrameInTheHint) {
  // The frame is still crooked at this point, yet the hand goes on to the pillow and not back to
  // the frame.
  fix(kLamp);
  EXPECT_EQ((hnd_Christ_BedroomClean[0]->hand()->position()),
            game->fixables[kPillow]->position() - Vec2(30, 30));
}

// Done can be completed by the last tool or by the last fix. Running both orders checks that each
// of these paths makes the button appear.
struct Order {
  const char* name;
  bool fixesFirst;
};
void PrintTo(const Order& o, std::ostream* os) {
  *os << o.name;
}
class DoneButton : public Bedroom, public ::testing::WithParamInterface<Order> {};

TEST_P(DoneButton, ShowsOnlyWhenAllFiveToolsAndAllThreeFixesAreDone) {
  // The tools enter the tray only once the trash and toys are put away, so this has to come before
  // any cleanWith().
  tidyUp();
  if (GetParam().fixesFirst) {
    fixAll();
    EXPECT_FALSE(doneShown());
  }
  for (int k = 1; k <= kTools; ++k) {
    EXPECT_FALSE(doneShown()) << "before tool " << k;
    cleanWith(k);
    EXPECT_EQ(game->trayButtons[k]->opacity(), CleaningGame::kToolDone) << k;
  }
  EXPECT_EQ(game->toolsDone, 5);
  if (!GetParam().fixesFirst) {
    fix(kFrame);
    fix(kPillow);
    EXPECT_FALSE(doneShown()) << "the lamp is still off";
    fix(kLamp);
  }
  EXPECT_TRUE(doneShown());
  // It pulses and keeps the tray away.
  float least = 1;
  // The smallest scale over 30 frames is kept, since a single sample could catch the pulse near
  // full size.
  for (int frame = 0; frame < 30; ++frame) {
    step(ff::test::kFrame);
    least = std::min(least, game->doneButton->scaleX());
  }
  EXPECT_LT(least, 0.95f);
  step(0.3);
  // The tray leaves to x 1500, not back to 1200 where the buttons waited before their entry.
  for (int k = 1; k <= kTools; ++k) EXPECT_EQ(game->trayButtons[k]->position().x, 1500) << k;
}

INSTANTIATE_TEST_SUITE_P(Orders, DoneButton,
                         ::testing::Values(Order{"FixesFirst", true}, Order{"ToolsFirst", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Bedroom, DoneLeadsToTheBedroomDecorationAndASecondTapIsIgnored) {
  tidyUp();
  fixAll();
  for (int k = 1; k <= kTools; ++k) cleanWith(k);
  ASSERT_TRUE(doneShown());
  // expectFadeTo() demands exactly one scene event, and the tap count below must not include
  // earlier taps.
  events.clear();
  const Vec2 done = game->doneButton->position();
  tap(done);
  // tap() does not advance the clock, so this is the moment of the tap itself.
  const double t = ff::Director::shared().time();
  step(0.5);
  // At 0.5 s the change due at 1.2 s has not happened, so this tap still lands in the bedroom.
  // Neither a second tap sound nor a second or later scene change may come of it.
  tap(done);
  step(1.0);
  EXPECT_EQ(sounds("tap button.mp3").size(), 1u);
  expectFadeTo("Christmas_BedroomCleanDecoreView", t, 1.2);
}

// The broom cleaned last: its final dust puff has just run when Done shows,
// and a tap on Done at once still leads on.
TEST_F(Bedroom, DoneRightAfterTheBroomsLastPuffLeadsOn) {
  tidyUp();
  fixAll();
  // Tool 4 goes last, so its emitter is the one that ran most recently when Done appears.
  for (int k : {1, 2, 3, 5, 4}) cleanWith(k);
  ASSERT_TRUE(doneShown());
  // Makes sure the emitter really has run; without that the test would pass without covering its
  // case. toolEmitters is indexed by tool number, whereas dirt uses k - 1.
  ASSERT_GT(game->toolEmitters[4]->restarts(), 0u);
  events.clear();
  tap(game->doneButton->position());
  const double t = ff::Director::shared().time();
  step(1.5);
  EXPECT_EQ(sounds("tap button.mp3").size(), 1u);
  expectFadeTo("Christmas_BedroomCleanDecoreView", t, 1.2);
}

}  // namespace
