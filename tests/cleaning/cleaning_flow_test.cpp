// Both cleaning games played to their end by the real program, from the
// title screen, with a finger's drags: every piece of trash into the bin,
// every toy away, every fix, every tool over every piece of dirt; then Done
// in the bedroom, and the room leads on by itself. Each journey plays on in
// the reward scene that follows (the decorated bedroom, the dressed-up
// character) and leaves it through the exit popup: the whole route.
//
// The script is written from the room itself: the room is built here first,
// and the finger goes where its pieces are on the screen.
#include <string>

#include "tests/cleaning/cleaning_fixture.h"
#include "tests/decoration/reward_journeys.h"
#include "tests/flow/scripted_run.h"

namespace {

using namespace cleaning_test;
using nlohmann::json;

constexpr double kBedroom = kHouseShown + 1.6 + 0.4;  // after the spot's press
constexpr double kRoom = kMapShown + 1.6;

// A script for the one finger of the program, one line a frame.
class Journey : public CleaningTest {
 protected:
  void at(double time, const std::string& line) { script.at(time, line); }
  void touch(const char* verb, Vec2 inLayer) {
    const Vec2 p = onScreen(inLayer);
    at(t + ff::test::kFrame,
       std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
  }
  void tapAt(Vec2 inLayer) {
    touch("down", inLayer);
    touch("up", inLayer);
    t += kAfterRelease;
  }
  // From where the item lies until it is centred on `to`, in a quarter second.
  void carryTo(const ff::Node* item, Vec2 to, float lift) {
    const Vec2 from = item->position();
    const Vec2 end{to.x, to.y - lift};
    touch("down", from);
    for (int i = 1; i <= 15; ++i) touch("move", from + (end - from) * (static_cast<float>(i) / 15));
    touch("up", end);
    t += 0.3;
  }
  void carryTrash(int i) { carryTo(game->trash[i], kBinAt, kTrashLift); }
  void carryToy(int i) {
    carryTo(game->toys[i], bedroom() ? game->tidyToys[i]->position() : kBasketAt, toyLift());
  }
  // Tool k from the tray over each of its pieces until all are gone.
  void cleanAllWith(int k) {
    touch("down", trayButton(k));
    for (const ff::Sprite* piece : game->dirt[k - 1]) {
      const Vec2 spot = rubSpot(k, piece);
      for (int n = 0; n < kPasses + 3; ++n) touch("move", spot + Vec2{n % 2 ? 3.0f : -3.0f, 0});
    }
    touch("up", rubSpot(k, game->dirt[k - 1].back()));
    t += 0.7;
  }
  void shoot(const std::string& name) {
    at(t, "screenshot " + name + ".png");
    at(t, "dump " + name + ".json");
  }
  // Everything put away, pictured at the start and half way, with a look at
  // the room once the full bin has gone; then the tray comes in.
  void tidy(const std::string& room) {
    const int trash = static_cast<int>(game->trash.size());
    const int toys = static_cast<int>(game->toys.size());
    shoot(room + "_start");
    for (int i = 0; i < trash / 2 + 1; ++i) carryTrash(i);
    for (int i = 0; i < toys / 2; ++i) carryToy(i);
    shoot(room + "_half");
    for (int i = trash / 2 + 1; i < trash; ++i) carryTrash(i);
    const double seventh = t;
    at(seventh + 1.6, "dump " + room + "_binned.json");
    for (int i = toys / 2; i < toys; ++i) carryToy(i);
    t += 2.5;
  }

  ScriptedRun play(double until) {
    ff::Director::shared().reset();  // the in-process room has served its purpose
    return runScript(script.text, until);
  }

  JourneyScript script;
  double& t = script.t;
};

json sceneEvent(const ScriptedRun& run, const std::string& name) {
  for (const auto& e : run.eventsOf("scene")) {
    if (e["name"] == name) return e;
  }
  return json::object();
}

// Every node of a dump, depth first.
void collect(const json& node, std::vector<json>& out) {
  out.push_back(node);
  if (node.contains("children")) {
    for (const auto& child : node["children"]) collect(child, out);
  }
}
std::vector<json> nodes(const json& dump) {
  std::vector<json> out;
  collect(dump["root"], out);
  return out;
}
std::string counterText(const json& dump) {
  for (const json& n : nodes(dump)) {
    if (n.value("type", "") == "label" && n.contains("text")) return n["text"];
  }
  return "";
}
int dirtLeft(const json& dump) {
  int n = 0;
  for (const json& node : nodes(dump)) {
    const std::string picture = node.value("picture", "");
    if (picture.rfind("BD_", 0) == 0 && node["opacity"] != 0) ++n;
  }
  return n;
}

// What both journeys show: the counter going from 7 to 0 with the full bin
// gone away, and every piece of dirt there at the start and gone at the end.
void expectTidiedAndCleaned(ScriptedRun& run, const std::string& room, const char* scene,
                            int dirt) {
  const json& first = run.dumps[room + "_start.json"];
  EXPECT_EQ(first["scene"], scene);
  EXPECT_EQ(counterText(first), "7");
  EXPECT_EQ(dirtLeft(first), dirt);
  const json& binned = run.dumps[room + "_binned.json"];
  EXPECT_EQ(counterText(binned), "0");
  const json* bin = findByPicture(binned["root"], "Christmas_BDC_Dustbin.png");
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ((*bin)["x"], 1500) << "the full bin has gone";
  EXPECT_EQ(dirtLeft(run.dumps[room + "_clean.json"]), 0);
}

// The game that follows, faded in 0.3 s at about `at`.
void expectLeadsTo(const ScriptedRun& run, const std::string& scene, double at, double within) {
  const json next = sceneEvent(run, scene);
  ASSERT_TRUE(next.contains("t")) << scene << " follows";
  EXPECT_EQ(next["via"], "fade");
  EXPECT_DOUBLE_EQ(next["duration"].get<double>(), 0.3);
  EXPECT_NEAR(next["t"].get<double>(), at, within);
}

TEST_F(Journey, TheBedroomFromTheTitleThroughItsDecorationBackToTheHouse) {
  start<Christmas_Bedroom_Clean>();
  script.intoChristmasHouseSpot(256, 459);
  t = kBedroom + 1.6;
  tidy("bedroom");
  for (const ff::Sprite* thing : game->fixables) {
    const ff::Rect box = thing->boundingBox();
    tapAt({box.midX(), box.midY()});
  }
  for (int k = 1; k <= kTools; ++k) cleanAllWith(k);
  t += 0.5;
  shoot("bedroom_clean");
  const double doneAt = t + 0.1;
  at(doneAt, "tap " + std::to_string(onScreen(game->doneButton->position()).x) + " " +
                 std::to_string(onScreen(game->doneButton->position()).y));

  const double decoration = doneAt + 1.2;
  t = decoration + 1.0;
  reward_journey::decorateEveryObject(script);
  shoot("bedroom_decorated");
  at(t + 0.1, "key back");
  script.tap(0.5, 812, 544);  // yes
  const double house = t;

  ScriptedRun run = play(house + 0.5);
  ASSERT_EQ(run.exitCode, 0);
  const json room = sceneEvent(run, "Christmas_Bedroom_Clean");
  ASSERT_TRUE(room.contains("t"));
  EXPECT_NEAR(room["t"].get<double>(), kBedroom, 0.05);
  expectTidiedAndCleaned(run, "bedroom", "Christmas_Bedroom_Clean", 20);
  const json* done =
      findByPicture(run.dumps["bedroom_clean.json"]["root"], "Christmas_SDV_Done.png");
  ASSERT_NE(done, nullptr);
  EXPECT_EQ((*done)["visible"], true);
  expectLeadsTo(run, "Christmas_BedroomCleanDecoreView", decoration, 0.05);

  const json& decorated = run.dumps["bedroom_decorated.json"];
  reward_journey::expectBedroomDecorated(decorated);
  EXPECT_EQ(decorated["state"]["isLevelClean"], true);
  EXPECT_EQ(countOf(run, "ending particle.mp3", decoration), 1);
  EXPECT_EQ(countOf(run, "tool_particle.mp3", decoration), 7) << "a burst for each choice";
  // Yes leads back to the Christmas house, the way into the bedroom.
  const json back = run.eventsOf("scene").back();
  EXPECT_EQ(back["name"], "Christmas_Level_Screen");
  EXPECT_NEAR(back["t"].get<double>(), house, 0.05);
}

TEST_F(Journey, TheRoomFromTheTitleThroughTheDressUpBackToTheMap) {
  start<RoomClean>();
  at(kTitleShown + 1.2, "tap " + std::to_string(squeezed(738)) + " 305");
  at(kMapShown + 1.6, "tap 242 311");
  t = kRoom + 1.5;
  tidy("room");
  for (int k = 1; k <= kTools; ++k) cleanAllWith(k);
  const double lastTool = t - 0.7;  // the last puddle went as the finger lifted
  shoot("room_clean");

  const double dressUp = lastTool + 2.0;
  t = dressUp + 4.0;
  reward_journey::dressUpEveryCategory(script);
  at(t + 1.0, "screenshot dressed.png");
  at(t, "dump dressed.json");
  at(t + 0.1, "key back");
  script.tap(0.5, 812, 544);  // yes, where it stands in every game
  const double map = t;

  ScriptedRun run = play(map + 0.5);
  ASSERT_EQ(run.exitCode, 0);
  expectTidiedAndCleaned(run, "room", "RoomClean", 19);
  expectLeadsTo(run, "Room_Decoration", dressUp, 0.1);

  const json& dressed = run.dumps["dressed.json"];
  reward_journey::expectDressed(dressed);
  EXPECT_EQ(dressed["state"]["isLevelClean"], false);
  EXPECT_EQ(countOf(run, "ending particle.mp3", dressUp), 1);
  EXPECT_EQ(countOf(run, "tool_particle.mp3", dressUp), 6) << "a burst for each choice";
  // Yes leads back to the world map, the way into the room cleaning.
  const json back = run.eventsOf("scene").back();
  EXPECT_EQ(back["name"], "Level_Screen");
  EXPECT_NEAR(back["t"].get<double>(), map, 0.05);
}

}  // namespace
