"""What each kind of sample picture looks like: one drawing function a kind.

A frame line names its kind and arguments (`rank Q`, `button green pressed
@continue`, `portrait devil 7`); `draw(kind, args, canvas, world)` draws it.
`world` holds the caption table and the devils' and element cards' data;
randomness comes from a generator seeded with the frame's name, so every run
draws the same picture.
"""
import math

from canvas import mix, rgba, shade

PALETTE = {
    "green": (70, 168, 74), "red": (200, 58, 48), "gray": (128, 128, 132), "blue": (58, 110, 200),
    "gold": (226, 172, 48), "purple": (138, 80, 190), "brown": (140, 94, 56), "silver": (188, 194, 206),
    "yellow": (232, 200, 58), "white": (246, 244, 238), "black": (18, 18, 22), "stone": (92, 88, 84),
    "dark": (42, 38, 52), "cream": (240, 228, 200), "orange": (236, 130, 40), "wood": (104, 74, 44),
    "draw_gem": (170, 92, 232), "draw_hp": (84, 200, 122), "draw_gold": (232, 182, 60),
}
ELEMENTS = {"wood": (58, 158, 64), "thunder": (222, 184, 30), "fire": (214, 66, 40), "water": (46, 116, 212),
            "gray": (120, 120, 126), "none": (120, 120, 126)}
SUITS = {"club": ("\u2663", (24, 128, 44)), "diamond": ("\u2666", (214, 132, 0)),
         "heart": ("\u2665", (212, 30, 36)), "spade": ("\u2660", (28, 70, 186))}
SUIT_OF_SIGN = {"\u2663": "club", "\u2666": "diamond", "\u2665": "heart", "\u2660": "spade"}
ELEMENT_OF_SUIT = {"club": "wood", "diamond": "thunder", "heart": "fire", "spade": "water"}
INK = (26, 24, 40)
RANKS = ("A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K")


def colour(word):
    """A palette or element name, or #RRGGBB[AA]."""
    if word.startswith("#") and len(word) in (7, 9):
        values = [int(word[i:i + 2], 16) for i in range(1, len(word), 2)]
        return tuple(values) if len(values) == 4 else tuple(values) + (255,)
    if word in PALETTE:
        return rgba(PALETTE[word])
    if word in ELEMENTS:
        return rgba(ELEMENTS[word])
    raise ValueError("unknown colour %r" % word)


class Frame:
    """What a kind function is handed: the canvas, its words, the world."""

    def __init__(self, canvas, args, world, rng):
        self.c, self.args, self.world, self.rng = canvas, args, world, rng
        self.w, self.h = canvas.width, canvas.height

    def caption(self):
        for word in self.args:
            if word.startswith("@"):
                return self.world.caption(word[1:])
        return None

    def plain_args(self):
        return [word for word in self.args if not word.startswith("@")]


# ---- shared pieces -------------------------------------------------------------------------------

def star_points(cx, cy, outer, inner, points=5, turn=-90):
    result = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        result.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return result


def caption_box(f, box, text, fill=(255, 255, 255), stroke_fill=(20, 16, 24), stroke=1.2, size=None):
    f.c.text(text, box, fill=fill, stroke=stroke, stroke_fill=stroke_fill, size=size)


def plate(f, text, y0, y1, base=(40, 34, 48)):
    """A name plate across the bottom."""
    c = f.c
    c.rrect((2, y0, f.w - 2, y1), (y1 - y0) / 3, fill=rgba(base, 225), outline=shade(PALETTE["gold"], 0.9),
            width=max(1, (y1 - y0) / 14))
    c.text(text, (5, y0 + 1.5, f.w - 5, y1 - 1.5), stroke=1, stroke_fill=(0, 0, 0))


def card_shape(f, fill, border, radius=None, inset=0.5):
    radius = radius if radius is not None else min(f.w, f.h) / 9
    f.c.rrect((inset, inset, f.w - inset, f.h - inset), radius, fill=fill, outline=border, width=1)


# ---- pictograms (in a box of points) ------------------------------------------------------------

def coin(c, box, base=(232, 180, 40)):
    x0, y0, x1, y1 = box
    c.ellipse(box, fill=shade(base, 0.7))
    d = (x1 - x0) * 0.1
    c.ellipse((x0 + d * 0.6, y0 + d * 0.3, x1 - d * 0.6, y1 - d), fill=base)
    c.ellipse((x0 + d * 2, y0 + d * 1.6, x1 - d * 2, y1 - d * 2.3), fill=shade(base, 1.25))
    c.polygon(star_points((x0 + x1) / 2, (y0 + y1) / 2 - d * 0.3, (x1 - x0) * 0.2, (x1 - x0) * 0.09),
              fill=shade(base, 0.8))


def gem(c, box, base=(170, 92, 232)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    top, mid = y0 + h * 0.12, y0 + h * 0.38
    outline = [(x0 + w * 0.25, top), (x0 + w * 0.75, top), (x1, mid), (x0 + w * 0.5, y1 - h * 0.05), (x0, mid)]
    c.polygon(outline, fill=base)
    c.polygon([(x0 + w * 0.25, top), (x0 + w * 0.75, top), (x0 + w * 0.62, mid), (x0 + w * 0.38, mid)],
              fill=shade(base, 1.45))
    c.polygon([(x0, mid), (x0 + w * 0.38, mid), (x0 + w * 0.5, y1 - h * 0.05)], fill=shade(base, 0.75))
    c.polygon([(x1, mid), (x0 + w * 0.62, mid), (x0 + w * 0.5, y1 - h * 0.05)], fill=shade(base, 1.15))
    c.polygon(outline, outline=shade(base, 0.5), width=max(w / 18, 0.6))


def bolt(c, box, base=(250, 210, 40)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    points = [(x0 + w * 0.58, y0), (x0 + w * 0.12, y0 + h * 0.56), (x0 + w * 0.46, y0 + h * 0.56),
              (x0 + w * 0.36, y1), (x0 + w * 0.88, y0 + h * 0.4), (x0 + w * 0.54, y0 + h * 0.4)]
    c.polygon(points, fill=base, outline=shade(base, 0.55), width=max(w / 14, 0.6))


def heart(c, box, base=(232, 70, 110)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c.ellipse((x0, y0 + h * 0.05, x0 + w * 0.55, y0 + h * 0.58), fill=base)
    c.ellipse((x0 + w * 0.45, y0 + h * 0.05, x1, y0 + h * 0.58), fill=base)
    c.polygon([(x0 + w * 0.03, y0 + h * 0.4), (x1 - w * 0.03, y0 + h * 0.4), (x0 + w * 0.5, y1)], fill=base)
    c.ellipse((x0 + w * 0.16, y0 + h * 0.16, x0 + w * 0.36, y0 + h * 0.32), fill=shade(base, 1.5))


def leaf(c, box, base=(70, 170, 60)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    points = []
    for i in range(25):
        t = i / 24
        points.append((x0 + w * (0.5 + 0.42 * math.sin(math.pi * t)), y0 + h * t))
    for i in range(25):
        t = 1 - i / 24
        points.append((x0 + w * (0.5 - 0.42 * math.sin(math.pi * t)), y0 + h * t))
    c.polygon(points, fill=base, outline=shade(base, 0.55), width=max(w / 16, 0.6))
    c.line([(x0 + w * 0.5, y0 + h * 0.08), (x0 + w * 0.5, y1)], shade(base, 0.55), max(w / 14, 0.6))
    for k in (0.3, 0.5, 0.7):
        c.line([(x0 + w * 0.5, y0 + h * k), (x0 + w * 0.72, y0 + h * (k - 0.12))], shade(base, 0.6), max(w / 20, 0.5))
        c.line([(x0 + w * 0.5, y0 + h * k), (x0 + w * 0.28, y0 + h * (k - 0.12))], shade(base, 0.6), max(w / 20, 0.5))


def flame(c, box, base=(236, 84, 30)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0

    def tongue(scale, fill):
        points = []
        for i in range(40):
            t = i / 39 * 2 * math.pi
            r = 0.5 * scale
            x = 0.5 + r * math.sin(t) * (0.8 + 0.2 * math.cos(t))
            y = 0.62 - r * math.cos(t) * (1.25 if math.cos(t) > 0 else 0.7)
            points.append((x0 + w * x, y0 + h * y))
        c.polygon(points, fill=fill)
    tongue(0.95, base)
    tongue(0.62, shade((250, 170, 40), 1.0))
    tongue(0.32, (255, 236, 150))


def drop(c, box, base=(52, 130, 226)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c.ellipse((x0 + w * 0.14, y0 + h * 0.34, x1 - w * 0.14, y1), fill=base)
    c.polygon([(x0 + w * 0.5, y0), (x0 + w * 0.17, y0 + h * 0.6), (x1 - w * 0.17, y0 + h * 0.6)], fill=base)
    c.ellipse((x0 + w * 0.3, y0 + h * 0.55, x0 + w * 0.45, y0 + h * 0.75), fill=shade(base, 1.6))


ELEMENT_PICTOGRAM = {"wood": leaf, "thunder": bolt, "fire": flame, "water": drop}


def element_mark(c, element, box):
    ELEMENT_PICTOGRAM[element](c, box, ELEMENTS[element])


def padlock(c, box, base=(200, 170, 80)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c.arc((x0 + w * 0.22, y0, x1 - w * 0.22, y0 + h * 0.7), 180, 360, shade(base, 0.6), w * 0.13)
    c.line([(x0 + w * 0.285, y0 + h * 0.35), (x0 + w * 0.285, y0 + h * 0.5)], shade(base, 0.6), w * 0.13)
    c.line([(x1 - w * 0.285, y0 + h * 0.35), (x1 - w * 0.285, y0 + h * 0.5)], shade(base, 0.6), w * 0.13)
    c.rrect((x0 + w * 0.1, y0 + h * 0.45, x1 - w * 0.1, y1), w * 0.1, fill=base, outline=shade(base, 0.5), width=w / 16)
    c.ellipse((x0 + w * 0.42, y0 + h * 0.6, x0 + w * 0.58, y0 + h * 0.76), fill=shade(base, 0.35))
    c.rect((x0 + w * 0.47, y0 + h * 0.7, x0 + w * 0.53, y0 + h * 0.88), shade(base, 0.35))


def chest(c, box, open_lid=False, base=(150, 92, 40)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    band = (226, 180, 60)
    if open_lid:
        c.rrect((x0 + w * 0.04, y0, x1 - w * 0.04, y0 + h * 0.32), w * 0.08, fill=shade(base, 0.8), outline=band, width=w / 25)
        c.ellipse((x0 + w * 0.15, y0 + h * 0.2, x1 - w * 0.15, y0 + h * 0.6), fill=(255, 220, 80))
        coin(c, (x0 + w * 0.25, y0 + h * 0.22, x0 + w * 0.5, y0 + h * 0.5))
        coin(c, (x0 + w * 0.48, y0 + h * 0.26, x0 + w * 0.72, y0 + h * 0.52))
    else:
        c.rrect((x0 + w * 0.04, y0 + h * 0.08, x1 - w * 0.04, y0 + h * 0.5), w * 0.12, fill=shade(base, 1.1),
                outline=band, width=w / 25)
    c.rrect((x0, y0 + h * 0.42, x1, y1), w * 0.06, fill=base, outline=band, width=w / 25)
    c.rect((x0 + w * 0.18, y0 + h * 0.42, x0 + w * 0.26, y1), band)
    c.rect((x1 - w * 0.26, y0 + h * 0.42, x1 - w * 0.18, y1), band)
    c.rrect((x0 + w * 0.42, y0 + h * 0.48, x0 + w * 0.58, y0 + h * 0.7), w * 0.03, fill=band)


def card_outline(c, box, fill=(250, 248, 240), border=(60, 60, 70)):
    x0, y0, x1, y1 = box
    c.rrect(box, (x1 - x0) / 7, fill=fill, outline=border, width=max((x1 - x0) / 16, 0.6))


def sword(c, box, base=(210, 216, 230), broken=False):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    tip = y0 + h * (0.35 if broken else 0.02)
    c.polygon([(x0 + w * 0.42, y0 + h * 0.68), (x0 + w * 0.42, tip + h * 0.1), (x0 + w * 0.5, tip),
               (x0 + w * 0.58, tip + h * 0.1), (x0 + w * 0.58, y0 + h * 0.68)], fill=base,
              outline=shade(base, 0.5), width=w / 20)
    c.rect((x0 + w * 0.22, y0 + h * 0.68, x1 - w * 0.22, y0 + h * 0.76), (200, 150, 50))
    c.rect((x0 + w * 0.45, y0 + h * 0.76, x0 + w * 0.55, y1 - h * 0.06), (120, 70, 40))
    c.ellipse((x0 + w * 0.42, y1 - h * 0.1, x0 + w * 0.58, y1), fill=(200, 150, 50))
    if broken:
        c.line([(x0 + w * 0.2, y0 + h * 0.1), (x1 - w * 0.2, y0 + h * 0.55)], (230, 40, 40), w * 0.1)


def shield(c, box, base=(70, 110, 200), broken=False):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    points = [(x0 + w * 0.1, y0 + h * 0.1), (x0 + w * 0.5, y0), (x1 - w * 0.1, y0 + h * 0.1),
              (x1 - w * 0.12, y0 + h * 0.55), (x0 + w * 0.5, y1), (x0 + w * 0.12, y0 + h * 0.55)]
    c.polygon(points, fill=base, outline=(226, 190, 80), width=w / 12)
    c.line([(x0 + w * 0.5, y0 + h * 0.1), (x0 + w * 0.5, y1 - h * 0.1)], (226, 190, 80), w / 14)
    if broken:
        c.line([(x0 + w * 0.25, y0 + h * 0.15), (x0 + w * 0.55, y0 + h * 0.45), (x0 + w * 0.4, y0 + h * 0.6),
                (x0 + w * 0.7, y0 + h * 0.9)], (230, 40, 40), w * 0.1)


def gear(c, box, base=(150, 156, 170)):
    x0, y0, x1, y1 = box
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2
    c.polygon(star_points(cx, cy, r, r * 0.78, 8, -90 + 22.5 / 2), fill=base)
    c.ellipse((cx - r * 0.72, cy - r * 0.72, cx + r * 0.72, cy + r * 0.72), fill=base)
    c.ellipse((cx - r * 0.3, cy - r * 0.3, cx + r * 0.3, cy + r * 0.3), fill=shade(base, 0.45))


def envelope(c, box, base=(240, 232, 210), seal=(200, 50, 50)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c.rrect((x0, y0 + h * 0.18, x1, y1 - h * 0.12), w * 0.06, fill=base, outline=shade(base, 0.5), width=w / 20)
    c.line([(x0 + w * 0.04, y0 + h * 0.22), (x0 + w * 0.5, y0 + h * 0.58), (x1 - w * 0.04, y0 + h * 0.22)],
           shade(base, 0.5), w / 16)
    if seal:
        c.ellipse((x0 + w * 0.4, y0 + h * 0.45, x0 + w * 0.6, y0 + h * 0.65), fill=seal)


def backpack(c, box, base=(150, 100, 50)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c.arc((x0 + w * 0.3, y0, x1 - w * 0.3, y0 + h * 0.35), 180, 360, shade(base, 0.6), w * 0.08)
    c.rrect((x0 + w * 0.12, y0 + h * 0.15, x1 - w * 0.12, y1), w * 0.18, fill=base, outline=shade(base, 0.55), width=w / 18)
    c.rrect((x0 + w * 0.24, y0 + h * 0.52, x1 - w * 0.24, y1 - h * 0.08), w * 0.08, fill=shade(base, 1.2),
            outline=shade(base, 0.55), width=w / 22)
    c.rect((x0 + w * 0.46, y0 + h * 0.45, x0 + w * 0.54, y0 + h * 0.6), (226, 190, 80))


def hand(c, box, base=(255, 222, 190)):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    edge = shade(base, 0.55)
    c.rrect((x0 + w * 0.38, y0, x0 + w * 0.58, y0 + h * 0.6), w * 0.1, fill=base, outline=edge, width=w / 20)
    c.rrect((x0 + w * 0.18, y0 + h * 0.42, x1 - w * 0.1, y1), w * 0.2, fill=base, outline=edge, width=w / 20)
    for k in (0.58, 0.72):
        c.line([(x0 + w * k, y0 + h * 0.5), (x0 + w * k, y0 + h * 0.62)], edge, w / 22)


def arrow_points(x0, y0, x1, y1):
    """An arrow pointing down in the box."""
    w, h = x1 - x0, y1 - y0
    return [(x0 + w * 0.3, y0), (x1 - w * 0.3, y0), (x1 - w * 0.3, y0 + h * 0.5), (x1, y0 + h * 0.5),
            (x0 + w * 0.5, y1), (x0, y0 + h * 0.5), (x0 + w * 0.3, y0 + h * 0.5)]


def rotate(points, box, direction):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    turn = {"down": 0, "left": 90, "up": 180, "right": 270}[direction]
    a = math.radians(turn)
    sx = (x1 - x0) / (y1 - y0) if direction in ("left", "right") else 1
    result = []
    for x, y in points:
        dx, dy = x - cx, y - cy
        if direction in ("left", "right"):
            dx, dy = dx / sx, dy * sx
        result.append((cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)))
    return result


def glyph_disc(f, box, base, glyph, ink=(255, 255, 255)):
    c = f.c
    x0, y0, x1, y1 = box
    c.ellipse(box, fill=shade(base, 0.6))
    d = (x1 - x0) * 0.07
    c.ellipse((x0 + d, y0 + d, x1 - d, y1 - d), fill=base)
    c.ellipse((x0 + d * 3, y0 + d * 1.6, x1 - d * 3, y0 + (y1 - y0) * 0.45), fill=rgba(shade(base, 1.35), 150))
    inner = (x1 - x0) * 0.2
    c.text(glyph, (x0 + inner, y0 + inner, x1 - inner, y1 - inner), fill=ink, stroke=0.8,
           stroke_fill=shade(base, 0.4))


def glyph_badge(f, box, base, glyph):
    c = f.c
    x0, y0, x1, y1 = box
    c.rrect(box, (x1 - x0) * 0.22, fill=shade(base, 0.6))
    d = (x1 - x0) * 0.07
    c.gradient((x0 + d, y0 + d, x1 - d, y1 - d), shade(base, 1.3), base, (x1 - x0) * 0.18)
    inner = (x1 - x0) * 0.16
    c.text(glyph, (x0 + inner, y0 + inner, x1 - inner, y1 - inner), stroke=0.8, stroke_fill=shade(base, 0.35))


RACE_GLYPH = {"demon": ("魔", (150, 50, 160)), "beast": ("獸", (170, 110, 50)), "human": ("人", (70, 110, 190)),
              "god": ("神", (220, 180, 60)), "dragon": ("龍", (190, 60, 50)), "fairy": ("精", (80, 180, 150)),
              "undead": ("亡", (110, 110, 130)), "food": ("材", (200, 140, 60))}


def pictogram(f, name, box):
    """Draws the named pictogram into box; answers False for an unknown name."""
    c = f.c
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    inset = (x0 + w * 0.1, y0 + h * 0.1, x1 - w * 0.1, y1 - h * 0.1)
    if name in ("gold", "coin"):
        coin(c, inset)
    elif name == "gem":
        gem(c, inset)
    elif name in ("fdpoint", "friend_point"):
        heart(c, inset, (236, 90, 140))
    elif name in ("stamina", "energy", "potion"):
        if name == "potion":
            c.rrect((x0 + w * 0.4, y0 + h * 0.08, x1 - w * 0.4, y0 + h * 0.3), w * 0.04, fill=(170, 120, 70))
            c.ellipse((x0 + w * 0.18, y0 + h * 0.25, x1 - w * 0.18, y1 - h * 0.06), fill=(60, 200, 110),
                      outline=(30, 90, 50), width=w / 16)
            c.ellipse((x0 + w * 0.3, y0 + h * 0.4, x0 + w * 0.45, y0 + h * 0.55), fill=(200, 255, 220))
        else:
            bolt(c, inset, (90, 210, 90))
    elif name == "exp":
        c.polygon(star_points((x0 + x1) / 2, (y0 + y1) / 2, w * 0.46, w * 0.2), fill=(120, 200, 255),
                  outline=(30, 80, 140), width=w / 16)
        c.text("EXP", (x0 + w * 0.24, y0 + h * 0.4, x1 - w * 0.24, y0 + h * 0.66), stroke=0.6, stroke_fill=(20, 50, 100))
    elif name == "card":
        card_outline(c, (x0 + w * 0.2, y0 + h * 0.08, x1 - w * 0.2, y1 - h * 0.08))
        c.text("\u2660", (x0 + w * 0.3, y0 + h * 0.3, x1 - w * 0.3, y1 - h * 0.3), fill=SUITS["spade"][1], stroke=0)
    elif name == "material":
        c.polygon([(x0 + w * 0.5, y0 + h * 0.08), (x1 - w * 0.08, y0 + h * 0.3), (x1 - w * 0.08, y0 + h * 0.72),
                   (x0 + w * 0.5, y1 - h * 0.06), (x0 + w * 0.08, y0 + h * 0.72), (x0 + w * 0.08, y0 + h * 0.3)],
                  fill=(110, 200, 210), outline=(30, 90, 100), width=w / 16)
        c.line([(x0 + w * 0.08, y0 + h * 0.3), (x0 + w * 0.5, y0 + h * 0.5), (x1 - w * 0.08, y0 + h * 0.3)],
               (30, 90, 100), w / 20)
        c.line([(x0 + w * 0.5, y0 + h * 0.5), (x0 + w * 0.5, y1 - h * 0.06)], (30, 90, 100), w / 20)
    elif name == "backpack":
        backpack(c, inset)
    elif name == "warning":
        c.polygon([(x0 + w * 0.5, y0 + h * 0.06), (x1 - w * 0.04, y1 - h * 0.1), (x0 + w * 0.04, y1 - h * 0.1)],
                  fill=(244, 196, 40), outline=(120, 80, 10), width=w / 14)
        c.text("!", (x0 + w * 0.35, y0 + h * 0.3, x1 - w * 0.35, y1 - h * 0.16), fill=(40, 30, 10), stroke=0)
    elif name in ("gear", "setting"):
        gear(c, inset)
    elif name == "plus":
        c.ellipse(inset, fill=(70, 170, 70), outline=(30, 80, 30), width=w / 16)
        c.rect((x0 + w * 0.44, y0 + h * 0.24, x1 - w * 0.44, y1 - h * 0.24), (255, 255, 255))
        c.rect((x0 + w * 0.24, y0 + h * 0.44, x1 - w * 0.24, y1 - h * 0.44), (255, 255, 255))
    elif name in ("mail", "mail_new", "mail_read"):
        envelope(c, inset, seal=None if name == "mail_read" else (210, 50, 50))
        if name == "mail_new":
            c.text("NEW", (x0, y0, x1, y0 + h * 0.3), fill=(255, 230, 80), stroke=1, stroke_fill=(140, 20, 20))
    elif name == "gift":
        c.rrect((x0 + w * 0.12, y0 + h * 0.35, x1 - w * 0.12, y1 - h * 0.08), w * 0.05, fill=(210, 60, 80))
        c.rect((x0 + w * 0.06, y0 + h * 0.28, x1 - w * 0.06, y0 + h * 0.42), (230, 80, 100))
        c.rect((x0 + w * 0.44, y0 + h * 0.28, x1 - w * 0.44, y1 - h * 0.08), (250, 210, 80))
        c.ellipse((x0 + w * 0.24, y0 + h * 0.1, x0 + w * 0.5, y0 + h * 0.32), outline=(250, 210, 80), width=w / 12)
        c.ellipse((x0 + w * 0.5, y0 + h * 0.1, x1 - w * 0.24, y0 + h * 0.32), outline=(250, 210, 80), width=w / 12)
    elif name in ("friend", "community", "profile"):
        base = {"friend": (90, 150, 220), "community": (120, 90, 200), "profile": (150, 150, 160)}[name]
        c.rrect(inset, w * 0.18, fill=shade(base, 0.7)) if name == "profile" else None
        people = [(0.5, 1.0)] if name == "profile" else [(0.36, 0.85), (0.64, 1.0)]
        for px, k in people:
            c.ellipse((x0 + w * (px - 0.13 * k), y0 + h * 0.18, x0 + w * (px + 0.13 * k), y0 + h * (0.18 + 0.28 * k)),
                      fill=shade(base, 1.3))
            c.ellipse((x0 + w * (px - 0.24 * k), y0 + h * (0.5 + 0.05 * (1 - k)), x0 + w * (px + 0.24 * k),
                       y0 + h * 1.1), fill=base)
        if name == "profile":
            c.rect((x0, y1 - h * 0.02, x1, y1), (0, 0, 0, 0))
    elif name == "news":
        c.rrect((x0 + w * 0.14, y0 + h * 0.12, x1 - w * 0.14, y1 - h * 0.1), w * 0.05, fill=(246, 240, 226),
                outline=(90, 80, 70), width=w / 18)
        for k in range(4):
            yy = y0 + h * (0.26 + 0.14 * k)
            c.line([(x0 + w * 0.26, yy), (x1 - w * 0.26, yy)], (120, 110, 100), w / 18)
    elif name == "map":
        c.polygon([(x0 + w * 0.08, y0 + h * 0.2), (x0 + w * 0.36, y0 + h * 0.1), (x0 + w * 0.64, y0 + h * 0.2),
                   (x1 - w * 0.08, y0 + h * 0.1), (x1 - w * 0.08, y1 - h * 0.2), (x0 + w * 0.64, y1 - h * 0.1),
                   (x0 + w * 0.36, y1 - h * 0.2), (x0 + w * 0.08, y1 - h * 0.1)], fill=(230, 210, 150),
                  outline=(120, 90, 40), width=w / 20)
        c.line([(x0 + w * 0.2, y1 - h * 0.3), (x0 + w * 0.45, y0 + h * 0.5), (x1 - w * 0.25, y0 + h * 0.3)],
               (200, 60, 40), w / 16)
    elif name == "dungeon":
        c.rrect((x0 + w * 0.14, y0 + h * 0.14, x1 - w * 0.14, y1 - h * 0.06), w * 0.3, fill=(110, 100, 110),
                outline=(50, 40, 50), width=w / 16)
        c.rrect((x0 + w * 0.32, y0 + h * 0.4, x1 - w * 0.32, y1 - h * 0.06), w * 0.16, fill=(30, 20, 30))
    elif name in ("team", "hero"):
        sword(c, (x0 + w * 0.05, y0 + h * 0.05, x0 + w * 0.65, y1 - h * 0.05))
        shield(c, (x0 + w * 0.42, y0 + h * 0.3, x1 - w * 0.05, y1 - h * 0.02))
    elif name == "shop":
        c.rrect((x0 + w * 0.12, y0 + h * 0.4, x1 - w * 0.12, y1 - h * 0.08), w * 0.05, fill=(200, 150, 90),
                outline=(90, 60, 30), width=w / 18)
        for k in range(4):
            c.rect((x0 + w * (0.08 + 0.21 * k), y0 + h * 0.18, x0 + w * (0.29 + 0.21 * k), y0 + h * 0.42),
                   (220, 70, 60) if k % 2 == 0 else (250, 240, 230))
    elif name in ELEMENT_PICTOGRAM:
        element_mark(c, name, inset)
    elif name in SUITS:
        sign, ink = SUITS[name]
        c.text(sign, inset, fill=ink, stroke=0.8, stroke_fill=(255, 255, 255))
    elif name == "none":
        c.ellipse(inset, fill=(150, 150, 156), outline=(80, 80, 86), width=w / 12)
    elif name.startswith("crystal_"):
        element = name.split("_", 1)[1]
        gem(c, inset, ELEMENTS[element])
    elif name == "brokensword":
        sword(c, inset, broken=True)
    elif name == "brokenshield":
        shield(c, inset, broken=True)
    elif name == "time":
        c.ellipse(inset, fill=(240, 240, 250), outline=(60, 60, 90), width=w / 10)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        c.line([(cx, cy), (cx, y0 + h * 0.25)], (40, 40, 60), w / 12)
        c.line([(cx, cy), (x0 + w * 0.68, cy)], (40, 40, 60), w / 12)
    elif name == "poison":
        c.ellipse((x0 + w * 0.1, y0 + h * 0.3, x1 - w * 0.1, y1 - h * 0.05), fill=(160, 60, 200),
                  outline=(70, 20, 90), width=w / 14)
        c.ellipse((x0 + w * 0.55, y0 + h * 0.06, x0 + w * 0.8, y0 + h * 0.3), fill=(180, 90, 220))
        c.ellipse((x0 + w * 0.28, y0 + h * 0.45, x0 + w * 0.45, y0 + h * 0.62), fill=(220, 170, 250))
    elif name == "pause":
        c.ellipse(inset, fill=(60, 60, 80, 220), outline=(230, 230, 240), width=w / 14)
        c.rect((x0 + w * 0.36, y0 + h * 0.3, x0 + w * 0.45, y1 - h * 0.3), (255, 255, 255))
        c.rect((x1 - w * 0.45, y0 + h * 0.3, x1 - w * 0.36, y1 - h * 0.3), (255, 255, 255))
    elif name == "skill":
        c.ellipse(inset, fill=(120, 60, 200), outline=(250, 220, 100), width=w / 12)
        c.polygon(star_points((x0 + x1) / 2, (y0 + y1) / 2, w * 0.3, w * 0.12), fill=(255, 236, 120))
    elif name in ("close", "stop"):
        base = (200, 50, 50) if name == "close" else (90, 90, 110)
        c.ellipse(inset, fill=base, outline=(255, 255, 255), width=w / 12)
        c.line([(x0 + w * 0.34, y0 + h * 0.34), (x1 - w * 0.34, y1 - h * 0.34)], (255, 255, 255), w / 9)
        c.line([(x1 - w * 0.34, y0 + h * 0.34), (x0 + w * 0.34, y1 - h * 0.34)], (255, 255, 255), w / 9)
    elif name == "back":
        c.ellipse(inset, fill=(70, 120, 200), outline=(255, 255, 255), width=w / 12)
        c.polygon(rotate(arrow_points(x0 + w * 0.3, y0 + h * 0.26, x1 - w * 0.3, y1 - h * 0.26),
                         (x0 + w * 0.3, y0 + h * 0.26, x1 - w * 0.3, y1 - h * 0.26), "left"), fill=(255, 255, 255))
    elif name == "badge":
        c.ellipse(inset, fill=(230, 40, 40), outline=(255, 255, 255), width=w / 10)
        c.text("!", (x0 + w * 0.3, y0 + h * 0.22, x1 - w * 0.3, y1 - h * 0.22), stroke=0)
    elif name == "jail":
        for k in range(5):
            xx = x0 + w * (0.16 + 0.17 * k)
            c.line([(xx, y0 + h * 0.05), (xx, y1 - h * 0.05)], (90, 90, 100), w / 14)
        c.rect((x0 + w * 0.08, y0 + h * 0.05, x1 - w * 0.08, y0 + h * 0.14), (70, 70, 80))
        c.rect((x0 + w * 0.08, y1 - h * 0.14, x1 - w * 0.08, y1 - h * 0.05), (70, 70, 80))
        padlock(c, (x0 + w * 0.36, y0 + h * 0.42, x1 - w * 0.36, y0 + h * 0.7))
    elif name == "firstclear":
        c.polygon(star_points((x0 + x1) / 2, (y0 + y1) / 2, w * 0.5, w * 0.36, 12), fill=(230, 60, 50))
        c.ellipse((x0 + w * 0.16, y0 + h * 0.16, x1 - w * 0.16, y1 - h * 0.16), fill=(250, 210, 80))
        c.text("首通", (x0 + w * 0.24, y0 + h * 0.3, x1 - w * 0.24, y1 - h * 0.3), fill=(150, 30, 20), stroke=0)
    elif name in ("chest", "chest_open"):
        chest(c, inset, name == "chest_open")
    elif name == "bomb":
        c.ellipse((x0 + w * 0.1, y0 + h * 0.25, x1 - w * 0.15, y1 - h * 0.05), fill=(40, 40, 50))
        c.line([(x0 + w * 0.6, y0 + h * 0.3), (x1 - w * 0.15, y0 + h * 0.1)], (150, 120, 80), w / 10)
        c.polygon(star_points(x1 - w * 0.12, y0 + h * 0.1, w * 0.14, w * 0.05, 6), fill=(255, 200, 40))
    elif name.startswith("race_"):
        glyph, base = RACE_GLYPH[name[5:]]
        glyph_badge(f, inset, base, glyph)
    elif name.startswith("ornament_"):
        base = colour(name.split("_", 1)[1])
        c.polygon([(x0, y0), (x1, y1), (x0, y1)], fill=shade(base, 0.8))
        c.polygon(star_points(x0 + w * 0.3, y1 - h * 0.3, w * 0.22, w * 0.09), fill=(250, 220, 120))
    elif name == "seal":
        c.ellipse(inset, fill=(170, 30, 40, 230), outline=(250, 210, 90), width=w / 20)
        c.polygon(star_points((x0 + x1) / 2, (y0 + y1) / 2, w * 0.36, w * 0.14, 5), outline=(250, 210, 90),
                  width=w / 30)
        c.text("封印", (x0 + w * 0.3, y0 + h * 0.36, x1 - w * 0.3, y1 - h * 0.36), fill=(255, 240, 200), stroke=0.6)
    elif name == "rank":
        c.ellipse(inset, fill=(60, 90, 170), outline=(250, 210, 90), width=w / 10)
    elif name.startswith("buff_"):
        what = name[5:]
        base = {"appear": (150, 80, 200), "treasure": (200, 140, 50), "gold": (220, 170, 40), "exp": (60, 150, 220),
                "energy": (70, 170, 70)}[what]
        c.rrect(inset, w * 0.18, fill=base, outline=shade(base, 0.5), width=w / 14)
        inner = (x0 + w * 0.2, y0 + h * 0.18, x1 - w * 0.3, y1 - h * 0.28)
        {"appear": lambda: c.text("魔", inner, stroke=0.6), "treasure": lambda: chest(c, inner),
         "gold": lambda: coin(c, inner), "exp": lambda: c.text("EXP", inner, stroke=0.6),
         "energy": lambda: bolt(c, inner, (200, 255, 120))}[what]()
        c.polygon(rotate(arrow_points(x1 - w * 0.3, y0 + h * 0.5, x1 - w * 0.08, y1 - h * 0.1),
                         (x1 - w * 0.3, y0 + h * 0.5, x1 - w * 0.08, y1 - h * 0.1),
                         "down" if what == "energy" else "up"), fill=(255, 255, 255))
    elif name == "lock":
        padlock(c, inset)
    elif name == "hand":
        hand(c, inset)
    elif name == "hand_hold":
        c.ellipse(inset, outline=(255, 240, 140), width=w / 10)
        hand(c, (x0 + w * 0.22, y0 + h * 0.22, x1 - w * 0.12, y1))
    elif name == "wheel":
        cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, w * 0.45
        c.ellipse((cx - r, cy - r, cx + r, cy + r), outline=(240, 230, 200), width=w / 40)
        for k, element in enumerate(("thunder", "water", "fire", "wood")):
            a = math.radians(-90 + 90 * k)
            px, py = cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a)
            c.ellipse((px - r * 0.3, py - r * 0.3, px + r * 0.3, py + r * 0.3), fill=shade(ELEMENTS[element], 0.7))
            element_mark(c, element, (px - r * 0.2, py - r * 0.2, px + r * 0.2, py + r * 0.2))
            b = math.radians(-45 + 90 * k)
            tip = (cx + r * 0.75 * math.cos(b), cy + r * 0.75 * math.sin(b))
            c.polygon([tip, (cx + r * 0.5 * math.cos(b - 0.3), cy + r * 0.5 * math.sin(b - 0.3)),
                       (cx + r * 0.5 * math.cos(b + 0.3), cy + r * 0.5 * math.sin(b + 0.3))], fill=(255, 240, 180))
    elif name == "evolve":
        c.polygon(rotate(arrow_points(x0 + w * 0.2, y0 + h * 0.1, x1 - w * 0.2, y1 - h * 0.1),
                         (x0 + w * 0.2, y0 + h * 0.1, x1 - w * 0.2, y1 - h * 0.1), "up"), fill=(170, 100, 230),
                  outline=(255, 255, 255), width=w / 20)
        c.polygon(star_points(x0 + w * 0.78, y0 + h * 0.22, w * 0.16, w * 0.06), fill=(255, 230, 110))
    elif name == "upgrade":
        c.polygon(rotate(arrow_points(x0 + w * 0.2, y0 + h * 0.1, x1 - w * 0.2, y1 - h * 0.1),
                         (x0 + w * 0.2, y0 + h * 0.1, x1 - w * 0.2, y1 - h * 0.1), "up"), fill=(70, 190, 90),
                  outline=(255, 255, 255), width=w / 20)
        c.text("+", (x0 + w * 0.6, y0 + h * 0.55, x1, y1), fill=(255, 240, 120), stroke=0.8)
    elif name == "sell":
        coin(c, (x0 + w * 0.08, y0 + h * 0.3, x0 + w * 0.62, y1 - h * 0.06))
        coin(c, (x0 + w * 0.38, y0 + h * 0.1, x1 - w * 0.06, y0 + h * 0.64))
    elif name.startswith("pile_"):
        _, what, count = name.split("_")
        for k in range(int(count) + 1):
            px = x0 + w * (0.12 + 0.12 * (k % 4)) + (k // 4) * w * 0.1
            py = y1 - h * (0.62 + 0.1 * (k // 4))
            piece = (px, py, px + w * 0.4, py + h * 0.55)
            coin(c, piece) if what == "gold" else heart(c, piece, (236, 90, 140))
    elif name.startswith("offering_"):
        what = name.split("_", 1)[1]
        {"gem": lambda: gem(c, inset), "hp": lambda: heart(c, inset, (236, 90, 140)),
         "gold": lambda: coin(c, inset)}[what]()
    else:
        return False
    return True


# ---- the kinds ------------------------------------------------------------------------------------

def kind_fill(f):
    f.c.rect((0, 0, f.w, f.h), colour(f.args[0]))


def kind_rank(f):
    rank = f.args[0]
    if rank not in RANKS:
        raise ValueError("unknown rank %r" % rank)
    style = f.args[1] if len(f.args) > 1 else "ink"
    fills = {"ink": (INK, (255, 255, 255)), "gold": ((255, 214, 90), (90, 50, 10)),
             "outline": ((255, 255, 255, 0), (255, 255, 255))}
    fill, edge = fills[style]
    stroke = 2.2 if style == "outline" else (0.9 if f.w < 20 else 1.6)
    # the small card's rank frame starts at the card's edge: keep the glyph a point inside
    box = (1, 0, f.w, f.h) if style == "ink" else (0, 0, f.w, f.h)
    f.c.text(rank, box, fill=fill, stroke=stroke, stroke_fill=edge, size=f.h * 0.95, squeeze=0.62)


def kind_suit(f):
    sign, ink = SUITS[f.args[0]]
    f.c.text(sign, (0, 0, f.w, f.h), fill=ink, stroke=0.9, stroke_fill=(255, 255, 255), size=f.h * 1.1)


def kind_cardface(f):
    card_shape(f, (252, 250, 244), (120, 116, 110))
    f.c.rrect((2.5, 2.5, f.w - 2.5, f.h - 2.5), min(f.w, f.h) / 12, outline=(226, 218, 200), width=0.8)


def kind_cardback(f):
    c = f.c
    card_shape(f, (150, 30, 40), (250, 240, 220))
    c.rrect((3, 3, f.w - 3, f.h - 3), min(f.w, f.h) / 12, fill=(120, 20, 34), outline=(236, 200, 120), width=1)
    step = max(f.w, f.h) / 8
    y = 4.0
    while y + step * 0.7 < f.h - 4:
        x = 4.0 + (step / 2 if int(y / step) % 2 else 0)
        while x + step * 0.7 < f.w - 4:
            c.polygon([(x, y + step * 0.35), (x + step * 0.35, y), (x + step * 0.7, y + step * 0.35),
                       (x + step * 0.35, y + step * 0.7)], fill=(170, 44, 56))
            x += step
        y += step * 0.7
    r = min(f.w, f.h) * 0.26
    cx, cy = f.w / 2, f.h / 2
    c.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(120, 20, 34), outline=(236, 200, 120), width=1.2)
    c.polygon(star_points(cx, cy, r * 0.75, r * 0.32), fill=(236, 200, 120))


def kind_joker(f):
    c = f.c
    card_shape(f, (252, 250, 244), (120, 116, 110))
    cx, w, h = f.w / 2, f.w, f.h
    c.polygon([(cx - w * 0.3, h * 0.5), (cx - w * 0.36, h * 0.2), (cx - w * 0.08, h * 0.42), (cx, h * 0.12),
               (cx + w * 0.08, h * 0.42), (cx + w * 0.36, h * 0.2), (cx + w * 0.3, h * 0.5)], fill=(120, 60, 190))
    for x, y, tint in ((cx - w * 0.36, h * 0.2, (230, 50, 60)), (cx, h * 0.12, (240, 190, 40)),
                       (cx + w * 0.36, h * 0.2, (40, 150, 80))):
        c.ellipse((x - w * 0.07, y - w * 0.07, x + w * 0.07, y + w * 0.07), fill=tint)
    c.ellipse((cx - w * 0.24, h * 0.44, cx + w * 0.24, h * 0.72), fill=(255, 226, 196), outline=(90, 60, 40), width=0.8)
    c.arc((cx - w * 0.13, h * 0.52, cx + w * 0.13, h * 0.67), 20, 160, (200, 40, 50), 1)
    c.text("JOKER", (3, h * 0.76, w - 3, h - 3), fill=(120, 60, 190), stroke=0.6, stroke_fill=(255, 255, 255))


def kind_cardwindow(f):
    """The devil card's front: a gilt frame whose middle stays clear for the devil's picture."""
    c = f.c
    gold = (214, 170, 70)
    c.rrect((0.5, 0.5, f.w - 0.5, f.h - 0.5), min(f.w, f.h) / 9, outline=shade(gold, 0.55), width=4)
    c.rrect((1.2, 1.2, f.w - 1.2, f.h - 1.2), min(f.w, f.h) / 10, outline=gold, width=2.2)
    c.rrect((3.2, 3.2, f.w - 3.2, f.h - 3.2), 2, outline=shade(gold, 1.35), width=0.6)


def kind_devilframe(f):
    element = f.args[0]
    base = ELEMENTS[element]
    c = f.c
    card_shape(f, shade(base, 0.55), shade(base, 0.35))
    c.gradient((2, 2, f.w - 2, f.h - 2), shade(base, 1.25), shade(base, 0.7), min(f.w, f.h) / 10)
    if element in ELEMENT_PICTOGRAM:
        s = min(f.w, f.h) * 0.3
        element_mark(c, element, (f.w - s - 3, f.h - s - 3, f.w - 3, f.h - 3))


def kind_glow(f):
    tint = colour(f.args[0])
    f.c.radial((0, 0, f.w, f.h), rgba(tint, 235 if tint[:3] != (18, 18, 22) else 150), rgba(tint, 0), 1.3)


def kind_frame(f):
    tint = colour(f.args[0])
    width = max(2.0, min(f.w, f.h) / 14)
    r = min(f.w, f.h) / 8
    f.c.rrect((0.5, 0.5, f.w - 0.5, f.h - 0.5), r, outline=shade(tint, 0.5), width=width + 1)
    f.c.rrect((1, 1, f.w - 1, f.h - 1), r, outline=tint, width=width)
    f.c.rrect((1 + width * 0.3, 1 + width * 0.3, f.w - 1 - width * 0.3, f.h - 1 - width * 0.3), r,
              outline=shade(tint, 1.4), width=max(0.6, width / 4))


def kind_slot(f):
    tint = colour(f.args[0])
    r = min(f.w, f.h) / 8
    f.c.rrect((1, 1, f.w - 1, f.h - 1), r, fill=rgba(shade(tint, 0.5), 110), outline=rgba(tint, 230), width=1.5)
    dash = 4
    x = 6.0
    while x < f.w - 6:
        f.c.line([(x, 3.5), (min(x + dash, f.w - 6), 3.5)], rgba(shade(tint, 1.3), 200), 0.8)
        f.c.line([(x, f.h - 3.5), (min(x + dash, f.w - 6), f.h - 3.5)], rgba(shade(tint, 1.3), 200), 0.8)
        x += dash * 2


def kind_star(f):
    tint = colour(f.args[0])
    s = min(f.w, f.h)
    points = star_points(f.w / 2, f.h / 2 + s * 0.04, s * 0.48, s * 0.2)
    f.c.polygon(points, fill=tint if f.args[0] != "gray" else (90, 90, 96), outline=shade(tint, 0.5), width=s / 14)
    if f.args[0] != "gray":
        f.c.polygon(star_points(f.w / 2, f.h / 2, s * 0.22, s * 0.1), fill=shade(tint, 1.45))


def kind_arrow(f):
    tint = colour(f.args[0])
    box = (1, 1, f.w - 1, f.h - 1)
    points = rotate(arrow_points(*box), box, f.args[1])
    f.c.polygon(points, fill=tint, outline=shade(tint, 0.45), width=max(1, min(f.w, f.h) / 14))


def kind_line(f):
    tint = colour(f.args[0])
    horizontal = f.w >= f.h
    thick = f.h if horizontal else f.w
    f.c.radial((0, 0, f.w, f.h), rgba(tint, 140), rgba(tint, 0), 2.5)
    core = thick * 0.3
    box = (0, f.h / 2 - core / 2, f.w, f.h / 2 + core / 2) if horizontal else (f.w / 2 - core / 2, 0, f.w / 2 + core / 2, f.h)
    f.c.rrect(box, core / 2, fill=rgba(shade(tint, 1.4), 240))


def kind_bar(f):
    part, tint = f.args[0], colour(f.args[1])
    c = f.c
    horizontal = f.w >= f.h
    if part == "fill":
        c.gradient((0, 0, f.w, f.h), shade(tint, 1.45), shade(tint, 0.75), 0, horizontal=not horizontal)
        band = (0, f.h * 0.18, f.w, f.h * 0.36) if horizontal else (f.w * 0.18, 0, f.w * 0.36, f.h)
        c.rect(band, rgba(shade(tint, 1.7), 120))
    elif part == "track":
        r = min(f.w, f.h) / 2
        c.rrect((0, 0, f.w, f.h), r, fill=shade(tint, 0.5))
        c.rrect((0.8, 0.8, f.w - 0.8, f.h - 0.8), r, fill=shade(tint, 0.85), outline=shade(tint, 1.6), width=0.8)
    elif part == "strip":
        c.gradient((0, 0, f.w, f.h), shade(tint, 1.25), shade(tint, 0.8), 0, horizontal=not horizontal)
        edges = [(0, 0, f.w, 1.2), (0, f.h - 1.2, f.w, f.h)] if horizontal else [(0, 0, 1.2, f.h), (f.w - 1.2, 0, f.w, f.h)]
        for edge in edges:
            c.rect(edge, shade(tint, 0.45))
    elif part == "edge":
        c.gradient((0, 0, f.w, f.h), shade(tint, 1.5), shade(tint, 0.55), 0, horizontal=not horizontal)
        middle = (0, f.h * 0.4, f.w, f.h * 0.6) if horizontal else (f.w * 0.4, 0, f.w * 0.6, f.h)
        c.rect(middle, shade(tint, 1.2))
    elif part == "cap":
        r = min(f.w, f.h) / 2
        c.rrect((0, 0, f.w * 2, f.h), r, fill=shade(tint, 0.45))
        c.gradient((1.2, 1.2, f.w * 2, f.h - 1.2), shade(tint, 1.25), shade(tint, 0.8), r - 1)
    else:
        raise ValueError("unknown bar part %r" % part)


def kind_rail(f):
    """A foreground lip along the bottom edge, open above: what stands behind
    it (the hand's cards) shows over the rest of the picture."""
    tint = colour(f.args[0])
    c = f.c
    lip = min(12, f.h * 0.16)
    c.gradient((0, f.h - lip - 3, f.w, f.h - lip), rgba(tint, 0), rgba(shade(tint, 0.4), 140))
    c.gradient((0, f.h - lip, f.w, f.h), shade(tint, 1.3), shade(tint, 0.7))
    c.rect((0, f.h - lip, f.w, f.h - lip + 1.2), shade(tint, 1.6))
    for k in range(8):
        x = f.w * (k + 0.5) / 8
        c.ellipse((x - 1.6, f.h - lip / 2 - 1.6, x + 1.6, f.h - lip / 2 + 1.6), fill=(226, 190, 90))


def kind_panel(f):
    tint = colour(f.args[0])
    c = f.c
    r = min(12, min(f.w, f.h) / 4)
    border = max(1.5, min(3.0, min(f.w, f.h) / 12))
    c.rrect((0, 0, f.w, f.h), r, fill=rgba(shade(tint, 0.45), 250))
    c.gradient((border, border, f.w - border, f.h - border), shade(tint, 1.15), shade(tint, 0.92), r - border / 2)
    c.rrect((border + 1, border + 1, f.w - border - 1, f.h - border - 1), max(r - border, 1),
            outline=rgba(shade(tint, 1.5), 160), width=0.8)
    text = f.caption()
    if text:
        lines = text.count("\n") + 1
        top = f.h * 0.12
        c.text(text, (border + 4, top, f.w - border - 4, top + min(f.h * 0.5, 22 * lines)),
               fill=(255, 244, 214), stroke=1.2, stroke_fill=shade(tint, 0.3))


def kind_banner(f):
    tint = colour(f.args[0])
    c = f.c
    w, h = f.w, f.h
    tail = min(w * 0.12, h * 0.6)
    c.polygon([(0, h * 0.25), (tail * 1.4, h * 0.25), (tail * 1.4, h * 0.95), (0, h * 0.95), (tail * 0.5, h * 0.6)],
              fill=shade(tint, 0.6))
    c.polygon([(w, h * 0.25), (w - tail * 1.4, h * 0.25), (w - tail * 1.4, h * 0.95), (w, h * 0.95),
               (w - tail * 0.5, h * 0.6)], fill=shade(tint, 0.6))
    c.gradient((tail * 0.9, h * 0.05, w - tail * 0.9, h * 0.82), shade(tint, 1.3), shade(tint, 0.85), h * 0.12)
    c.rrect((tail * 0.9, h * 0.05, w - tail * 0.9, h * 0.82), h * 0.12, outline=shade(tint, 0.45), width=max(1, h / 18))
    text = f.caption()
    if text:
        c.text(text, (tail * 1.3, h * 0.12, w - tail * 1.3, h * 0.75), fill=(255, 250, 236), stroke=1.2,
               stroke_fill=shade(tint, 0.3))


def kind_text(f):
    tint = colour(f.args[0])
    f.c.text(f.caption(), (1, 1, f.w - 1, f.h - 1), fill=shade(tint, 1.15), stroke=max(1.2, f.h / 14),
             stroke_fill=shade(tint, 0.3), squeeze=0.7)


def kind_button(f):
    words = f.plain_args()
    tint, state = colour(words[0]), words[1]
    if state not in ("normal", "pressed", "disabled"):
        raise ValueError("unknown button state %r" % state)
    if state == "disabled":
        grey = sum(tint[:3]) // 3
        tint = (grey, grey, grey, 255)
    c = f.c
    r = min(f.h / 2.6, f.w / 4)
    drop = 0 if state == "pressed" else max(1.5, f.h / 14)
    top, bottom = (shade(tint, 1.35), shade(tint, 0.85)) if state != "pressed" else (shade(tint, 0.8), shade(tint, 1.05))
    c.rrect((0, drop * 0.5 if state == "pressed" else 0, f.w, f.h), r, fill=shade(tint, 0.4))
    inset = 1.2
    body = (inset, inset + (drop * 0.5 if state == "pressed" else 0), f.w - inset, f.h - inset - drop)
    c.gradient(body, top, bottom, r - inset)
    if state != "pressed":
        c.gradient((body[0] + 2, body[1] + 1, body[2] - 2, body[1] + (body[3] - body[1]) * 0.5),
                   rgba(shade(tint, 1.8), 120), rgba(shade(tint, 1.8), 0), r * 0.7)
    text = f.caption()
    if text:
        ink = (255, 255, 255) if state != "disabled" else (220, 220, 220)
        pad = r * 0.6
        c.text(text, (pad, body[1] + (body[3] - body[1]) * 0.16, f.w - pad, body[3] - (body[3] - body[1]) * 0.16),
               fill=ink, stroke=1.2, stroke_fill=shade(tint, 0.3))


def kind_icon(f):
    name = f.plain_args()[0]
    text = f.caption()
    box = (0, 0, f.w, f.h * 0.68) if text else (0, 0, f.w, f.h)
    if text:
        side = box[3]
        box = ((f.w - side) / 2, 0, (f.w + side) / 2, side)
    if not pictogram(f, name, box):
        raise ValueError("unknown icon %r" % name)
    if text:
        f.c.text(text, (0, f.h * 0.64, f.w, f.h), fill=(255, 255, 255), stroke=1.1, stroke_fill=(30, 20, 16),
                 squeeze=0.7)


def kind_ring(f):
    word = f.args[0]
    tint = colour(word)
    c = f.c
    s = min(f.w, f.h)
    cx, cy = f.w / 2, f.h / 2
    line = max(1.0, s / 60)
    for k, r in enumerate((0.49, 0.43, 0.3)):
        c.ellipse((cx - s * r, cy - s * r, cx + s * r, cy + s * r), outline=rgba(tint, 230 - 40 * k), width=line * (1.6 - 0.3 * k))
    ticks = 24
    for i in range(ticks):
        a = math.radians(i * 360 / ticks + f.rng.random() * 3)
        r0, r1 = s * 0.43, s * (0.46 + (0.02 if i % 2 else 0))
        c.line([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), (cx + r1 * math.cos(a), cy + r1 * math.sin(a))],
               rgba(tint, 220), line)
    points = star_points(cx, cy, s * 0.3, s * 0.3, 6)[::2]
    c.polygon(points, outline=rgba(shade(tint, 1.3), 220), width=line)
    c.polygon(star_points(cx, cy, s * 0.3, s * 0.3, 6, -60)[::2], outline=rgba(shade(tint, 1.3), 220), width=line)
    c.radial((cx - s * 0.2, cy - s * 0.2, cx + s * 0.2, cy + s * 0.2), rgba(shade(tint, 1.5), 120), rgba(tint, 0))


def effect_points(rng, count):
    return [(rng.random(), rng.random()) for _ in range(count)]


def kind_effect(f):
    style, tint, step, count = f.args[0], colour(f.args[1]), int(f.args[2]), int(f.args[3])
    t = step / max(count, 1)
    c = f.c
    w, h = f.w, f.h
    cx, cy, s = w / 2, h / 2, min(w, h)
    fade = int(255 * (1 - max(0, t - 0.6) / 0.4 * 0.8))
    if style == "lock":
        reach = min(1.0, t * 1.5)
        for k in range(2):
            y = h * (0.3 + 0.4 * k)
            c.line([(w * 0.5 - w * 0.5 * reach, y - 4 * (1 - k * 2)), (w * 0.5 + w * 0.5 * reach, y + 4 * (1 - k * 2))],
                   rgba(tint, 230), max(2, s / 12))
        if t > 0.5:
            padlock(c, (cx - s * 0.22, cy - s * 0.26, cx + s * 0.22, cy + s * 0.26), (190, 200, 214))
    elif style in ("burst", "explode"):
        r = s * (0.15 + 0.35 * t)
        c.radial((cx - r, cy - r, cx + r, cy + r), rgba(shade(tint, 1.5), fade), rgba(tint, 0))
        for i in range(10):
            a = math.radians(i * 36 + step * 7)
            c.line([(cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a)), (cx + r * math.cos(a), cy + r * math.sin(a))],
                   rgba(tint, fade), max(1, s / 30))
    elif style == "heal":
        c.radial((cx - s * 0.4, cy - s * 0.3, cx + s * 0.4, cy + s * 0.5), rgba(tint, int(140 * (1 - t * 0.6))), rgba(tint, 0))
        for i, (px, py) in enumerate(effect_points(f.rng, 6)):
            y = h * (0.9 - (py * 0.4 + t * 0.5))
            x = w * (0.2 + px * 0.6)
            k = s * 0.07
            c.rect((x - k * 0.3, y - k, x + k * 0.3, y + k), rgba(shade(tint, 1.4), fade))
            c.rect((x - k, y - k * 0.3, x + k, y + k * 0.3), rgba(shade(tint, 1.4), fade))
    elif style == "rage":
        r = s * (0.25 + 0.2 * t)
        c.radial((cx - r, cy - r, cx + r, cy + r), rgba(tint, fade), rgba(tint, 0), 0.8)
        for i in range(7):
            a = math.radians(i * 360 / 7 + step * 11)
            flame(c, (cx + r * 0.7 * math.cos(a) - s * 0.1, cy + r * 0.7 * math.sin(a) - s * 0.14,
                      cx + r * 0.7 * math.cos(a) + s * 0.1, cy + r * 0.7 * math.sin(a) + s * 0.14), tint)
    elif style == "bolt":
        x = w * (0.3 + 0.4 * f.rng.random())
        points, y = [(x, 0)], 0.0
        while y < h * min(1, 0.3 + t):
            y += h * 0.12
            x += (f.rng.random() - 0.5) * w * 0.35
            points.append((x, y))
        c.line(points, rgba(tint, 200), max(2, s / 14))
        c.line(points, (255, 255, 230, 240), max(1, s / 40))
        if t > 0.5:
            c.radial((x - s * 0.25, y - s * 0.25, x + s * 0.25, y + s * 0.25), rgba(tint, fade), rgba(tint, 0))
    elif style == "leaf":
        for i, (px, py) in enumerate(effect_points(f.rng, 5)):
            a = px * 2 * math.pi + t * 3
            r = s * (0.1 + 0.3 * t) * (0.6 + py)
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            leaf(c, (x - s * 0.07, y - s * 0.11, x + s * 0.07, y + s * 0.11), tint)
    elif style == "flame":
        k = 0.3 + 0.5 * min(1, t * 1.4)
        flame(c, (cx - s * k * 0.5, cy - s * k * 0.6 + s * 0.1, cx + s * k * 0.5, cy + s * k * 0.5 + s * 0.1), tint)
    elif style == "wave":
        r = s * (0.12 + 0.36 * t)
        for k in range(3):
            rr = r * (1 - 0.25 * k)
            c.ellipse((cx - rr, cy - rr * 0.6, cx + rr, cy + rr * 0.6), outline=rgba(tint, fade), width=max(1, s / 24))
        drop(c, (cx - s * 0.1, cy - s * 0.3 - s * 0.2 * t, cx + s * 0.1, cy - s * 0.05 - s * 0.2 * t), tint)
    elif style == "slash":
        for k in range(3):
            off = (k - 1) * s * 0.16
            c.line([(w * 0.15 + off, h * 0.85), (w * 0.85 + off, h * 0.15)], rgba(tint, 220), max(2, s / 16))
    elif style == "poison":
        for i, (px, py) in enumerate(effect_points(f.rng, 3)):
            r = s * (0.12 + 0.1 * py)
            x, y = w * (0.2 + 0.6 * px), h * (0.8 - 0.5 * t - 0.2 * py)
            c.ellipse((x - r, y - r, x + r, y + r), fill=rgba(tint, 200), outline=rgba(shade(tint, 1.5), 230), width=0.8)
    elif style == "cross":
        c.radial((0, cy - s * 0.08, w, cy + s * 0.08), rgba(tint, 240), rgba(tint, 0))
        c.radial((cx - s * 0.08, 0, cx + s * 0.08, h), rgba(tint, 240), rgba(tint, 0))
    elif style == "shuffle":
        for k in range(3):
            off = (k - 1) * (1 if step == 1 else -1) * w * 0.12
            box = (w * 0.2 + off, h * 0.1 + abs(off) * 0.3, w * 0.8 + off, h * 0.9 - abs(off) * 0.3)
            card_outline(c, box, fill=(150, 30, 40), border=(250, 240, 220))
    else:
        raise ValueError("unknown effect style %r" % style)


def emblem(f, shape, base, glyph, box, seed_words, rays=True):
    """A devil's or hero's emblem: a shape of its kind, coloured from its element, with its glyph."""
    c = f.c
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    rng = f.rng
    base = mix(base, RACE_TINT.get(shape, base), 0.35)
    base = shade(base, 0.85 + 0.35 * rng.random())
    dark, light = shade(base, 0.45), shade(base, 1.35)
    count = 5 + int(rng.random() * 6)
    turn = rng.random() * 360
    if not rays:  # a clear ground: an aura of the element behind the figure instead
        c.radial((x0, y0, x1, y1), rgba(light, 150), rgba(base, 0), 1.4)
    for i in range(count if rays else 0):
        a = math.radians(turn + i * 360 / count)
        b = a + math.pi / count * 0.6
        reach = w * 0.75
        c.polygon([(cx, cy), (cx + reach * math.cos(a), cy + reach * math.sin(a)),
                   (cx + reach * math.cos(b), cy + reach * math.sin(b))], fill=rgba(light, 45))
    if shape in ("horns", "demon"):
        for side in (-1, 1):
            c.polygon([(cx + side * w * 0.18, cy - h * 0.22), (cx + side * w * (0.42 + 0.06 * rng.random()), y0),
                       (cx + side * w * 0.34, cy - h * 0.05)], fill=dark)
    if shape in ("ears", "beast"):
        for side in (-1, 1):
            c.polygon([(cx + side * w * 0.12, cy - h * 0.28), (cx + side * w * 0.36, y0 + h * 0.02),
                       (cx + side * w * 0.4, cy - h * 0.08)], fill=dark)
    if shape in ("wings", "fairy", "dragon"):
        for side in (-1, 1):
            points = [(cx + side * w * 0.2, cy)]
            for k in range(4):
                points.append((cx + side * w * (0.3 + 0.05 * k), cy - h * (0.38 - 0.14 * k)))
                points.append((cx + side * w * (0.5 - 0.01 * k), cy - h * (0.3 - 0.14 * k)))
            points.append((cx + side * w * 0.2, cy + h * 0.2))
            c.polygon(points, fill=rgba(light if shape == "fairy" else dark, 220))
    if shape in ("halo", "god"):
        c.ellipse((cx - w * 0.3, y0, cx + w * 0.3, y0 + h * 0.16), outline=(255, 230, 120), width=max(1.2, w / 22))
    if shape == "helmet":
        c.polygon([(cx, y0 + h * 0.02), (cx + w * 0.08, y0 + h * 0.18), (cx - w * 0.08, y0 + h * 0.18)], fill=(226, 40, 50))
    # the head
    head = (cx - w * 0.32, cy - h * 0.3, cx + w * 0.32, cy + h * 0.36)
    if shape in ("skull", "undead"):
        c.ellipse(head, fill=mix((226, 222, 210), base, 0.25), outline=dark, width=w / 30)
    elif shape in ("chest", "food"):
        chest(c, (cx - w * 0.38, cy - h * 0.28, cx + w * 0.38, cy + h * 0.36), open_lid=True)
    elif shape == "helmet":
        c.rrect(head, w * 0.18, fill=mix((190, 196, 210), base, 0.45), outline=dark, width=w / 30)
        c.rect((cx - w * 0.22, cy - h * 0.04, cx + w * 0.22, cy + h * 0.06), (40, 40, 50))
    else:
        c.ellipse(head, fill=base, outline=dark, width=w / 30)
        c.ellipse((head[0] + w * 0.08, head[1] + h * 0.05, head[2] - w * 0.2, head[1] + h * 0.25),
                  fill=rgba(light, 140))
    if shape in ("beast", "dragon"):
        snout = w * (0.12 if shape == "beast" else 0.16)
        c.ellipse((cx - snout, cy + h * 0.02, cx + snout, cy + h * 0.16), fill=light, outline=dark, width=w / 40)
    if shape in ("demon", "horns", "beast", "dragon"):
        for side in (-1, 1):
            fx = cx + side * w * 0.07
            c.polygon([(fx - w * 0.03, cy + h * 0.12), (fx + w * 0.03, cy + h * 0.12), (fx, cy + h * 0.2)],
                      fill=(255, 255, 250))
    if shape not in ("chest", "food", "helmet"):
        eye = w * (0.06 + 0.03 * rng.random())
        spread = w * (0.11 + 0.05 * rng.random())
        ink = EYE.get(shape, (255, 236, 90))
        for side in (-1, 1):
            c.ellipse((cx + side * spread - eye, cy - h * 0.06 - eye, cx + side * spread + eye, cy - h * 0.06 + eye),
                      fill=ink)
    # the glyph on a medallion below the face
    r = w * 0.17
    my = cy + h * 0.26
    c.ellipse((cx - r, my - r, cx + r, my + r), fill=(250, 244, 226), outline=dark, width=max(0.8, w / 40))
    c.text(glyph, (cx - r * 0.72, my - r * 0.72, cx + r * 0.72, my + r * 0.72), fill=dark, stroke=0)


RACE_TINT = {"demon": (150, 40, 160), "beast": (170, 110, 50), "god": (250, 220, 140), "dragon": (120, 30, 30),
             "fairy": (200, 250, 230), "undead": (200, 200, 210)}
EYE = {"demon": (255, 70, 60), "beast": (255, 236, 90), "dragon": (255, 160, 30), "fairy": (120, 240, 255),
       "god": (255, 255, 255), "undead": (40, 30, 40), "skull": (40, 30, 40)}
RACE_SHAPE = {"魔族": "demon", "獸族": "beast", "人族": "helmet", "神族": "god", "龍族": "dragon", "精靈": "fairy",
              "不死": "undead", "素材": "food"}
HERO_LOOK = {1: ("helmet", (70, 110, 200)), 2: ("horns", (170, 50, 60)), 3: ("god", (130, 80, 200)),
             4: ("fairy", (40, 150, 130))}


def kind_portrait(f):
    words = f.plain_args()
    who = words[0]
    number = int(words[1]) if who != "guide" else 0
    cutout = "cutout" in words[1:]  # a figure on a clear ground, for the battle
    bare = cutout or "bare" in words[1:]
    dark = "dark" in words[1:]
    c = f.c
    if who == "devil":
        devil = f.world.devil(number)
        name, element, glyph, shape = devil["name"], devil["element"], devil["glyph"], RACE_SHAPE.get(devil["race"], "demon")
    elif who == "hero":
        name = f.world.caption("hero%d" % number)
        shape, base = HERO_LOOK[number]
        element, glyph = None, name[0]
    elif who == "guide":
        name, shape, element, glyph = "", "fairy", None, "導"
    else:
        raise ValueError("unknown portrait %r" % who)
    base = ELEMENTS[element] if element else (HERO_LOOK[number][1] if who == "hero" else (220, 120, 160))
    if cutout:
        c.radial((f.w * 0.15, f.h * 0.82, f.w * 0.85, f.h), rgba((0, 0, 0), 110), rgba((0, 0, 0), 0))
    else:
        c.gradient((0, 0, f.w, f.h), shade(base, 0.75), shade(base, 0.35), min(f.w, f.h) / 10)
        c.radial((f.w * 0.1, f.h * 0.05, f.w * 0.9, f.h * 0.8), rgba(shade(base, 1.4), 140), rgba(base, 0))
    if element and not cutout:
        s = min(f.w, f.h) * 0.22
        element_mark(c, element, (f.w - s - 2, 2, f.w - 2, 2 + s))
    plate_h = 0 if bare else max(12, f.h * 0.18)
    side = min(f.w, f.h - plate_h) * 0.92
    box = (f.w / 2 - side / 2, (f.h - plate_h) / 2 - side / 2 + 1, f.w / 2 + side / 2, (f.h - plate_h) / 2 + side / 2 + 1)
    if who == "guide":
        guide_figure(f, box)
    else:
        emblem(f, shape, base, glyph, box, name, rays=not cutout)
    if not bare and name:
        plate(f, name, f.h - plate_h - 1, f.h - 1)
    if dark:
        c.rect((0, 0, f.w, f.h), (0, 0, 0, 150))


def guide_figure(f, box):
    """The guide: a hooded girl with a staff."""
    c = f.c
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    c.polygon([(cx - w * 0.34, y1), (cx - w * 0.2, y0 + h * 0.45), (cx + w * 0.2, y0 + h * 0.45), (cx + w * 0.34, y1)],
              fill=(90, 60, 160))
    c.ellipse((cx - w * 0.22, y0 + h * 0.08, cx + w * 0.22, y0 + h * 0.5), fill=(120, 80, 190))
    c.ellipse((cx - w * 0.15, y0 + h * 0.16, cx + w * 0.15, y0 + h * 0.46), fill=(255, 224, 200))
    for side in (-1, 1):
        c.ellipse((cx + side * w * 0.06 - w * 0.025, y0 + h * 0.28, cx + side * w * 0.06 + w * 0.025, y0 + h * 0.33),
                  fill=(60, 40, 90))
    c.line([(cx + w * 0.34, y0 + h * 0.2), (cx + w * 0.34, y1)], (140, 100, 60), max(1, w / 30))
    c.polygon(star_points(cx + w * 0.34, y0 + h * 0.18, w * 0.09, w * 0.04), fill=(255, 230, 120))


def kind_elementcard(f):
    number = int(f.args[0])
    c = f.c
    card = f.world.element_card(number)
    group_colour = {"Number Element": (90, 120, 200), "Suit Element": (150, 90, 180), "Experience Element": (80, 170, 110),
                    "Attribute Element": (200, 130, 60), None: (130, 130, 136)}[card["group"] if card else None]
    card_shape(f, shade(group_colour, 0.5), shade(group_colour, 0.3))
    c.gradient((2, 2, f.w - 2, f.h - 2), shade(group_colour, 1.3), shade(group_colour, 0.8), min(f.w, f.h) / 10)
    cx, cy, s = f.w / 2, f.h * 0.45, min(f.w, f.h * 0.8)
    c.ellipse((cx - s * 0.36, cy - s * 0.36, cx + s * 0.36, cy + s * 0.36), fill=(250, 246, 234),
              outline=shade(group_colour, 0.4), width=max(1, s / 40))
    inner = (cx - s * 0.26, cy - s * 0.26, cx + s * 0.26, cy + s * 0.26)
    if not card:
        c.text("?", inner, fill=(120, 120, 126), stroke=0)
    elif card["group"] == "Number Element":
        c.text(card["info"], inner, fill=INK, stroke=0)
    elif card["group"] == "Suit Element":
        sign = card["info"]
        c.text(sign, inner, fill=SUITS[SUIT_OF_SIGN[sign]][1], stroke=0)
    elif card["group"] == "Experience Element":
        c.text("EXP\n" + card["info"], inner, fill=(40, 120, 70), stroke=0)
    else:
        element_mark(c, card["info"].lower(), inner)
    if card:
        stars = card["rarity"]
        size = min(f.w / (stars + 1), f.h * 0.1)
        for k in range(stars):
            x = f.w / 2 + (k - (stars - 1) / 2) * size
            c.polygon(star_points(x, f.h * 0.85, size * 0.5, size * 0.22), fill=(255, 214, 70), outline=(120, 80, 10),
                      width=max(0.5, size / 12))
        if f.h >= 100:
            plate(f, card["name"], f.h * 0.7, f.h * 0.78)


SHOP_LOOK = {"exchange": ((232, 182, 60), ("gold", "fdpoint")), "draw_gem": ((150, 80, 220), ("gem",)),
             "draw_hp": ((70, 170, 110), ("fdpoint",)), "backpack": ((160, 110, 60), ("backpack",)),
             "energy": ((60, 160, 200), ("stamina",))}


def kind_shopitem(f):
    name = f.args[0]
    tint, pictures = SHOP_LOOK[name]
    c = f.c
    c.rrect((0, 0, f.w, f.h), 10, fill=shade(tint, 0.4))
    c.gradient((2, 2, f.w - 2, f.h - 2), shade(tint, 1.35), shade(tint, 0.8), 9)
    c.radial((f.w * 0.1, f.h * 0.05, f.w * 0.9, f.h * 0.8), rgba(shade(tint, 1.6), 120), rgba(tint, 0))
    caption_h = max(18, f.h * 0.26)
    art_h = f.h - caption_h - 8
    side = min(art_h, f.w / len(pictures))
    for k, picture in enumerate(pictures):
        x = f.w / 2 + (k - (len(pictures) - 1) / 2) * side
        pictogram(f, picture, (x - side / 2, 4, x + side / 2, 4 + side))
    c.rrect((4, f.h - caption_h - 3, f.w - 4, f.h - 3), caption_h / 3, fill=rgba(shade(tint, 0.35), 230))
    c.text(f.world.caption(name), (8, f.h - caption_h - 1, f.w - 8, f.h - 5), fill=(255, 248, 220), stroke=1.2,
           stroke_fill=(20, 14, 10))


def kind_tower(f):
    kind, status = f.args[0], f.args[1]
    if status not in ("lock", "unlock", "current"):
        raise ValueError("unknown tower status %r" % status)
    c = f.c
    w, h = f.w, f.h
    stone = {"lock": (110, 110, 116), "unlock": (176, 150, 110), "current": (236, 196, 90)}[status]
    roof = {"lock": (80, 80, 86), "unlock": (60, 130, 200) if kind == "normal" else (190, 60, 50),
            "current": (220, 70, 50)}[status]
    if status == "current":
        c.radial((0, 0, w, h), rgba((255, 240, 150), 220), rgba((255, 240, 150), 0))
    body_w = w * {"normal": 0.42, "boss": 0.5, "bigboss": 0.62}[kind]
    x0, x1 = w / 2 - body_w / 2, w / 2 + body_w / 2
    c.rect((x0, h * 0.38, x1, h * 0.92), stone)
    c.rect((x0, h * 0.38, x1, h * 0.92), rgba(shade(stone, 0.6), 0))
    for k in range(3):
        bx = x0 + body_w * (k / 3)
        c.rect((bx, h * 0.3, bx + body_w / 5, h * 0.4), stone)
    c.polygon([(x0 - w * 0.06, h * 0.32), (w / 2, h * 0.04), (x1 + w * 0.06, h * 0.32)], fill=roof)
    c.rrect((w / 2 - body_w * 0.16, h * 0.64, w / 2 + body_w * 0.16, h * 0.92), body_w * 0.16, fill=shade(stone, 0.4))
    if kind != "normal":
        c.line([(w / 2, h * 0.04), (w / 2, -h * 0.04 + 2)], (90, 60, 40), 1.2)
        c.polygon([(w / 2, 1), (w / 2 + w * 0.18, h * 0.06), (w / 2, h * 0.12)], fill=(230, 40, 40))
    if kind == "bigboss":
        for side in (-1, 1):
            tx = w / 2 + side * body_w * 0.62
            c.rect((tx - w * 0.08, h * 0.5, tx + w * 0.08, h * 0.92), shade(stone, 0.85))
            c.polygon([(tx - w * 0.11, h * 0.52), (tx, h * 0.34), (tx + w * 0.11, h * 0.52)], fill=roof)
    c.rect((w * 0.1, h * 0.9, w * 0.9, h * 0.98), shade(stone, 0.55))
    if status == "lock":
        s = min(w, h) * 0.36
        padlock(c, (w / 2 - s / 2, h * 0.46, w / 2 + s / 2, h * 0.46 + s))
    elif status == "unlock":
        c.line([(w * 0.58, h * 0.62), (w * 0.7, h * 0.74), (w * 0.92, h * 0.48)], (40, 190, 70), max(2, w / 14))
    else:
        c.polygon(star_points(w * 0.82, h * 0.18, w * 0.14, w * 0.06), fill=(255, 250, 200), outline=(200, 120, 20),
                  width=0.8)


def kind_background(f):
    import artscenes
    artscenes.draw(f, f.args[0])


KINDS = {
    "fill": (kind_fill, 1), "rank": (kind_rank, 1), "suit": (kind_suit, 1), "cardface": (kind_cardface, 0),
    "cardback": (kind_cardback, 0), "joker": (kind_joker, 0), "cardwindow": (kind_cardwindow, 0),
    "devilframe": (kind_devilframe, 1), "glow": (kind_glow, 1), "frame": (kind_frame, 1), "slot": (kind_slot, 1),
    "star": (kind_star, 1), "arrow": (kind_arrow, 2), "line": (kind_line, 1), "bar": (kind_bar, 2),
    "panel": (kind_panel, 1), "rail": (kind_rail, 1), "banner": (kind_banner, 1), "text": (kind_text, 2), "button": (kind_button, 2),
    "icon": (kind_icon, 1), "ring": (kind_ring, 1), "effect": (kind_effect, 4), "portrait": (kind_portrait, 1),
    "elementcard": (kind_elementcard, 1), "shopitem": (kind_shopitem, 1), "tower": (kind_tower, 2),
    "background": (kind_background, 1),
}
# The kinds whose frames are meant to be one flat colour.
PLAIN_KINDS = ("fill",)


def draw(kind, args, canvas, world, rng):
    if kind not in KINDS:
        raise ValueError("unknown kind %r" % kind)
    function, least = KINDS[kind]
    if len(args) < least:
        raise ValueError("kind %s takes at least %d argument(s)" % (kind, least))
    function(Frame(canvas, args, world, rng))
