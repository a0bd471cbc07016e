/*
 * Plays music and effects through SDL_mixer, caching decoded effects by path and keeping one gain
 * per mixer channel. An effect is decoded or fetched from the cache, started on a free channel,
 * given its volume and pan, and only then gets a handle. Stopping and querying turn the handle
 * back into a channel, so a handle whose channel has passed to a newer effect has no effect on it.
 */
#include "engine/audio/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/log.h"

namespace ff {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kChannelStep = 16;

// Maps 0..1 to SDL_mixer's 0..128, dropping the fraction: 0.4 gives 51.2, so 51.
int mixVolume(float v) {
  return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warn(std::string("audio: no audio subsystem: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    warn(std::string("audio: cannot open the audio device: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kInitialChannels);
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  // gains_ is indexed by channel number, so its size must match the allocated channel count.
  backend->gains_.assign(kInitialChannels, 1.0f);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback halts before the music and chunks it reads are freed, and the device closes last; -1
  // means every channel.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::playMusic(const std::string&, const std::string& path, bool loop) {
  // The new track is loaded before the old one is halted, so a file that fails to decode leaves
  // the current music playing.
  Mix_Music* next = Mix_LoadMUS(path.c_str());
  if (!next) {
    problems_[path] = std::string("cannot be decoded as music: ") + Mix_GetError();
    return false;
  }
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = next;
  // Music counts plays, so 1 is once; Mix_PlayChannel counts extra repeats, so there once is 0.
  Mix_PlayMusic(music_, loop ? -1 : 1);
  return true;
}

std::string SdlAudioBackend::problemWith(const std::string& path) const {
  auto it = problems_.find(path);
  return it == problems_.end() ? std::string() : it->second;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) problems_[path] = std::string("cannot be decoded: ") + Mix_GetError();
  // A null result is cached too, so a broken file is not decoded again.
  chunks_.emplace(path, c);
  return c;
}

int SdlAudioBackend::startOnFreeChannel(Mix_Chunk* c, bool loop) {
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  // Grows 32, 48, 64 and so on up to 1024, the most a handle can number; at 1024 the next step
  // would be 1040, so the loop ends and -1 is returned.
  while (channel < 0 && gains_.size() + kChannelStep <= ChannelHandles::kMaxChannels) {
    // Every channel is busy: add more rather than drop the effect.
    gains_.resize(gains_.size() + kChannelStep, 1.0f);
    Mix_AllocateChannels(static_cast<int>(gains_.size()));
    channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  return channel;
}

SoundId SdlAudioBackend::playEffect(const std::string& file, const std::string& path, bool loop,
                                    float pitch, float pan, float gain) {
  Mix_Chunk* c = chunk(path);
  if (!c) return kNullSound;
  if (pitch != 1 && !pitchWarned_) {
    warn("audio: pitch is not supported, " + file + " plays at pitch 1");
    pitchWarned_ = true;
  }
  int channel = startOnFreeChannel(c, loop);
  if (channel < 0) {
    warn("audio: no free channel for " + file);
    return kNullSound;
  }
  // A reused channel still has its previous effect's gain, so this must be stored before the
  // volume is computed from it.
  gains_[static_cast<size_t>(channel)] = gain;
  applyChannelVolume(channel);
  pan = std::clamp(pan, -1.0f, 1.0f);
  // Only the side away from the pan is lowered: pan 0.5 gives left 127 and right 255, pan 0 gives
  // 255 for both.
  auto left = static_cast<Uint8>(255 * std::min(1.0f, 1 - pan));
  auto right = static_cast<Uint8>(255 * std::min(1.0f, 1 + pan));
  Mix_SetPanning(channel, left, right);
  return handles_.issue(channel);
}

void SdlAudioBackend::stopEffect(SoundId id) {
  if (auto channel = handles_.channelOf(id)) Mix_HaltChannel(*channel);
}

void SdlAudioBackend::stopAllEffects() {
  Mix_HaltChannel(-1);
}

bool SdlAudioBackend::isPlaying(SoundId id) const {
  auto channel = handles_.channelOf(id);
  return channel && Mix_Playing(*channel) != 0;
}

void SdlAudioBackend::setVolumes(float effects, float music) {
  effectsVolume_ = effects;
  Mix_VolumeMusic(mixVolume(music));
  for (size_t ch = 0; ch < gains_.size(); ++ch) applyChannelVolume(static_cast<int>(ch));
}

void SdlAudioBackend::applyChannelVolume(int channel) {
  // The product is clamped, not the gain: gain 2 under effects volume 0.5 reaches the full 128.
  Mix_Volume(channel, mixVolume(effectsVolume_ * gains_[static_cast<size_t>(channel)]));
}

bool SdlAudioBackend::preloadEffect(const std::string&, const std::string& path) {
  return chunk(path) != nullptr;
}

void SdlAudioBackend::setMusicPaused(bool paused) {
  if (paused) {
    Mix_PauseMusic();
  } else {
    Mix_ResumeMusic();
  }
}

}  // namespace ff
