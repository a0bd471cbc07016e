/*
 * Writes a live run as script lines and, before a script is played back, checks that it fits the
 * assets and seed here. Opening a recorder puts the seed and assets lines at time 0; after that
 * the wrapped input, the background and foreground calls and the scene screenshots append lines at
 * the game time they are given, and finish adds the quit line. The check later uses the assets
 * fingerprint to spot a recording from other assets, and the quit line to spot one that was cut
 * short.
 */
#include "hosts/common/recording.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/base/event_log.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"

namespace ff::host {

namespace {

namespace fs = std::filesystem;
using Phase = ScriptInput::Phase;

// Text that reads back as the same double (17 digits), so a recorded time
// is the replay's step time exactly.
std::string number(double value) {
  // The longest text %.17g gives, such as -2.2250738585072014e-308, has 24 characters, so it fits
  // with its terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Carries on from the value in `hash`, so calls in a row hash their bytes as one stream. The cast
// keeps bytes from 0x80 up from being sign-extended, which would change the result where char is
// signed.
void fnv1a(uint64_t& hash, const char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= 0x100000001b3ULL;
  }
}

const ScriptEvent* firstOf(const std::vector<ScriptEvent>& events, ScriptEvent::Kind kind) {
  for (const ScriptEvent& e : events) {
    if (e.kind == kind) return &e;
  }
  return nullptr;
}

}  // namespace

std::string assetsVersion(const std::string& dir) {
  std::ifstream in(fs::path(dir) / "manifest.json");
  // Exceptions are off here: a missing or malformed manifest.json parses to a discarded value,
  // which is_object turns down.
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  if (!manifest.is_object() || !manifest["files"].is_array()) return "";
  uint64_t hash = 0xcbf29ce484222325ULL;
  std::vector<char> bytes;
  for (const nlohmann::json& name : manifest["files"]) {
    if (!name.is_string()) continue;
    const std::string file = name.get<std::string>();
    std::ifstream asset(fs::path(dir) / file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(asset), std::istreambuf_iterator<char>());
    // The + 1 takes in the name's terminating zero, which parts name from contents: a file "a"
    // holding "bc" hashes differently from a file "ab" holding "c".
    fnv1a(hash, file.c_str(), file.size() + 1);
    fnv1a(hash, bytes.data(), bytes.size());
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::unique_ptr<ScriptRecorder> ScriptRecorder::open(const std::string& path, uint32_t seed,
                                                     const std::string& assets,
                                                     std::string* error) {
  FILE* out = std::fopen(path.c_str(), "w");
  if (!out) {
    *error = "cannot write the recording " + path;
    return nullptr;
  }
  std::unique_ptr<ScriptRecorder> recorder(new ScriptRecorder(out, path));
  recorder->write(0, "seed " + std::to_string(seed));
  // The assets command takes exactly one argument, so an empty version needs a word in its place.
  // No fingerprint equals "unknown", so checkRecording turns such a recording down.
  recorder->write(0, "assets " + (assets.empty() ? std::string("unknown") : assets));
  return recorder;
}

ScriptRecorder::ScriptRecorder(FILE* out, std::string path) : out_(out), path_(std::move(path)) {
  // The listener captures `this`, so the destructor has to remove it. It just sets a flag; the
  // screenshot line is written when sceneShot is next called.
  listener_ = events().addListener([this](const nlohmann::json& ev) {
    if (ev.value("ev", "") == "scene") sceneChanged_ = true;
  });
}

ScriptRecorder::~ScriptRecorder() {
  events().removeListener(listener_);
  if (out_) std::fclose(out_);
}

// One line, on disk at once: a recording of a run that crashes keeps what came before.
void ScriptRecorder::write(double time, const std::string& command) {
  if (!out_) return;
  const std::string line = number(time) + " " + command + "\n";
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
}

// The closures hold copies of `into` and `clock` but a plain pointer to the recorder, so they must
// not be called once it is destroyed.
ScriptInput ScriptRecorder::recording(ScriptInput into, std::function<double()> clock) {
  // Indexed by Phase, so the order must stay that of the enum.
  static constexpr const char* kCommands[] = {"down", "move", "up"};
  return {
      .touch =
          [this, into, clock](Phase phase, int finger, Vec2 at) {
            into.touch(phase, finger, at);
            // The first finger down is followed until it goes up: for 0 down, 1 down, 1 up, 0 up,
            // just the two lines of finger 0 are written. While none is followed, finger_ is empty
            // and unequal to any number, so a stray move is not written either.
            if (phase == Phase::Down && !finger_) finger_ = finger;
            if (finger_ != finger) return;
            const Director& d = Director::shared();
            const Vec2 design = viewToDesign(at, d.frameSize(), d.designSize());
            write(clock(), std::string(kCommands[static_cast<int>(phase)]) + " " +
                               number(design.x) + " " + number(design.y));
            if (phase == Phase::Up) finger_.reset();
          },
      .back =
          [this, into, clock] {
            into.back();
            write(clock(), "key back");
          },
  };
}

void ScriptRecorder::background(double time) {
  write(time, "background");
}

void ScriptRecorder::foreground(double time) {
  write(time, "foreground");
}

std::optional<std::string> ScriptRecorder::sceneShot(double time) {
  if (!sceneChanged_ || !out_) return std::nullopt;
  // Several scene changes between two calls give one screenshot. For play.txt the first is named
  // play-scene-1.png.
  sceneChanged_ = false;
  const std::string name =
      fs::path(path_).stem().string() + "-scene-" + std::to_string(++shots_) + ".png";
  write(time, "screenshot " + name);
  return name;
}

std::string ScriptRecorder::shotPath(const std::string& name) const {
  return (fs::path(path_).parent_path() / name).string();
}

void ScriptRecorder::finish(double time) {
  write(time, "quit");
  std::fclose(out_);
  // Null marks the recording as finished: write drops what still comes in, and the destructor does
  // not close the file again.
  out_ = nullptr;
}

std::unique_ptr<ScriptRecorder> startRecording(const std::string& path,
                                               const std::string& assetsDir,
                                               std::optional<uint32_t>& seed, std::string* error) {
  if (path.empty()) return nullptr;
  // The drawn seed goes back to the caller through `seed`; the game must be started with it, or
  // the replay would differ from the recorded run.
  if (!seed) seed = std::random_device{}();
  return ScriptRecorder::open(path, *seed, assetsVersion(assetsDir), error);
}

std::string checkRecording(const std::vector<ScriptEvent>& events, const std::string& assetsDir,
                           std::optional<uint32_t>& seed) {
  // A script without an assets line counts as written by hand, so it needs neither matching assets
  // nor a quit line.
  if (const ScriptEvent* recorded = firstOf(events, ScriptEvent::Kind::Assets)) {
    const std::string here = assetsVersion(assetsDir);
    if (recorded->assets != here) {
      return "the script was recorded with assets " + recorded->assets + ", but these are " +
             (here.empty() ? std::string("unknown (no manifest.json)") : here) +
             ": it would play something else, so it is not played";
    }
    if (!hasQuit(events)) {
      return "the recording ends without its quit line: it was cut short, so it is not played";
    }
  }
  if (const ScriptEvent* recorded = firstOf(events, ScriptEvent::Kind::Seed)) {
    if (seed && *seed != recorded->seed) {
      return "the script was recorded with seed " + std::to_string(recorded->seed) +
             ", but --seed says " + std::to_string(*seed);
    }
    seed = recorded->seed;
  }
  return "";
}

}  // namespace ff::host
