#!/usr/bin/env python3
"""Makes the sample art of both resolution sets from assets/sources/art.txt.

Every sheet and picture is made for assets/SD at the sizes its list gives and
for assets/HD at twice those sizes, so the game finds the same file names
whichever set the screen picks.

    sampleart.py ASSETS            writes assets/SD and assets/HD
    sampleart.py --check ASSETS    exits 1 when a committed file differs
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sheetgen  # noqa: E402

SETS = (("SD", 1), ("HD", 2))


def read_manifest(sources):
    entries = []
    with open(os.path.join(sources, "art.txt"), encoding="utf-8") as manifest:
        for number, line in enumerate(manifest, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) != 3 or words[0] not in ("sheet", "picture"):
                raise ValueError("art.txt line %d: expected 'sheet PATH LIST' or 'picture PATH WxH'" % number)
            entries.append(tuple(words))
    return entries


def scaled(frames, scale):
    return [(name, w * scale, h * scale) for name, w, h in frames]


def picture_file(path, size, scale):
    (name, w, h), = scaled(sheetgen.parse_frames([os.path.basename(path) + " " + size]), scale)
    pixels = sheetgen.render([(name, w, h)], {name: (0, 0)}, w, h)
    return {path: sheetgen.png_bytes(pixels, w, h)}


def all_files(assets):
    sources = os.path.join(assets, "sources")
    files = {}
    for kind, path, arg in read_manifest(sources):
        for folder, scale in SETS:
            target = os.path.join(assets, folder, path)
            if kind == "sheet":
                with open(os.path.join(sources, arg), encoding="utf-8") as listing:
                    frames = sheetgen.parse_frames(listing.read().splitlines())
                files.update(sheetgen.sheet_files(target, scaled(frames, scale))[0])
            else:
                files.update(picture_file(target, arg, scale))
    return files


def main(argv):
    return sheetgen.generator_main(argv, __doc__, all_files, "sampleart", "tools/sheetgen/sampleart.py assets")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
