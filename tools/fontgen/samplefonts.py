#!/usr/bin/env python3
"""Makes the sample bitmap fonts of both resolution sets from assets/sources/fonts.txt.

    samplefonts.py FONTGEN ASSETS            writes SD/Font and HD/Font
    samplefonts.py --check FONTGEN ASSETS    exits 1 when a committed file differs

FONTGEN is the built fontgen program (build/.../tools/fontgen/fontgen).
"""
import os
import subprocess
import sys
import tempfile

SETS = (("SD", 1), ("HD", 2))


def read_list(assets):
    fonts = []
    with open(os.path.join(assets, "sources", "fonts.txt"), encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            words = line.rstrip("\n").split(" ", 3)
            if len(words) != 4:
                raise ValueError("fonts.txt line %d: expected 'NAME FONT SIZE CHARS'" % number)
            fonts.append((words[0], words[1], int(words[2]), words[3]))
    return fonts


def render(fontgen, root, name, font, size, chars, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    command = [fontgen, "--font", font, "--size", str(size), "--out", os.path.join(out_dir, name)]
    if chars.startswith("@"):
        command += ["--chars-file", os.path.join(root, chars[1:])]
    else:
        command += ["--chars", chars]
    subprocess.run(command, check=True)


def make_all(fontgen, assets, target):
    root = os.path.dirname(os.path.abspath(assets))
    written = []
    for name, font, size, chars in read_list(assets):
        for folder, scale in SETS:
            out_dir = os.path.join(target, folder, "Font")
            render(fontgen, root, name, font, size * scale, chars, out_dir)
            written += [os.path.join(folder, "Font", name + ext) for ext in (".fnt", ".png")]
    return written


def main(argv):
    check = argv[:1] == ["--check"]
    args = argv[1:] if check else argv
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    fontgen, assets = args
    if not check:
        make_all(fontgen, assets, assets)
        return 0
    with tempfile.TemporaryDirectory() as scratch:
        stale = []
        for path in make_all(fontgen, assets, scratch):
            with open(os.path.join(scratch, path), "rb") as made:
                fresh = made.read()
            try:
                with open(os.path.join(assets, path), "rb") as committed:
                    same = committed.read() == fresh
            except OSError:
                same = False
            if not same:
                stale.append(path)
        if stale:
            print("samplefonts: stale or missing: " + ", ".join(stale) +
                  " (run tools/fontgen/samplefonts.py FONTGEN assets)", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
