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


def all_files(assets):
    files = {}
    for name, duration, life, particles, speed in sheetgen.read_source_list(assets, "particles.txt", "NAME DURATION LIFE PARTICLES SPEED"):
        text = TEMPLATE.format(particles=particles, duration=duration, life=life,
                               life_variance=float(life) / 4, speed=speed, speed_variance=float(speed) / 4)
        files[os.path.join(assets, "Common", "ParticlesEffect", name + ".plist")] = text.encode("utf-8")
    return files


def main(argv):
    return sheetgen.generator_main(argv, __doc__, all_files, "sampleparticles", "tools/particlegen/sampleparticles.py assets")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
