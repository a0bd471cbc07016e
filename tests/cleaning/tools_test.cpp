// The five tools in both rooms: rubbing dirt away, putting a tool back,
// finishing one, and their sounds.
#include <algorithm>

#include "app/routes.h"
#include "engine/particle/particle_emitter.h"
#include "overlay/hand_indication.h"
#include "tests/cleaning/cleaning_fixture.h"

namespace {

using namespace cleaning_test;

// One parameter row: the room's name for reports, the factory that opens it, and a tool number
// counted from 1.
struct RoomAndTool {
  const char* room;
  ff::RefPtr<ff::Scene> (*createScene)();
  int tool;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RoomAndTool. Without it a failing case is reported as raw bytes.
void PrintTo(const RoomAndTool& c, std::ostream* os) {
  *os << c.room << " tool " << c.tool;
}

std::vector<RoomAndTool> everyTool() {
  std::vector<RoomAndTool> out;
  // Tool numbers start at 1 to match trayButtons, tools and toolEmitters. The dirt, cleaned and
  // kCleaningTools arrays start at 0, which is why the tests index those with k - 1.
  for (int k = 1; k <= kTools; ++k) {
    out.push_back({"Bedroom", &Christmas_Bedroom_Clean::createScene, k});
    out.push_back({"Room", &RoomClean::createScene, k});
  }
  return out;
}

std::string caseName(const ::testing::TestParamInfo<RoomAndTool>& info) {
  // GoogleTest needs names that are unique and made of letters, digits or underscores, such as
  // BedroomTool1.
  return std::string(info.param.room) + "Tool" + std::to_string(info.param.tool);
}

class Tools : public CleaningTest, public ::testing::WithParamInterface<RoomAndTool> {
 protected:
  void SetUp() override {
    CleaningTest::SetUp();
    start(GetParam().createScene);
    // The wait comes before the first touch, and tidyUp before any tool, because the tray only
    // comes in once trash and toys are gone.
    step(1.1);
    tidyUp();
  }
  Hand_Indication* hints(int slot) const {
    // Each room keeps its hints in its own global array; slots count from 0 and line up with the
    // pieces of a dirt set.
    return bedroom() ? hnd_Christ_BedroomClean[slot] : hnd_Christ_RoomClean[slot];
  }
};

TEST_P(Tools, APieceGoesOnTheFortyNinthPassAndAPartlyRubbedOneStaysRubbed) {
  const int k = GetParam().tool;
  ff::Sprite* piece = game->dirt[k - 1][0];
  // 48 passes at 5 each leave 255 - 240 = 15, still visible. The tool is back in the tray when rub
  // returns, which the availability checks below rely on.
  rub(k, {0}, kPasses - 1);
  EXPECT_EQ(piece->opacity(), 255 - 48 * 5);
  EXPECT_EQ(game->cleaned[k - 1], 0);
  EXPECT_EQ(game->trayButtons[k]->opacity(), CleaningGame::kAvailable);
  EXPECT_EQ(game->trayIcons[k]->opacity(), CleaningGame::kAvailable);
  // Only the first piece was rubbed, so a neighbour that lost opacity would mean the hit area
  // reaches too far.
  for (size_t j = 1; j < game->dirt[k - 1].size(); ++j) {
    EXPECT_EQ(game->dirt[k - 1][j]->opacity(), 255) << "piece " << j + 1;
  }
  // Tidying up may already have earned praise, so the test compares with this count and not with
  // zero.
  const int praised = praises();

  // Taken again: the arrows show every piece still there, the rubbed one too.
  down(trayButton(k));
  EXPECT_EQ(game->trayIcons[k]->opacity(), CleaningGame::kGone);
  for (size_t j = 0; j < game->dirt[k - 1].size(); ++j) {
    EXPECT_EQ(hints(static_cast<int>(j))->arrow()->position(), game->dirt[k - 1][j]->position());
  }
  // A single pass is enough, which shows that the 48 earlier ones were kept while the tool lay in
  // the tray.
  move(rubSpot(k, piece));
  EXPECT_EQ(piece->opacity(), CleaningGame::kGone);
  EXPECT_EQ(game->cleaned[k - 1], 1);
  EXPECT_EQ(praises(), praised + 1);
  up(rubSpot(k, piece));
  // The tool has to be back in the tray before its button can be pressed again.
  step(kTrayBack);

  // Gone pieces get no arrow.
  down(trayButton(k));
  EXPECT_EQ(hints(0)->arrow()->position(), kParking);
  up(trayButton(k));
}

TEST_P(Tools, ARemovedSetFinishesTheToolEvenWithTheFingerStillDown) {
  const int k = GetParam().tool;
  // Removed pieces stay in the vector and only change opacity. The reference and set.size()
  // therefore hold good after the whole set is gone.
  const auto& set = game->dirt[k - 1];
  down(trayButton(k));
  for (ff::Sprite* piece : set) {
    for (int n = 0; n < kPasses; ++n) move(rubSpot(k, piece));
  }
  // No finger has been lifted yet: the last pass itself ended the hold.
  EXPECT_FALSE(game->isHolding);
  EXPECT_EQ(game->toolsDone, 1);
  EXPECT_EQ(game->cleaned[k - 1], static_cast<int>(set.size()));
  step(kTrayBack);
  EXPECT_EQ(game->trayButtons[k]->opacity(), CleaningGame::kToolDone);
  EXPECT_EQ(game->trayIcons[k]->opacity(), CleaningGame::kToolDone);
  EXPECT_EQ(game->tools[k]->opacity(), CleaningGame::kGone);
  // 1100 lies just beyond the tray's resting place, so this says that every button has come back,
  // the finished tool's included.
  for (int b = 1; b <= kTools; ++b) EXPECT_LT(game->trayButtons[b]->position().x, 1100) << b;
  // Later moves do nothing; the finished tool cannot be taken again.
  move({500, 400});
  up({500, 400});
  step(kAfterRelease);
  EXPECT_NE(game->tools[k]->position(), Vec2(500, 400));
  down(trayButton(k));
  EXPECT_FALSE(game->isHolding);
  up(trayButton(k));
}

TEST_P(Tools, HeldSoundsEndWhenTheFingerLifts) {
  const int k = GetParam().tool;
  const CleaningTool& tool = kCleaningTools[k - 1];
  // Drops the sounds made while tidying up, so that the counts and the last sound below belong to
  // this stroke.
  events.clear();
  down(trayButton(k));
  move({500, 420});
  // A tool either loops a sound from the moment it is held or, with a null loopSound, plays
  // strokeSound when it moves. The single move covers both.
  if (tool.loopSound) {
    const auto loop = sounds(tool.loopSound);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_TRUE(loop[0]["loop"].get<bool>());
  } else {
    EXPECT_EQ(sounds(tool.strokeSound).size(), 1u) << "the mop sounds as it moves";
  }
  // Read before the lift, so the newest sound is the held one and not something the lift might
  // start.
  const auto started = events.named("sound").back();
  up({500, 420});
  EXPECT_TRUE(stopped(started));
  if (tool.sprays) {
    EXPECT_FALSE(game->toolEmitters[k]->isActive());
  }
}

// Three tests over two rooms and five tools make thirty cases.
INSTANTIATE_TEST_SUITE_P(BothRooms, Tools, ::testing::ValuesIn(everyTool()), caseName);

// For rules that belong to one room or to certain tools. Each test picks its room through open,
// which then waits and tidies as Tools does.
class ToolRules : public CleaningTest {
 protected:
  void open(ff::RefPtr<ff::Scene> (*createScene)()) {
    start(createScene);
    step(1.1);
    tidyUp();
  }
};

TEST_F(ToolRules, OnlyTheHitAreaRubsNotTheToolPicture) {
  open(&Christmas_Bedroom_Clean::createScene);
  for (int k : {1, 2, 4, 5}) {
    ff::Sprite* piece = game->dirt[k - 1][0];
    down(trayButton(k));
    // Ten passes would take 50 off the opacity if the picture counted, so a piece still at 255
    // proves it was never rubbed.
    for (int n = 0; n < 10; ++n) move(piece->position());  // the picture over the piece
    // Guards the test itself: without a real overlap the opacity check would pass for no reason.
    EXPECT_TRUE(game->tools[k]->boundingBox().intersectsRect(piece->boundingBox())) << k;
    EXPECT_EQ(piece->opacity(), 255) << k;
    up(piece->position());
    step(kTrayBack);
  }
}

// The puddle sound: at most once every 3.39 s while the mop moves in the
// bedroom, only on the mop's first stroke in the room.
TEST_F(ToolRules, TheMopSoundsEvery3_39SecondsInTheBedroom) {
  open(&Christmas_Bedroom_Clean::createScene);
  down(trayButton(5));
  for (int frame = 0; frame < 240; ++frame) {  // 4 s over the bare floor
    step(ff::test::kFrame);
    // The x position cycles through 500 to 519, so every frame brings a move to a new point.
    move({500 + static_cast<float>(frame % 20), 420});
  }
  const auto plays = sounds("WaterClean.mp3");
  // Sounds fall at the start and 3.39 s later; a third would need 6.78 s, beyond the 4 s stroke.
  // The 0.02 tolerance is slightly more than one frame.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_NEAR(plays[1]["t"].get<double>() - plays[0]["t"].get<double>(), 3.39, 0.02);
  up({500, 420});
  EXPECT_TRUE(stopped(plays[1]));
  step(kTrayBack);
  down(trayButton(5));
  move({500, 420});
  // Lifting the mop resets the interval, so the new stroke doesn't wait for the rest of the 3.39
  // s.
  EXPECT_EQ(sounds("WaterClean.mp3").size(), 3u) << "a new stroke sounds at once";
  up({500, 420});
}

TEST_F(ToolRules, TheMopSoundsOnlyOnItsFirstStrokeInTheRoom) {
  open(&RoomClean::createScene);
  down(trayButton(5));
  for (int frame = 0; frame < 240; ++frame) {
    step(ff::test::kFrame);
    move({500 + static_cast<float>(frame % 20), 420});
  }
  up({500, 420});
  // The same 4 s stroke gives two sounds in the bedroom, so one here shows that nothing repeats.
  ASSERT_EQ(sounds("WaterClean.mp3").size(), 1u);
  EXPECT_TRUE(stopped(sounds("WaterClean.mp3")[0]));
  step(kTrayBack);
  down(trayButton(5));
  move({500, 420});
  up({500, 420});
  // Still one after a second stroke: lifting the mop doesn't bring the sound back in this room.
  EXPECT_EQ(sounds("WaterClean.mp3").size(), 1u);
}

// The broom's dust: in the bedroom a puff as a patch goes; in the room a puff
// at most once a second all the time it sweeps over dirt.
TEST_F(ToolRules, TheBroomPuffsAsDirtGoesInTheBedroom) {
  open(&Christmas_Bedroom_Clean::createScene);
  ff::Sprite* patch = game->dirt[kFloorDirt][0];
  down(trayButton(4));
  for (int n = 0; n < kPasses - 1; ++n) {
    step(ff::test::kFrame);
    move(rubSpot(4, patch));
  }
  // 48 passes over the patch raise no dust at all; the single puff comes with the pass that
  // removes it.
  EXPECT_EQ(game->toolEmitters[4]->restarts(), 0u);
  move(rubSpot(4, patch));
  EXPECT_EQ(game->toolEmitters[4]->restarts(), 1u);
  up(rubSpot(4, patch));
}

TEST_F(ToolRules, TheBroomPuffsOnceASecondWhileItSweepsInTheRoom) {
  open(&RoomClean::createScene);
  ff::Sprite* patch = game->dirt[kFloorDirt][0];
  down(trayButton(4));
  for (int n = 0; n < kPasses - 1; ++n) {  // 0.8 s of sweeping
    step(ff::test::kFrame);
    move(rubSpot(4, patch));
  }
  // 48 frames last 0.8 s, less than the one second between puffs, so only the first has come.
  EXPECT_EQ(game->toolEmitters[4]->restarts(), 1u);
  // 0.8 + 0.3 = 1.1 s, so the next pass is due a puff. It also removes the patch, yet that adds no
  // extra one.
  step(0.3);
  move(rubSpot(4, patch));  // the last pass, past the second
  EXPECT_EQ(patch->opacity(), CleaningGame::kGone);
  EXPECT_EQ(game->toolEmitters[4]->restarts(), 2u);
  up(rubSpot(4, patch));
}

TEST_F(ToolRules, ASprayLeftRunningByAnyWayOutIsStoppedWithTheScene) {
  open(&Christmas_Bedroom_Clean::createScene);
  down(trayButton(1));
  move({500, 400});
  const auto spray = sounds("Mouth Spray.mp3");
  ASSERT_EQ(spray.size(), 1u);
  // The scene is replaced with the finger still down, so no lift can end the spray; leaving the
  // scene has to.
  ff::Director::shared().replaceScene(sceneFor(Route::WorldMap));
  step(0.1);
  EXPECT_EQ(sceneName(), "Level_Screen");
  const auto stops = events.named("sound_stop");
  // Other sounds may stop at the same time, so the spray is looked up by its id.
  EXPECT_TRUE(std::any_of(stops.begin(), stops.end(),
                          [&](const nlohmann::json& e) { return e["id"] == spray[0]["id"]; }));
}

TEST_F(ToolRules, TheExitPopupSilencesTheSprayAndYesLeaves) {
  open(&Christmas_Bedroom_Clean::createScene);
  down(trayButton(1));
  move({500, 400});
  const auto spray = sounds("Mouth Spray.mp3");
  // Back is pressed while the first finger still holds the spray, so the popup must silence it
  // without a lift.
  ff::test::pressBack();
  step(0.5);
  EXPECT_TRUE(stopped(spray[0]));
  // The first finger never lifts, so the popup has to accept a second one.
  ff::test::tap({812, 544}, 1);  // yes, with another finger
  step(0.1);
  EXPECT_EQ(sceneName(), "Christmas_Level_Screen");
}

}  // namespace
