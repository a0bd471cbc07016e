// The SDL2_mixer backend on SDL's dummy audio driver: real decoding and
// mixing channels, no sound card.
#include "engine/audio/sdl/sdl_audio_backend.h"

#include <cstdlib>
#include <filesystem>

#include "tests/audio/audio_fixture.h"

namespace ff::test {
namespace {

class SdlAudioTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // SDL reads the driver's name when audio is initialised, so this has to come before open().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::copy_file(std::string(FF_AUDIO_FIXTURES) + "/tone.mp3", dir_ / "tone.mp3");
    auto backend = SdlAudioBackend::open();
    ASSERT_TRUE(backend);
    // The engine takes ownership in the next step; this plain pointer stays behind for isPlaying
    // and must not be used after the engine drops the backend.
    sdl_ = backend.get();
    audio().setBackend(std::move(backend));
  }
  SdlAudioBackend* sdl_ = nullptr;
};

TEST_F(SdlAudioTest, OverlappingEffectsAllPlayBeyondTheFirstChannels) {
  std::vector<SoundId> ids;
  // SDL_mixer starts with 8 channels, so 40 sounds at once need the backend to provide more. They
  // loop so that none ends by itself before the checks.
  for (int i = 0; i < 40; ++i) ids.push_back(audio().playEffect("tone.mp3", true));
  for (SoundId id : ids) {
    ASSERT_NE(id, kNullSound);
    EXPECT_TRUE(sdl_->isPlaying(id));
  }

  audio().stopEffect(ids[5]);
  EXPECT_FALSE(sdl_->isPlaying(ids[5]));
  EXPECT_TRUE(sdl_->isPlaying(ids[6]));

  audio().stopAllEffects();
  for (SoundId id : ids) EXPECT_FALSE(sdl_->isPlaying(id));
}

TEST_F(SdlAudioTest, OldHandleDoesNotStopTheEffectThatTookItsChannel) {
  SoundId first = audio().playEffect("tone.mp3");
  audio().stopEffect(first);
  // Looped, so that only a wrong stop could end it before the check.
  SoundId second = audio().playEffect("tone.mp3", true);  // reuses the freed channel
  audio().stopEffect(first);
  EXPECT_TRUE(sdl_->isPlaying(second));
}

// The preload already makes the report; the effect and the music that follow add none, as all
// three share one file name.
TEST_F(SdlAudioTest, UndecodableFileIsReportedOnceAndGivesTheNullHandle) {
  addFile("broken.mp3", "this is not audio");
  audio().preloadEffect("broken.mp3");
  EXPECT_EQ(audio().playEffect("broken.mp3"), kNullSound);
  audio().playBackgroundMusic("broken.mp3", true);
  EXPECT_EQ(takeEvents(), (std::vector<nlohmann::json>{
                              {{"ev", "missing"}, {"asset", "broken.mp3"}},
                          }));
}

TEST_F(SdlAudioTest, MusicAndEffectsDecodeFromMp3) {
  audio().preloadEffect("tone.mp3");
  audio().playBackgroundMusic("tone.mp3", true);
  EXPECT_EQ(audio().backgroundMusic(), "tone.mp3");
  EXPECT_NE(audio().playEffect("tone.mp3", false, 1, -1, 0.5f), kNullSound);
  // This backend is installed without the recorder, so plays that succeed log no event and an
  // empty log is the expected result.
  EXPECT_TRUE(takeEvents().empty());  // nothing reported missing
}

}  // namespace
}  // namespace ff::test
