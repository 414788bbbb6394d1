#!/usr/bin/env python3
"""Makes the sample particle files from assets/sources/particles.txt.

    sampleparticles.py ASSETS            writes assets/Common/ParticlesEffect
    sampleparticles.py --check ASSETS    exits 1 when a committed file differs
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sheetgen"))
import sheetgen  # noqa: E402

TEMPLATE = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>maxParticles</key><real>{particles}</real>
    <key>duration</key><real>{duration}</real>
    <key>particleLifespan</key><real>{life}</real>
    <key>particleLifespanVariance</key><real>{life_variance}</real>
    <key>angle</key><real>90</real>
    <key>angleVariance</key><real>180</real>
    <key>speed</key><real>{speed}</real>
    <key>speedVariance</key><real>{speed_variance}</real>
    <key>startParticleSize</key><real>8</real>
    <key>textureFileName</key><string>particle_spark.png</string>
</dict>
</plist>
"""


def read_list(assets):
    entries = []
    with open(os.path.join(assets, "sources", "particles.txt"), encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) != 5:
                raise ValueError("particles.txt line %d: expected 'NAME DURATION LIFE PARTICLES SPEED'" % number)
            entries.append(words)
    return entries


def all_files(assets):
    files = {}
    for name, duration, life, particles, speed in read_list(assets):
        text = TEMPLATE.format(particles=particles, duration=duration, life=life,
                               life_variance=float(life) / 4, speed=speed, speed_variance=float(speed) / 4)
        files[os.path.join(assets, "Common", "ParticlesEffect", name + ".plist")] = text.encode("utf-8")
    return files


def main(argv):
    check = argv[:1] == ["--check"]
    args = argv[1:] if check else argv
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    return sheetgen.sync_files(all_files(args[0]), check, "sampleparticles", "tools/particlegen/sampleparticles.py assets")

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
