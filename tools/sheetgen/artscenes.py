"""The sample art's backgrounds: the title picture, the battle scenery, the
world map, the story pages and the screens' backdrops, each a small scene of
shapes (hills, towers, trees, stars) whose randomness is seeded by the frame."""
import math
import os
import sys

from canvas import mix, rgba, shade

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenegen"))
import worldmapscenes  # noqa: E402

# The worlds' and dungeons' skies (top, horizon), far hills and ground.
WORLDS = {
    "w1": ((120, 180, 240), (220, 236, 250), (90, 150, 90), (120, 100, 70)),
    "w2": ((40, 70, 140), (120, 170, 220), (40, 100, 140), (70, 90, 110)),
    "w3": ((90, 150, 90), (200, 230, 170), (40, 110, 60), (90, 80, 50)),
    "w4": ((60, 40, 90), (200, 160, 110), (120, 100, 70), (140, 120, 80)),
    "w5": ((150, 60, 40), (250, 170, 90), (110, 50, 40), (90, 60, 50)),
    "w6": ((20, 20, 50), (90, 70, 140), (50, 40, 80), (60, 50, 70)),
    "d1": ((30, 20, 40), (110, 60, 80), (60, 40, 60), (70, 50, 60)),
    "d2": ((20, 40, 60), (60, 120, 150), (30, 70, 90), (50, 70, 80)),
    "d3": ((50, 10, 10), (160, 60, 30), (80, 30, 20), (70, 40, 30)),
    "d4": ((10, 30, 30), (60, 150, 130), (20, 70, 60), (40, 60, 50)),
}
DETAIL = {"blue": (40, 80, 170), "green": (40, 130, 70), "yellow": (190, 150, 40), "red": (170, 50, 40),
          "purple": (110, 60, 160)}
LEVEL = {"thunder": (200, 170, 40), "wood": (60, 140, 60), "fire": (190, 70, 40), "water": (50, 110, 190),
         "none": (110, 110, 120)}


def sky(f, top, bottom, y1=None):
    f.c.gradient((0, 0, f.w, y1 if y1 is not None else f.h), top, bottom)


def ridge(f, y, height, tint, rough=0.5, step=None):
    """A line of hills standing on y, `height` tall at most."""
    rng = f.rng
    step = step or max(f.w / 10, 6)
    points = [(0, f.h + 1)]
    x = 0.0
    level = y - height * (0.5 + rough * (rng.random() - 0.5))
    while x <= f.w + step:
        points.append((x, level))
        x += step * (0.6 + 0.8 * rng.random())
        level = y - height * (0.4 + 0.6 * rng.random())
    points += [(f.w + 1, level), (f.w + 1, f.h + 1)]
    f.c.polygon(points, fill=tint)


def stars(f, count, y1, tint=(255, 255, 240)):
    for _ in range(count):
        x, y, r = f.rng.random() * f.w, f.rng.random() * y1, 0.4 + f.rng.random() * 0.9
        f.c.ellipse((x - r, y - r, x + r, y + r), fill=rgba(tint, 160 + int(f.rng.random() * 90)))


def tree(f, x, y, size, tint):
    f.c.rect((x - size * 0.08, y - size * 0.3, x + size * 0.08, y), shade(tint, 0.45))
    f.c.polygon([(x - size * 0.35, y - size * 0.25), (x, y - size), (x + size * 0.35, y - size * 0.25)], fill=tint)


def castle(f, cx, base, width, tint, windows=(255, 220, 120)):
    c = f.c
    h = width * 0.9
    c.rect((cx - width / 2, base - h * 0.55, cx + width / 2, base), tint)
    for k in (-1, 0, 1):
        tx = cx + k * width * 0.36
        th = h * (1.0 if k == 0 else 0.78)
        c.rect((tx - width * 0.1, base - th, tx + width * 0.1, base), tint)
        c.polygon([(tx - width * 0.14, base - th), (tx, base - th - width * 0.22), (tx + width * 0.14, base - th)],
                  fill=shade(tint, 0.7))
        c.rect((tx - width * 0.03, base - th * 0.75, tx + width * 0.03, base - th * 0.65), windows)
    c.rrect((cx - width * 0.08, base - h * 0.25, cx + width * 0.08, base), width * 0.08, fill=shade(tint, 0.5))


def figure(f, cx, base, height, tint, weapon=True):
    """A small standing figure (a hero on a story page)."""
    c = f.c
    c.ellipse((cx - height * 0.12, base - height, cx + height * 0.12, base - height * 0.76), fill=(255, 222, 196))
    c.polygon([(cx - height * 0.2, base), (cx - height * 0.12, base - height * 0.74), (cx + height * 0.12, base - height * 0.74),
               (cx + height * 0.2, base)], fill=tint)
    if weapon:
        c.line([(cx + height * 0.2, base - height * 0.4), (cx + height * 0.45, base - height * 1.0)], (220, 224, 236),
               max(1.5, height / 20))


def devil_shape(f, cx, cy, size, tint):
    c = f.c
    for side in (-1, 1):
        c.polygon([(cx + side * size * 0.2, cy - size * 0.2), (cx + side * size * 0.45, cy - size * 0.7),
                   (cx + side * size * 0.4, cy - size * 0.05)], fill=shade(tint, 0.6))
    c.ellipse((cx - size * 0.4, cy - size * 0.4, cx + size * 0.4, cy + size * 0.4), fill=tint)
    for side in (-1, 1):
        c.ellipse((cx + side * size * 0.15 - size * 0.07, cy - size * 0.1, cx + side * size * 0.15 + size * 0.07,
                   cy + size * 0.04), fill=(255, 230, 80))


def title(f):
    c = f.c
    sky(f, (16, 14, 48), (120, 70, 120), f.h * 0.7)
    stars(f, 70, f.h * 0.5)
    c.ellipse((f.w * 0.68, f.h * 0.08, f.w * 0.86, f.h * 0.18), fill=(250, 244, 210))
    ridge(f, f.h * 0.62, f.h * 0.12, (60, 40, 90))
    castle(f, f.w * 0.5, f.h * 0.66, f.w * 0.42, (40, 28, 60))
    ridge(f, f.h * 0.75, f.h * 0.08, (34, 40, 60))
    c.gradient((0, f.h * 0.72, f.w, f.h), (40, 50, 60), (20, 22, 30))
    # the four suits guard the bottom of the picture
    from artkinds import SUITS
    for k, name in enumerate(("spade", "heart", "club", "diamond")):
        x = f.w * (0.2 + 0.2 * k)
        c.ellipse((x - 16, f.h * 0.88 - 16, x + 16, f.h * 0.88 + 16), fill=(250, 246, 234, 220),
                  outline=(220, 180, 80), width=1.5)
        c.text(SUITS[name][0], (x - 11, f.h * 0.88 - 11, x + 11, f.h * 0.88 + 11), fill=SUITS[name][1], stroke=0)


def battle(f, world, layer):
    top, horizon, hills, ground = WORLDS[world]
    c = f.c
    if layer == "bg1":
        sky(f, top, horizon)
        if world in ("w6", "d1", "d3"):
            stars(f, 30, f.h * 0.5)
        ridge(f, f.h * 0.9, f.h * 0.35, mix(hills, horizon, 0.45))
        ridge(f, f.h, f.h * 0.22, mix(hills, horizon, 0.2))
    elif layer == "bg2":
        ridge(f, f.h * 0.7, f.h * 0.5, hills)
        for _ in range(7):
            x = f.rng.random() * f.w
            tree(f, x, f.h * (0.75 + 0.2 * f.rng.random()), f.h * 0.35, shade(hills, 0.7))
        c.rect((0, f.h * 0.85, f.w, f.h), shade(hills, 0.8))
    elif layer == "road":
        c.gradient((0, 0, f.w, f.h), shade(ground, 1.2), shade(ground, 0.8))
        for _ in range(40):
            x, y = f.rng.random() * f.w, f.rng.random() * f.h
            c.ellipse((x - 1.5, y - 0.8, x + 1.5, y + 0.8), fill=shade(ground, 0.6))
    elif layer == "fg":
        for _ in range(26):
            x = f.rng.random() * f.w
            r = f.h * (0.25 + 0.35 * f.rng.random())
            c.ellipse((x - r * 1.4, f.h - r, x + r * 1.4, f.h + r), fill=shade(hills, 0.45 + 0.2 * f.rng.random()))
    else:
        raise ValueError("unknown battle layer %r" % layer)


def story(f, page):
    c = f.c
    h, w = f.h, f.w
    if page == 1:  # a quiet village under the castle
        sky(f, (110, 170, 230), (240, 220, 190), h * 0.6)
        ridge(f, h * 0.55, h * 0.1, (110, 150, 110))
        castle(f, w * 0.7, h * 0.5, w * 0.3, (150, 140, 150))
        c.rect((0, h * 0.55, w, h), (100, 160, 80))
        for k in range(4):
            x = w * (0.12 + 0.2 * k)
            c.rect((x, h * 0.6, x + 40, h * 0.66), (220, 200, 160))
            c.polygon([(x - 5, h * 0.6), (x + 20, h * 0.56), (x + 45, h * 0.6)], fill=(170, 70, 50))
        figure(f, w * 0.3, h * 0.82, 90, (60, 100, 190), weapon=False)
    elif page == 2:  # the devils come
        sky(f, (60, 10, 20), (200, 60, 40), h * 0.65)
        ridge(f, h * 0.6, h * 0.12, (50, 20, 30))
        c.rect((0, h * 0.6, w, h), (50, 30, 30))
        for k in range(5):
            devil_shape(f, w * (0.15 + 0.18 * k), h * (0.22 + 0.08 * (k % 2)), 36, (120, 40, 140))
        castle(f, w * 0.5, h * 0.62, w * 0.34, (70, 50, 60), windows=(255, 90, 40))
    elif page == 3:  # a hero takes up the cards
        sky(f, (30, 30, 80), (120, 90, 160), h * 0.7)
        stars(f, 40, h * 0.4)
        c.radial((w * 0.2, h * 0.2, w * 0.8, h * 0.65), (255, 240, 180, 200), (255, 240, 180, 0))
        c.rect((0, h * 0.7, w, h), (50, 50, 80))
        figure(f, w * 0.5, h * 0.72, 140, (70, 110, 200))
        from artkinds import SUITS
        for k, name in enumerate(("spade", "heart", "club", "diamond")):
            a = math.radians(-150 + 40 * k)
            x, y = w * 0.5 + 110 * math.cos(a), h * 0.42 + 110 * math.sin(a)
            c.rrect((x - 18, y - 24, x + 18, y + 24), 5, fill=(250, 248, 240), outline=(90, 80, 70), width=1.2)
            c.text(SUITS[name][0], (x - 12, y - 12, x + 12, y + 12), fill=SUITS[name][1], stroke=0)
    elif page == 4:  # the road to the towers
        sky(f, (240, 160, 90), (250, 220, 160), h * 0.55)
        ridge(f, h * 0.5, h * 0.12, (150, 110, 120))
        c.rect((0, h * 0.5, w, h), (120, 160, 80))
        c.polygon([(w * 0.42, h * 0.5), (w * 0.58, h * 0.5), (w * 0.9, h), (w * 0.1, h)], fill=(210, 180, 120))
        for k, y in enumerate((0.38, 0.44)):
            c.rect((w * (0.3 + 0.3 * k), h * y, w * (0.3 + 0.3 * k) + 18, h * 0.5), (120, 110, 120))
            c.polygon([(w * (0.3 + 0.3 * k) - 4, h * y), (w * (0.3 + 0.3 * k) + 9, h * y - 18),
                       (w * (0.3 + 0.3 * k) + 22, h * y)], fill=(190, 60, 50))
        figure(f, w * 0.5, h * 0.9, 110, (70, 110, 200))
    else:
        raise ValueError("unknown story page %r" % page)


def world_map(f):
    """The map picture is stretched over the whole map: five points a pixel across, ten up."""
    c = f.c
    map_w, map_h = worldmapscenes.MAP_SIZE
    sx, sy = f.w / map_w, f.h / map_h
    bands = [(94, 160, 80), (70, 130, 90), (200, 180, 120), (150, 110, 90), (120, 130, 170), (230, 236, 244)]
    for k, tint in enumerate(bands):
        y0 = f.h * (1 - (k + 1) / len(bands))
        c.gradient((0, y0, f.w, y0 + f.h / len(bands) + 1), shade(tint, 1.05), shade(tint, 0.9))
    for _ in range(160):
        x, y = f.rng.random() * f.w, f.rng.random() * f.h
        c.ellipse((x - 0.8, y - 0.5, x + 0.8, y + 0.5), fill=rgba((40, 60, 40), 90))
    road = [(160 * sx, f.h)]
    for index in range(1, worldmapscenes.TOWERS + 1):
        x, y = worldmapscenes.tower_position(index)
        road.append((x * sx, f.h - y * sy))
    c.line(road, (226, 204, 150), 2.2)
    c.line(road, (170, 140, 90), 0.8)


def backdrop(f, tint, pattern=True):
    c = f.c
    c.gradient((0, 0, f.w, f.h), shade(tint, 1.15), shade(tint, 0.55))
    if pattern:
        step = 40
        for y in range(0, int(f.h) + step, step):
            for x in range(0, int(f.w) + step, step):
                ox = step / 2 if (y // step) % 2 else 0
                c.polygon([(x + ox, y - 6), (x + ox + 6, y), (x + ox, y + 6), (x + ox - 6, y)],
                          fill=rgba(shade(tint, 1.4), 60))


def stone(f):
    c = f.c
    c.rect((0, 0, f.w, f.h), (86, 80, 76))
    rows = 12
    for r in range(rows + 1):
        y = f.h * r / rows
        offset = 0 if r % 2 else 26
        x = -offset
        while x < f.w:
            width = 40 + f.rng.random() * 24
            tint = shade((96, 90, 86), 0.85 + 0.3 * f.rng.random())
            c.rrect((x + 1, y + 1, x + width - 1, y + f.h / rows - 1), 3, fill=tint)
            x += width


def draw(f, scene):
    if scene == "title":
        title(f)
    elif scene.startswith("battle_"):
        _, world, layer = scene.split("_")
        battle(f, world, layer)
    elif scene.startswith("story"):
        story(f, int(scene[5:]))
    elif scene == "worldmap":
        world_map(f)
    elif scene.startswith("detail_"):
        backdrop(f, DETAIL[scene[7:]])
    elif scene.startswith("level_"):
        tint = LEVEL[scene[6:]]
        sky(f, shade(tint, 1.4), shade(tint, 0.9))
        ridge(f, f.h * 0.8, f.h * 0.35, shade(tint, 0.6))
        castle(f, f.w * 0.5, f.h * 0.86, f.w * 0.3, shade(tint, 0.35))
        f.c.rect((0, f.h * 0.85, f.w, f.h), shade(tint, 0.45))
    elif scene.startswith("dungeon"):
        top, horizon, hills, _ = WORLDS.get("d" + scene[8:], WORLDS["d1"]) if scene != "dungeon_team" else WORLDS["w4"]
        sky(f, top, horizon)
        ridge(f, f.h * 0.9, f.h * 0.3, hills)
        f.c.rrect((f.w * 0.38, f.h * 0.45, f.w * 0.62, f.h), f.w * 0.12, fill=shade(hills, 0.3))
        if scene[8:] in ("4", "team"):
            castle(f, f.w * 0.8, f.h * 0.9, f.w * 0.2, shade(hills, 0.5))
    elif scene == "stone":
        stone(f)
    elif scene == "wall":
        backdrop(f, (70, 50, 110))
        f.c.radial((0, f.h * 0.15, f.w, f.h * 0.75), (255, 230, 160, 120), (255, 230, 160, 0))
    elif scene == "credits":
        backdrop(f, (40, 40, 70))
        stars(f, 60, f.h)
    elif scene == "cardroom":
        backdrop(f, (90, 70, 60))
    elif scene == "loading":
        sky(f, (20, 20, 50), (60, 40, 100))
        stars(f, 50, f.h)
    elif scene == "draw_red":
        f.c.radial((-f.w * 0.2, 0, f.w * 1.2, f.h * 1.2), (200, 40, 50, 255), (90, 10, 20, 255), 1.2)
    else:
        raise ValueError("unknown background %r" % scene)
