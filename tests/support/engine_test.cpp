/*
 * Gives each test a clean engine and a log of what it emitted. The recorder listens from
 * construction of the fixture, so SetUp resets the director, seeds random numbers and sets the
 * file paths first, then empties the log. The test then advances time only through whole frames,
 * and TearDown undoes the shared state and deletes the folder.
 */
#include "tests/support/engine_test.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/platform/random.h"
#include "engine/render/png_saver.h"

namespace ff::test {

// The listener holds `this`, so the recorder must stay in place and unregister before it dies.
EventRecorder::EventRecorder()
    : id_(events().addListener([this](const nlohmann::json& e) { events_.push_back(e); })) {}

EventRecorder::~EventRecorder() {
  events().removeListener(id_);
}

std::vector<nlohmann::json> EventRecorder::named(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  for (const auto& e : events_) {
    // An event without "ev" reads as "", so it matches only an empty `kind`.
    if (e.value("ev", "") == kind) out.push_back(e);
  }
  return out;
}

std::string EngineTest::dataDir() {
  return FF_TEST_DATA_DIR;
}

void EngineTest::SetUp() {
  Director::shared().reset();
  resetMissingReports();
  seedAll(12345);
  std::vector<std::string> paths;
  if (const char* assets = std::getenv("FF_ASSETS"); assets && *assets) paths.emplace_back(assets);
  paths.push_back(dataDir());
  files().setSearchPaths(paths);

  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  // Parameterized test names contain '/', which would otherwise turn into nested folders.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const auto dir = std::filesystem::temp_directory_path() /
                   ("frostfable-tests-" + std::to_string(::getpid())) / name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  files().setWritablePath(dir.string());
  writable_ = files().writablePath();
  events.clear();
}

void EngineTest::TearDown() {
  finishPngSaves();  // before the writable folder goes
  Director::shared().reset();
  std::error_code ec;
  std::filesystem::remove_all(writable_, ec);
}

void EngineTest::step(double seconds) {
  // Rounding keeps a quotient such as 119.999 from losing a frame to truncation.
  stepFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

void EngineTest::stepFrames(int frames) {
  Director& d = Director::shared();
  for (int i = 0; i < frames; ++i) {
    d.tick(kFrame);
    if (d.needsDraw()) d.drawFrame();
  }
}

}  // namespace ff::test
