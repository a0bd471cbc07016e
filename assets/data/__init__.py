"""Data files the game reads as they are, such as the more-games panel's entries."""

import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
FILES = ["more_games.json"]


def names():
    return list(FILES)


def generate(out_dir, jobs):
    del jobs
    for name in FILES:
        shutil.copyfile(os.path.join(HERE, name), os.path.join(out_dir, name))
    return names()
