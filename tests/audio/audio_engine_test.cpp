/*
 * Drives the shared sound engine and compares the exact events it logs, in order. takeEvents()
 * empties the log as it returns it, so each comparison covers just the calls since the one before;
 * some tests call it only to drop events they do not care about. Two sound files exist for every
 * test, and other names count as missing. Tests that need another backend swap it in through
 * setBackend, wrapped in a recorder.
 */
#include <nlohmann/json.hpp>

#include "tests/audio/audio_fixture.h"

namespace ff::test {
namespace {

using nlohmann::json;

class AudioEngineTest : public AudioTest {
 protected:
  // The base goes first: it makes the folder that addFile writes into and points the file search
  // at it.
  void SetUp() override {
    AudioTest::SetUp();
    addFile("LEVEL SCREEN.mp3");
    addFile("tap button.mp3");
  }
  // The sound switch as the game flips it: both volumes, effects first.
  static void soundSwitch(bool on) {
    audio().setEffectsVolume(on ? 1.0f : 0.0f);
    audio().setBackgroundMusicVolume(on ? 0.4f : 0.0f);
  }
};

TEST_F(AudioEngineTest, SoundSwitchChangesBothVolumesWhileTheMusicPlaysOn) {
  audio().playBackgroundMusic("LEVEL SCREEN.mp3", true);
  audio().setBackgroundMusicVolume(0.4f);
  // JSON numbers compare exactly, so the log has to hold 0.4 and not the widened float 0.4f, which
  // is about 0.400000006.
  EXPECT_EQ(takeEvents(), (std::vector<json>{
                              {{"ev", "music"}, {"file", "LEVEL SCREEN.mp3"}, {"loop", true}},
                              {{"ev", "volume"}, {"effects", 1.0}, {"music", 0.4}},
                          }));

  soundSwitch(false);
  // Each setter logs both volumes at once, so one flip gives two events, and the first still
  // carries the old music volume.
  EXPECT_EQ(takeEvents(), (std::vector<json>{
                              {{"ev", "volume"}, {"effects", 0.0}, {"music", 0.4}},
                              {{"ev", "volume"}, {"effects", 0.0}, {"music", 0.0}},
                          }));
  EXPECT_EQ(audio().backgroundMusic(), "LEVEL SCREEN.mp3");
  EXPECT_EQ(audio().effectsVolume(), 0.0f);
  EXPECT_EQ(audio().backgroundMusicVolume(), 0.0f);

  // An effect played while the sound is off still plays, silently.
  SoundId tap = audio().playEffect("tap button.mp3");
  EXPECT_NE(tap, kNullSound);

  soundSwitch(true);
  EXPECT_EQ(takeEvents(),
            (std::vector<json>{
                {{"ev", "sound"}, {"file", "tap button.mp3"}, {"loop", false}, {"id", tap}},
                {{"ev", "volume"}, {"effects", 1.0}, {"music", 0.0}},
                {{"ev", "volume"}, {"effects", 1.0}, {"music", 0.4}},
            }));

  // Setting a volume it already has changes nothing and logs nothing.
  soundSwitch(true);
  EXPECT_TRUE(takeEvents().empty());
}

// Reports go by file name, not by call: two plays and a preload of one missing effect give a
// single event, and the missing music gives its own. Stopping the null handle logs nothing.
TEST_F(AudioEngineTest, MissingSoundIsReportedOnceAndGivesTheNullHandle) {
  EXPECT_EQ(audio().playEffect("ohono.mp3"), kNullSound);
  EXPECT_EQ(audio().playEffect("ohono.mp3"), kNullSound);
  audio().preloadEffect("ohono.mp3");
  audio().playBackgroundMusic("NO MUSIC.mp3", true);
  audio().stopEffect(kNullSound);
  EXPECT_EQ(takeEvents(), (std::vector<json>{
                              {{"ev", "missing"}, {"asset", "ohono.mp3"}},
                              {{"ev", "missing"}, {"asset", "NO MUSIC.mp3"}},
                          }));
  // Music that could not be found does not become the current music.
  EXPECT_EQ(audio().backgroundMusic(), "");
}

// Playing one file twice gives two handles, and stopping the first leaves the looped one for
// stopAllEffects. That logs one event for the whole group and ends the handles, so a later stop of
// one of them is silent.
TEST_F(AudioEngineTest, EffectsOverlapAndStopOneByOne) {
  SoundId once = audio().playEffect("tap button.mp3");
  SoundId looped = audio().playEffect("tap button.mp3", true);
  ASSERT_NE(once, looped);
  takeEvents();

  audio().stopEffect(once);
  audio().stopEffect(once);  // already stopped: nothing
  EXPECT_EQ(takeEvents(), (std::vector<json>{{{"ev", "sound_stop"}, {"id", once}}}));

  audio().stopAllEffects();
  audio().stopEffect(looped);  // ended by stop-all: nothing
  EXPECT_EQ(takeEvents(), (std::vector<json>{{{"ev", "sound_stop_all"}}}));
}

// A backend that can decode nothing, as SDL2_mixer is with a broken file.
class UndecodableBackend : public NullAudioBackend {
 public:
  bool playMusic(const std::string&, const std::string&, bool) override { return false; }
  SoundId playEffect(const std::string&, const std::string&, bool, float, float, float) override {
    return kNullSound;
  }
};

// Both files exist, so the search succeeds and the failure comes from the backend. The recorder
// sits around it, so a play logged before its result was known would show up here.
TEST_F(AudioEngineTest, UndecodableSoundIsReportedLikeAMissingOneAndLogsNoPlay) {
  audio().setBackend(
      std::make_unique<RecordingAudioBackend>(std::make_unique<UndecodableBackend>()));
  EXPECT_EQ(audio().playEffect("tap button.mp3"), kNullSound);
  audio().playBackgroundMusic("LEVEL SCREEN.mp3", true);
  EXPECT_EQ(takeEvents(), (std::vector<json>{
                              {{"ev", "missing"}, {"asset", "tap button.mp3"}},
                              {{"ev", "missing"}, {"asset", "LEVEL SCREEN.mp3"}},
                          }));
}

// The event of the setter is dropped first, so the one left comes from the swap itself. The
// effects volume was not set here and is the engine's 1.0 after a reset.
TEST_F(AudioEngineTest, NewBackendHearsTheVolumesAlreadySet) {
  audio().setBackgroundMusicVolume(0.4f);
  takeEvents();
  audio().setBackend(std::make_unique<RecordingAudioBackend>());
  EXPECT_EQ(takeEvents(),
            (std::vector<json>{{{"ev", "volume"}, {"effects", 1.0}, {"music", 0.4}}}));
}

}  // namespace
}  // namespace ff::test
