"""The world map's animated Christmas village ("Level_Screen_Christmas").

The art is 1280 x 768 skeleton units; the map node draws it at x scale 0.8, so a place at
skeleton x lies at design x * 0.8. The three destinations stand where the map's hit areas
are: the Christmas house at (675, 168), the room to clean at (302, 311) and the
hidden-object houses at (371, 601). Animation 0 ("idle") is an 8 s gentle loop; animation
1 ("intro") pops the village up once. The names sort in file order as well.
"""

from . import art
from .spine import EASE_IN_OUT, EASE_OUT, STEPPED, Skeleton, cycle, key

WIDTH, HEIGHT = 1280, 768
XMAS_HOUSE, ROOM_HOUSE, HIDDEN_HOUSES = (675, 168), (302, 311), (371, 601)
IDLE = 8.0

# Trees (x, y of the trunk's foot, size), kept clear of the three places.
TREES = [(60, 100, 1.0), (210, 60, 0.8), (960, 250, 0.9), (1130, 120, 1.1), (1220, 300, 0.8),
         (650, 430, 0.8), (110, 430, 0.9), (760, 560, 0.7), (1000, 520, 0.75), (1180, 590, 0.6),
         (600, 660, 0.5), (160, 640, 0.55)]
BIG_TREE = (880, 40)
FLAKES = [(140, 0.0), (420, 0.35), (700, 0.7), (980, 0.15), (1200, 0.55), (560, 0.85)]


def regions():
    places = [XMAS_HOUSE, ROOM_HOUSE, HIDDEN_HOUSES]
    return {
        "ground": art.ground(WIDTH, HEIGHT, places),
        "house_xmas": art.house(320, 300, (0.92, 0.25, 0.28), (0.55, 0.2, 0.25), (0.35, 0.6, 0.3), wreath=True),
        "house_room": art.house(240, 230, (0.35, 0.6, 0.9), (0.25, 0.35, 0.6), (0.95, 0.75, 0.3)),
        "house_green": art.house(150, 140, (0.4, 0.75, 0.45), (0.2, 0.45, 0.3), (0.9, 0.3, 0.3), windows=1),
        "house_purple": art.house(170, 160, (0.7, 0.5, 0.85), (0.45, 0.3, 0.6), (0.95, 0.8, 0.3)),
        "house_yellow": art.house(150, 140, (1.0, 0.8, 0.35), (0.75, 0.45, 0.2), (0.4, 0.55, 0.9), windows=1),
        "lights_a": art.lights(280, True),
        "lights_b": art.lights(280, False),
        "tree": art.pine(120, 180),
        "tree_big": art.pine(170, 260, baubles=True),
        "tree_star": art.star(60),
        "smoke": art.puff(60, 46),
        "flake": art.flake(36),
        "snowman": art.snowman(90, 120),
        "sleigh": art.sleigh(260, 110),
        "sign_search": art.magnifier(90),
        "sign_broom": art.broom_sign(80),
    }


def pop_in(delay, length=0.45):
    """Scale keys for something springing up from nothing: overshoot, then settle."""
    return [key(0.0, STEPPED, x=0.0, y=0.0), key(delay, EASE_OUT, x=0.0, y=0.0),
            key(delay + length * 0.65, EASE_IN_OUT, x=1.12, y=1.12), key(delay + length, x=1.0, y=1.0)]


def build(sizes):
    sk = Skeleton(WIDTH, HEIGHT)
    idle_bones, idle_slots, intro_bones = {}, {}, {}

    sk.bone("ground")
    sk.slot("ground", "ground", "ground", sizes["ground"], x=WIDTH / 2, y=HEIGHT / 2)

    sk.bone("sleigh", x=-260, y=700)
    sk.slot("sleigh", "sleigh", "sleigh", sizes["sleigh"])
    idle_bones["sleigh"] = {
        "translate": cycle(IDLE, IDLE, 0.0, [(0.0, {"x": 0.0, "y": 0.0}), (1.0, {"x": WIDTH + 520.0, "y": 0.0})]),
        "rotate": cycle(IDLE, 2.0, 0.0, [(0.0, {"angle": 0.0}), (0.5, {"angle": 4.0}), (1.0, {"angle": 0.0})],
                        EASE_IN_OUT),
    }

    def hidden():
        sk.bone("hidden", x=HIDDEN_HOUSES[0], y=HIDDEN_HOUSES[1] - 60)
        for name, dx, dy in (("house_green", -115, 10), ("house_yellow", 115, 10), ("house_purple", 0, 0)):
            sk.slot(name, "hidden", name, sizes[name], x=dx, y=dy + sizes[name][1] / 2)
        sk.slot("sign_search", "hidden", "sign_search", sizes["sign_search"], x=195, y=40)
        intro_bones["hidden"] = {"scale": pop_in(0.6)}

    def room():
        sk.bone("room", x=ROOM_HOUSE[0], y=ROOM_HOUSE[1] - 110)
        sk.slot("house_room", "room", "house_room", sizes["house_room"], y=sizes["house_room"][1] / 2)
        sk.slot("sign_broom", "room", "sign_broom", sizes["sign_broom"], x=-140, y=20)
        add_smoke(sk, sizes, "room", 52, 228, idle_bones, idle_slots)
        intro_bones["room"] = {"scale": pop_in(0.4)}

    def xmas():
        sk.bone("xmas", x=XMAS_HOUSE[0], y=XMAS_HOUSE[1] - 130)
        sk.slot("house_xmas", "xmas", "house_xmas", sizes["house_xmas"], y=sizes["house_xmas"][1] / 2)
        sk.slot("lights", "xmas", "lights_a", sizes["lights_a"], y=168,
                extra=[("lights_b", "lights_b", sizes["lights_b"])])
        add_smoke(sk, sizes, "xmas", 80, 300, idle_bones, idle_slots)
        idle_slots["lights"] = {"attachment": [
            {"time": round(t * 0.5, 2), "name": "lights_a" if t % 2 == 0 else "lights_b"} for t in range(16)]}
        intro_bones["xmas"] = {"scale": pop_in(0.2)}

    def big_tree():
        sk.bone("tree_big", x=BIG_TREE[0], y=BIG_TREE[1])
        sk.slot("tree_big", "tree_big", "tree_big", sizes["tree_big"], y=sizes["tree_big"][1] / 2)
        sk.bone("tree_star", "tree_big", y=sizes["tree_big"][1] - 6)
        sk.slot("tree_star", "tree_star", "tree_star", sizes["tree_star"])
        idle_bones["tree_star"] = {
            "scale": cycle(IDLE, 1.0, 0.0, [(0.0, {"x": 1.0, "y": 1.0}), (0.5, {"x": 1.25, "y": 1.25}),
                                            (1.0, {"x": 1.0, "y": 1.0})], EASE_IN_OUT),
            "rotate": cycle(IDLE, IDLE, 0.0, [(0.0, {"angle": 0.0}), (1.0, {"angle": -360.0})]),
        }
        intro_bones["tree_big"] = {"scale": pop_in(0.4)}

    def snowman():
        sk.bone("snowman", x=440, y=150)
        sk.slot("snowman", "snowman", "snowman", sizes["snowman"], y=sizes["snowman"][1] / 2)
        idle_bones["snowman"] = {"rotate": cycle(IDLE, 2.0, 0.0, [
            (0.0, {"angle": -3.0}), (0.5, {"angle": 3.0}), (1.0, {"angle": -3.0})], EASE_IN_OUT)}
        intro_bones["snowman"] = {"scale": pop_in(0.9)}

    def tree(k, x, y, s):
        def add():
            bone = sk.bone(f"tree{k + 1}", x=x, y=y, scale=s)
            sk.slot(bone, bone, "tree", sizes["tree"], y=sizes["tree"][1] / 2)
            idle_bones[bone] = {"rotate": cycle(IDLE, 4.0, (k * 0.37) % 1.0, [
                (0.0, {"angle": -1.5}), (0.5, {"angle": 1.5}), (1.0, {"angle": -1.5})], EASE_IN_OUT)}
            intro_bones[bone] = {"scale": pop_in(0.1 + 0.05 * k, 0.35)}
        return add

    # Things further up the map are further away: the draw order follows the slot order.
    props = [(HIDDEN_HOUSES[1] - 60, hidden), (ROOM_HOUSE[1] - 110, room), (XMAS_HOUSE[1] - 130, xmas),
             (BIG_TREE[1], big_tree), (150, snowman)]
    props += [(y, tree(k, x, y, s)) for k, (x, y, s) in enumerate(TREES)]
    for _, add in sorted(props, key=lambda p: -p[0]):
        add()

    for k, (x, phase) in enumerate(FLAKES):
        bone = sk.bone(f"flake{k + 1}", x=x, y=HEIGHT + 30)
        sk.slot(bone, bone, "flake", sizes["flake"], color="ffffff00")
        drift = 60.0 if k % 2 == 0 else -60.0
        idle_bones[bone] = {
            "translate": cycle(IDLE, IDLE, phase, [(0.0, {"x": 0.0, "y": 0.0}),
                                                   (1.0, {"x": drift, "y": -(HEIGHT + 60.0)})]),
            "rotate": cycle(IDLE, IDLE, phase, [(0.0, {"angle": 0.0}), (1.0, {"angle": 360.0})]),
        }
        idle_slots[bone] = {"color": cycle(IDLE, IDLE, phase, [
            (0.0, {"color": 0}), (0.1, {"color": 1}), (0.85, {"color": 1}), (1.0, {"color": 0})])}

    for slot in idle_slots.values():
        if "color" in slot:
            slot["color"] = [alpha_key(k) for k in slot["color"]]
    sk.animate("idle", bones=idle_bones, slots=idle_slots)
    sk.animate("intro", bones=intro_bones)
    return sk


def alpha_key(k):
    """Turns a keyframe with a 0..1 "color" number into a white colour of that alpha."""
    out = dict(k)
    out["color"] = "ffffff%02x" % round(255 * k["color"])
    return out


def add_smoke(sk, sizes, house, x, y, idle_bones, idle_slots):
    """Three puffs rising from a chimney one after another, growing as they fade."""
    for k in range(3):
        bone = sk.bone(f"{house}_smoke{k + 1}", house, x=x, y=y)
        sk.slot(bone, bone, "smoke", sizes["smoke"], color="ffffff00")
        phase = k / 3
        idle_bones[bone] = {
            "translate": cycle(IDLE, 3.0, phase, [(0.0, {"x": 0.0, "y": 0.0}), (1.0, {"x": 24.0, "y": 110.0})]),
            "scale": cycle(IDLE, 3.0, phase, [(0.0, {"x": 0.4, "y": 0.4}), (1.0, {"x": 1.5, "y": 1.5})]),
        }
        idle_slots[bone] = {"color": cycle(IDLE, 3.0, phase, [
            (0.0, {"color": 0}), (0.15, {"color": 0.9}), (1.0, {"color": 0})])}
