// What children's fingers do that the rules must survive, in both rooms: a
// second finger, a drag off the edge, a touch the system takes away, taps
// while touches are locked.
#include "engine/text/label.h"
#include "tests/cleaning/cleaning_fixture.h"

namespace {

using namespace cleaning_test;

// One parameter row: the room's name, used in reports and case names, and the factory that opens
// it.
struct RoomCase {
  const char* name;
  ff::RefPtr<ff::Scene> (*createScene)();
};

void PrintTo(const RoomCase& c, std::ostream* os) {
  *os << c.name;
}

class TouchRules : public CleaningTest, public ::testing::WithParamInterface<RoomCase> {
 protected:
  void SetUp() override {
    CleaningTest::SetUp();
    start(GetParam().createScene);
    // Both rooms get the same wait before the first touch. Trash and toys are left lying, as most
    // tests here carry one of them.
    step(1.1);
  }
};

TEST_P(TouchRules, ASecondFingerWhileOneCarriesIsIgnored) {
  ff::Sprite* carried = game->trash[0];
  ff::Sprite* other = game->trash[1];
  const Vec2 otherHome = other->position();
  down(carried->position(), 0);
  move(carried->position() + Vec2{20, 0}, 0);
  // The held position is read back and not worked out, so the check doesn't depend on how far a
  // carried piece sits from the finger.
  const Vec2 held = carried->position();

  down(otherHome, 1);
  move(otherHome + Vec2{100, 100}, 1);
  // The index still names the first piece; the second finger's press did not replace the
  // selection.
  EXPECT_EQ(game->selectedTrash, 0);
  EXPECT_EQ(carried->position(), held) << "the second finger does not steer";
  EXPECT_EQ(other->position(), otherHome);
  EXPECT_EQ(other->localZOrder(), 0);
  up(otherHome + Vec2{100, 100}, 1);
  EXPECT_TRUE(game->isHolding) << "its lift drops nothing";

  // A carried piece rides above the finger by kTrashLift, so the finger aims that much lower to
  // bring the piece onto the bin.
  const Vec2 end = kBinAt - Vec2{0, kTrashLift};
  move(end, 0);
  up(end, 0);
  step(0.5);
  EXPECT_EQ(carried->parent(), game->dustbin);
  EXPECT_EQ(other->parent(), game);
}

TEST_P(TouchRules, ADragThatLeavesTheWindowLetsGoThere) {
  ff::Sprite* piece = game->trash[1];
  const Vec2 home = piece->position();
  down(home);
  move(home + Vec2{0, 40});
  ff::test::touchMove({-10, 300});  // off the left edge of the window
  EXPECT_FALSE(game->isHolding);
  step(0.3);
  EXPECT_EQ(piece->position(), home) << "missed the bin: home again";
  // The same finger comes back without a new press. It must not pick the piece up again.
  ff::test::touchMove({300, 300});
  ff::test::touchUp({300, 300});
  EXPECT_EQ(piece->position(), home);

  // Over the bin and out at the bottom: it goes in, as a lift there would.
  ff::Sprite* binned = game->trash[2];
  down(binned->position());
  move(kBinAt - Vec2{0, kTrashLift});
  // touchMove takes window coordinates, so the bin's x goes through onScreen; y -5 is just below
  // the bottom edge.
  ff::test::touchMove({onScreen(kBinAt).x, -5});
  step(0.5);
  EXPECT_EQ(binned->parent(), game->dustbin);
  // From 7 to 6: only the second piece counts, not the one that missed.
  EXPECT_EQ(game->counter->string(), "6");
}

TEST_P(TouchRules, ATouchTheSystemTakesAwayLetsGoToo) {
  ff::Sprite* toy = game->toys[0];
  const Vec2 home = toy->position();
  down(home);
  move(home + Vec2{50, 50});
  // A cancel has no drop point of its own, so the toy is let go where it was, clear of the basket,
  // and goes home.
  ff::test::touchCancel(0);
  EXPECT_FALSE(game->isHolding);
  step(0.3);
  EXPECT_EQ(toy->position(), home);
}

TEST_P(TouchRules, ATapRightAfterADropIsLostNotSavedForLater) {
  ff::Sprite* missed = game->trash[2];
  down(missed->position());
  move({500, 400});
  up({500, 400});  // a miss; touches rest for 0.2 s
  ff::Sprite* piece = game->trash[1];
  const Vec2 home = piece->position();
  down(home);  // at once, the next piece
  // The rest ends while this finger is still down. Its later moves must not turn into a drag,
  // because the press was refused.
  step(0.3);
  move(home + Vec2{100, 100});
  up(home + Vec2{100, 100});
  EXPECT_FALSE(game->isHolding);
  EXPECT_EQ(piece->position(), home);
  down(home);
  EXPECT_TRUE(game->isHolding) << "a new touch after the rest works";
}

TEST_P(TouchRules, ASecondFingerCannotStopTheToolSound) {
  tidyUp();
  down(trayButton(1), 0);
  move({500, 400}, 0);
  // A tap is a press and a lift, so this would end the spray if the lift of any finger counted.
  tap({300, 300}, 1);
  const auto spray = sounds("Mouth Spray.mp3");
  ASSERT_EQ(spray.size(), 1u);
  EXPECT_FALSE(stopped(spray[0]));
  EXPECT_TRUE(game->isHolding);
  up({500, 400}, 0);
  EXPECT_TRUE(stopped(spray[0]));
}

// The exit popup opens while a finger carries a piece of trash, then a tool:
// the finger lets go where it is, and what it does under the question reaches
// nothing (no piece binned, no dirt rubbed, no sound of either).
TEST_P(TouchRules, TheExitPopupStopsADragInProgress) {
  stepTo(2.1);  // the back key works
  ff::Sprite* piece = game->trash[3];
  const Vec2 home = piece->position();
  down(home);
  move(home + Vec2{30, 30});
  ASSERT_TRUE(game->isHolding);
  ff::test::pressBack();
  step(0.3);
  ASSERT_TRUE(isExitPopupVisible);
  EXPECT_FALSE(game->isHolding);
  const Vec2 overBin = kBinAt - Vec2{0, kTrashLift};
  move(overBin);
  up(overBin);
  step(0.3);
  EXPECT_EQ(piece->parent(), game);
  EXPECT_EQ(piece->position(), home) << "home, as a lift away from the bin leaves it";
  EXPECT_EQ(game->counter->string(), "7");
  ff::test::pressBack();
  step(2.6);  // the overlay's rest after the popup

  tidyUp();
  ff::Sprite* dirt = game->dirt[0][0];
  const uint8_t before = dirt->opacity();
  down(trayButton(1));
  move({500, 400});
  ASSERT_TRUE(game->isHolding);
  ff::test::pressBack();
  step(0.3);
  ASSERT_TRUE(isExitPopupVisible);
  events.clear();
  const Vec2 spot = rubSpot(1, dirt);
  for (int n = 0; n < kPasses; ++n) move(spot + Vec2{n % 2 ? 2.0f : -2.0f, 0});
  up(spot);
  EXPECT_EQ(dirt->opacity(), before);
  EXPECT_EQ(game->cleaned[0], 0);
  EXPECT_TRUE(events.named("sound").empty());
}

// The case name comes straight from the row, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BothRooms, TouchRules,
                         ::testing::Values(RoomCase{"Bedroom",
                                                    &Christmas_Bedroom_Clean::createScene},
                                           RoomCase{"Room", &RoomClean::createScene}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
