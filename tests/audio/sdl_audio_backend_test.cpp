// The SDL2_mixer backend on SDL's dummy audio driver: real decoding and
// mixing channels, no sound card.
#include "engine/audio/sdl/sdl_audio_backend.h"

#include <cstdlib>
#include <filesystem>

#include "tests/audio/audio_fixture.h"

namespace ff::test {
namespace {

// Runs the shared audio engine on a real backend: SetUp puts tone.mp3 into the test's own folder,
// opens the backend and hands it to the engine. The tests then act through audio() and look at
// single sounds through sdl_, a plain pointer that owns nothing.
class SdlAudioTest : public AudioTest {
 protected:
  void SetUp() override {
    // Must come first: it creates dir_, which the copy below needs, and resets the engine before
    // the backend goes in.
    AudioTest::SetUp();
    // SDL picks its driver when audio is initialised, so this has to precede open().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::copy_file(std::string(FF_AUDIO_FIXTURES) + "/tone.mp3", dir_ / "tone.mp3");
    auto backend = SdlAudioBackend::open();
    ASSERT_TRUE(backend);
    // Taken before the move, which leaves `backend` empty.
    sdl_ = backend.get();
    audio().setBackend(std::move(backend));
  }
  SdlAudioBackend* sdl_ = nullptr;
};

TEST_F(SdlAudioTest, OverlappingEffectsAllPlayBeyondTheFirstChannels) {
  std::vector<SoundId> ids;
  // SDL2_mixer starts with 8 mixing channels, so 40 sounds at once need more than the default.
  for (int i = 0; i < 40; ++i) ids.push_back(audio().playEffect("tone.mp3", true));
  for (SoundId id : ids) {
    ASSERT_NE(id, kNullSound);
    EXPECT_TRUE(sdl_->isPlaying(id));
  }

  audio().stopEffect(ids[5]);
  EXPECT_FALSE(sdl_->isPlaying(ids[5]));
  // The neighbour still plays, so the stop reached one handle only.
  EXPECT_TRUE(sdl_->isPlaying(ids[6]));

  audio().stopAllEffects();
  for (SoundId id : ids) EXPECT_FALSE(sdl_->isPlaying(id));
}

TEST_F(SdlAudioTest, OldHandleDoesNotStopTheEffectThatTookItsChannel) {
  SoundId first = audio().playEffect("tone.mp3");
  audio().stopEffect(first);
  SoundId second = audio().playEffect("tone.mp3", true);  // reuses the freed channel
  audio().stopEffect(first);
  EXPECT_TRUE(sdl_->isPlaying(second));
}

TEST_F(SdlAudioTest, UndecodableFileIsReportedOnceAndGivesTheNullHandle) {
  addFile("broken.mp3", "this is not audio");
  testing::internal::CaptureStderr();
  // Three calls meet the same bad file, yet only one event and one warning may result.
  audio().preloadEffect("broken.mp3");
  EXPECT_EQ(audio().playEffect("broken.mp3"), kNullSound);
  audio().playBackgroundMusic("broken.mp3", true);
  const std::string log = testing::internal::GetCapturedStderr();
  const auto events = takeEvents();
  // Fatal on a mismatch, because events[0] is read next.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["ev"], "missing");
  EXPECT_EQ(events[0]["asset"], "broken.mp3");
  EXPECT_NE(events[0].value("problem", "").find("cannot be decoded"), std::string::npos);
  // One line of ours, naming the file and what is wrong with it (the MP3
  // decoder inside SDL2_mixer adds notes of its own).
  size_t warnings = 0;
  // Searching on from at + 1 steps past the last match; from `at` itself the loop would never end.
  for (size_t at = log.find("warning:"); at != std::string::npos;
       at = log.find("warning:", at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, 1u) << log;
  EXPECT_NE(log.find("\"broken.mp3\": cannot be decoded"), std::string::npos) << log;
}

TEST_F(SdlAudioTest, MusicAndEffectsDecodeFromMp3) {
  audio().preloadEffect("tone.mp3");
  audio().playBackgroundMusic("tone.mp3", true);
  EXPECT_EQ(audio().backgroundMusic(), "tone.mp3");
  EXPECT_NE(audio().playEffect("tone.mp3", false, 1, -1, 0.5f), kNullSound);
  EXPECT_TRUE(takeEvents().empty());  // nothing reported missing
}

}  // namespace
}  // namespace ff::test
