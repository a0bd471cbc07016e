#!/usr/bin/python3
"""A game played by hand in a window is recorded, and played back headless the same way.

    record_window.py BUILD_DIR ASSETS_DIR

Starts its own virtual display (Xvfb), plays `frostfable --record` there with
real mouse clicks and key presses (xdotool: X input the window receives like
a person's), then replays the recording with `--headless --script` and
checks that both runs logged the same events in the same order and that
every screenshot the recorder took at a scene change equals the replay's.

The game's clock is read from the recording itself: a click on the title's
empty sky is written down with the game time it reached the game, so the
test knows when the play button has grown in without timing anything itself.
"""

import json
import os
import subprocess
import sys
import tempfile
import time

import cairo

DEADLINE = 120  # seconds for anything the game is waited for; generous for a loaded machine
SKY = (200, 60)  # window pixels of the title's empty sky
PLAY = (693, 463)  # the title's play button (design 692.8, 305)


def fail(message):
    sys.exit(f"record_window: {message}")


def wait_for(what, found):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        value = found()
        if value:
            return value
        time.sleep(0.05)
    fail(f"gave up waiting for {what}")


def read_lines(path):
    try:
        with open(path) as f:
            return [line for line in f.read().split("\n") if line]
    except FileNotFoundError:
        return []


def events(path):
    return [json.loads(line) for line in read_lines(path)]


def scenes(path):
    return [e for e in events(path) if e.get("ev") == "scene"]


class Display:
    """A virtual X display of our own, on a free display number."""

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            fail("Xvfb did not start")
        self.name = f":{number}"
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()


def main():
    build, assets = (os.path.abspath(a) for a in sys.argv[1:3])
    program = os.path.join(build, "bin", "frostfable")
    with tempfile.TemporaryDirectory(prefix="ff-record-") as work, Display() as display:
        played, replayed = os.path.join(work, "played"), os.path.join(work, "replayed")
        os.makedirs(played)
        os.makedirs(replayed)
        env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
        output = open(os.path.join(work, "played.txt"), "w+")
        game = subprocess.Popen(
            [program, "--record", "play.txt", "--events", "events.jsonl", "--writable", "w",
             "--assets", assets], cwd=played, env=env, stdout=output, stderr=output)
        log = os.path.join(played, "events.jsonl")
        recording = os.path.join(played, "play.txt")

        def xdotool(*args, check=True):
            return subprocess.run(["xdotool", *args], env=env, check=check, capture_output=True,
                                  text=True).stdout

        # Until the window is there, the search finds nothing.
        window = wait_for("the window",
                          lambda: xdotool("search", "--name", "^FrostFable$", check=False).split())[0]

        def click(at):
            xdotool("mousemove", "--window", window, str(at[0]), str(at[1]), "click", "1")

        def key(name):
            xdotool("key", "--window", window, name)

        def game_time():
            """A click on the sky, and the game time the recording gives it."""
            before = len(read_lines(recording))
            click(SKY)
            ups = wait_for("the click in the recording",
                           lambda: [l for l in read_lines(recording)[before:] if " up " in l])
            return float(ups[0].split()[0])

        def when(seconds):
            while game_time() < seconds:
                pass

        def scene(name, count=1):
            return wait_for(f"scene {name}",
                            lambda: ([s for s in scenes(log) if s["name"] == name][count - 1:] or [None])[0])

        when(scene("Main_Screen")["t"] + 1.5)
        click(PLAY)
        when(scene("Level_Screen")["t"] + 2.5)
        key("Escape")  # back to the title
        when(scene("Main_Screen", 2)["t"] + 2.5)
        key("Escape")  # the title hands the exit to the host, and the program ends
        try:
            game.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            game.kill()
            fail("the game did not end on the title's back key")
        if game.returncode != 0:
            output.seek(0)
            fail(f"the recorded run failed ({game.returncode}): {output.read()}")

        script = read_lines(recording)
        if not script[-1].endswith(" quit") or not script[0].startswith("0 seed "):
            fail(f"the recording is not whole: {script}")
        replay = subprocess.run(
            [program, "--headless", "--script", recording, "--events", "events.jsonl",
             "--writable", "w", "--assets", assets], cwd=replayed, capture_output=True, text=True)
        if replay.returncode != 0:
            fail(f"the replay failed ({replay.returncode}): {replay.stderr}")

        # The same events in the same order (a sound's id is the sound device's own handle).
        def comparable(path):
            return [{k: v for k, v in e.items() if k != "id"} for e in events(path)]

        mine, theirs = comparable(log), comparable(os.path.join(replayed, "events.jsonl"))
        if mine != theirs:
            first = next(i for i, (a, b) in enumerate(zip(mine + [None], theirs + [None])) if a != b)
            fail(f"the replay's events differ from event {first}: {mine[first:first + 3]} "
                 f"against {theirs[first:first + 3]}")
        names = [s["name"] for s in scenes(log)]
        if names != ["Splash_Screen", "loadingScreen", "Main_Screen", "Level_Screen", "Main_Screen"]:
            fail(f"the journey was not played as meant: {names}")

        shots = [line.split()[2] for line in script if " screenshot " in line]
        if len(shots) != len(names):
            fail(f"{len(shots)} screenshots for {len(names)} scene changes")
        for shot in shots:
            a = cairo.ImageSurface.create_from_png(os.path.join(played, shot))
            b = cairo.ImageSurface.create_from_png(os.path.join(replayed, shot))
            if (a.get_width(), a.get_height()) != (1024, 768) or bytes(a.get_data()) != bytes(b.get_data()):
                fail(f"the replay's {shot} differs from the recorded run's")
        print(f"record_window: {len(script)} lines, {len(mine)} events and {len(shots)} screenshots alike")


if __name__ == "__main__":
    main()
