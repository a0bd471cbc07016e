/*
 * Runs the game program as a child process on a text script and turns what it leaves on disk into
 * values a test can query. runScript makes a fresh folder, writes the script there, waits for the
 * program to end, then loads the event log and JSON dumps into a ScriptedRun. The query functions
 * scan those events in log order. JourneyScript builds the script text beforehand, keeping a
 * running time so that steps can be given relative to the last one.
 */
#include "tests/flow/scripted_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/game_support/advert_check.h"

namespace fs = std::filesystem;

namespace {

std::string buildDir() {
  const char* b = std::getenv("FF_BUILD");
  return b ? b : ".";
}

// The counter keeps several runs within one test apart, and removing the folder first clears what
// an earlier process left under the same name. A parameterized test's name contains slashes, so
// the folder may be nested.
std::string newRunFolder() {
  static int runs = 0;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "run";
  fs::path dir = fs::path(buildDir()) / "flow-runs" / (name + "-" + std::to_string(runs++));
  fs::remove_all(dir);
  fs::create_directories(dir / "writable");
  return dir.string();
}

}  // namespace

std::vector<nlohmann::json> ScriptedRun::eventsOf(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  for (const auto& e : events) {
    if (e.value("ev", "") == kind) out.push_back(e);
  }
  return out;
}

std::vector<double> played(const ScriptedRun& run, const std::string& file) {
  std::vector<double> out;
  for (const auto& e : run.eventsOf("sound")) {
    if (e["file"] == file) out.push_back(e["t"].get<double>());
  }
  return out;
}

int countOf(const ScriptedRun& run, const std::string& file, double from) {
  const std::vector<double> times = played(run, file);
  return static_cast<int>(
      std::count_if(times.begin(), times.end(), [from](double t) { return t >= from; }));
}

std::string ScriptedRun::sceneAt(double t) const {
  std::string name;
  for (const auto& e : eventsOf("scene")) {
    // There is no early exit, so the last match wins; the small slack admits a scene logged at t
    // itself despite rounding. Before the first scene the name stays empty.
    if (e.value("t", 0.0) <= t + 1e-9) name = e.value("name", "");
  }
  return name;
}

std::optional<double> ScriptedRun::firstTime(const std::string& kind, const std::string& key,
                                             const nlohmann::json& value) const {
  for (const auto& e : eventsOf(kind)) {
    // The contains test must come first, because operator[] on a const object requires the key to
    // exist.
    if (e.contains(key) && e[key] == value) return e.value("t", 0.0);
  }
  return std::nullopt;
}

std::vector<std::string> ScriptedRun::hostCalls() const {
  std::vector<std::string> out;
  for (const auto& e : eventsOf("host")) out.push_back(e.value("call", ""));
  return out;
}

ScriptedRun runScript(const std::string& script, double until, unsigned seed,
                      const std::string& extraArgs) {
  ScriptedRun run;
  run.folder = newRunFolder();
  const fs::path dir = run.folder;
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the program starts.
  std::ofstream(dir / "script.txt") << script;
  const char* assets = std::getenv("FF_ASSETS");
  std::ostringstream cmd;
  cmd << "cd '" << dir.string() << "' && '" << buildDir() << "/bin/frostfable' --headless"
      << " --script script.txt --events events.jsonl --writable writable/"
      << " --until " << until << " --seed " << seed;
  if (assets) cmd << " --assets '" << assets << "'";
  cmd << " " << extraArgs << " > out.txt 2>&1";
  const int status = std::system(cmd.str().c_str());
  // std::system returns a wait status, not the exit code; -1 stands for a run that did not exit
  // normally. A nonzero code fails nothing here, so callers check it.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

  std::ifstream log(dir / "events.jsonl");
  for (std::string line; std::getline(log, line);) {
    if (!line.empty()) run.events.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  // Every journey doubles as a check that each screen it visits finds its assets.
  for (const auto& e : run.eventsOf("missing")) ADD_FAILURE() << "missing asset " << e.dump();
  // ...and that the adverts after each scene change are the ones it asks for.
  if (const std::string fault = advertFault(run.events); !fault.empty()) ADD_FAILURE() << fault;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // The extension test leaves out events.jsonl, and the listing does not descend into writable.
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path());
      run.dumps[entry.path().filename().string()] = nlohmann::json::parse(in, nullptr, false);
    }
  }
  return run;
}

// The result points into the caller's tree, so it is valid only while that tree lives unchanged.
const nlohmann::json* findByPicture(const nlohmann::json& node, const std::string& picture) {
  if (node.value("picture", "") == picture) return &node;
  if (node.contains("children")) {
    for (const auto& child : node["children"]) {
      if (const nlohmann::json* hit = findByPicture(child, picture)) return hit;
    }
  }
  return nullptr;
}

void JourneyScript::at(double time, const std::string& line) {
  t = time;
  text += std::to_string(t) + " " + line + "\n";
}

void JourneyScript::tap(double after, float x, float y) {
  at(t + after, "tap " + std::to_string(x) + " " + std::to_string(y));
}

// Times are absolute, whatever t was: the taps fall at 11.45, 13.5 and 15.15 s. Play's x of 738
// becomes 512 + 226 * 0.8 = 692.8.
void JourneyScript::intoChristmasHouseSpot(float x, float y) {
  at(kTitleShown + 1.2, "tap " + std::to_string(squeezed(738)) + " 305");  // play
  at(kMapShown + 1.6, "tap 540 168");                                      // the house
  at(kHouseShown + 1.6, "tap " + std::to_string(squeezed(x)) + " " + std::to_string(y));
}

// Afterwards t is the drag's start, so the next step's delay must cover its duration too.
void JourneyScript::drag(double after, float x1, float y1, float x2, float y2, double seconds) {
  at(t + after, "drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
                    " " + std::to_string(y2) + " " + std::to_string(seconds));
}
