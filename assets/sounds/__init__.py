"""Sounds: synthesised effects, spoken praise and the looping background music, as MP3s.

Each sound is rendered to a temporary WAV (Python synthesis or espeak-ng) and encoded
with lame; jobs run in parallel worker processes.
"""

import os
import re
import shutil
import subprocess
import tempfile
from concurrent.futures import ProcessPoolExecutor

from . import effects, music, synth

EFFECTS = {
    "tap button.mp3": effects.tap,
    "general_click.mp3": effects.click,
    "tool_particle.mp3": effects.magic_chime,
    "ending particle.mp3": effects.fanfare,
    "entry_Sound.mp3": effects.soft_whoosh,
    "Panel Entry.mp3": lambda: effects.whoosh(+1),
    "Panel Exit.mp3": lambda: effects.whoosh(-1),
    "Put Sound.mp3": effects.thud,
    "close_popup.mp3": effects.pop,
    "Sparkle-sound-effect.mp3": effects.sparkle,
    "Mouth Spray.mp3": effects.spray,
    "Web_Clean.mp3": effects.wipe,
    "living_room_brush_sweep.mp3": effects.broom,
    "WaterClean.mp3": effects.water,
    "Tital_Sound_QVR.mp3": effects.title_jingle,
}

# What each voice says; praise is bright and quick, the mistakes gentle and a little lower.
VOICES = {
    "amzing.mp3": ("Amazing!", 70),
    "Excellent.mp3": ("Excellent!", 70),
    "GOOD_JOB.mp3": ("Good job!", 70),
    "owsome.mp3": ("Awesome!", 70),
    "perfect.mp3": ("Perfect!", 70),
    "Vary_Good.mp3": ("Very good!", 70),
    "Well_Done.mp3": ("Well done!", 70),
    "No.mp3": ("No!", 55),
    "ohono.mp3": ("Oh no!", 55),
    "wrong_ans123.mp3": ("Wrong answer!", 55),
    "girl-oops-try-again.mp3": ("Oops, try again!", 60),
}

MUSIC = "LEVEL SCREEN.mp3"
# A copy of espeak-ng's female3 without breath noise (see voices/f3_still), so
# the voices come out the same on every generation.
VOICE = "en-us+f3_still"
VARIANTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "voices")


def names():
    return sorted([*EFFECTS, *VOICES, MUSIC])


def _encode(wav, out_path, bitrate):
    # lame records its encoder delay and padding in the LAME tag; gapless decoders trim them.
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), wav, out_path],
                   check=True)


def _espeak_data(folder):
    """espeak-ng's own data with our voice variants added: a folder of links to the installed
    data (which `espeak-ng --version` names) and copies of our variants; returns the folder to
    pass as --path."""
    version = subprocess.run(["espeak-ng", "--version"], check=True, capture_output=True, text=True)
    system = re.search(r"Data at: (.+)$", version.stdout.strip()).group(1)
    data = os.path.join(folder, "espeak-ng-data")
    variants = os.path.join(data, "voices", "!v")
    os.makedirs(variants)
    for name in os.listdir(system):
        if name != "voices":
            os.symlink(os.path.join(system, name), os.path.join(data, name))
    for name in os.listdir(os.path.join(system, "voices")):
        if name != "!v":
            os.symlink(os.path.join(system, "voices", name), os.path.join(data, "voices", name))
    for name in os.listdir(VARIANTS):
        shutil.copyfile(os.path.join(VARIANTS, name), os.path.join(variants, name))
    return folder


def _render(name, out_dir):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        if name in VOICES:
            text, pitch = VOICES[name]
            subprocess.run(["espeak-ng", "--path=" + _espeak_data(tmp), "-v", VOICE, "-s", "140",
                            "-p", str(pitch), "-a", "170", "-w", wav, text], check=True)
            bitrate = 64
        else:
            buf = music.render() if name == MUSIC else EFFECTS[name]()
            if name != MUSIC:
                synth.fade_edges(buf)
                synth.normalise(buf)
            synth.write_wav(wav, buf)
            bitrate = 128 if name == MUSIC else 96
        _encode(wav, os.path.join(out_dir, name), bitrate)
    return name


def generate(out_dir, jobs):
    # The music is the longest job: start it first so the others fill the remaining workers.
    order = [MUSIC] + [n for n in names() if n != MUSIC]
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(_render, order, [out_dir] * len(order)))
