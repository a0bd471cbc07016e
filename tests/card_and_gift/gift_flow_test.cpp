// From the Christmas house to the gift room: every gift opened one by one
// with real drags and taps, and back to the house through the exit popup.
// The real program on a script.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"

namespace {

using nlohmann::json;

// The way in: title at 10.2 s, world map, Christmas house (squeezed to 0.8).

struct Point {
  float x, y;
};
// Where each gift rests in the pile, and the rug and the big box (design points).
constexpr Point kHome[9] = {{},         {137, 264}, {280, 253}, {110, 174}, {231, 175},
                            {331, 164}, {110, 81},  {317, 81},  {207, 88}};
constexpr Point kRug{550, 200};
constexpr Point kBigBox{555, 300};

const json& childrenOf(const json& node) {
  static const json none = json::array();
  return node.contains("children") ? node["children"] : none;
}

// Every node of the dump showing `picture`.
void collect(const json& node, const std::string& picture, std::vector<json>& out) {
  if (node.value("picture", "") == picture) out.push_back(node);
  for (const auto& child : childrenOf(node)) collect(child, picture, out);
}
std::vector<json> showing(const json& dump, const std::string& picture) {
  std::vector<json> out;
  collect(dump["root"], picture, out);
  return out;
}
const json* skeleton(const json& node) {
  if (node.value("type", "") == "skeleton") return &node;
  for (const auto& child : childrenOf(node)) {
    if (const json* found = skeleton(child)) return found;
  }
  return nullptr;
}

std::string piece(int picture, int n) {
  return "Christmas_GV_Gift_" + std::to_string(picture) + "_" + std::to_string(n) + ".png";
}

TEST(GiftFlow, EveryGiftOpenedFromTheChristmasHouseAndBackThroughTheExitPopup) {
  JourneyScript s;
  s.intoChristmasHouseSpot(769, 458);  // the gifts
  const double gifts = s.t + 0.4;
  s.t = gifts + 3.8;

  // A tap on the empty rug, and gift 6 let go far from it.
  s.tap(0, kBigBox.x, kBigBox.y);
  s.drag(0.2, kHome[6].x, kHome[6].y, 800, 600, 0.5);
  s.at(s.t + 0.6, "dump home.json");

  std::vector<double> taps(9);
  std::vector<double> opened(9);
  for (int g = 1; g <= 8; ++g) {
    s.drag(0.8, kHome[g].x, kHome[g].y, kRug.x, kRug.y, 0.5);
    s.tap(0.9, kBigBox.x, kBigBox.y);
    taps[g] = s.t;
    if (g == 1) {
      s.drag(0.2, kHome[8].x, kHome[8].y, kRug.x, kRug.y,
             0.5);  // another gift while the box opens: it stays
      s.at(taps[g] + 0.45, "screenshot opening.png");
      s.at(s.t, "dump opening.json");
      s.at(taps[g] + 1.6, "screenshot toy.png");
    }
    opened[g] = taps[g] + 3.6;
    s.t = opened[g] + 0.6;
    if (g == 5) s.at(s.t, "dump fifth.json");
  }
  s.at(s.t + 0.5, "screenshot after.png");
  s.at(s.t, "dump after.json");
  s.at(s.t + 0.1, "key back");  // the exit popup
  s.tap(0.5, 812, 544);         // yes
  const double back = s.t;

  ScriptedRun run = runScript(s.text, s.t + 0.5);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.eventsOf("missing").empty()) << run.eventsOf("missing")[0].dump();
  EXPECT_EQ(run.sceneAt(gifts + 0.1), "Christmas_GiftView");

  // Gift 6 went home and lies on its side again; its box never showed.
  const json& home = run.dumps["home.json"];
  EXPECT_EQ(home["scene"], "Christmas_GiftView");
  std::vector<json> ones = showing(home, piece(1, 1));  // gift 1, its box, gift 6, its box
  ASSERT_EQ(ones.size(), 4u);
  int lying = 0, boxes = 0;
  for (const json& n : ones) {
    lying += n["rotation"] == 90.0 && n["x"] == kHome[6].x && n["y"] == kHome[6].y &&
             n["visible"] == true;
    boxes += n["visible"] == true && n["sy"] == 0.0;
  }
  EXPECT_EQ(lying, 1);
  EXPECT_EQ(boxes, 0);

  // During the first opening the sparkle plays and gift 8 is still in the pile.
  const json& opening = run.dumps["opening.json"];
  const json* sparkle = skeleton(opening["root"]);
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ((*sparkle)["visible"], true);
  EXPECT_EQ((*sparkle)["tracks"], json::array({"Animation"}));
  int restingEights = 0;
  for (const json& n : showing(opening, piece(3, 1))) {
    restingEights += n["x"] == kHome[8].x && n["y"] == kHome[8].y && n["visible"] == true;
  }
  EXPECT_EQ(restingEights, 1);

  // One praise, one sparkle sound and one burst per box; completion once, at the fifth.
  EXPECT_EQ(countOf(run, "Sparkle-sound-effect.mp3", gifts), 8);
  EXPECT_EQ(countOf(run, "tool_particle.mp3", gifts), 8);
  ASSERT_EQ(countOf(run, "ending particle.mp3", 0), 1);
  const double ending = *run.firstTime("sound", "file", "ending particle.mp3");
  EXPECT_NEAR(ending, opened[5], 0.05);
  EXPECT_EQ(skeleton(run.dumps["fifth.json"]["root"])->value("visible", true), false);

  // Afterwards every box has slid off to the right and the pile is empty.
  const json& after = run.dumps["after.json"];
  for (int p = 1; p <= 5; ++p) {
    for (const json& n : showing(after, piece(p, 1))) EXPECT_EQ(n["visible"], false) << p;
    const std::vector<json> open = showing(after, piece(p, 4));
    EXPECT_EQ(open.size(), p <= 3 ? 2u : 1u) << p;
    for (const json& n : open) EXPECT_GT(n["x"].get<double>(), 1024.0) << p;
  }

  // Yes in the exit popup returns to the house at once.
  json house = json::object();
  for (const auto& e : run.eventsOf("scene")) {
    if (e["name"] == "Christmas_Level_Screen" && e["t"].get<double>() > gifts) house = e;
  }
  ASSERT_TRUE(house.contains("t"));
  EXPECT_NEAR(house["t"].get<double>(), back, 0.05);
  EXPECT_EQ(house["via"], "replace");

  for (const char* shot : {"opening.png", "toy.png", "after.png"}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(run.folder) / shot)) << shot;
  }
}

}  // namespace
