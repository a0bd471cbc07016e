"""Checks that the pictures do what the scenes rely on: anchors, openings, hit areas."""

import os
import statistics
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

from pictures import TABLE, render  # noqa: E402
from pictures import cleaning, decoration, hidden_object, navigation  # noqa: E402
from pictures.draw import OUTLINE, rgb  # noqa: E402


class Alpha:
    """Straight alpha (0..1) and colour of a rendered picture, looked up in picture pixels."""

    def __init__(self, name):
        surface = render(name)
        self.w, self.h = surface.get_width(), surface.get_height()
        self.stride = surface.get_stride()
        self.data = bytes(surface.get_data())

    def __call__(self, x, y):
        x, y = int(x), int(y)
        if not (0 <= x < self.w and 0 <= y < self.h):
            return 0.0
        return self.data[y * self.stride + x * 4 + 3] / 255.0

    def up(self, x, y):
        """Alpha at a point given from the bottom-left corner, as the game places children."""
        return self(x, self.h - 1 - y)

    def opaque_xs(self, y, threshold=0.5):
        return [x for x in range(self.w) if self(x, y) > threshold]

    def border(self):
        """Alpha of every pixel on the picture's outermost rows and columns."""
        rows = [self(x, y) for x in range(self.w) for y in (0, self.h - 1)]
        return rows + [self(x, y) for y in range(self.h) for x in (0, self.w - 1)]

    def rgb(self, x, y):
        """Colour (0..1) of an opaque pixel, looked up in picture pixels."""
        i = int(y) * self.stride + int(x) * 4
        return self.data[i + 2] / 255.0, self.data[i + 1] / 255.0, self.data[i] / 255.0

    def ink(self, x, y):
        """An opaque pixel of outline or white paint, as buttons draw their icons and words."""
        if self(x, y) < 0.98:
            return False
        c = self.rgb(x, y)
        return max(c) < 0.35 or min(c) > 0.85


def distance(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


class PictureTest(unittest.TestCase):
    def test_snow_banks_leave_no_dark_line_along_the_pictures_edges(self):
        # A bank outlined on its sides and bottom too showed a dark line at the splash's
        # bottom edge and down the snowman's left: only the ground's top is outlined. A
        # slanting outline crossing an edge (a tree's tier) covers a few of its pixels,
        # one running along it a long stretch.
        def longest_outline_run(a, pixels):
            run = longest = 0
            for x, y in pixels:
                run = run + 1 if a(x, y) > 0.98 and distance(a.rgb(x, y), OUTLINE) < 0.1 else 0
                longest = max(longest, run)
            return longest

        for name in (
            "SP_BG.png", "Christmas_Loading_BG.png", "MS_Background.png", "Christmas_Level_BG.png",
            "Christmas_Level_house.png", "Christmas_Level_ItemBG4.png", "Christmas_Level_ItemBG5.png",
            "Christmas_SDV_BG.png", "chrm_HdnLevelScreen.png", "chrm_HdnLevelHome.png", "Christmas_GV_Bg_Back.png",
        ):
            a = Alpha(name)
            edges = {
                "left": [(0, y) for y in range(a.h)],
                "right": [(a.w - 1, y) for y in range(a.h)],
                "bottom": [(x, a.h - 1) for x in range(a.w)],
            }
            for edge, pixels in edges.items():
                with self.subTest(name=name, edge=edge):
                    self.assertLessEqual(longest_outline_run(a, pixels), 12)

    def test_every_picture_draws_the_same_bytes_twice(self):
        for name in ("chrm_HOItem2_Bg1.png", "BD_FoorDurt_2.png", "Christmas_CV_7_5.png", "Christmas_GV_Gift_3_4.png"):
            with self.subTest(name=name):
                self.assertEqual(bytes(render(name).get_data()), bytes(render(name).get_data()))

    def test_colouring_pictures_are_opaque_inside_and_clear_outside(self):
        for k in range(1, 13):
            a = Alpha(f"Christmas_CV_{k}_5.png")
            with self.subTest(item=k):
                for x, y in ((2, 2), (a.w - 3, 2), (2, a.h - 3), (a.w - 3, a.h - 3)):
                    self.assertLessEqual(a(x, y), 0.2)
                paintable = sum(1 for y in range(0, a.h, 8) for x in range(0, a.w, 8) if a(x, y) > 0.2)
                self.assertGreater(paintable, 0.12 * (a.w // 8) * (a.h // 8))

    def test_colouring_pictures_show_the_whole_thing(self):
        # nothing to colour is cut off at an edge (a reindeer keeps its antlers)
        for k in range(1, 13):
            a = Alpha(f"Christmas_CV_{k}_5.png")
            with self.subTest(item=k):
                edge = [(x, y) for x in range(0, a.w, 4) for y in (0, 3, a.h - 4, a.h - 1)]
                edge += [(x, y) for y in range(0, a.h, 4) for x in (0, 3, a.w - 4, a.w - 1)]
                self.assertEqual(max(a(x, y) for x, y in edge), 0.0)

    def test_hint_hand_points_with_its_fingertip_at_its_anchor(self):
        a = Alpha("Hand_Indication.png")
        top = next(y for y in range(a.h) if a.opaque_xs(y))
        xs = a.opaque_xs(top + 2)
        self.assertLessEqual(top, 4)
        self.assertAlmostEqual((min(xs) + max(xs)) / 2, 0.3 * a.w, delta=0.05 * a.w)

    def test_arrow_tip_is_its_bottom_centre(self):
        a = Alpha("arrow.png")
        bottom = max(y for y in range(a.h) if a.opaque_xs(y))
        xs = a.opaque_xs(bottom - 2)
        self.assertGreaterEqual(bottom, a.h - 4)
        self.assertAlmostEqual((min(xs) + max(xs)) / 2, a.w / 2, delta=3)
        self.assertLess(max(xs) - min(xs), 0.2 * a.w)

    def test_binned_trash_lands_inside_the_dustbin_behind_its_front(self):
        back, front = Alpha("Christmas_BDC_Dustbin.png"), Alpha("Christmas_BDC_DustbinFront.png")
        for x in (45, 80, 115):
            for y in (68, 100, 140):
                self.assertGreater(back.up(x, y), 0.5, (x, y))
        self.assertGreater(front.up(80, 40), 0.5)
        self.assertEqual(front.up(80, 175), 0.0)

    def test_a_toy_box_holds_its_own_tidy_place_only(self):
        half = cleaning.TOY / 2
        for k, (x, y) in enumerate(cleaning.TIDY_PLACES):
            for j, (ox, oy) in enumerate(cleaning.TIDY_PLACES):
                if j != k:
                    self.assertFalse(abs(ox - x) <= half and abs(oy - y) <= half, (k + 1, j + 1))

    def test_messy_and_tidy_pictures_differ_visibly(self):
        for tidy, messy in (
            ("Christmas_BDC_Frame1.png", "Christmas_BDC_Frame2.png"),
            ("Christmas_BDC_Lamp1.png", "Christmas_BDC_Lamp2.png"),
        ):
            a, b = Alpha(tidy), Alpha(messy)
            changed = sum(1 for y in range(a.h) for x in range(a.w) if abs(a(x, y) - b(x, y)) > 0.5)
            self.assertGreater(changed, 0.1 * a.w * a.h, tidy)

    def test_house_fronts_leave_openings_over_their_pictures(self):
        house = Alpha("Christmas_Level_house.png")
        for n, (x, y) in navigation.HOUSE_SPOTS.items():
            self.assertEqual(house.up(x, y), 0.0, n)
            self.assertGreater(house.up(x, y + navigation.OPENING[1] / 2 + 12), 0.5, n)
        home = Alpha("chrm_HdnLevelHome.png")
        for n, (x, y) in hidden_object.LEVEL_SPOTS.items():
            self.assertEqual(home.up(x + 128, y), 0.0, n)

    def test_sizes_the_layouts_need(self):
        popup = TABLE["Tv_PopupBG.png"]
        self.assertGreaterEqual(popup.w * 1.5, 1024)
        self.assertGreaterEqual(popup.h * 1.5, 768)
        for name in ("Btn_setting.png", "Btn_Menu.png", "Btn_sound_on.png"):
            self.assertLessEqual(TABLE[name].h, 118)
        self.assertLessEqual(TABLE["Christmas_SDV_Button.png"].h, 163)
        self.assertLessEqual(TABLE["Christmas_SDV_Close.png"].w / 2 + TABLE["Christmas_SDV_BtnUp.png"].w / 2, 70)
        row = TABLE["NT_MA_Panel.png"]
        self.assertAlmostEqual(row.w, 764, delta=20)
        self.assertGreaterEqual(row.h, 100)
        for name in (
            "Christmas_Loading_BG.png", "MS_Background.png", "chrm_HdnLevelScreen.png", "chrmRMCleanBG.png",
            "chrm_HOItem1_Bg1.png",
        ):
            self.assertEqual((TABLE[name].w, TABLE[name].h), (1280, 768), name)
        bar, frame = TABLE["Christmas_LoadPBar.png"], TABLE["Christmas_LoadPBG.png"]
        self.assertEqual((394 + bar.w / 2, 122 + bar.h / 2), (502, 156))
        self.assertLess(frame.w - bar.w, 30)

    def test_loading_word_shows_whole_above_the_bar_frame(self):
        # "Loading..." is centred at design y 210; the frame, drawn after it, at 156.
        text = Alpha("loadingText.png")
        frame_top = 156 + TABLE["Christmas_LoadPBG.png"].h / 2
        rows = [y for y in range(text.h) if text.opaque_xs(y, 0.05)]
        self.assertTrue(rows)
        lowest = 210 + text.h / 2 - max(rows)  # design y of the word's lowest pixel
        self.assertGreater(lowest, frame_top + 2)

    def test_tools_put_nozzle_and_bristles_under_their_probes(self):
        spray = Alpha("Christmas_BDC_GreenDirt.png")
        self.assertGreater(spray.up(65, 126), 0.5)
        broom = Alpha("Christmas_BDC_UseBroom.png")
        ax, ay = 0.7 * broom.w, 0.6 * broom.h
        self.assertGreater(broom.up(ax - 20, ay - 200), 0.5)
        self.assertGreater(broom.up(40, 50), 0.5)
        mop = Alpha("Christmas_BDC_UseCleaner.png")
        self.assertGreater(mop.up(0.3 * mop.w + 20, 0.6 * mop.h - 160), 0.5)

    def test_hidden_objects_are_78_different_things_shown_alike_in_room_and_panel(self):
        things = [t for level in hidden_object.LEVEL_OBJECTS.values() for t in level]
        self.assertEqual(len(things), 78)
        self.assertEqual(len(set(things)), 78)
        for level, objects in hidden_object.LEVEL_OBJECTS.items():
            for i, thing in enumerate(objects, start=1):
                self.assertEqual(TABLE[f"chrm_HOPnl{level}_ItemUse{i}.png"].params["thing"], thing)
                self.assertEqual(TABLE[f"chrm_HOPnl{level}_Item{i}.png"].params["thing"], thing)

    def test_item_icons_show_their_whole_piece(self):
        # An arm or a scarf running off its icon looks cut off inside its button.
        icons = [f"Christmas_SDV_Item{c}_{k}.png" for c in range(1, 7) for k in range(1, 6)]
        icons += [f"Christmas_TDV_Item{c}_{k}.png" for c in range(1, 6) for k in range(1, 6)]
        icons += [f"chrmRMDItem{c}_{k}.png" for c in range(1, 7) for k in range(1, 6)]
        for name in icons:
            a = Alpha(name)
            xs = [x for y in range(a.h) for x in a.opaque_xs(y)]
            ys = [y for y in range(a.h) if a.opaque_xs(y)]
            with self.subTest(name=name):
                self.assertEqual(max(a.border()), 0.0)
                self.assertGreater(max(max(xs) - min(xs), max(ys) - min(ys)), 0.5 * a.w)

    def test_the_snowman_and_everything_put_on_him_are_whole(self):
        # A picture cuts what runs past its edge: the bottom ball, a hat's tip, a fringe.
        names = ["Christmas_SDV_SnowMan.png", "Christmas_SDV_SnowFace.png"]
        names += [f"Christmas_SDV_{piece[0]}{k}.png" for piece in decoration.SNOW_PIECES.values() for k in range(1, 6)]
        for name in names:
            with self.subTest(name=name):
                self.assertEqual(max(Alpha(name).border()), 0.0)

    def test_every_garland_stands_out_from_the_tree(self):
        # The garland's own colour (not its outline or white tinsel) against the tree
        # right under it, both pictures placed on the screen as the scene places them.
        tree = Alpha("Christmas_TDV_Tree.png")
        tx, ty = decoration.TREE_AT[0] - tree.w / 2, 768 - decoration.TREE_AT[1] - tree.h / 2
        for k in range(1, 6):
            name = f"Christmas_TDV_SetItem3_{k}.png"
            garland, (ax, ay) = Alpha(name), TABLE[name].params["at"]
            gx, gy = ax - garland.w / 2, 768 - ay - garland.h / 2
            differences = []
            for y in range(0, garland.h, 2):
                for x in range(0, garland.w, 2):
                    under = (x + gx - tx, y + gy - ty)
                    if garland(x, y) > 0.98 and not garland.ink(x, y) and tree(*under) > 0.98:
                        differences.append(distance(garland.rgb(x, y), tree.rgb(*under)))
            with self.subTest(garland=k):
                self.assertGreater(len(differences), 500)
                self.assertGreater(statistics.median(differences), 0.35)

    def test_title_buttons_keep_their_icon_word_and_rim_apart(self):
        # The title is narrowed to 0.8 on screen: an icon touching its word reads as one blot.
        for name in ("MS_Play_Button.png", "UP_MoreGamesButon.png"):
            b = Alpha(name)
            band = range(int(b.h * 0.3), int(b.h * 0.65))
            inked = [x for x in range(b.w) if any(b.ink(x, y) for y in band)]
            gaps = [x1 - x0 - 1 for x0, x1 in zip(inked, inked[1:]) if x1 - x0 > 1]
            with self.subTest(name=name):
                # rim to icon, word to rim, and the widest gap between them: icon to word
                for gap in (gaps[0], gaps[-1], max(gaps[1:-1])):
                    self.assertGreaterEqual(gap, 0.05 * b.w)

    def test_level_badges_look_round_and_keep_clear_of_the_other_windows(self):
        home = Alpha("chrm_HdnLevelHome.png")
        gold, wood = rgb("gold"), rgb("wood")
        r, widen = hidden_object.BADGE_R, hidden_object.WIDEN
        for n in hidden_object.LEVEL_SPOTS:
            bx, by = hidden_object.badge_centre(n)
            bx += 128  # the picture is 1280 wide for the narrowed screen
            across = [x for x in range(int(bx - 2 * r), int(bx + 2 * r)) if distance(home.rgb(x, by), gold) < 0.1]
            down = [y for y in range(int(by - 2 * r), int(by + 2 * r)) if distance(home.rgb(bx, y), gold) < 0.1]
            near = r + 8  # the badge and 8 points around it
            sill = [
                (x, y)
                for y in range(int(by - near), int(by + near) + 1)
                for x in range(int(bx - near * widen), int(bx + near * widen) + 1)
                if ((x - bx) / (near * widen)) ** 2 + ((y - by) / near) ** 2 <= 1
                and distance(home.rgb(x, y), wood) < 0.1
            ]
            with self.subTest(level=n):
                on_screen = 0.8 * (max(across) - min(across)) / (max(down) - min(down))
                self.assertAlmostEqual(on_screen, 1.0, delta=0.08)
                self.assertEqual(sill, [])

    def test_the_starting_clear_glasses_let_the_eyes_show_through(self):
        # Glasses 1 sit over the eyes from the start; tinted-opaque lenses hid them.
        glasses, (ax, ay) = Alpha("chrm_RMDGoggle1.png"), TABLE["chrm_RMDGoggle1.png"].params["at"]
        for eye_x in (544 - 8 - 28, 544 - 8 + 28):
            x, y = eye_x - (ax - glasses.w / 2), glasses.h / 2
            with self.subTest(lens=eye_x):
                self.assertLess(glasses(x + 6, y + 6), 0.4)  # beside the little shine
                self.assertGreater(glasses(x + 23, y), 0.9)  # the rim

    def test_the_bedroom_pillow_lies_on_the_mattress(self):
        # The still picture's pillow stood on the mattress's top edge and looked afloat;
        # it sinks into it, so under the mattress's top outline the pillow goes on.
        still, (ax, ay) = Alpha("Christmas_BDV_Static.png"), TABLE["Christmas_BDV_Static.png"].params["at"]

        def at(x, y):  # a design point in the picture
            return x - (ax - still.w / 2), (768 - y) - (768 - ay - still.h / 2)

        mattress_top = 290
        self.assertLess(distance(still.rgb(*at(385, mattress_top + 12)), rgb("ice")), 0.1)
        self.assertLess(distance(still.rgb(*at(385, mattress_top - 8)), rgb("ice")), 0.1)
        self.assertLess(distance(still.rgb(*at(600, mattress_top - 8)), rgb("red")), 0.1)

    def test_the_bedroom_window_and_tree_are_whole_left_of_the_screens_edge(self):
        # The bunting and the hanging stars run off the screen on purpose; the window's
        # rod and curtains and every look of the corner tree end inside it.
        for n in (1, 5):
            for k in range(1, 6):
                name = f"Christmas_BDV_Use_{n}_{k}.png"
                a, (ax, _) = Alpha(name), TABLE[name].params["at"]
                off_screen = range(int(1024 - (ax - a.w / 2)), a.w)
                with self.subTest(name=name):
                    self.assertEqual(max(a(x, y) for x in off_screen for y in range(a.h)), 0.0)

    def test_card_patterns_show_every_motif_whole_spread_evenly(self):
        # Dots, stars, snowflakes and hearts lie on a grid centred inside the
        # pattern's rounded frame: none is cut by it, and the margins match.
        for k in range(1, 13):
            if (k - 1) % 6 in (3, 5):  # stripes and checks fill up to the frame
                continue
            a = Alpha(f"Christmas_CV_{k}_4.png")
            xs = [x for y in range(a.h) for x in range(a.w) if a(x, y) > 0.02]
            ys = [y for y in range(a.h) for x in range(a.w) if a(x, y) > 0.02]
            left, right, top, bottom = min(xs) - 40, a.w - 41 - max(xs), min(ys) - 40, a.h - 41 - max(ys)
            with self.subTest(pattern=k):
                for margin in (left, right, top, bottom):
                    self.assertGreaterEqual(margin, 2)
                    self.assertLess(margin, 44)
                self.assertLessEqual(abs(left - right), 2)
                self.assertLessEqual(abs(top - bottom), 2)

    def test_card_borders_read_in_the_panels_thumbnails(self):
        # The item panel shows a border at 0.2: its band must stay 7 points wide there.
        for k in range(1, 13):
            a = Alpha(f"Christmas_CV_{k}_3.png")
            y = a.h / 4  # between two of the motifs on the left side
            band = [x for x in range(a.w // 4) if a(x, y) > 0.5]
            with self.subTest(border=k):
                self.assertGreaterEqual((max(band) - min(band) + 1) * 0.2, 7)

    def test_the_yo_yo_hangs_on_its_string(self):
        # A disc alone reads as a button: a third of the yo-yo's height is its
        # string and finger loop, narrow above the round body.
        for name in ("chrm_HOPnl3_ItemUse14.png", "chrm_HOPnl3_Item14.png"):
            self.assertEqual(TABLE[name].params["thing"], "yo-yo")
            a = Alpha(name)
            widths = [len(a.opaque_xs(y, 0.3)) for y in range(a.h)]
            inked = [y for y, wide in enumerate(widths) if wide]
            string = [y for y in inked if widths[y] <= 0.2 * a.w and y < (inked[0] + inked[-1]) / 2]
            with self.subTest(name=name):
                self.assertGreaterEqual(len(string), (inked[-1] - inked[0]) / 3)
                self.assertGreater(max(widths), 0.45 * a.w)  # the body is round and big


if __name__ == "__main__":
    unittest.main()
