// A clean sound engine over a folder of sound files, with the events it logs.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_engine.h"
#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace ff::test {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test process: the same test may run at once in another build.
    dir_ = std::filesystem::temp_directory_path() /
           ("ff_audio_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
    files().setSearchPaths({dir_.string() + "/"});
    resetMissingReports();
    audio().reset();
    listener_ = events().addListener([this](const nlohmann::json& ev) {
      nlohmann::json e = ev;
      e.erase("t");
      log_.push_back(e);
    });
  }
  void TearDown() override {
    events().removeListener(listener_);
    audio().reset();
    std::filesystem::remove_all(dir_);
  }

  // A sound file under this name; the content only matters to a decoder.
  std::string addFile(const std::string& name, const std::string& bytes = "ID3") {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  std::vector<nlohmann::json> takeEvents() { return std::exchange(log_, {}); }

  std::filesystem::path dir_;
  std::vector<nlohmann::json> log_;
  int listener_ = 0;
};

}  // namespace ff::test
