// Both cleaning rooms lead on by themselves: the bedroom 1.2 s after Done,
// the room 2 s after its last tool. A child who presses back just before
// sees the exit popup; when the game moves on, the popup goes with its
// rectangle advert and the next game has its bottom banner.
#include <ostream>

#include "tests/cleaning/cleaning_fixture.h"
#include "tests/game_support/advert_check.h"

namespace {

using namespace cleaning_test;

struct ChangeCase {
  const char* name;
  ff::RefPtr<ff::Scene> (*createScene)();
  bool endsWithDone;  // else it leads on by itself after the last tool
  double backAfter;   // seconds after Done or the last tool
  const char* next;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class AutomaticChange : public CleaningTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(AutomaticChange, APopupOpenedJustBeforeGoesWithItsAdvert) {
  const ChangeCase& c = GetParam();
  start(c.createScene);
  step(1.1);
  tidyUp();
  if (c.endsWithDone) fixAll();
  for (int k = 1; k <= kTools; ++k) cleanWith(k);
  if (c.endsWithDone) tap(game->doneButton->position());
  step(c.backAfter - (c.endsWithDone ? 0 : kTrayBack));
  ff::test::pressBack();
  step(0.25);  // the level button's press, then the popup
  step(3.0);
  EXPECT_EQ(sceneName(), c.next);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(advertFault(events.all()), "");
  const auto calls = hostCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "rectangleBannerHide");
}

INSTANTIATE_TEST_SUITE_P(BothRooms, AutomaticChange,
                         ::testing::Values(ChangeCase{"BedroomBackHalfASecondAfterDone",
                                                      &Christmas_Bedroom_Clean::createScene, true,
                                                      0.5, "Christmas_BedroomCleanDecoreView"},
                                           ChangeCase{"BedroomBackAsTheFadeBegins",
                                                      &Christmas_Bedroom_Clean::createScene, true,
                                                      1.1, "Christmas_BedroomCleanDecoreView"},
                                           ChangeCase{"RoomBackBeforeTheDressUp",
                                                      &RoomClean::createScene, false, 1.0,
                                                      "Room_Decoration"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
