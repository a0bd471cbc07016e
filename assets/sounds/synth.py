"""Small additive/noise synthesiser for the game's sound effects and music.

Everything renders into mono float buffers at RATE; randomness comes from a
seeded generator so every run writes the same samples.
"""

import array
import math
import random
import sys
import wave

RATE = 44100
TWO_PI = 2.0 * math.pi


def buffer(seconds):
    return array.array("d", bytes(8 * int(seconds * RATE)))


def env_ad(i, n, attack, decay_rate):
    """Percussive envelope: linear attack of `attack` samples, then exponential decay."""
    if i < attack:
        return i / attack
    return math.exp(-decay_rate * (i - attack) / RATE)


def add_bell(buf, start, freq, seconds, gain, decay=6.0, partials=((1.0, 1.0), (2.76, 0.35), (5.4, 0.12))):
    """A struck bell/glockenspiel note: inharmonic partials, each decaying faster than the last."""
    s0 = int(start * RATE)
    n = min(int(seconds * RATE), len(buf) - s0)
    attack = int(0.003 * RATE)
    steps = [TWO_PI * freq * ratio / RATE for ratio, _ in partials]
    for i in range(max(n, 0)):
        t = i / RATE
        a = gain * (i / attack if i < attack else 1.0)
        v = 0.0
        for k, (ratio, amp) in enumerate(partials):
            v += amp * math.exp(-decay * (1 + k) * t) * math.sin(steps[k] * i)
        buf[s0 + i] += a * v


def add_tone(buf, start, seconds, freq_from, freq_to, gain, harmonics=((1, 1.0),), attack=0.004,
             release=0.05, vibrato=0.0, wrap=False):
    """A held tone with an exponential pitch glide, additive harmonics and attack/release ramps.

    With wrap=True samples past the end of the buffer continue at its start, so a looping
    track stays periodic.
    """
    s0 = int(start * RATE)
    n = int(seconds * RATE)
    na = max(1, int(attack * RATE))
    nr = max(1, int(release * RATE))
    length = len(buf)
    ratio = freq_to / freq_from
    phase = 0.0
    for i in range(n):
        idx = s0 + i
        if idx >= length:
            if not wrap:
                break
            idx -= length
        u = i / n
        f = freq_from * ratio ** u
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * 5.5 * i / RATE)
        phase += TWO_PI * f / RATE
        a = gain * min(1.0, i / na, (n - i) / nr)
        v = 0.0
        for h, amp in harmonics:
            v += amp * math.sin(h * phase)
        buf[idx] += a * v


class Noise:
    """White noise through an optional one-pole low-pass and high-pass pair."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.lp = 0.0
        self.hp_in = 0.0
        self.hp_out = 0.0

    def white(self):
        return self.rng.uniform(-1.0, 1.0)

    def band(self, low_hz, high_hz):
        x = self.white()
        a = 1.0 - math.exp(-TWO_PI * high_hz / RATE)
        self.lp += a * (x - self.lp)
        r = math.exp(-TWO_PI * low_hz / RATE)
        self.hp_out = r * (self.hp_out + self.lp - self.hp_in)
        self.hp_in = self.lp
        return self.hp_out


def add_noise(buf, start, seconds, gain, low_hz, high_hz, envelope, seed, wrap=False):
    """Band-limited noise shaped by envelope(u) with u in [0, 1); the band may vary with u."""
    noise = Noise(seed)
    s0 = int(start * RATE)
    n = int(seconds * RATE)
    length = len(buf)
    for i in range(n):
        idx = s0 + i
        if idx >= length:
            if not wrap:
                break
            idx -= length
        u = i / n
        lo = low_hz(u) if callable(low_hz) else low_hz
        hi = high_hz(u) if callable(high_hz) else high_hz
        buf[idx] += gain * envelope(u) * noise.band(lo, hi)


def fade_edges(buf, seconds=0.004):
    n = min(int(seconds * RATE), len(buf) // 2)
    for i in range(n):
        g = i / n
        buf[i] *= g
        buf[-1 - i] *= g


def normalise(buf, peak=0.89):
    top = max(abs(v) for v in buf) or 1.0
    scale = peak / top
    for i in range(len(buf)):
        buf[i] *= scale


def write_wav(path, buf):
    pcm = array.array("h", (max(-32767, min(32767, int(v * 32767))) for v in buf))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
