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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sheetgen"))
import sheetgen  # noqa: E402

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
    command = [fontgen, "--size", str(size), "--out", os.path.join(out_dir, name)]
    # FONT may list fallbacks, "A,B": a character comes from the first that has it.
    for each in font.split(","):
        command += ["--font", each]
    if chars.startswith("@"):
        for part in chars.split():
            command += ["--chars-file", os.path.join(root, part.lstrip("@"))]
    else:
        command += ["--chars", chars]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def all_files(fontgen, assets):
    """Renders every font into a scratch folder; answers {target path: bytes}."""
    root = os.path.dirname(os.path.abspath(assets))
    files = {}
    with tempfile.TemporaryDirectory() as scratch:
        for name, font, size, chars in read_list(assets):
            for folder, scale in SETS:
                render(fontgen, root, name, font, size * scale, chars, scratch)
                for ext in (".fnt", ".png"):
                    with open(os.path.join(scratch, name + ext), "rb") as made:
                        files[os.path.join(assets, folder, "Font", name + ext)] = made.read()
    return files


def main(argv):
    check = argv[:1] == ["--check"]
    args = argv[1:] if check else argv
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        files = all_files(*args)
    except (OSError, ValueError, subprocess.CalledProcessError) as error:
        print("samplefonts: %s" % error, file=sys.stderr)
        return 1
    return sheetgen.sync_files(files, check, "samplefonts", "tools/fontgen/samplefonts.py FONTGEN assets")

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
