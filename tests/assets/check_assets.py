"""Every generated asset exists, loads, and the ones the game names look like their names.

    check_assets.py ASSETS_DIR
"""

import base64
import gzip
import io
import json
import math
import os
import plistlib
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

import cairo

ASSETS = os.environ.get("FF_ASSETS", "build/assets")

# Files the game code asks for by name, besides its pictures.
SOUNDS = ["tap button.mp3", "general_click.mp3", "tool_particle.mp3", "ending particle.mp3",
          "entry_Sound.mp3", "Panel Entry.mp3", "Panel Exit.mp3", "Put Sound.mp3", "close_popup.mp3",
          "Sparkle-sound-effect.mp3", "Mouth Spray.mp3", "Web_Clean.mp3", "living_room_brush_sweep.mp3",
          "WaterClean.mp3", "Tital_Sound_QVR.mp3", "LEVEL SCREEN.mp3"]
VOICES = ["amzing.mp3", "Excellent.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3", "Vary_Good.mp3",
          "Well_Done.mp3", "No.mp3", "ohono.mp3", "wrong_ans123.mp3", "girl-oops-try-again.mp3"]
BURSTS = ["toolComplete.plist", "ParticleChristmas.plist", "fallingstar.plist"]
STREAMS = ["SnowBack.plist", "fountain.plist", "dust_particles_big.plist", "Bad_Smell.plist",
           "Gift_particle_shine.plist", "partStarRandom.plist", "ShineRandom.plist"]
FONTS = ["CarterOne.ttf", "Arial_Rounded_MT_ExtraBold_1.ttf"]
SKELETONS = ["Level_Screen_Christmas", "Christmas_Gift_Particle"]
PARTICLE_KEYS = ["emitterType", "maxParticles", "duration", "particleLifespan", "angle", "speed",
                 "gravityx", "gravityy", "startParticleSize", "finishParticleSize", "startColorAlpha",
                 "finishColorAlpha", "blendFuncSource", "blendFuncDestination", "textureFileName",
                 "textureImageData"]


def path(name):
    return os.path.join(ASSETS, name)


def decode_mp3(name):
    """Decodes with lame (which trims the encoder delay); returns (samples -1..1, rate)."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        subprocess.run(["lame", "--quiet", "--decode", path(name), wav], check=True)
        with wave.open(wav) as w:
            frames = w.readframes(w.getnframes())
            rate, channels = w.getframerate(), w.getnchannels()
    samples = struct.unpack(f"<{len(frames) // 2}h", frames)[::channels]
    return [s / 32768 for s in samples], rate


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))


def read_atlas(name):
    """libGDX text atlas: ({page: (w, h)}, {region: (page, x, y, w, h)})."""
    pages, regions = {}, {}
    page = region = None
    with open(path(name)) as f:
        lines = f.read().splitlines()
    for line in lines:
        if not line.strip():
            page = None
        elif line.startswith(" "):
            field, value = (s.strip() for s in line.split(":", 1))
            numbers = [int(v) for v in value.split(",")] if field in ("xy", "size") else None
            if region and numbers:
                regions[region][field] = numbers
        elif ":" in line:
            field, value = (s.strip() for s in line.split(":", 1))
            if field == "size":
                pages[page] = tuple(int(v) for v in value.split(","))
        elif page is None:
            page, region = line, None
        else:
            region = line
            regions[region] = {"page": page}
    return pages, regions


class Manifest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(path("manifest.json")) as f:
            cls.files = json.load(f)["files"]

    def test_every_named_asset_is_listed_and_present(self):
        named = SOUNDS + VOICES + BURSTS + STREAMS + FONTS + ["more_games.json"]
        named += [s + ext for s in SKELETONS for ext in (".json", ".atlas")]
        self.assertEqual([], [n for n in named if n not in self.files])
        for name in self.files:
            with self.subTest(name):
                self.assertGreater(os.path.getsize(path(name)), 0)

    def test_every_picture_decodes(self):
        for name in (n for n in self.files if n.endswith(".png")):
            with self.subTest(name):
                surface = cairo.ImageSurface.create_from_png(path(name))
                self.assertGreater(surface.get_width() * surface.get_height(), 0)

    def test_every_sound_decodes_and_is_heard(self):
        for name in (n for n in self.files if n.endswith(".mp3")):
            with self.subTest(name):
                samples, rate = decode_mp3(name)
                self.assertGreater(len(samples), rate // 20)
                self.assertGreater(max(abs(s) for s in samples), 0.1)

    def test_fonts_are_truetype_with_outlines(self):
        for name in (n for n in self.files if n.endswith(".ttf")):
            with self.subTest(name):
                with open(path(name), "rb") as f:
                    data = f.read()
                version, count = struct.unpack(">IH", data[:6])
                self.assertIn(version, (0x00010000, 0x74727565))
                tables = {data[12 + 16 * i:16 + 16 * i] for i in range(count)}
                self.assertLessEqual({b"cmap", b"glyf", b"loca", b"head", b"hmtx"}, tables)


class Sounds(unittest.TestCase):
    def test_voices_are_short_words(self):
        for name in VOICES:
            with self.subTest(name):
                samples, rate = decode_mp3(name)
                self.assertTrue(0.3 < len(samples) / rate < 3.0)

    def test_music_loops_without_a_click(self):
        samples, rate = decode_mp3("LEVEL SCREEN.mp3")
        self.assertGreater(len(samples) / rate, 10)
        edge = rate // 50
        # The loop point falls in a rest, and the first note starts from silence.
        self.assertLess(rms(samples[-edge:]), 0.01)
        self.assertLess(abs(samples[0]), 0.02)
        self.assertGreater(rms(samples[len(samples) // 2:len(samples) // 2 + rate]), 0.05)


class Particles(unittest.TestCase):
    def load(self, name):
        with open(path(name), "rb") as f:
            return plistlib.load(f)

    def test_descriptions_parse_with_their_textures(self):
        for name in BURSTS + STREAMS:
            with self.subTest(name):
                p = self.load(name)
                self.assertEqual([], [k for k in PARTICLE_KEYS if k not in p])
                self.assertGreater(p["maxParticles"], 0)
                self.assertGreater(p["particleLifespan"], 0)
                png = gzip.decompress(base64.b64decode(p["textureImageData"]))
                self.assertGreater(cairo.ImageSurface.create_from_png(io.BytesIO(png)).get_width(), 0)
                self.assertTrue(os.path.isfile(path(p["textureFileName"])))

    def test_bursts_end_and_streams_keep_going(self):
        for name in BURSTS:
            with self.subTest(name):
                self.assertGreater(self.load(name)["duration"], 0)
        for name in STREAMS:
            with self.subTest(name):
                self.assertEqual(self.load(name)["duration"], -1)

    def test_snow_falls_across_the_whole_width_from_the_top_edge(self):
        p = self.load("SnowBack.plist")
        self.assertLess(math.sin(math.radians(p["angle"])) * p["speed"] + p["gravityy"], 0)
        self.assertGreaterEqual(p["sourcePositionVariancex"], 512)
        fall = p["speed"] * p["particleLifespan"] + 0.5 * -p["gravityy"] * p["particleLifespan"] ** 2
        self.assertGreater(fall, 768)

    def test_bad_smell_is_green(self):
        p = self.load("Bad_Smell.plist")
        self.assertGreater(p["startColorGreen"], max(p["startColorRed"], p["startColorBlue"]))


class Skeletons(unittest.TestCase):
    def load(self, base):
        with open(path(base + ".json")) as f:
            return json.load(f, object_pairs_hook=dict)

    def test_skeletons_match_their_atlases(self):
        for base in SKELETONS:
            with self.subTest(base):
                sk = self.load(base)
                pages, regions = read_atlas(base + ".atlas")
                for page, (w, h) in pages.items():
                    surface = cairo.ImageSurface.create_from_png(path(page))
                    self.assertEqual((w, h), (surface.get_width(), surface.get_height()))
                for name, r in regions.items():
                    w, h = pages[r["page"]]
                    x, y = r["xy"]
                    rw, rh = r["size"]
                    self.assertTrue(0 <= x and x + rw <= w and 0 <= y and y + rh <= h, name)
                bones = []
                for bone in sk["bones"]:
                    self.assertTrue("parent" not in bone or bone["parent"] in bones, bone["name"])
                    bones.append(bone["name"])
                slots = {s["name"]: s for s in sk["slots"]}
                self.assertEqual([], [s for s in slots.values() if s["bone"] not in bones])
                skin = next(s for s in sk["skins"] if s["name"] == "default")["attachments"]
                for slot, attachments in skin.items():
                    self.assertIn(slot, slots)
                    for att_name, att in attachments.items():
                        self.assertIn(att.get("path", att_name), regions)
                for anim_name, anim in sk["animations"].items():
                    for bone, timelines in anim.get("bones", {}).items():
                        self.assertIn(bone, bones)
                        for timeline in timelines.values():
                            times = [k["time"] for k in timeline]
                            self.assertEqual(times, sorted(times), f"{anim_name} {bone}")
                    for slot, timelines in anim.get("slots", {}).items():
                        self.assertIn(slot, slots)
                        for k in timelines.get("attachment", []):
                            self.assertIn(k["name"], skin[slot])

    def test_world_map_idles_after_its_intro_and_covers_the_places(self):
        sk = self.load("Level_Screen_Christmas")
        self.assertEqual((1280, 768), (sk["skeleton"]["width"], sk["skeleton"]["height"]))
        names = list(sk["animations"])
        # File order and sorted order agree, whichever one a reader keeps.
        self.assertEqual(names, sorted(names))
        self.assertGreaterEqual(len(names), 2)
        intro = sk["animations"][names[1]]
        self.assertTrue(intro["bones"])
        world = {}
        for bone in sk["bones"]:
            px, py = world.get(bone.get("parent"), (0.0, 0.0))
            world[bone["name"]] = (px + bone.get("x", 0.0), py + bone.get("y", 0.0))
        skin = sk["skins"][0]["attachments"]
        for place, (x, y) in {"house_xmas": (675, 168), "house_room": (302, 311), "house_purple": (371, 601)}.items():
            with self.subTest(place):
                slot = next(s for s in sk["slots"] if s["name"] == place)
                att = skin[place][slot["attachment"]]
                bx, by = world[slot["bone"]]
                cx, cy = bx + att["x"], by + att["y"]
                self.assertLessEqual(abs(x - cx), att["width"] / 2)
                self.assertLessEqual(abs(y - cy), att["height"] / 2)

    def test_gift_sparkle_has_its_animation_and_rests_invisible(self):
        sk = self.load("Christmas_Gift_Particle")
        anim = sk["animations"]["Animation"]
        for slot in sk["slots"]:
            with self.subTest(slot["name"]):
                self.assertTrue(slot["color"].endswith("00"))
                self.assertTrue(anim["slots"][slot["name"]]["color"][-1]["color"].endswith("00"))


class MoreGames(unittest.TestCase):
    def test_six_entries_of_one_publisher(self):
        with open(path("more_games.json")) as f:
            entries = json.load(f)["entries"]
        self.assertEqual(6, len(entries))
        hosts = set()
        for n, e in enumerate(entries, 1):
            with self.subTest(n):
                self.assertTrue(e["title"] and e["description"].endswith("."))
                self.assertTrue(e["link"].startswith("https://"))
                self.assertEqual(f"NT_MA_Icon_{n}.png", e["icon"])
                hosts.add(e["link"].split("id=")[-1].rsplit(".", 1)[0])
        self.assertEqual(1, len(hosts))


if __name__ == "__main__":
    if len(sys.argv) > 1:
        ASSETS = sys.argv.pop(1)
    unittest.main()
