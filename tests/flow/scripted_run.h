// Runs the real frostfable program headless on a script and reads back what
// it reported: the event log and the tree dumps the script asked for.
//
//   ScriptedRun run = runScript("10.5 tap 738 305\n12 dump map.json\n", 13);
//   EXPECT_EQ(run.sceneAt(12.0), "Level_Screen");
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct ScriptedRun {
  int exitCode = -1;
  std::vector<nlohmann::json> events;
  std::map<std::string, nlohmann::json> dumps;  // by file name
  std::string folder;                           // where the run wrote its files

  // Events of one kind ("scene", "sound", "host"...), in order.
  std::vector<nlohmann::json> eventsOf(const std::string& kind) const;
  // The name of the scene most recently brought in at or before time t.
  std::string sceneAt(double t) const;
  // Time of the first event of `kind` whose field `key` equals `value`.
  std::optional<double> firstTime(const std::string& kind, const std::string& key,
                                  const nlohmann::json& value) const;
  // Host calls by name, in order.
  std::vector<std::string> hostCalls() const;
};

// `script` is the program's script text; the run ends at `until` seconds. A
// `missing` asset event fails the calling test.
ScriptedRun runScript(const std::string& script, double until, unsigned seed = 7,
                      const std::string& extraArgs = "");

// Times at which `file` was played.
std::vector<double> played(const ScriptedRun& run, const std::string& file);
// How often `file` was played from time `from` on.
int countOf(const ScriptedRun& run, const std::string& file, double from = 0);

// Where a layer's x shows on a screen squeezed to 0.8 about its middle.
inline float squeezed(float x) {
  return 512 + (x - 512) * 0.8f;
}

// Depth-first search of a dump's node tree for the first node with this picture.
const nlohmann::json* findByPicture(const nlohmann::json& node, const std::string& picture);

// When a journey from the start meets each screen (seed and timings as the
// program starts): the title, the world map after its play button, the
// Christmas house after the map's first destination.
inline constexpr double kTitleShown = 10.25;
inline constexpr double kMapShown = kTitleShown + 1.2 + 0.45;
inline constexpr double kHouseShown = kMapShown + 1.6 + 0.05;

// A script written in time order; `t` is the time of the line written last:
//
//   JourneyScript s;
//   s.at(11.45, "tap 502.4 305");
//   s.tap(2.0, 540, 168);                  // 2 s later
//   s.drag(1.0, 75, 264, 550, 200, 0.5);   // a half-second drag, 1 s after that
struct JourneyScript {
  std::string text;
  double t = 0;

  void at(double time, const std::string& line);
  void tap(double after, float x, float y);
  void drag(double after, float x1, float y1, float x2, float y2, double seconds);
  // From the title through the world map into the Christmas house, where the
  // spot at design point (x, y) is tapped; `t` is then that tap's time.
  void intoChristmasHouseSpot(float x, float y);
};
