/*
 * Pushes the isMusic flag into the audio engine's two volumes; any value other than 1 counts as
 * off.
 */
#include "app/sound_switch.h"

#include "app/game_state.h"
#include "engine/audio/audio_engine.h"

void applySoundSwitch() {
  const bool on = isMusic == 1;
  ff::audio().setEffectsVolume(on ? kEffectsVolumeOn : 0.0f);
  ff::audio().setBackgroundMusicVolume(on ? kMusicVolumeOn : 0.0f);
}

void toggleSoundSwitch() {
  isMusic = isMusic == 1 ? 0 : 1;
  applySoundSwitch();
}
