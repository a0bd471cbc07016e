// A restless child: many minutes of taps and drags, most on the places where
// buttons, spots and panels are, the rest anywhere. Nothing may crash or
// hang, and the child gets around the whole game.
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"

namespace {

// Buttons, spots and panel slots of every screen and game (design points).
constexpr float kHotSpots[][2] = {
    {60, 708},  {60, 590},  {60, 468},  {812, 544}, {812, 384}, {952, 541}, {952, 378}, {952, 215},
    {950, 99},  {950, 667}, {880, 667}, {693, 305}, {855, 165}, {528, 165}, {540, 168}, {242, 311},
    {297, 601}, {70, 700},  {54, 700},  {307, 459}, {717, 458}, {274, 219}, {750, 222}, {513, 419},
    {324, 424}, {656, 364}, {660, 180}, {737, 525}, {852, 683}};

std::string restlessChild(unsigned seed, double until) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<size_t> spot(0, std::size(kHotSpots) - 1);
  std::ostringstream script;
  for (double t = 11.0; t < until; t += 0.05 + 0.75 * unit(rng)) {
    const double kind = unit(rng);
    if (kind < 0.6) {
      const auto& s = kHotSpots[spot(rng)];
      script << t << " tap " << s[0] + 30 * (unit(rng) - 0.5) << " "
             << s[1] + 30 * (unit(rng) - 0.5) << "\n";
    } else if (kind < 0.7) {
      script << t << " drag " << 1024 * unit(rng) << " " << 768 * unit(rng) << " "
             << 1024 * unit(rng) << " " << 768 * unit(rng) << " 0.4\n";
      t += 0.5;
    } else {
      script << t << " tap " << 1024 * unit(rng) << " " << 768 * unit(rng) << "\n";
    }
  }
  return script.str();
}

TEST(RestlessChild, TwentyMinutesOfTappingVisitTheGameWithoutACrash) {
  constexpr double kUntil = 1200;
  ScriptedRun run = runScript(restlessChild(2, kUntil), kUntil);
  ASSERT_EQ(run.exitCode, 0);
  std::set<std::string> visited;
  for (const auto& e : run.eventsOf("scene")) visited.insert(e["name"]);
  EXPECT_GE(run.eventsOf("scene").size(), 20u);
  for (const char* screen :
       {"Main_Screen", "Level_Screen", "Christmas_Level_Screen", "HiddenLevelScreen"}) {
    EXPECT_TRUE(visited.count(screen)) << screen << " never reached";
  }
  EXPECT_GE(visited.size(), 8u) << "the child got stuck somewhere";
}

}  // namespace
