/*
 * Hands each audio call to JavaScript functions, passing paths as C strings and flags as ints, and
 * reading a non-zero result as success. It keeps no state of its own; pan and gain are the only
 * values adjusted on the way.
 */
#include "engine/audio/web/web_audio_backend.h"

#include <algorithm>

// library_web_audio.js
extern "C" {
int ff_audio_play_music(const char* path, int loop);
unsigned ff_audio_play_effect(const char* path, int loop, float pitch, float pan, float gain);
void ff_audio_stop_effect(unsigned id);
void ff_audio_stop_all_effects();
void ff_audio_set_volumes(float effects, float music);
int ff_audio_preload(const char* path);
void ff_audio_stop_music();
void ff_audio_set_music_paused(int paused);
}

namespace ff {

WebAudioBackend::~WebAudioBackend() {
  // Playback lives on the JavaScript side, so it has to be stopped explicitly here.
  ff_audio_stop_all_effects();
  ff_audio_stop_music();
}

bool WebAudioBackend::playMusic(const std::string&, const std::string& path, bool loop) {
  return ff_audio_play_music(path.c_str(), loop) != 0;
}

SoundId WebAudioBackend::playEffect(const std::string&, const std::string& path, bool loop,
                                    float pitch, float pan, float gain) {
  // Pan -1.5 becomes -1 and a negative gain becomes 0, while a gain above 1 and the pitch pass
  // unchanged. A result of 0 equals kNullSound, which callers take as failure.
  return ff_audio_play_effect(path.c_str(), loop, pitch, std::clamp(pan, -1.0f, 1.0f),
                              std::max(gain, 0.0f));
}

void WebAudioBackend::stopEffect(SoundId id) {
  ff_audio_stop_effect(id);
}

void WebAudioBackend::stopAllEffects() {
  ff_audio_stop_all_effects();
}

void WebAudioBackend::setVolumes(float effects, float music) {
  ff_audio_set_volumes(effects, music);
}

bool WebAudioBackend::preloadEffect(const std::string&, const std::string& path) {
  return ff_audio_preload(path.c_str()) != 0;
}

void WebAudioBackend::setMusicPaused(bool paused) {
  ff_audio_set_music_paused(paused);
}

}  // namespace ff
