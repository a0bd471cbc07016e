// The engine test fixture: a fresh engine for every test, driven by a
// stepped clock.
//
//   class BinTest : public ff::test::EngineTest {};
//   TEST_F(BinTest, Something) {
//     Director::shared().runWithScene(scene);
//     step(2.0);                              // 120 ticks of 1/60 s
//     EXPECT_EQ(events.named("sound").size(), 1u);
//   }
//
// SetUp resets the Director (null renderer, 1024x768, input on), searches
// assets in $FF_ASSETS (if set) then tests/support/data, points the writable
// directory at a fresh temporary folder, and starts recording events.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ff::test {

inline constexpr double kFrame = 1.0 / 60;

// Collects every event of the event log while it lives.
class EventRecorder {
 public:
  EventRecorder();
  ~EventRecorder();
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  const std::vector<nlohmann::json>& all() const { return events_; }
  // Events whose "ev" is `kind`, in order.
  std::vector<nlohmann::json> named(const std::string& kind) const;
  void clear() { events_.clear(); }

 private:
  std::vector<nlohmann::json> events_;
  int id_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Ticks the engine in 1/60 s steps for `seconds` (rounded to whole
  // frames); draws a frame after each tick that has frame work queued.
  void step(double seconds);
  void stepFrames(int frames);

  // The folder with the checked-in test data.
  static std::string dataDir();
  // This test's writable directory (ends with '/').
  const std::string& writableDir() const { return writable_; }

  EventRecorder events;

 private:
  std::string writable_;
};

}  // namespace ff::test
