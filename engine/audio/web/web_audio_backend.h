// The browser's sound backend: Web Audio, fed the same MP3 files as every
// other build (the browser decodes them).
//
// The web host installs it:
//
//   ff::audio().setBackend(std::make_unique<ff::RecordingAudioBackend>(
//       std::make_unique<ff::WebAudioBackend>()));
//
// Each file is read from the engine's file system and decoded once, in the
// background; an effect asked for before its file is decoded starts as soon
// as it is, unless it was stopped meanwhile. Every effect has its own gain,
// pan and pitch (playback rate) under the effects volume; the one music
// track loops under the music volume. Browsers only let a page make sound
// after the player has touched it: until the first touch, click or key the
// music waits and effects are dropped (library_web_audio.js).
#pragma once

#include "engine/audio/audio_engine.h"

namespace ff {

class WebAudioBackend : public AudioBackend {
 public:
  WebAudioBackend() = default;
  ~WebAudioBackend() override;

  bool playMusic(const std::string& file, const std::string& path, bool loop) override;
  SoundId playEffect(const std::string& file, const std::string& path, bool loop, float pitch,
                     float pan, float gain) override;
  void stopEffect(SoundId id) override;
  void stopAllEffects() override;
  void setVolumes(float effects, float music) override;
  bool preloadEffect(const std::string& file, const std::string& path) override;
  void setMusicPaused(bool paused) override;
};

}  // namespace ff
