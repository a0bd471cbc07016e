// A child's way through the navigation screens, played by the real program
// on a script and checked from its event log and tree dumps.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"

namespace {

using nlohmann::json;

// The title screen arrives at about 10.2 s (6.2 s splash, 4.0 s loading).
constexpr double kTitle = 10.25;

// Builds one script line, the time, the command and a closing newline. The newline lets the tests
// join commands with a plus.
std::string at(double t, const std::string& line) {
  return std::to_string(t) + " " + line + "\n";
}
// The coordinates go into the script as given. A caller whose target sits in a squeezed part of
// the screen applies squeezed() to x first.
std::string tap(double t, float x, float y) {
  return at(t, "tap " + std::to_string(x) + " " + std::to_string(y));
}
std::string back(double t) {
  return at(t, "key back");
}
// The file name is also the key under which the test later finds the tree in run.dumps.
std::string dump(double t, const std::string& file) {
  return at(t, "dump " + file);
}

// Title play button (squeezed), then the world map arrives 0.4 s later.
constexpr double kPlay = kTitle + 1.2;
// The change of scene comes 0.4 s after the play tap, and 0.05 s is added as a margin. With the
// title at 10.25 s, play is tapped at 11.45 s and the map counts as reached at 11.9 s.
constexpr double kMap = kPlay + 0.45;
std::string playToMap() {
  return tap(kPlay, squeezed(738), 305);
}

// The start of the window is included and the end is not.
std::vector<json> soundsBetween(const ScriptedRun& run, double from, double to) {
  std::vector<json> out;
  for (const auto& e : run.eventsOf("sound")) {
    const double t = e.value("t", 0.0);
    if (t >= from && t < to) out.push_back(e);
  }
  return out;
}

// Finds the first arrival at a scene. If there was none it returns an empty object, so the tests
// assert that "via" is there before they read the other fields.
json sceneEvent(const ScriptedRun& run, const std::string& name) {
  for (const auto& e : run.eventsOf("scene")) {
    if (e.value("name", "") == name) return e;
  }
  return json::object();
}

// The effects and music volumes in force at time t.
json volumeAt(const ScriptedRun& run, double t) {
  // Keeps the last change at or before t, which relies on the log being in time order. Without any
  // change the result is an empty object.
  json last = json::object();
  for (const auto& e : run.eventsOf("volume")) {
    if (e.value("t", 0.0) <= t) last = e;
  }
  return last;
}

TEST(Launch, SplashThenLoadingThenTitleWhateverTheChildDoes) {
  // One tap and one back key fall in the splash, before 6.2 s, and one of each in the loading
  // screen, before 10.2 s.
  const std::string script = tap(1.0, 512, 384) + back(3.0) + back(7.0) + tap(8.0, 512, 300);
  ScriptedRun run = runScript(script, 11);
  ASSERT_EQ(run.exitCode, 0);
  const auto scenes = run.eventsOf("scene");
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(scenes[0]["name"], "Splash_Screen");
  EXPECT_EQ(scenes[0]["via"], "run");
  EXPECT_EQ(scenes[1]["name"], "loadingScreen");
  EXPECT_NEAR(scenes[1]["t"].get<double>(), 6.2, 0.04);
  EXPECT_EQ(scenes[2]["name"], "Main_Screen");
  EXPECT_NEAR(scenes[2]["t"].get<double>(), 10.2, 0.06);
  EXPECT_EQ(scenes[2]["via"], "replace");

  // Launch: music at 0.4, the bottom banner; touches and back key do nothing.
  ASSERT_FALSE(run.eventsOf("music").empty());
  EXPECT_EQ(run.eventsOf("music")[0]["file"], "LEVEL SCREEN.mp3");
  EXPECT_EQ(run.eventsOf("music")[0]["loop"], true);
  ASSERT_FALSE(run.hostCalls().empty());
  EXPECT_EQ(run.hostCalls()[0], "bannerAdBottom");
  EXPECT_TRUE(soundsBetween(run, 0, 10.2).empty());
  // This is the call that hands the exit to the host, so its absence shows that neither back key
  // was taken.
  for (const auto& call : run.hostCalls()) EXPECT_NE(call, "popup1");
  // The message reads the first entry of the list, which is possible because it is evaluated only
  // when the check fails, and then the list isn't empty.
  EXPECT_TRUE(run.eventsOf("missing").empty()) << run.eventsOf("missing")[0].dump();
}

TEST(Title, SoundButtonSwitchesPicturesAndVolumesAndShowsTheSoundAsItIs) {
  const double t0 = kTitle + 2.5;  // the sound button has flown in
  std::string script = tap(t0, squeezed(944), 165) + dump(t0 + 0.5, "off.json") +
                       tap(t0 + 1.0, squeezed(944), 165) + dump(t0 + 1.5, "on.json") +
                       tap(t0 + 2.0, squeezed(944), 165);
  // Sound off, to the world map and home again: the button still says "off".
  const double play = t0 + 3.0;
  // The third tap above left the sound off. The way home is tapped 2.05 s after the map's arrival,
  // when the map accepts touches, and the dump waits 0.4 s for the press and 1.2 s more for the
  // new title.
  script += tap(play, squeezed(738), 305) + tap(play + 2.5, 70, 700) +
            dump(play + 2.5 + 0.4 + 1.2, "again.json");
  ScriptedRun run = runScript(script, play + 5);
  ASSERT_EQ(run.exitCode, 0);

  auto picture = [&](const std::string& file, const std::string& name) {
    return findByPicture(run.dumps[file]["root"], name) != nullptr;
  };
  EXPECT_TRUE(picture("off.json", "MS_Btn_sound_off.png"));
  EXPECT_EQ(run.dumps["off.json"]["state"]["isMusic"], 0);
  EXPECT_TRUE(picture("on.json", "MS_Btn_sound_on.png"));
  EXPECT_EQ(run.dumps["on.json"]["state"]["isMusic"], 1);
  EXPECT_EQ(run.dumps["again.json"]["scene"], "Main_Screen");
  EXPECT_EQ(run.dumps["again.json"]["state"]["isMusic"], 0);
  // The title was built anew on the way home, so its button has to take its picture from the saved
  // state and not from its starting look.
  EXPECT_TRUE(picture("again.json", "MS_Btn_sound_off.png"));

  const json off = volumeAt(run, t0 + 0.5);
  EXPECT_EQ(off["effects"], 0.0);
  EXPECT_EQ(off["music"], 0.0);
  const json on = volumeAt(run, t0 + 1.5);
  EXPECT_DOUBLE_EQ(on["effects"].get<double>(), 1.0);
  // Sound on brings the music back to 0.4, not to full volume, while the effects return to 1.
  EXPECT_NEAR(on["music"].get<double>(), 0.4, 1e-6);
}

TEST(Title, TouchLockThenPlayWinsAndSwitchesInputOffUntilTheMapUnlocksIt) {
  // 0.5 s after arrival the touch lock is still on; then play; a second tap
  // on the sound button during the press and the fade goes nowhere.
  const std::string script = tap(kTitle + 0.5, squeezed(738), 305) + playToMap() +
                             tap(kPlay + 0.2, squeezed(944), 165) +
                             tap(kMap + 0.5, squeezed(944), 165);
  ScriptedRun run = runScript(script, kMap + 3);
  ASSERT_EQ(run.exitCode, 0);
  const json map = sceneEvent(run, "Level_Screen");
  ASSERT_TRUE(map.contains("via"));
  EXPECT_EQ(map["via"], "fade");
  EXPECT_EQ(map["duration"], 0.0);
  EXPECT_NEAR(map["t"].get<double>(), kPlay + 0.4, 0.05);
  // Both later taps aim at the sound button's place, one during the press and one after the map
  // has arrived. Either of them, if taken by the title, would have set the effects to 0.
  EXPECT_EQ(volumeAt(run, kMap + 3)["effects"], 1.0) << "a locked tap switched the sound";
  ASSERT_FALSE(run.firstTime("sound", "file", "tool_particle.mp3") == std::nullopt);
  // This is the first such sound of the run. Had the tap at 0.5 s after arrival been accepted, it
  // would have come 0.7 s earlier.
  EXPECT_NEAR(*run.firstTime("sound", "file", "tool_particle.mp3"), kPlay, 0.02);
}

TEST(Title, MoreGamesPanelOpensClosesAndTheBackKeyThenLeaves) {
  const double more = kTitle + 3.0;  // the button has flown in
  std::string script = tap(more, squeezed(532), 165) + dump(more + 0.6, "open.json") +
                       tap(more + 0.8, squeezed(738), 305) +  // swallowed by the panel
                       back(more + 2.1) + dump(more + 2.2, "closed.json") + back(more + 2.6) +
                       back(more + 3.3);
  ScriptedRun run = runScript(script, more + 4);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.dumps["open.json"]["state"]["isPromotionOpen"], true);
  EXPECT_EQ(run.dumps["closed.json"]["state"]["isPromotionOpen"], false);
  // The swallowed tap at 0.8 s was on the play button's place. By 1.5 s its 0.4 s press would have
  // been over and the map would have been logged.
  EXPECT_EQ(run.sceneAt(more + 1.5), "Main_Screen") << "a tap through the open panel";
  // Banner hidden on open, shown on close; the third back key leaves.
  const auto calls = run.hostCalls();
  const std::vector<std::string> tail(calls.end() - 3, calls.end());
  // Two back keys follow the one that closes the panel, 0.5 s and 1.2 s after it. With a single
  // popup1 at the end of the list, just one of them may have been taken.
  EXPECT_EQ(tail, (std::vector<std::string>{"hideBanner", "bannerAdBottom", "popup1"}));
}

TEST(Title, BackKeyWaitsTwoSecondsThenHandsTheExitToTheHost) {
  // The early and the late key are played in separate runs, so a call in one can't be mistaken for
  // the answer to the other.
  ScriptedRun early = runScript(back(kTitle + 1.9), kTitle + 2.5);
  for (const auto& call : early.hostCalls()) EXPECT_NE(call, "popup1");
  ScriptedRun late = runScript(back(kTitle + 2.1), kTitle + 2.5);
  ASSERT_FALSE(late.hostCalls().empty());
  EXPECT_EQ(late.hostCalls().back(), "popup1");
}

struct Destination {
  float x, y;
  const char* scene;
};

class WorldMap : public ::testing::TestWithParam<Destination> {};

TEST_P(WorldMap, EachDestinationAsksForAnInterstitialAndFadesInOneSecond) {
  const Destination d = GetParam();
  // The map is busy for a while after it arrives: a tap at 1.4 s must be ignored and one at 1.6 s
  // taken. They are 0.2 s apart, so the tolerance of 0.05 s below tells which one started the
  // scene.
  const std::string script = playToMap() + tap(kMap + 1.4, d.x, d.y) + tap(kMap + 1.6, d.x, d.y);
  ScriptedRun run = runScript(script, kMap + 3.5);
  ASSERT_EQ(run.exitCode, 0);
  const json next = sceneEvent(run, d.scene);
  ASSERT_TRUE(next.contains("via")) << d.scene;
  EXPECT_EQ(next["via"], "fade");
  EXPECT_EQ(next["duration"], 1.0);
  EXPECT_NEAR(next["t"].get<double>(), kMap + 1.6, 0.05) << "the 1.4 s tap was not ignored";
  const auto ads = run.firstTime("host", "call", "interstitialAd");
  ASSERT_TRUE(ads.has_value());
  // The advertisement is requested at the tap itself. As this is the first request of the run, the
  // ignored tap did not ask for one either.
  EXPECT_NEAR(*ads, kMap + 1.6, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Places, WorldMap,
                         ::testing::Values(Destination{540, 168, "Christmas_Level_Screen"},
                                           Destination{242, 311, "RoomClean"},
                                           Destination{297, 601, "HiddenLevelScreen"}));

TEST(WorldMapHome, HomeButtonAndBackKeyLeadToTheTitle) {
  ScriptedRun home = runScript(playToMap() + tap(kMap + 1.6, 70, 700), kMap + 3);
  const json title = home.eventsOf("scene").back();
  EXPECT_EQ(title["name"], "Main_Screen");
  EXPECT_EQ(title["via"], "fade");
  EXPECT_NEAR(title["t"].get<double>(), kMap + 2.0, 0.05) << "after the 0.4 s press";

  // The key at 1.9 s is too early and the one at 2.1 s counts. Unlike the home button it has no
  // press to wait for, so the scene is expected at the time of the key. The script must be built
  // here, since the variable on the next line hides the back() helper.
  ScriptedRun key = runScript(playToMap() + back(kMap + 1.9) + back(kMap + 2.1), kMap + 3);
  const json back = key.eventsOf("scene").back();
  EXPECT_EQ(back["name"], "Main_Screen");
  EXPECT_NEAR(back["t"].get<double>(), kMap + 2.1, 0.05);
}

// The Christmas house, reached from the map's first place.
constexpr double kHouse = kMap + 1.6 + 0.05;
// Goes from the title to the house. Times inside the house are counted from kHouse, 13.55 s, which
// is 0.05 s after the map's place is tapped.
std::string toHouse() {
  return playToMap() + tap(kMap + 1.6, 540, 168);
}

struct Spot {
  float x, y;
  const char* game;
};

class ChristmasHouse : public ::testing::TestWithParam<Spot> {};

TEST_P(ChristmasHouse, ASpotStartsItsGameAfterThePressWithOneInterstitial) {
  const Spot s = GetParam();
  const double t = kHouse + 1.6;
  // A second spot tapped within 3 s is not taken.
  const std::string script = toHouse() + tap(t, squeezed(s.x), s.y) +
                             tap(t + 0.2, squeezed(810), 222) + dump(t + 1.6, "game.json");
  ScriptedRun run = runScript(script, t + 2);
  ASSERT_EQ(run.exitCode, 0);
  const json game = sceneEvent(run, s.game);
  ASSERT_TRUE(game.contains("via")) << s.game;
  EXPECT_EQ(game["via"], "crossfade");
  EXPECT_EQ(game["duration"], 1.0);
  EXPECT_NEAR(game["t"].get<double>(), t + 0.4, 0.05);
  int interstitials = 0;
  for (const auto& e : run.eventsOf("host")) {
    // The way into the house has already asked for one interstitial on the map, so only requests
    // after the arrival are counted.
    if (e["call"] == "interstitialAd" && e["t"].get<double>() > kHouse) {
      ++interstitials;
      // The request has to come with the end of the 0.4 s press, unlike on the map, where it comes
      // with the tap.
      EXPECT_NEAR(e["t"].get<double>(), t + 0.4, 0.02) << "requested at the tap";
    }
  }
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(run.dumps["game.json"]["state"]["isLevelClean"], true);
  EXPECT_EQ(run.dumps["game.json"]["state"]["how_open"], 1);
}

INSTANTIATE_TEST_SUITE_P(Games, ChristmasHouse,
                         ::testing::Values(Spot{256, 459, "Christmas_Bedroom_Clean"},
                                           Spot{769, 458, "Christmas_GiftView"},
                                           Spot{215, 219, "Christmas_SnowManDecoreView"},
                                           Spot{810, 222, "Christmas_SnowTreeDecoreView"},
                                           Spot{514, 419, "Christmas_CardView"}));

TEST(ChristmasHouseBack, BackButtonShowsAtTheLeftEdgeAndClearsTheFlag) {
  const double t = kHouse + 1.6;
  const std::string script = toHouse() + dump(t, "house.json") + tap(t, 54, 700);
  ScriptedRun run = runScript(script, t + 2);
  const json* button = findByPicture(run.dumps["house.json"]["root"], "Btn_Menu.png");
  // Stops the test if the button isn't in the tree, because the pointer is read on the next line.
  ASSERT_NE(button, nullptr);
  const json box = (*button)["box"];
  // The left edge plus half the width gives the centre of the button, which must be within 3
  // points of the x that the script taps. That x is not squeezed, unlike those of the game spots.
  EXPECT_NEAR(box[0].get<float>() + box[2].get<float>() / 2, 54, 3);
  const json map = run.eventsOf("scene").back();
  EXPECT_EQ(map["name"], "Level_Screen");
  EXPECT_NEAR(map["t"].get<double>(), t + 0.4, 0.05);
}

TEST(ChristmasHouseBack, BackKeyActsOnlyAfterTwoSeconds) {
  // The first key comes before the two seconds are over and must be lost, not kept for later: the
  // map is expected at the time of the second key.
  const std::string script = toHouse() + back(kHouse + 1.9) + back(kHouse + 2.1);
  ScriptedRun run = runScript(script, kHouse + 3);
  const json map = run.eventsOf("scene").back();
  EXPECT_EQ(map["name"], "Level_Screen");
  EXPECT_NEAR(map["t"].get<double>(), kHouse + 2.1, 0.05);
}

TEST(HiddenObjectLevels, FlagOnArrivalAndALevelChoiceStartsThatLevel) {
  // The time of the tap on the map plus the same 0.05 s margin as for the house.
  const double arrive = kMap + 1.65;
  const std::string script =
      playToMap() + tap(kMap + 1.6, 297, 601) + dump(arrive + 0.1, "levels.json") +
      tap(arrive + 1.6, squeezed(693), 364) + dump(arrive + 1.6 + 0.4 + 0.3, "game.json");
  ScriptedRun run = runScript(script, arrive + 3);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.dumps["levels.json"]["state"]["isHiddenLevelScrenn"], true);
  const json game = sceneEvent(run, "HiddenObject");
  ASSERT_TRUE(game.contains("via"));
  EXPECT_EQ(game["via"], "fade");
  // The tap at 1.6 s plus the 0.4 s press gives 2.0 s. The dump is taken 0.3 s after that, so it
  // reads the state with the game already started.
  EXPECT_NEAR(game["t"].get<double>(), arrive + 2.0, 0.05);
  EXPECT_EQ(run.dumps["game.json"]["state"]["whichHiddenObject"], 2);
}

}  // namespace

namespace {

TEST(MoreGames, PlayButtonAsksTheGateForItsStoreLinkAndLocksTouchesForASecond) {
  const double more = kTitle + 3.0;
  const double play = more + 1.0;
  // Row 1's play button, the gate's close button (locked out, then taken)
  // and the close button of the open panel.
  const std::string script = tap(more, squeezed(532), 165) + tap(play, 737, 525) +
                             tap(play + 0.5, 830, 592) + dump(play + 0.7, "locked.json") +
                             tap(play + 1.2, 830, 592) + tap(play + 1.6, 852, 683) +
                             dump(play + 1.8, "closed.json");
  ScriptedRun run = runScript(script, play + 2);
  ASSERT_EQ(run.exitCode, 0);
  const auto asked = run.firstTime("gate", "action", "shown");
  ASSERT_TRUE(asked.has_value());
  EXPECT_NEAR(*asked, play, 0.02);
  // The play button may only bring up the gate. No link may be opened, since the gate is closed
  // here without being passed.
  EXPECT_FALSE(run.firstTime("host", "call", "openURL").has_value()) << "opened without the gate";
  // The gate's close button was tapped 0.5 s after it appeared, within the second in which touches
  // are locked, so the gate must still be there at 0.7 s. The same tap at 1.2 s closes it.
  EXPECT_NE(findByPicture(run.dumps["locked.json"]["root"], "PG_Panel.png"), nullptr);
  EXPECT_EQ(run.dumps["locked.json"]["state"]["isPromotionOpen"], true);
  EXPECT_EQ(findByPicture(run.dumps["closed.json"]["root"], "PG_Panel.png"), nullptr);
  EXPECT_EQ(run.dumps["closed.json"]["state"]["isPromotionOpen"], false);
  // Closing the panel of games brings the banner back, and that must be the last thing asked of
  // the host.
  EXPECT_EQ(run.hostCalls().back(), "bannerAdBottom");
}

TEST(HiddenObjectLevelsBack, BackKeyAfterTwoSecondsClearsTheFlagAndGoesToTheMap) {
  const double arrive = kMap + 1.65;
  // The two keys lie on either side of the two-second wait, at 1.85 s and 2.1 s after arrival. The
  // dump follows 0.2 s later, when the map is the running scene.
  const std::string script = playToMap() + tap(kMap + 1.6, 297, 601) + back(arrive + 1.85) +
                             back(arrive + 2.1) + dump(arrive + 2.3, "map.json");
  ScriptedRun run = runScript(script, arrive + 3);
  ASSERT_EQ(run.exitCode, 0);
  const json map = run.eventsOf("scene").back();
  EXPECT_EQ(map["name"], "Level_Screen");
  EXPECT_NEAR(map["t"].get<double>(), arrive + 2.1, 0.05);
  EXPECT_EQ(run.dumps["map.json"]["state"]["isHiddenLevelScrenn"], false);
}

TEST(WorldMapBusy, HomeButtonWaitsForTheBusyTimeToo) {
  const std::string script = playToMap() + tap(kMap + 1.3, 70, 700);
  // The run goes on for 1.7 s after the tap, much longer than the 0.4 s press, so a home button
  // that had taken the tap would have logged the title by then.
  ScriptedRun run = runScript(script, kMap + 3);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.eventsOf("scene").back()["name"], "Level_Screen");
}

}  // namespace
