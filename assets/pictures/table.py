"""The entry type of the area tables."""

from dataclasses import dataclass, field


@dataclass(frozen=True)
class Entry:
    w: int
    h: int
    fn: object
    params: dict = field(default_factory=dict)


def entry(w, h, fn, **params):
    return Entry(int(w), int(h), fn, params)
