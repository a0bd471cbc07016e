"""Checks that the pictures do what the scenes rely on: anchors, openings, hit areas."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

from pictures import TABLE, render  # noqa: E402
from pictures import cleaning, hidden_object, navigation  # noqa: E402


class Alpha:
    """Straight alpha (0..1) of a rendered picture, looked up in picture pixels."""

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


class PictureTest(unittest.TestCase):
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


if __name__ == "__main__":
    unittest.main()
