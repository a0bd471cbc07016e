// The one sound switch (`isMusic`) and the two volumes it drives: on, effects
// at 1.0 and music at 0.4; off, both silent (the music keeps playing).
#pragma once

inline constexpr float kEffectsVolumeOn = 1.0f;
inline constexpr float kMusicVolumeOn = 0.4f;

// Sets both volumes from isMusic.
void applySoundSwitch();
// Flips isMusic and applies it.
void toggleSoundSwitch();
