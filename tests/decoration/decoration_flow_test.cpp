// From the Christmas house to a decorated snowman, back to the house through
// the exit popup, and on to a decorated tree; from the room cleaning to the
// dressed character and from the bedroom cleaning to the decorated bedroom:
// the real program on a script.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"

namespace {

using nlohmann::json;

// The way in: title at 10.2 s, world map, Christmas house (squeezed to 0.8).
float squeezed(float x) {
  return 512 + (x - 512) * 0.8f;
}
constexpr double kHouse = 13.55;

struct Script {
  std::string text;
  double t = 0;

  void at(double time, const std::string& line) {
    t = time;
    text += std::to_string(t) + " " + line + "\n";
  }
  void tap(double after, float x, float y) {
    at(t + after, "tap " + std::to_string(x) + " " + std::to_string(y));
  }
};

constexpr float kSlotY[] = {541, 378, 215};

float unmoved(float x) {
  return x;
}

// One item in every category (items[c - 1], 1..5): category, item, close;
// the down arrows before category 4 and before items 4 and 5. `x` maps a
// panel's design x to the screen.
void decorate(Script& s, const std::vector<int>& items, float (*x)(float) = unmoved) {
  for (int c = 1; c <= static_cast<int>(items.size()); ++c) {
    if (c == 4) {
      s.tap(0, x(950), 99);
      s.t += 1.2;
    }
    s.tap(0, x(952), kSlotY[(c - 1) % 3]);
    s.t += 1.1;
    const int k = items[c - 1];
    if (k > 3) {
      s.tap(0, x(950), 99);
      s.t += 0.6;
    }
    s.tap(0, x(952), kSlotY[(k - 1) % 3]);
    s.tap(0.5, x(880), 667);
    s.t += 1.0;
  }
}

json scene(const ScriptedRun& run, const std::string& name) {
  for (const auto& e : run.eventsOf("scene")) {
    if (e["name"] == name) return e;
  }
  return json::object();
}

// How often `sound` was played from time `from` on.
int countOf(const ScriptedRun& run, const std::string& sound, double from = 0) {
  int n = 0;
  for (const auto& e : run.eventsOf("sound")) n += e["file"] == sound && e["t"] >= from;
  return n;
}

bool shows(const json& dump, const std::string& picture) {
  const json* node = findByPicture(dump["root"], picture);
  return node && (*node)["visible"] == true;
}

TEST(DecorationFlow, SnowmanThenTreeDecoratedFromTheChristmasHouse) {
  Script s;
  s.at(11.45, "tap " + std::to_string(squeezed(738)) + " 305");
  s.at(13.5, "tap 540 168");
  s.at(kHouse + 1.6, "tap " + std::to_string(squeezed(215)) + " 219");  // the snowman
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

// The dress-up's panels stand i5Width (130) further right in a scene
// narrowed to 0.8, and so does its overlay, moved back by i5Width.
float dressUpPanel(float x) {
  return squeezed(x + 130);
}
float dressUpOverlay(float x) {
  return squeezed(x - 130);
}
constexpr double kMap = 13.5;

TEST(DecorationFlow, RoomCleanedThenTheCharacterDressedAndBackToTheWorldMap) {
  Script s;
  s.at(11.45, "tap " + std::to_string(squeezed(738)) + " 305");
  s.at(kMap, "tap 242 311");        // the room cleaning
  s.at(kMap + 1.5, "tap 512 184");  // its Done
  const double dressUp = s.t;
  s.t = dressUp + 4.0;
  decorate(s, {3, 4, 2, 3, 5, 2}, dressUpPanel);
  s.at(s.t + 1.0, "screenshot dressed.png");
  s.at(s.t, "dump dressed.json");
  s.at(s.t + 0.1, "key back");
  s.tap(0.5, dressUpOverlay(812), 544);  // yes
  const double map = s.t;

  ScriptedRun run = runScript(s.text, map + 0.5);
  ASSERT_EQ(run.exitCode, 0);
  const json arrival = scene(run, "Room_Decoration");
  EXPECT_NEAR(arrival.value("t", 0.0), dressUp, 0.05);
  EXPECT_EQ(arrival["via"], "fade");
  EXPECT_EQ(arrival["duration"], 0.3);

  const json& dressed = run.dumps["dressed.json"];
  EXPECT_EQ(dressed["scene"], "Room_Decoration");
  EXPECT_EQ(dressed["state"]["isLevelClean"], false);
  for (const char* piece :
       {"chrm_RMDUseBag3.png", "chrm_RMDUseCap4.png", "chrm_RMDDress2.png", "chrm_RMDHand2.png",
        "chrm_RMDGoggle3.png", "chrm_RMDShoes5.png", "chrm_RMDTree2.png"}) {
    EXPECT_TRUE(shows(dressed, piece)) << piece;
  }
  EXPECT_EQ(countOf(run, "ending particle.mp3"), 1);
  EXPECT_EQ(countOf(run, "tool_particle.mp3", dressUp), 6) << "a burst for each choice";

  // Yes leads back to the world map, the way into the room cleaning.
  const json back = run.eventsOf("scene").back();
  EXPECT_EQ(back["name"], "Level_Screen");
  EXPECT_NEAR(back["t"].get<double>(), map, 0.05);
}

TEST(DecorationFlow, BedroomCleanedThenDecoratedAndBackToTheChristmasHouse) {
  Script s;
  s.at(11.45, "tap " + std::to_string(squeezed(738)) + " 305");
  s.at(kMap, "tap 540 168");
  s.at(kHouse + 1.6, "tap " + std::to_string(squeezed(256)) + " 459");  // the bedroom cleaning
  s.at(s.t + 1.6, "tap 512 184");                                       // its Done
  const double bedroom = s.t;
  s.t = bedroom + 1.0;
  // Every object a look of its own: its button, a thumbnail, the close button.
  constexpr int kLook[8] = {0, 4, 3, 5, 2, 3, 4, 2};
  for (int n = 1; n <= 7; ++n) {
    s.tap(0, 60 + 150 * (n - 1), 52);
    s.tap(1.4, 160 * kLook[n], 55);
    if (n == 7) break;
    s.tap(0.5, 895, 128);
    s.t += 1.4;
  }
  s.at(s.t + 0.5, "screenshot bedroom-looks.png");
  s.tap(0, 895, 128);
  s.at(s.t + 1.5, "screenshot bedroom.png");
  s.at(s.t, "dump bedroom.json");
  s.at(s.t + 0.1, "key back");
  s.tap(0.5, 812, 544);  // yes
  const double house = s.t;

  ScriptedRun run = runScript(s.text, house + 0.5);
  ASSERT_EQ(run.exitCode, 0);
  const json arrival = scene(run, "Christmas_BedroomCleanDecoreView");
  EXPECT_NEAR(arrival.value("t", 0.0), bedroom, 0.05);
  EXPECT_EQ(arrival["via"], "fade");

  const json& room = run.dumps["bedroom.json"];
  EXPECT_EQ(room["scene"], "Christmas_BedroomCleanDecoreView");
  EXPECT_EQ(room["state"]["isLevelClean"], true);
  for (int n = 1; n <= 7; ++n) {
    const std::string look =
        "Christmas_BDV_Use_" + std::to_string(n) + "_" + std::to_string(kLook[n]) + ".png";
    EXPECT_TRUE(shows(room, look)) << look;
  }
  EXPECT_EQ(countOf(run, "ending particle.mp3"), 1);
  EXPECT_EQ(countOf(run, "tool_particle.mp3", bedroom), 7) << "a burst for each choice";

  const json back = run.eventsOf("scene").back();
  EXPECT_EQ(back["name"], "Christmas_Level_Screen");
  EXPECT_NEAR(back["t"].get<double>(), house, 0.05);
}

}  // namespace
