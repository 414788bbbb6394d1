#!/usr/bin/python3
"""Makes the sample art of both resolution sets from assets/sources/art.txt.

Every frame of a sheet's list and every picture names what it depicts, a
kind and its arguments (tools/sheetgen/artkinds.py draws each kind):

    cardsmall_pokerCardNum11.png 12x14 rank Q
    battle_win_confirm_button.png 120x40 button green normal @continue

`@KEY` is a caption from assets/sources/captions.txt. Each sheet and picture
is drawn for assets/SD at the listed sizes and again, at twice the sizes, for
assets/HD, under the same file names. The pictures a patch brings (art.txt's
`patch` lines) go to assets/patches/ in the two folders the server serves
(Default, Retina). Randomness is seeded by the frame's name and the PNGs are
written with fixed settings, so a run makes the same bytes every time.

    sampleart.py ASSETS            writes assets/SD, assets/HD and assets/patches
    sampleart.py --check ASSETS    exits 1 when a committed file differs
"""
import hashlib
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import sheetgen  # noqa: E402

try:
    from PIL import Image  # noqa: F401
except ImportError:
    sys.exit("sampleart: Pillow is missing: run scripts/install-deps (python3-pil) and use Debian's python3")

import artkinds  # noqa: E402
from canvas import Canvas  # noqa: E402

SETS = (("SD", 1), ("HD", 2))
PATCH_SETS = (("Default", 1), ("Retina", 2))
GENDATA = os.path.join(HERE, "..", "gendata")


class World:
    """What the drawings read besides their own words: the captions, the
    devils and the element cards of the general data's sources."""

    def __init__(self, sources, gendata=GENDATA):
        self.captions = {}
        for words in self._rows(os.path.join(sources, "captions.txt"), 2, "KEY TEXT"):
            self.captions[words[0]] = words[1].replace("\\n", "\n")
        self.devils = {0: {"name": "", "element": None, "race": "", "glyph": "?"}}
        used = set()
        for row in self._rows(os.path.join(gendata, "devils.tsv"), 4, "id name card group ..."):
            name, card = row[1], row[2]
            element = artkinds.ELEMENT_OF_SUIT[artkinds.SUIT_OF_SIGN[card[-1]]]
            # a character of the name that no devil of the same element shows yet
            glyph = next((ch for ch in name if (element, ch) not in used), name[-1])
            used.add((element, glyph))
            self.devils[int(row[0])] = {"name": name, "race": row[3], "glyph": glyph, "element": element}
        self.element_cards = {}
        for number, row in enumerate(self._rows(os.path.join(gendata, "element_cards.tsv"), 6, "group card ..."), 1):
            self.element_cards[number] = {"group": row[0], "info": row[1], "rarity": int(row[2]), "name": row[5]}

    @staticmethod
    def _rows(path, least, form):
        rows = []
        with open(path, encoding="utf-8") as table:
            for number, line in enumerate(table, 1):
                if not line.strip() or line.startswith("#"):
                    continue
                words = line.rstrip("\n").split("\t")
                if len(words) < least:
                    raise ValueError("%s line %d: expected '%s'" % (os.path.basename(path), number, form))
                rows.append(words)
        return rows

    def caption(self, key):
        if key not in self.captions:
            raise ValueError("no caption %r in captions.txt" % key)
        return self.captions[key]

    def devil(self, number):
        if number not in self.devils:
            raise ValueError("no devil %d in devils.tsv" % number)
        return self.devils[number]

    def element_card(self, number):
        if number == 0:
            return None
        if number not in self.element_cards:
            raise ValueError("no element card %d in element_cards.tsv" % number)
        return self.element_cards[number]


def seeded(name):
    return random.Random(int.from_bytes(hashlib.sha256(name.encode("utf-8")).digest()[:8], "big"))


def draw_frame(name, width, height, words, scale, world):
    """The frame's picture at `scale` pixels a point, from its kind and arguments."""
    if not words:
        raise ValueError("frame %s has no kind (say what it depicts, see tools/sheetgen/artkinds.py)" % name)
    canvas = Canvas(width, height, scale)
    try:
        artkinds.draw(words[0], list(words[1:]), canvas, world, seeded(name))
    except (ValueError, KeyError, IndexError) as error:
        raise ValueError("frame %s (%s): %s" % (name, " ".join(words), error))
    return canvas.finish()


def atlas(frames, places, width, height, scale, world):
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, w, h, words in frames:
        sheet.paste(draw_frame(name, w // scale, h // scale, words, scale, world), places[name])
    return sheet.tobytes()


def read_manifest(sources):
    entries = []
    with open(os.path.join(sources, "art.txt"), encoding="utf-8") as manifest:
        for number, line in enumerate(manifest, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "sheet" and len(words) == 3:
                entries.append((words[0], words[1], words[2], ()))
            elif words[0] in ("picture", "patch") and len(words) >= 3:
                entries.append((words[0], words[1], words[2], tuple(words[3:])))
            else:
                raise ValueError("art.txt line %d: expected 'sheet PATH LIST' or 'picture|patch PATH WxH KIND ARGS...'"
                                 % number)
    return entries


def sheet_frames(sources, listing):
    with open(os.path.join(sources, listing), encoding="utf-8") as lines:
        frames = sheetgen.parse_frames(lines.read().splitlines())
    for name, _, _, words in frames:
        if not words:
            raise ValueError("%s: frame %s has no kind" % (listing, name))
    return frames


def manifest_frames(assets):
    """Every frame and picture of the manifest: (where, name, width, height, words)."""
    sources = os.path.join(assets, "sources")
    result = []
    for kind, path, arg, words in read_manifest(sources):
        if kind == "sheet":
            result += [(path, name, w, h, frame_words) for name, w, h, frame_words in sheet_frames(sources, arg)]
        else:
            (name, w, h, _), = sheetgen.parse_frames([os.path.basename(path) + " " + arg])
            if not words:
                raise ValueError("art.txt: picture %s has no kind" % path)
            result.append((path, name, w, h, words))
    return result


def all_files(assets):
    sources = os.path.join(assets, "sources")
    world = World(sources)
    files = {}
    for kind, path, arg, words in read_manifest(sources):
        sets = PATCH_SETS if kind == "patch" else SETS
        base = os.path.join(assets, "patches") if kind == "patch" else assets
        for folder, scale in sets:
            target = os.path.join(base, folder, path)
            if kind == "sheet":
                frames = [(name, w * scale, h * scale, frame_words)
                          for name, w, h, frame_words in sheet_frames(sources, arg)]
                files.update(sheetgen.sheet_files(
                    target, frames, lambda f, p, w, h, s=scale: atlas(f, p, w, h, s, world))[0])
            else:
                (name, w, h, _), = sheetgen.parse_frames([os.path.basename(path) + " " + arg])
                picture = draw_frame(name, w, h, words, scale, world)
                files[target] = sheetgen.png_bytes(picture.tobytes(), w * scale, h * scale)
    return files


def main(argv):
    return sheetgen.generator_main(argv, __doc__, all_files, "sampleart", "tools/sheetgen/sampleart.py assets")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
