// `frostfable --scene NAME` starts the real program directly in one scene,
// with the shared state the way there would have set.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"

namespace {

// Everything the run printed to out.txt in its folder. When the file cannot be opened the result
// is an empty string, so a test looking for a message fails on its search instead of stopping
// here.
std::string output(const ScriptedRun& run) {
  std::ifstream in(std::filesystem::path(run.folder) / "out.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every place the app can go, by its layer class.
const char* const kScenes[] = {
    "Splash_Screen",
    "loadingScreen",
    "Main_Screen",
    "Level_Screen",
    "Christmas_Level_Screen",
    "HiddenLevelScreen",
    "Christmas_Bedroom_Clean",
    "Christmas_BedroomCleanDecoreView",
    "RoomClean",
    "Room_Decoration",
    "Christmas_GiftView",
    "Christmas_SnowManDecoreView",
    "Christmas_SnowTreeDecoreView",
    "Christmas_CardView",
    "Christmas_Card_Tintora",
    "HiddenObject",
};

// The parameter is a bare pointer, which stays valid because it points at the string literals in
// kScenes.
class SceneOption : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneOption, StartsInTheNamedScene) {
  const std::string name = GetParam();
  // The dump at 0.5 s falls before the run's end at 0.6 s; moving the end earlier than the dump
  // would leave nothing to check.
  ScriptedRun run = runScript("0.5 dump start.json\n", 0.6, 7, "--scene " + name);
  // Fatal on purpose: after a failed start the dump read below may not exist. The program's own
  // text is added to the failure.
  ASSERT_EQ(run.exitCode, 0) << output(run);
  EXPECT_EQ(run.sceneAt(0.5), name);
  EXPECT_EQ(run.dumps["start.json"]["scene"], name);
  // The dump describes the frame on screen, drawn for it in a headless run:
  // the screen's pictures come from its pages in a handful of draw calls.
  const nlohmann::json& dump = run.dumps["start.json"];
  EXPECT_GT(dump["texture_bytes"].get<int64_t>(), 0);
  EXPECT_GE(dump["draw_calls"].get<int>(), 1);
  // Every screen covers the window at least once (its background).
  EXPECT_GE(dump["pixels_drawn"].get<int64_t>(), 1024 * 768);
  // The whole node tree is turned into text, so a quoted "canvas" at any depth, as a key or a
  // value, exempts the scene from the limit of ten draw calls.
  if (dump["root"].dump().find("\"canvas\"") == std::string::npos) {
    EXPECT_LE(dump["draw_calls"].get<int>(), 10);
  }
}

// Each entry of kScenes becomes a test of its own. A name added there is also expected in the list
// printed for an unknown scene.
INSTANTIATE_TEST_SUITE_P(EveryScene, SceneOption, ::testing::ValuesIn(kScenes));

TEST(SceneOptionState, HiddenObjectLevelIsTheChosenOneAndLeadsBackToTheSelection) {
  ScriptedRun run = runScript("0.5 dump start.json\n", 0.6, 7, "--scene HiddenObject --level 2");
  ASSERT_EQ(run.exitCode, 0) << output(run);
  const nlohmann::json& state = run.dumps["start.json"]["state"];
  // The level reaches the state unshifted: --level 2 gives 2, counting from 1.
  EXPECT_EQ(state["whichHiddenObject"], 2);
  EXPECT_EQ(state["isHiddenLevelScrenn"], true);
}

TEST(SceneOptionState, CardColouringIsPushedOverTheCardWithThePictureChosen) {
  ScriptedRun run =
      runScript("0.5 dump start.json\n", 0.6, 7, "--scene Christmas_Card_Tintora --level 3");
  ASSERT_EQ(run.exitCode, 0) << output(run);
  const auto scenes = run.eventsOf("scene");
  // Checked fatally before indexing: one start must record two scene events, the card first and
  // the colouring pushed second.
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["name"], "Christmas_CardView");
  EXPECT_EQ(scenes[1]["name"], "Christmas_Card_Tintora");
  EXPECT_EQ(scenes[1]["via"], "push");
  EXPECT_EQ(run.dumps["start.json"]["state"]["Maintain_Image"], 3);
}

TEST(SceneOptionState, UnknownSceneListsEveryKnownOneAndFails) {
  ScriptedRun run = runScript("", 0.5, 7, "--scene Bedroom");
  EXPECT_EQ(run.exitCode, 2);
  const std::string text = output(run);
  EXPECT_NE(text.find("unknown scene 'Bedroom'"), std::string::npos) << text;
  for (const char* name : kScenes) {
    // The two spaces and the line end make this match a whole line. Without the spaces,
    // "Level_Screen" would also be found inside "Christmas_Level_Screen".
    EXPECT_NE(text.find(std::string("  ") + name + "\n"), std::string::npos) << name;
  }
  // No events at all means the refusal came before a scene was entered.
  EXPECT_TRUE(run.events.empty());
}

// Each is refused before anything starts, saying what is allowed.
struct BadArguments {
  // Options as typed on the command line; empty when the script is what gets refused.
  const char* args;
  const char* script;
  // A part of the expected message, since the test searches for it within the whole output.
  const char* says;
};

class BadArgumentsTest : public ::testing::TestWithParam<BadArguments> {};

TEST_P(BadArgumentsTest, ExitsWithStatusTwoSayingWhatIsAllowed) {
  ScriptedRun run = runScript(GetParam().script, 0.5, 7, GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  const std::string text = output(run);
  EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
  EXPECT_TRUE(run.events.empty());
}

// The levels sit on the edges: 0 fails the general check for whole numbers from 1, while 4 and 11
// are one past their scenes' last level. 1e308 still fits a double, so it is the limit on length
// that refuses it, not the reading of the number.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadArgumentsTest,
    ::testing::Values(BadArguments{"--scene HiddenObject --level 0", "",
                                   "--level needs a whole number from 1, got '0'"},
                      BadArguments{"--scene HiddenObject --level 4", "",
                                   "--level for HiddenObject is 1 to 3, got 4"},
                      BadArguments{"--scene HiddenObject --level 99", "",
                                   "--level for HiddenObject is 1 to 3, got 99"},
                      BadArguments{"--scene Christmas_Card_Tintora --level 11", "",
                                   "--level for Christmas_Card_Tintora is 1 to 10, got 11"},
                      BadArguments{
                          "--scene Main_Screen --level 2", "",
                          "--scene Main_Screen takes no --level; the scenes with levels are "
                          "Christmas_Card_Tintora (1 to 10), HiddenObject (1 to 3)"},
                      BadArguments{"--level 2", "", "--level goes with --scene NAME"},
                      BadArguments{"", "1e308 quit\n",
                                   "'1e308' is past the longest a script runs, 86400 seconds"},
                      BadArguments{"--assets out.txt", "",
                                   "--assets out.txt is a file, not a directory of assets"}));

}  // namespace
