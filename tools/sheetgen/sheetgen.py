#!/usr/bin/env python3
"""Makes a placeholder sprite sheet: a PNG atlas and its property list.

Frames are given as NAME WIDTHxHEIGHT (anything after the size is ignored
here: the sample art's kinds, see sampleart.py), one per line in a list file (blank
lines and lines starting with # are skipped) or on the command line. Each
frame is a flat colour picked from its name with a darker one-pixel border,
so screens built from placeholder art still show where every picture sits.

    sheetgen.py --out assets/SD/battle --list frames.txt
    sheetgen.py --out /tmp/ui "button.png 80x30" "icon/warning.png 24x24"

writes battle.png and battle.plist (format 2: frame, offset, rotated,
sourceSize; metadata.textureFileName names the PNG beside the sheet).
"""
import argparse
import hashlib
import os
import re
import struct
import sys
import tempfile
import zlib
from xml.sax.saxutils import escape

FRAME_LINE = re.compile(r"^\s*(\S+)\s+(\d+)\s*[xX]\s*(\d+)((?:\s+\S+)*)\s*$")
MAX_SIDE = 4096


def parse_frames(lines):
    frames, seen = [], set()
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        match = FRAME_LINE.match(line)
        if not match:
            raise ValueError("line %d: expected 'NAME WIDTHxHEIGHT [KIND ARGS...]', got %r" % (number, line.strip()))
        name, width, height = match.group(1), int(match.group(2)), int(match.group(3))
        if not (0 < width <= MAX_SIDE and 0 < height <= MAX_SIDE):
            raise ValueError("line %d: size %dx%d out of range" % (number, width, height))
        if name in seen:
            raise ValueError("line %d: duplicate frame name %s" % (number, name))
        seen.add(name)
        frames.append((name, width, height, tuple(match.group(4).split())))
    if not frames:
        raise ValueError("no frames given")
    return frames


def pack(frames, padding=1):
    """Shelf packing, tallest first; answers {name: (x, y)} and the atlas size."""
    order = sorted(frames, key=lambda f: (-f[2], -f[1], f[0]))
    total_area = sum((f[1] + padding) * (f[2] + padding) for f in frames)
    width = max(max(f[1] for f in frames) + padding, 64)
    while width * width < total_area:
        width *= 2
    places, x, y, shelf = {}, 0, 0, 0
    for name, w, h, *_ in order:
        if x + w > width:
            x, y, shelf = 0, y + shelf + padding, 0
        places[name] = (x, y)
        x += w + padding
        shelf = max(shelf, h)
    height = y + shelf
    if width > MAX_SIDE or height > MAX_SIDE:
        raise ValueError("frames do not fit a %dx%d atlas" % (MAX_SIDE, MAX_SIDE))
    return places, width, height


def colour_for(name):
    digest = hashlib.sha256(name.encode("utf-8")).digest()
    return tuple(64 + b % 160 for b in digest[:3])


def render(frames, places, width, height):
    pixels = bytearray(width * height * 4)
    for name, w, h, *_ in frames:
        fx, fy = places[name]
        r, g, b = colour_for(name)
        dark, fill = bytes((r // 2, g // 2, b // 2, 255)), bytes((r, g, b, 255))
        edge_row = dark * w
        inner_row = dark + fill * (w - 2) + dark if w > 1 else dark
        for yy in range(h):
            start = ((fy + yy) * width + fx) * 4
            pixels[start:start + w * 4] = edge_row if yy in (0, h - 1) else inner_row
    return pixels


def png_bytes(pixels, width, height):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def plist_text(frames, places, texture_name, width, height):
    entries = []
    for name, w, h, *_ in sorted(frames):
        x, y = places[name]
        entries.append(
            "        <key>%s</key>\n        <dict>\n"
            "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
            "            <key>offset</key><string>{0,0}</string>\n"
            "            <key>rotated</key><false/>\n"
            "            <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
            "            <key>sourceSize</key><string>{%d,%d}</string>\n"
            "        </dict>\n" % (escape(name), x, y, w, h, w, h, w, h))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<dict>\n    <key>frames</key>\n    <dict>\n%s    </dict>\n'
            '    <key>metadata</key>\n    <dict>\n'
            '        <key>format</key><integer>2</integer>\n'
            '        <key>size</key><string>{%d,%d}</string>\n'
            '        <key>textureFileName</key><string>%s</string>\n'
            '    </dict>\n</dict>\n</plist>\n' % ("".join(entries), width, height, escape(texture_name)))


def sheet_files(out, frames, draw=None):
    """The atlas and property list of a sheet at `out` (no extension): ({path: bytes}, width, height).
    draw(frames, places, width, height) answers the atlas's RGBA bytes (default: flat placeholders)."""
    places, width, height = pack(frames)
    texture_name = os.path.basename(out) + ".png"
    pixels = (draw or render)(frames, places, width, height)
    return ({out + ".png": png_bytes(pixels, width, height),
             out + ".plist": plist_text(frames, places, texture_name, width, height).encode("utf-8")}, width, height)


def sync_files(files, check, tool, remedy):
    """Writes every file of {path: bytes}, or with check only compares them
    with what is on disk. Answers the exit code: 1 when a file differs."""
    stale = []
    for path, data in sorted(files.items()):
        if check:
            try:
                with open(path, "rb") as committed:
                    if committed.read() == data:
                        continue
            except OSError:
                pass
            stale.append(path)
        else:
            write_atomically(path, data)
    if stale:
        print("%s: not what its sources make (run %s):" % (tool, remedy), file=sys.stderr)
        for path in stale:
            print("  " + path, file=sys.stderr)
        return 1
    print("%s: %d files %s" % (tool, len(files), "match" if check else "written"))
    return 0


def generator_main(argv, doc, make_files, tool, remedy):
    """The command line of a sample generator, "ASSETS" or "--check ASSETS":
    make_files(assets) answers {path: bytes}; the files are written, or with
    --check compared. Answers the exit code."""
    check = argv[:1] == ["--check"]
    args = argv[1:] if check else argv
    if len(args) != 1:
        print(doc, file=sys.stderr)
        return 2
    try:
        files = make_files(args[0])
    except (OSError, ValueError) as error:
        print("%s: %s" % (tool, error), file=sys.stderr)
        return 1
    return sync_files(files, check, tool, remedy)


def read_source_list(assets, name, form):
    """The lines of assets/sources/NAME as lists of words, blank lines and
    "#" comments skipped; each line must hold as many words as FORM names."""
    entries = []
    with open(os.path.join(assets, "sources", name), encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) != len(form.split()):
                raise ValueError("%s line %d: expected '%s'" % (name, number, form))
            entries.append(words)
    return entries


def write_atomically(path, data):
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".sheetgen-")
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(data)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="output path without extension (writes .png and .plist)")
    parser.add_argument("--list", help="file with one 'NAME WIDTHxHEIGHT' per line")
    parser.add_argument("frames", nargs="*", help="frames as 'NAME WIDTHxHEIGHT'")
    args = parser.parse_args(argv)
    lines = list(args.frames)
    if args.list:
        with open(args.list, encoding="utf-8") as source:
            lines += source.read().splitlines()
    try:
        frames = parse_frames(lines)
        files, width, height = sheet_files(args.out, frames)
    except ValueError as error:
        print("sheetgen: %s" % error, file=sys.stderr)
        return 1
    for path, data in files.items():
        write_atomically(path, data)
    print("sheetgen: %d frames in %dx%d -> %s.plist" % (len(frames), width, height, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
