#!/usr/bin/env python3
"""Makes the sample particle files from assets/sources/particles.txt.

    sampleparticles.py ASSETS            writes assets/Common/ParticlesEffect
    sampleparticles.py --check ASSETS    exits 1 when a committed file differs
"""
import os
import sys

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
    files = all_files(args[0])
    if check:
        stale = [path for path, data in files.items()
                 if not os.path.exists(path) or open(path, "rb").read() != data]
        for path in stale:
            print("sampleparticles: %s differs from its source; run tools/particlegen/sampleparticles.py" % path)
        return 1 if stale else 0
    for path, data in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    print("sampleparticles: %d files written" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
