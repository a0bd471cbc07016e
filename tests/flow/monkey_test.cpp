// A restless child: an hour of taps, drags and back presses over several
// starts of the app, most taps on the places where buttons, spots and panels
// are, the rest anywhere. Nothing may crash or hang, and the child gets
// around the whole game.
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"

namespace {

// Buttons, spots and panel slots of every screen and game (design points),
// then the dress-up's narrowed panel and exit popup, the bedroom cleaning's
// Done and the bedroom decoration's buttons and looks.
constexpr float kHotSpots[][2] = {
    {60, 708},  {60, 590},  {60, 468},  {812, 544}, {812, 384}, {952, 541}, {952, 378}, {952, 215},
    {950, 99},  {950, 667}, {880, 667}, {693, 305}, {855, 165}, {528, 165}, {540, 168}, {242, 311},
    {297, 601}, {70, 700},  {54, 700},  {307, 459}, {717, 458}, {274, 219}, {750, 222}, {513, 419},
    {324, 424}, {656, 364}, {660, 180}, {737, 525}, {852, 683}, {968, 541}, {968, 378}, {968, 215},
    {966, 99},  {910, 667}, {648, 544}, {648, 384}, {962, 710}, {210, 52},  {510, 52},  {810, 52},
    {320, 55},  {640, 55},  {895, 128}};

// Now and then the child presses the back key, which is how children leave
// a game (the exit popup's yes is one of the spots) and, on the title screen,
// the app: the host then ends the run, and the child starts the app again.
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
    } else if (kind < 0.975) {
      script << t << " tap " << 1024 * unit(rng) << " " << 768 * unit(rng) << "\n";
    } else {
      script << t << " key back\n";
    }
  }
  return script.str();
}

double lastEventTime(const ScriptedRun& run) {
  return run.events.empty() ? 0 : run.events.back().value("t", 0.0);
}

TEST(RestlessChild, AnHourOfTappingVisitsTheGameWithoutACrash) {
  constexpr double kPlay = 3600;
  constexpr double kRunAtMost = 600;
  std::set<std::string> visited;
  size_t sceneChanges = 0;
  double played = 0;
  for (unsigned seed = 1; played < kPlay; ++seed) {
    ASSERT_LE(seed, 100u) << "the app keeps ending at once";
    ScriptedRun run = runScript(restlessChild(seed, kRunAtMost), kRunAtMost, seed);
    ASSERT_EQ(run.exitCode, 0) << "seed " << seed;
    for (const auto& e : run.eventsOf("scene")) visited.insert(e["name"]);
    sceneChanges += run.eventsOf("scene").size();
    played += lastEventTime(run);
  }
  EXPECT_GE(sceneChanges, 100u);
  for (const char* screen :
       {"Main_Screen", "Level_Screen", "Christmas_Level_Screen", "HiddenLevelScreen"}) {
    EXPECT_TRUE(visited.count(screen)) << screen << " never reached";
  }
  EXPECT_GE(visited.size(), 10u) << "the child got stuck somewhere";
}

}  // namespace
