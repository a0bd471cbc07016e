/*
 * Turns play requests made by asset name into backend calls, and keeps the volumes, pause flag and
 * music name that the engine reports back. A play or preload request first passes through
 * locate(), so only a path that was found and is within the size limit reaches the backend; a
 * refusal there is reported with the backend's own reason. Volume requests meet in setVolumes(),
 * which clamps them and drops repeats. The recording wrapper calls its inner backend before it
 * emits, so a failed play leaves no event.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace ff {

namespace {

// Far above the game's sounds (the longest music is 400 KB).
constexpr size_t kMaxSoundBytes = 32u << 20;

// Volumes are floats; events carry them rounded so 0.4f reads as 0.4.
double eventVolume(float v) {
  // 0.4f widens to about 0.400000006; scaled it is 400000.006, which rounds to 400000 and divides
  // back to 0.4.
  return std::round(static_cast<double>(v) * 1e6) / 1e6;
}

}  // namespace

RecordingAudioBackend::RecordingAudioBackend(std::unique_ptr<AudioBackend> inner)
    : inner_(std::move(inner)) {}

bool RecordingAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
  if (!inner_->playMusic(file, path, loop)) return false;
  events().emit({{"ev", "music"}, {"file", file}, {"loop", loop}});
  return true;
}

SoundId RecordingAudioBackend::playEffect(const std::string& file, const std::string& path,
                                          bool loop, float pitch, float pan, float gain) {
  SoundId id = inner_->playEffect(file, path, loop, pitch, pan, gain);
  if (id == kNullSound) return kNullSound;
  playing_.push_back(id);
  events().emit({{"ev", "sound"}, {"file", file}, {"loop", loop}, {"id", id}});
  return id;
}

void RecordingAudioBackend::stopEffect(SoundId id) {
  inner_->stopEffect(id);
  // The inner backend is asked every time, but the event needs a listed id, so stopping the same
  // handle twice logs one sound_stop.
  auto it = std::find(playing_.begin(), playing_.end(), id);
  if (it == playing_.end()) return;
  playing_.erase(it);
  events().emit({{"ev", "sound_stop"}, {"id", id}});
}

void RecordingAudioBackend::stopAllEffects() {
  inner_->stopAllEffects();
  playing_.clear();
  events().emit({{"ev", "sound_stop_all"}});
}

void RecordingAudioBackend::setVolumes(float effects, float music) {
  inner_->setVolumes(effects, music);
  events().emit(
      {{"ev", "volume"}, {"effects", eventVolume(effects)}, {"music", eventVolume(music)}});
}

bool RecordingAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
  return inner_->preloadEffect(file, path);
}

void RecordingAudioBackend::setMusicPaused(bool paused) {
  inner_->setMusicPaused(paused);
  events().emit({{"ev", "music_pause"}, {"paused", paused}});
}

AudioEngine& AudioEngine::shared() {
  static AudioEngine engine;
  return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
  // A new backend already stands at 1 and 1, so it is told the volumes only when they differ; a
  // recording one would otherwise log a needless volume event.
  if (effectsVolume_ != 1 || musicVolume_ != 1) backend_->setVolumes(effectsVolume_, musicVolume_);
}

void AudioEngine::reset() {
  backend_ = std::make_unique<RecordingAudioBackend>();
  music_.clear();
  effectsVolume_ = 1;
  musicVolume_ = 1;
  musicPaused_ = false;
}

std::string AudioEngine::locate(const std::string& file) const {
  // The backends read sound files themselves, effects whole.
  std::string path = files().fullPath(file);
  // The size is checked only for a path that was found; a non-empty answer is the reason for
  // refusal and goes into the report.
  std::string problem = path.empty() ? "" : Files::sizeProblem(path, kMaxSoundBytes);
  if (path.empty() || !problem.empty()) {
    reportMissing(file, problem);
    return {};
  }
  return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  std::string path = locate(file);
  if (path.empty()) return;
  if (!backend_->playMusic(file, path, loop)) {
    reportMissing(file, backend_->problemWith(path));
    return;
  }
  // Set only after a successful start, so a failed request leaves the earlier name in place.
  music_ = file;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // The backend takes both volumes together, so the unchanged one is passed along at its current
  // value.
  setVolumes(effectsVolume_, volume);
}

void AudioEngine::setBackgroundMusicPaused(bool paused) {
  // Repeated requests stop here, giving the backend one call per real change.
  if (paused == musicPaused_) return;
  musicPaused_ = paused;
  backend_->setMusicPaused(paused);
}

SoundId AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) {
  std::string path = locate(file);
  if (path.empty()) return kNullSound;
  SoundId id = backend_->playEffect(file, path, loop, pitch, pan, gain);
  if (id == kNullSound) reportMissing(file, backend_->problemWith(path));
  return id;
}

void AudioEngine::stopEffect(SoundId id) {
  if (id != kNullSound) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
  backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
  setVolumes(volume, musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
  std::string path = locate(file);
  if (!path.empty() && !backend_->preloadEffect(file, path)) {
    reportMissing(file, backend_->problemWith(path));
  }
}

void AudioEngine::setVolumes(float effects, float music) {
  // Clamping comes before the comparison: at volume 1, a request for 1.5 becomes 1 and returns
  // without a backend call.
  effects = std::clamp(effects, 0.0f, 1.0f);
  music = std::clamp(music, 0.0f, 1.0f);
  if (effects == effectsVolume_ && music == musicVolume_) return;
  effectsVolume_ = effects;
  musicVolume_ = music;
  backend_->setVolumes(effects, music);
}

}  // namespace ff
