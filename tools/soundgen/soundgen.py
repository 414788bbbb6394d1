#!/usr/bin/env python3
"""Makes the sample sounds: short MPEG-1 Layer III clips of silence.

The headless audio engine only needs the files to exist and be music files;
nothing is heard on the desktop, so each clip is silence of a fixed length:
mono, 44.1 kHz, 32 kbit/s frames whose side information and main data are
all zero, which every decoder plays as silence.

    soundgen.py ASSETS            writes the clips listed in assets/sources/sounds.txt
    soundgen.py --check ASSETS    exits 1 when a committed clip differs

sounds.txt: one clip a line, "PATH SECONDS" (PATH relative to ASSETS).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sheetgen"))
import sheetgen  # noqa: E402

FRAME_HEADER = bytes([0xFF, 0xFB, 0x10, 0xC0])  # MPEG-1 Layer III, 32 kbit/s, 44.1 kHz, mono
FRAME_BYTES = 144 * 32000 // 44100  # 104: no padding
SAMPLES_PER_FRAME = 1152
SAMPLE_RATE = 44100


def silent_clip(seconds):
    frames = max(1, round(seconds * SAMPLE_RATE / SAMPLES_PER_FRAME))
    frame = FRAME_HEADER + bytes(FRAME_BYTES - len(FRAME_HEADER))
    return frame * frames


def all_files(assets):
    return {os.path.join(assets, path): silent_clip(float(seconds))
            for path, seconds in sheetgen.read_source_list(assets, "sounds.txt", "PATH SECONDS")}


def main(argv):
    return sheetgen.generator_main(argv, __doc__, all_files, "soundgen", "tools/soundgen/soundgen.py assets")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
