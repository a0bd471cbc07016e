// From the title to a finished room, for each of the three rooms: the real
// program on a script, tapping the rooms' objects where they lie. A first
// run with the seed reads the wanted list from the log; the second, with the
// same seed, plays it to the end.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"

namespace {

using nlohmann::json;

struct Point {
  float x, y;
};

// Where each object lies, object 1 first (design points).
const std::vector<Point> kLivingRoom = {
    {415, 174}, {704, 593}, {244, 426}, {607, 200}, {860, 198}, {963, 188}, {585, 463}, {220, 318},
    {725, 186}, {51, 197},  {93, 318},  {764, 590}, {123, 403}, {197, 174}, {683, 301}, {123, 601},
    {305, 695}, {527, 622}, {971, 641}, {906, 343}, {755, 302}, {511, 331}, {769, 406}, {357, 318},
};
const std::vector<Point> kKitchen = {
    {842, 228}, {532, 300}, {83, 542},  {278, 458}, {465, 182}, {788, 720}, {280, 274}, {355, 197},
    {168, 196}, {405, 673}, {387, 365}, {927, 680}, {514, 492}, {479, 390}, {699, 241}, {901, 344},
    {848, 472}, {978, 450}, {993, 252}, {599, 673}, {433, 560}, {52, 220},  {181, 666}, {257, 670},
    {101, 671}, {728, 550}, {619, 335}, {788, 368}, {575, 216}, {174, 377}, {212, 547},
};
const std::vector<Point> kToyAttic = {
    {728, 180}, {681, 599}, {284, 590}, {86, 542},  {791, 586}, {829, 175}, {377, 310}, {984, 696},
    {255, 419}, {483, 728}, {752, 708}, {991, 475}, {926, 560}, {443, 197}, {853, 463}, {738, 278},
    {65, 187},  {971, 277}, {439, 617}, {644, 715}, {624, 280}, {277, 708}, {864, 331},
};
// Indexed by level - 1, as levels count from 1.
const std::vector<Point>* const kRooms[] = {&kLivingRoom, &kKitchen, &kToyAttic};
// The level pictures of the selection screen.
constexpr Point kLevelPictures[] = {{278, 424}, {693, 364}, {697, 180}};

constexpr int kSlots = 7;
constexpr float kSlotX[kSlots] = {79, 219, 359, 499, 639, 779, 919};
constexpr float kSlotY = 60;
using Panel = std::array<int, kSlots>;

// Times here are absolute, counted from the start of the program, unlike JourneyScript's steps.
struct Script {
  std::string text;
  void at(double t, const std::string& line) { text += std::to_string(t) + " " + line + "\n"; }
  void tap(double t, Point p) {
    // Only x is squeezed: the living room's first object at 415 is tapped at 512 - 97 * 0.8 =
    // 434.4, with y left at 174.
    at(t, "tap " + std::to_string(squeezed(p.x)) + " " + std::to_string(p.y));
  }
};

// Title at 10.25 s, its play button, the world map's hidden-object house,
// then the level's picture on the selection screen.
constexpr double kMap = 10.25 + 1.2 + 0.45;
constexpr double kSelection = kMap + 1.65;
// Added up, the map comes at 11.9 s, the selection screen at 13.55 s and this tap at 15.15 s.
constexpr double kLevelTap = kSelection + 1.6;
Script toRoom(int level) {
  Script s;
  s.at(10.25 + 1.2, "tap " + std::to_string(squeezed(738)) + " 305");
  // These are screen coordinates already, so they do not go through squeezed().
  s.at(kMap + 1.6, "tap 297 601");
  s.tap(kLevelTap, kLevelPictures[level - 1]);
  return s;
}

std::optional<double> sceneTime(const ScriptedRun& run, const std::string& name) {
  for (const auto& e : run.eventsOf("scene")) {
    if (e["name"] == name) return e["t"].get<double>();
  }
  return std::nullopt;
}

// Returns what follows the prefix, in log order; lines without it are dropped.
std::vector<std::string> logLines(const ScriptedRun& run, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : run.eventsOf("log")) {
    const std::string text = e.value("text", "");
    if (text.starts_with(prefix)) out.push_back(text.substr(prefix.size()));
  }
  return out;
}

// The order matters: the first seven numbers fill the panel from left to right, and the rest move
// in one by one as slots come free.
std::vector<int> wantedList(const ScriptedRun& run) {
  std::vector<int> out;
  for (const std::string& n : logLines(run, "random_no ")) out.push_back(std::stoi(n));
  return out;
}

// The game's layer in a dump: the node holding the room picture.
const json* gameLayer(const json& node, int level) {
  // Each node visited must have a `children` array, even an empty one, since the lookup is on a
  // const object.
  for (const auto& child : node["children"]) {
    if (child.value("picture", "") == "chrm_HOItem" + std::to_string(level) + "_Bg1.png") {
      // The parent is returned, not the picture's node, because panelIn looks for the icons among
      // the room picture's siblings.
      return &node;
    }
    if (const json* found = gameLayer(child, level)) return found;
  }
  return nullptr;
}

// What a dump shows in the panel: the grown, wanted icon on each slot.
Panel panelIn(const json& dump, int level) {
  // Zero means an empty slot, and a dump without the game's layer comes back as seven of them.
  Panel shown{};
  const json* layer = gameLayer(dump["root"], level);
  if (!layer) return shown;
  const std::string prefix = "chrm_HOPnl" + std::to_string(level) + "_Item";
  for (const auto& node : (*layer)["children"]) {
    const std::string picture = node.value("picture", "");
    // The objects lying in the room are named "..._ItemUse5.png" and match the icon prefix too.
    // Let through, they would make stoi throw on "Use5.png"; an icon leaves "5.png", which reads
    // as 5.
    if (!picture.starts_with(prefix) || picture.starts_with(prefix + "Use")) continue;
    // Leaves out icons that are still growing or already shrinking; 0.99 rather than 1 allows for
    // rounding in the scale.
    if (node["tag"] != 1001 || node["sx"].get<float>() < 0.99f) continue;
    for (int s = 0; s < kSlots; ++s) {
      // An exact match is enough, as the slots lie on whole numbers and an icon anywhere else is
      // not in the panel.
      if (node["x"] == kSlotX[s] && node["y"] == kSlotY) {
        shown[s] = std::stoi(picture.substr(prefix.size()));
      }
    }
  }
  return shown;
}

const json* ringIn(const json& dump) {
  return findByPicture(dump["root"], "Round_indication.png");
}
// A ring may exist and still be out of sight: either fully transparent or moved away to x 2000 or
// beyond.
bool ringShown(const json& dump) {
  const json* ring = ringIn(dump);
  return ring && (*ring)["opacity"].get<int>() > 0 && (*ring)["x"].get<float>() < 2000;
}

class Search : public ::testing::TestWithParam<int> {};

// The script is written before the program runs, so the test plays the search through on its own
// model of the panel, storing the state expected after each find. The dumps are compared with
// those states afterwards.
TEST_P(Search, FromTheTitleToTheFinishedRoom) {
  const int level = GetParam();
  const std::vector<Point>& room = *kRooms[level - 1];
  // Seeds 41, 42 and 43. The look and the full run must share both the seed and the way in, or the
  // list learned first would not be the one played.
  const unsigned seed = 40 + static_cast<unsigned>(level);

  // The way in, once, to learn the wanted list.
  const double until = kLevelTap + 3;
  ScriptedRun look = runScript(toRoom(level).text, until, seed);
  ASSERT_EQ(look.exitCode, 0);
  const std::optional<double> arrived = sceneTime(look, "HiddenObject");
  ASSERT_TRUE(arrived.has_value());
  const std::vector<int> wanted = wantedList(look);
  // Stops the test here, as the code below takes seven entries from the list and plans fifteen
  // finds.
  ASSERT_EQ(wanted.size(), 15u);

  // Another seed, another search.
  ScriptedRun other = runScript(toRoom(level).text, until, seed + 100);
  EXPECT_NE(wantedList(other), wanted);

  // The same way in, played to the end.
  Script s = toRoom(level);
  const double game = *arrived;
  s.at(game + 2.0, "screenshot start.png");
  int unwanted = 1;
  // Finds the lowest object not in the panel: with 1 and 2 shown but not 3, it gives 3. Seven
  // slots can't hold all of 1 to 8, so it ends by 8, well within each room. The object may still
  // be wanted later.
  while (std::find(wanted.begin(), wanted.begin() + kSlots, unwanted) != wanted.begin() + kSlots) {
    ++unwanted;
  }
  s.tap(game + 2.0, room[static_cast<size_t>(unwanted - 1)]);
  s.at(game + 2.1, "dump unwanted.json");
  // Falls after the first hint at 4 s and before the first find at 4.5 s, which would hide the
  // ring.
  s.at(game + 4.3, "dump hint.json");

  Panel panel{};
  std::copy(wanted.begin(), wanted.begin() + kSlots, panel.begin());
  std::vector<Panel> expected;
  std::vector<double> findTimes;
  size_t next = kSlots;
  double t = game + 4.5;
  for (int find = 1; find <= 15; ++find) {
    std::vector<int> filled;
    for (int k = 0; k < kSlots; ++k) {
      if (panel[k]) filled.push_back(k);
    }
    // Picks slots in a mixed order, so that a find is not tied to the leftmost icon: with seven
    // filled, finds 1, 2 and 3 take positions 5, 3 and 1. The list can't be empty, as one slot is
    // still filled at the fifteenth find.
    const int slot = filled[static_cast<size_t>(find * 5) % filled.size()];
    const Point at = room[static_cast<size_t>(panel[slot] - 1)];
    s.tap(t, at);
    findTimes.push_back(t);
    // Finds 1 to 8 bring in the eight objects left on the list; from the ninth on the slot stays
    // empty.
    panel[slot] = next < wanted.size() ? wanted[next++] : 0;
    expected.push_back(panel);
    // Late enough for the new icon to have grown in, and before the next find changes the panel
    // again.
    s.at(t + 0.9, "dump find" + std::to_string(find) + ".json");
    s.tap(t + 0.95, at);  // found already: nothing
    // Finds a second apart never let the hint come back, so there is one long pause here. The two
    // dumps lie on either side of the 10 s wait, and the next find follows at 10.5 s.
    if (find == 8) {
      s.at(t + 9.8, "dump wait.json");
      s.at(t + 10.3, "dump ring.json");
      s.at(t + 10.3, "screenshot middle.png");
      t += 10.5;
    } else {
      t += 1.0;
    }
  }
  s.at(t + 1.0, "screenshot end.png");
  // `t` is already a second past the last find, so this dump comes 13 s after it, when a hint
  // still running would have shown.
  s.at(t + 12.0, "dump end.json");
  ScriptedRun run = runScript(s.text, t + 12.5, seed);
  ASSERT_EQ(run.exitCode, 0);

  EXPECT_EQ(wantedList(run), wanted) << "the same seed, the same fifteen";
  // The window holds the unwanted tap at 2.0 s but ends before the first find at 4.5 s, whose
  // sparkle is expected.
  for (const json& e : run.eventsOf("sound")) {
    const double when = e["t"].get<double>();
    EXPECT_FALSE(when > game + 1.9 && when < game + 4.4) << "the unwanted tap made " << e.dump();
  }
  EXPECT_EQ(panelIn(run.dumps["unwanted.json"], level),
            (Panel{wanted[0], wanted[1], wanted[2], wanted[3], wanted[4], wanted[5], wanted[6]}));

  // The first hint, 4 s in, at the lowest-numbered wanted object.
  const int lowest = *std::min_element(wanted.begin(), wanted.begin() + kSlots);
  ASSERT_TRUE(ringShown(run.dumps["hint.json"]));
  // Dumps give positions in the layer's own points, so the table's x is compared without
  // squeezed().
  EXPECT_EQ((*ringIn(run.dumps["hint.json"]))["x"], room[static_cast<size_t>(lowest - 1)].x);
  EXPECT_EQ((*ringIn(run.dumps["hint.json"]))["y"], room[static_cast<size_t>(lowest - 1)].y);

  for (int find = 1; find <= 15; ++find) {
    EXPECT_EQ(panelIn(run.dumps["find" + std::to_string(find) + ".json"], level),
              expected[static_cast<size_t>(find - 1)])
        << "after find " << find;
  }
  // Ten seconds after the eighth find, the ring again.
  EXPECT_FALSE(ringShown(run.dumps["wait.json"]));
  ASSERT_TRUE(ringShown(run.dumps["ring.json"]));
  // Index 7 is the panel after the eighth find, which is what the ring had to choose from during
  // the pause.
  const Panel& afterEight = expected[7];
  // Starts above the highest object number, 31 in the kitchen; empty slots are skipped, or their 0
  // would win.
  int lowestNow = 100;
  for (int object : afterEight) {
    if (object) lowestNow = std::min(lowestNow, object);
  }
  EXPECT_EQ((*ringIn(run.dumps["ring.json"]))["x"], room[static_cast<size_t>(lowestNow - 1)].x);

  // Fifteen finds, each counted once, and the end a second after the last.
  const std::vector<std::string> counts = logLines(run, "cuntFindItems ");
  // Each find was tapped twice, so a second tap that counted would give more than fifteen lines.
  ASSERT_EQ(counts.size(), 15u);
  EXPECT_EQ(counts.back(), "15");
  const std::vector<double> sparkles = played(run, "tool_particle.mp3");
  EXPECT_EQ(
      std::count_if(sparkles.begin(), sparkles.end(), [&](double when) { return when > game; }),
      15);
  const std::vector<double> endings = played(run, "ending particle.mp3");
  ASSERT_EQ(endings.size(), 1u);
  EXPECT_NEAR(endings[0], findTimes.back() + 1.0, 0.05);
  EXPECT_FALSE(ringShown(run.dumps["end.json"])) << "no hint after the end";
  EXPECT_EQ(panelIn(run.dumps["end.json"], level), Panel{});
}

INSTANTIATE_TEST_SUITE_P(Rooms, Search, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
