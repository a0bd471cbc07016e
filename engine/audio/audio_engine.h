// The sound engine: one background music track and any number of effects.
//
// Game code plays sounds by asset file name; the engine finds the file on the
// asset search path and hands it to a backend. The default one records every
// call as an event and is otherwise silent (headless runs, tests); the
// desktop window wraps SDL2_mixer in it (engine/audio/sdl/):
//
//   ff::audio().playBackgroundMusic("LEVEL SCREEN.mp3", true);
//   ff::audio().setBackgroundMusicVolume(0.4f);
//   SoundId s = ff::audio().playEffect("tap button.mp3");
//   ff::audio().stopEffect(s);  // harmless once the effect has finished
//
// A missing or undecodable file is reported once (a `missing` event) and gives
// the null handle 0; stopping the null handle does nothing. The engine owns
// its backend; volumes are remembered here and passed on whenever they change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ff {

using SoundId = uint32_t;
inline constexpr SoundId kNullSound = 0;

// What a backend must do. A new backend starts with both volumes at 1. `file` is the name the game
// asked for (used in events and warnings), `path` the file found for it on the search path.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // False when the file cannot be decoded.
  virtual bool playMusic(const std::string& file, const std::string& path, bool loop) = 0;
  // kNullSound when the file cannot be decoded.
  virtual SoundId playEffect(const std::string& file, const std::string& path, bool loop,
                             float pitch, float pan, float gain) = 0;
  // Both must ignore handles that are null, stopped or finished.
  virtual void stopEffect(SoundId id) = 0;
  virtual void stopAllEffects() = 0;
  // Called with both volumes (0..1) whenever one of them changes.
  virtual void setVolumes(float effects, float music) = 0;
  // Decodes ahead of the first play; false when the file cannot be decoded.
  virtual bool preloadEffect(const std::string& file, const std::string& path) = 0;
  // Holds the music where it is, or goes on from there (the app in the background).
  virtual void setMusicPaused(bool paused) = 0;
  // Why the file at `path` could not be decoded, when the backend knows
  // (the engine says it in the one line that reports the file missing).
  virtual std::string problemWith(const std::string& path) const {
    (void)path;
    return {};
  }
};

// Accepts everything and makes no sound.
class NullAudioBackend : public AudioBackend {
 public:
  bool playMusic(const std::string&, const std::string&, bool) override { return true; }
  SoundId playEffect(const std::string&, const std::string&, bool, float, float, float) override {
    return next_++;
  }
  void stopEffect(SoundId) override {}
  void stopAllEffects() override {}
  void setVolumes(float, float) override {}
  bool preloadEffect(const std::string&, const std::string&) override { return true; }
  void setMusicPaused(bool) override {}

 private:
  SoundId next_ = 1;
};

// Logs every call that reaches the speakers as an event (`sound`,
// `sound_stop`, `sound_stop_all`, `music`, `music_pause`, `volume`) and passes it on to the
// backend it wraps: silence by default (headless runs, tests), SDL2_mixer in
// the desktop window. Handles are the wrapped backend's.
class RecordingAudioBackend : public AudioBackend {
 public:
  explicit RecordingAudioBackend(
      std::unique_ptr<AudioBackend> inner = std::make_unique<NullAudioBackend>());

  bool playMusic(const std::string& file, const std::string& path, bool loop) override;
  SoundId playEffect(const std::string& file, const std::string& path, bool loop, float pitch,
                     float pan, float gain) override;
  void stopEffect(SoundId id) override;
  void stopAllEffects() override;
  void setVolumes(float effects, float music) override;
  bool preloadEffect(const std::string& file, const std::string& path) override;
  void setMusicPaused(bool paused) override;
  std::string problemWith(const std::string& path) const override {
    return inner_->problemWith(path);
  }

 private:
  std::unique_ptr<AudioBackend> inner_;
  // Effects not yet stopped. Only the wrapped backend knows when a one-shot
  // effect ends, so here it counts as playing until it is stopped.
  std::vector<SoundId> playing_;
};

class AudioEngine {
 public:
  static AudioEngine& shared();

  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // Back to a fresh recording backend, no music, both volumes 1 (tests).
  void reset();

  void playBackgroundMusic(const std::string& file, bool loop);
  // The music last started ("" before any), playing on even at volume 0.
  const std::string& backgroundMusic() const { return music_; }
  void setBackgroundMusicVolume(float volume);
  float backgroundMusicVolume() const { return musicVolume_; }
  // The app in the background: the music holds, and goes on where it was.
  void setBackgroundMusicPaused(bool paused);
  bool isBackgroundMusicPaused() const { return musicPaused_; }

  SoundId playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                     float gain = 1);
  void stopEffect(SoundId id);
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }
  void preloadEffect(const std::string& file);

 private:
  AudioEngine();
  // The file found for `file`, or "" after reporting it missing.
  std::string locate(const std::string& file) const;
  void setVolumes(float effects, float music);

  std::unique_ptr<AudioBackend> backend_;
  std::string music_;
  float effectsVolume_ = 1;
  float musicVolume_ = 1;
  bool musicPaused_ = false;
};

inline AudioEngine& audio() {
  return AudioEngine::shared();
}

}  // namespace ff
