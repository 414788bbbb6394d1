"""The sample art's own rules, on the committed files and on small fixtures:
every frame says what it depicts, only plain fills are one flat colour, HD is
drawn rather than enlarged, the devils' portraits all differ, and a run makes
the same bytes twice.

    python3 -m unittest -v test_sampleart      (from tools/sheetgen)
"""
import os
import re
import shutil
import tempfile
import unittest

from PIL import Image, ImageChops, ImageStat

import artkinds
import sampleart

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
FRAME_RECT = re.compile(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}")


def committed_pictures(folder):
    """{name: picture} of every frame and picture in assets/FOLDER, cut from the committed sheets."""
    pictures = {}
    for kind, path, arg, _ in sampleart.read_manifest(os.path.join(ASSETS, "sources")):
        if kind == "patch":
            continue
        if kind == "picture":
            pictures[os.path.basename(path)] = Image.open(os.path.join(ASSETS, folder, path)).convert("RGBA")
            continue
        sheet = Image.open(os.path.join(ASSETS, folder, path + ".png")).convert("RGBA")
        with open(os.path.join(ASSETS, folder, path + ".plist"), encoding="utf-8") as plist:
            for name, x, y, w, h in FRAME_RECT.findall(plist.read()):
                x, y, w, h = int(x), int(y), int(w), int(h)
                pictures[name] = sheet.crop((x, y, x + w, y + h))
    return pictures


def difference(a, b):
    """The mean difference of two pictures over all channels, 0..255."""
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 4


class ManifestTest(unittest.TestCase):
    def test_every_frame_names_a_known_kind(self):
        frames = sampleart.manifest_frames(ASSETS)
        self.assertGreater(len(frames), 700)
        for where, name, _, _, words in frames:
            with self.subTest(frame=name, where=where):
                self.assertTrue(words, "no kind")
                self.assertIn(words[0], artkinds.KINDS)

    def test_a_frame_without_a_kind_fails_the_generator_with_its_name(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        sources = os.path.join(folder, "sources")
        shutil.copytree(os.path.join(ASSETS, "sources"), sources)
        with open(os.path.join(sources, "art.txt"), "w", encoding="utf-8") as manifest:
            manifest.write("sheet tiny tiny.frames\n")
        with open(os.path.join(sources, "tiny.frames"), "w", encoding="utf-8") as listing:
            listing.write("tiny_ok.png 10x10 fill #ff0000\ntiny_forgotten.png 10x10\n")
        with self.assertRaisesRegex(ValueError, "tiny_forgotten.png"):
            sampleart.all_files(folder)

    def test_a_caption_that_the_table_lacks_fails_with_the_frame(self):
        world = sampleart.World(os.path.join(ASSETS, "sources"))
        with self.assertRaisesRegex(ValueError, "lonely.png.*no caption 'nowhere'"):
            sampleart.draw_frame("lonely.png", 60, 20, ("button", "green", "normal", "@nowhere"), 1, world)

    def test_the_same_frame_is_the_same_bytes_on_every_run(self):
        world = sampleart.World(os.path.join(ASSETS, "sources"))
        for words in (("ring", "#8fd3ff"), ("portrait", "devil", "7"), ("background", "title")):
            with self.subTest(kind=words[0]):
                first = sampleart.draw_frame("same.png", 80, 90, words, 2, world).tobytes()
                second = sampleart.draw_frame("same.png", 80, 90, words, 2, world).tobytes()
                self.assertEqual(first, second)


class CommittedArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sd = committed_pictures("SD")
        cls.hd = committed_pictures("HD")
        cls.kinds = {name: words[0] for _, name, _, _, words in sampleart.manifest_frames(ASSETS)}

    def test_only_plain_fills_are_one_flat_colour(self):
        for name, picture in self.sd.items():
            flat = picture.getcolors(1) is not None
            with self.subTest(frame=name, kind=self.kinds[name]):
                self.assertEqual(flat, self.kinds[name] in artkinds.PLAIN_KINDS)

    def test_hd_is_drawn_at_twice_the_size_not_enlarged(self):
        for name in ("cardsmall_pokerCardNum11.png", "battle_win_confirm_button.png", "mainmenu_logo.png",
                     "hero_01.png", "devilAvatar0007.png"):
            with self.subTest(frame=name):
                sd, hd = self.sd[name], self.hd[name]
                self.assertEqual(hd.size, (sd.width * 2, sd.height * 2))
                self.assertGreater(difference(hd, sd.resize(hd.size, Image.NEAREST)), 0.5)

    def test_no_two_devils_look_alike(self):
        for prefix in ("devilAvatar", "devilCard", "devilDetailCard"):
            pictures = [self.sd["%s%04d.png" % (prefix, number)] for number in range(1, 25)]
            for i in range(len(pictures)):
                for j in range(i + 1, len(pictures)):
                    with self.subTest(picture=prefix, devils=(i + 1, j + 1)):
                        self.assertGreater(difference(pictures[i], pictures[j]), 6)


if __name__ == "__main__":
    unittest.main()
