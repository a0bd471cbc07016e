"""The game's sound effects, each synthesised to match what its name promises."""

import math
import random

from . import synth
from .synth import RATE, add_bell, add_noise, add_tone, buffer

C6, E6, G6 = 1046.5, 1318.5, 1568.0
PENTATONIC_HIGH = [1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0, 2349.3, 2637.0, 3136.0, 3520.0]


def hump(u):
    """Smooth rise and fall over the sound: the shape of a whoosh or a stroke."""
    return math.sin(math.pi * u) ** 2


def tap():
    # A soft, rounded "bloop" that is pleasant when heard hundreds of times.
    buf = buffer(0.14)
    add_tone(buf, 0, 0.12, 900, 620, 0.8, harmonics=((1, 1.0), (2, 0.15)), attack=0.002, release=0.09)
    return buf


def click():
    # A wood-block click: two short partials and a tiny noise tick.
    buf = buffer(0.09)
    add_tone(buf, 0, 0.06, 1250, 1150, 0.7, harmonics=((1, 1.0), (2.3, 0.3)), attack=0.001, release=0.055)
    add_noise(buf, 0, 0.008, 0.4, 2000, 9000, lambda u: 1 - u, seed=11)
    return buf


def magic_chime():
    # Quick rising arpeggio of bells: the reward for a finished step.
    buf = buffer(1.0)
    for k, f in enumerate((C6, E6, G6, 2 * C6)):
        add_bell(buf, 0.06 * k, f, 0.9 - 0.06 * k, 0.5, decay=4.5)
    return buf


def fanfare():
    # Brassy rising triplet into a held major chord, topped with bells.
    buf = buffer(2.6)
    brass = ((1, 1.0), (2, 0.5), (3, 0.33), (4, 0.2), (5, 0.12))
    for k, f in enumerate((392.0, 523.3, 659.3)):
        add_tone(buf, 0.15 * k, 0.16, f, f, 0.22, harmonics=brass, attack=0.01, release=0.04)
    for f in (523.3, 659.3, 784.0, 1046.5):
        add_tone(buf, 0.45, 1.6, f, f, 0.16, harmonics=brass, attack=0.02, release=0.6, vibrato=0.004)
    for k, f in enumerate((C6, E6, G6, 2 * C6, 2 * E6)):
        add_bell(buf, 0.45 + 0.08 * k, f, 1.8, 0.22, decay=2.5)
    return buf


def whoosh(direction):
    # Air rushing past: band noise whose centre sweeps up (panel in) or down (panel out).
    buf = buffer(0.5)
    lo, hi = 300.0, 2600.0
    if direction > 0:
        centre = lambda u: lo * (hi / lo) ** u
    else:
        centre = lambda u: hi * (lo / hi) ** u
    add_noise(buf, 0, 0.5, 1.0, lambda u: centre(u) * 0.5, lambda u: centre(u) * 1.6, hump, seed=21 + direction)
    return buf


def soft_whoosh():
    # The short swish of a panel or box sliding: a whoosh that rises and falls.
    buf = buffer(0.4)
    add_noise(buf, 0, 0.4, 1.0, lambda u: 400 + 1400 * hump(u), lambda u: 1200 + 3000 * hump(u), hump, seed=29)
    return buf


def thud():
    # Something soft set down: a low falling sine with a muffled bump of noise.
    buf = buffer(0.3)
    add_tone(buf, 0, 0.22, 190, 70, 1.0, harmonics=((1, 1.0), (2, 0.2)), attack=0.002, release=0.18)
    add_noise(buf, 0, 0.06, 0.6, 60, 600, lambda u: (1 - u) ** 2, seed=31)
    return buf


def pop():
    # A bubble pop: a very fast upward sweep that dies at once.
    buf = buffer(0.16)
    add_tone(buf, 0, 0.05, 320, 1300, 0.9, attack=0.001, release=0.03)
    add_bell(buf, 0.03, 1760, 0.12, 0.2, decay=30)
    return buf


def sparkle():
    # Glittering tinkles scattered over 1.6 s, densest at the start.
    rng = random.Random(41)
    buf = buffer(1.9)
    for _ in range(28):
        t = 1.5 * rng.random() ** 1.6
        add_bell(buf, t, rng.choice(PENTATONIC_HIGH) * 2, 0.35, 0.18 * (1 - t / 1.7), decay=9,
                 partials=((1.0, 1.0), (2.0, 0.2)))
    add_noise(buf, 0, 1.6, 0.05, 6000, 14000, lambda u: (1 - u) ** 2, seed=43)
    return buf


def spray():
    # A spray bottle's hiss; steady in the middle so it can loop while the child sprays.
    buf = buffer(1.0)
    add_noise(buf, 0, 1.0, 0.9, 2500, 12000,
              lambda u: min(1.0, u * 40, (1 - u) * 40) * (0.85 + 0.15 * math.sin(2 * math.pi * 6 * u)), seed=51)
    return buf


def wipe():
    # Wiping a cobweb off: four back-and-forth cloth strokes, a little brighter on the way out.
    buf = buffer(1.32)
    add_noise(buf, 0, 1.32, 1.0, lambda u: 500 + 600 * math.sin(math.pi * ((u * 4) % 1)),
              lambda u: 2500 + 2000 * math.sin(math.pi * ((u * 4) % 1)),
              lambda u: math.sin(math.pi * ((u * 4) % 1)) ** 1.5, seed=61)
    return buf


def broom():
    # Broom bristles: "shh-shh" strokes with a sharp start, plus bristle crackle.
    rng = random.Random(71)
    buf = buffer(2.0)
    stroke = lambda u: (lambda p: min(1.0, p * 12) * (1 - p) ** 1.5)((u * 4) % 1)
    add_noise(buf, 0, 2.0, 1.0, 900, 5000, stroke, seed=72)
    for _ in range(90):
        t = rng.random() * 2.0
        if stroke(t / 2.0) > 0.2:
            add_noise(buf, t, 0.004, 0.5 * stroke(t / 2.0), 3000, 12000, lambda u: 1 - u, seed=rng.randrange(1 << 30))
    return buf


def water():
    # Sloshing water with bubbles: 3.4 s, the length the puddle tool waits between plays.
    rng = random.Random(81)
    buf = buffer(3.4)
    add_noise(buf, 0, 3.4, 0.25, 150, 1400, lambda u: min(1.0, u * 20, (1 - u) * 10) * (0.6 + 0.4 * math.sin(2 * math.pi * 2.2 * u) ** 2), seed=82)
    for _ in range(70):
        t = rng.uniform(0.0, 3.2)
        f = rng.uniform(450, 1400)
        d = rng.uniform(0.02, 0.06)
        add_tone(buf, t, d, f, f * rng.uniform(1.4, 2.0), rng.uniform(0.15, 0.35), attack=0.002, release=d * 0.7)
    return buf


def title_jingle():
    # The title's greeting: sleigh bells shaking under a bright "ta-da" of bells.
    buf = buffer(2.8)
    for k in range(16):
        add_noise(buf, 0.1 * k, 0.09, 0.3, 5000, 13000, lambda u: (1 - u) ** 3, seed=90 + k)
        add_bell(buf, 0.1 * k, 4700 + 300 * (k % 3), 0.08, 0.05, decay=40)
    melody = ((0.0, 784.0), (0.2, 659.3), (0.4, 784.0), (0.6, 1046.5), (0.9, 1318.5), (1.2, 1568.0))
    for t, f in melody:
        add_bell(buf, t, f, 1.5, 0.4, decay=3.0)
    add_bell(buf, 1.2, 2093.0, 1.5, 0.25, decay=2.5)
    return buf
