"""The background music: the chorus of "Jingle Bells" (J. Pierpont, 1857, public domain).

Bells and a soft square lead carry the tune over a bass and sleigh bells. The piece is
rendered into a circular buffer of exactly 16 bars, so any note tail that rings past the
end continues at the start and the loop is seamless.
"""

import math

from .synth import RATE, add_bell, add_noise, add_tone, buffer

# One beat in samples: a multiple of 18 makes 64 beats a whole number of 1152-sample MP3
# frames (about 160 beats per minute), so the encoder pads as little as possible.
BEAT_SAMPLES = 16542
BEAT = BEAT_SAMPLES / RATE
BEATS_PER_BAR = 4

NOTE = {"G3": 196.0, "A3": 220.0, "B3": 246.9, "C4": 261.6, "D4": 293.7, "E4": 329.6,
        "F#4": 370.0, "G4": 392.0, "A4": 440.0, "B4": 493.9, "C5": 523.3, "D5": 587.3}

VERSE = [
    [("B4", 1), ("B4", 1), ("B4", 2)],
    [("B4", 1), ("B4", 1), ("B4", 2)],
    [("B4", 1), ("D5", 1), ("G4", 1.5), ("A4", 0.5)],
    [("B4", 4)],
    [("C5", 1), ("C5", 1), ("C5", 1.5), ("C5", 0.5)],
    [("C5", 1), ("B4", 1), ("B4", 1), ("B4", 0.5), ("B4", 0.5)],
]
MELODY = VERSE + [
    [("B4", 1), ("A4", 1), ("A4", 1), ("B4", 1)],
    [("A4", 2), ("D5", 2)],
] + VERSE + [
    [("D5", 1), ("D5", 1), ("C5", 1), ("A4", 1)],
    [("G4", 4)],
]
# Root and fifth of each bar's chord for the bass (beats 1 and 3).
BASS = [("G3", "D4")] * 4 + [("C4", "G3"), ("G3", "D4"), ("A3", "E4"), ("D4", "A3")] + \
       [("G3", "D4")] * 4 + [("C4", "G3"), ("G3", "D4"), ("D4", "F#4"), ("G3", "D4")]

SQUARE = ((1, 1.0), (3, 1 / 3), (5, 1 / 5), (7, 1 / 7))
TRIANGLE = ((1, 1.0), (3, -1 / 9), (5, 1 / 25))


def render():
    bars = len(MELODY)
    buf = buffer(0)
    buf.extend([0.0] * (bars * BEATS_PER_BAR * BEAT_SAMPLES))
    for bar, notes in enumerate(MELODY):
        beat = bar * BEATS_PER_BAR
        for name, length in notes:
            t = beat * BEAT
            f = NOTE[name]
            add_bell(buf, t, 2 * f, min(1.2, length * BEAT + 0.4), 0.22, decay=4.0)
            add_tone(buf, t, length * BEAT * 0.85, f, f, 0.10, harmonics=SQUARE, attack=0.01,
                     release=0.06, vibrato=0.003, wrap=True)
            beat += length
    for bar, (root, fifth) in enumerate(BASS):
        for k, name in enumerate((root, fifth)):
            t = (bar * BEATS_PER_BAR + 2 * k) * BEAT
            f = NOTE[name] / 2
            add_tone(buf, t, 1.6 * BEAT, f, f, 0.20, harmonics=TRIANGLE, attack=0.01, release=0.15,
                     wrap=True)
    for eighth in range(bars * BEATS_PER_BAR * 2):
        accent = 1.0 if eighth % 2 == 0 else 0.55
        t = eighth * BEAT / 2
        add_noise(buf, t, 0.07, 0.05 * accent, 6000, 14000, lambda u: min(1.0, u * 70) * (1 - u) ** 3, seed=200 + eighth % 8,
                  wrap=True)
    top = max(abs(v) for v in buf)
    for i in range(len(buf)):
        buf[i] *= 0.85 / top
    return buf


def loop_seconds():
    return len(MELODY) * BEATS_PER_BAR * BEAT
