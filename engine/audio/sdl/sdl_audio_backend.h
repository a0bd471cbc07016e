// The desktop sound backend: SDL2_mixer on the default audio device.
//
// The host installs it in window mode:
//
//   if (auto sdl = SdlAudioBackend::open()) ff::audio().setBackend(std::move(sdl));
//
// Effects are decoded once per file and kept; every effect gets its own mixer
// channel (more are allocated when all are busy), so overlapping effects all
// play. SDL2_mixer cannot change pitch: a pitch other than 1 plays at 1.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl/channel_handles.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ff {

class SdlAudioBackend : public AudioBackend {
 public:
  // Null (after a warning) when no audio device can be opened.
  static std::unique_ptr<SdlAudioBackend> open();
  ~SdlAudioBackend() override;

  bool playMusic(const std::string& file, const std::string& path, bool loop) override;
  SoundId playEffect(const std::string& file, const std::string& path, bool loop, float pitch,
                     float pan, float gain) override;
  void stopEffect(SoundId id) override;
  void stopAllEffects() override;
  void setVolumes(float effects, float music) override;
  bool preloadEffect(const std::string& file, const std::string& path) override;
  void setMusicPaused(bool paused) override;
  std::string problemWith(const std::string& path) const override;

  // Whether the effect `id` is still audible (false for stale handles).
  bool isPlaying(SoundId id) const;

 private:
  SdlAudioBackend() = default;
  // The decoded effect, or null when the file cannot be decoded (remembered).
  Mix_Chunk* chunk(const std::string& path);
  int startOnFreeChannel(Mix_Chunk* c, bool loop);
  void applyChannelVolume(int channel);

  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, std::string> problems_;  // by path: why it did not decode
  Mix_Music* music_ = nullptr;
  ChannelHandles handles_;
  std::vector<float> gains_;  // per channel, of the effect last started there
  float effectsVolume_ = 1;
  bool pitchWarned_ = false;
};

}  // namespace ff
