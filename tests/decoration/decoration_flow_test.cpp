// From the Christmas house to a decorated snowman, back to the house through
// the exit popup, and on to a decorated tree: the real program on a script.
// (The dress-up and the bedroom decoration are played at the end of the
// cleaning journeys, which lead to them.)
#include <string>

#include <gtest/gtest.h>

#include "tests/decoration/reward_journeys.h"
#include "tests/flow/scripted_run.h"

namespace {

using nlohmann::json;
using namespace reward_journey;

// The way in: title at 10.2 s, world map, Christmas house (squeezed to 0.8).

json scene(const ScriptedRun& run, const std::string& name) {
  for (const auto& e : run.eventsOf("scene")) {
    if (e["name"] == name) return e;
  }
  return json::object();
}

TEST(DecorationFlow, SnowmanThenTreeDecoratedFromTheChristmasHouse) {
  JourneyScript s;
  s.intoChristmasHouseSpot(215, 219);  // the snowman
  const double snowman = s.t + 0.4;
  s.t = snowman + 4.0;
  decorate(s, {3, 1, 2, 3, 1, 2});
  s.at(s.t + 1.0, "screenshot snowman.png");
  s.at(s.t, "dump snowman.json");
  s.at(s.t + 0.1, "key back");  // the exit popup
  s.tap(0.5, 812, 544);         // yes
  const double house = s.t;
  s.at(house + 1.7, "tap " + std::to_string(squeezed(810)) + " 222");  // the tree
  const double tree = s.t + 0.4;
  s.t = tree + 4.0;
  decorate(s, {3, 1, 2, 3, 1});
  s.at(s.t + 1.0, "screenshot tree.png");
  s.at(s.t, "dump tree.json");

  ScriptedRun run = runScript(s.text, s.t + 0.5);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.eventsOf("missing").empty()) << run.eventsOf("missing")[0].dump();

  EXPECT_NEAR(scene(run, "Christmas_SnowManDecoreView").value("t", 0.0), snowman, 0.05);
  const json& man = run.dumps["snowman.json"];
  EXPECT_EQ(man["scene"], "Christmas_SnowManDecoreView");
  EXPECT_EQ(man["state"]["isLevelClean"], true);
  for (const char* piece :
       {"Christmas_SDV_Hate3.png", "Christmas_SDV_Eye1.png", "Christmas_SDV_Nose2.png",
        "Christmas_SDV_Lips3.png", "Christmas_SDV_Hand1.png", "Christmas_SDV_Weijin2.png"}) {
    EXPECT_TRUE(shows(man, piece)) << piece;
  }

  // Yes in the exit popup returns to the house at once.
  const auto scenes = run.eventsOf("scene");
  json back = json::object();
  for (const auto& e : scenes) {
    if (e["name"] == "Christmas_Level_Screen" && e["t"].get<double>() > snowman) back = e;
  }
  ASSERT_TRUE(back.contains("t"));
  EXPECT_NEAR(back["t"].get<double>(), house, 0.05);
  EXPECT_EQ(back["via"], "replace");

  EXPECT_NEAR(scene(run, "Christmas_SnowTreeDecoreView").value("t", 0.0), tree, 0.05);
  const json& fir = run.dumps["tree.json"];
  EXPECT_EQ(fir["scene"], "Christmas_SnowTreeDecoreView");
  for (const char* piece : {"Christmas_TDV_SetItem1_3.png", "Christmas_TDV_SetItem2_1.png",
                            "Christmas_TDV_SetItem3_2.png", "Christmas_TDV_SetItem4_3.png",
                            "Christmas_TDV_SetItem5_1.png"}) {
    EXPECT_TRUE(shows(fir, piece)) << piece;
  }
  // Each game completed once.
  EXPECT_EQ(countOf(run, "ending particle.mp3"), 2);
}

}  // namespace
