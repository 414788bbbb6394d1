"""A drawing surface in points for the sample art.

Shapes are drawn supersampled and reduced once at the end, so edges are
smooth; captions are rendered by FreeType at the final resolution and laid
over the shapes. Every coordinate is in points (y down); `scale` is pixels
per point (1 for SD, 2 for HD), so HD pictures are drawn, not enlarged.
"""
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_FOLDERS = ("/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto")
LATIN_BOLD = "DejaVuSans-Bold.ttf"
LATIN_SERIF_BOLD = "DejaVuSerif-Bold.ttf"
CJK_BOLD = ("NotoSansCJK-Bold.ttc", 3)  # the Traditional Chinese face of the collection
_fonts = {}


def font_path(name):
    for folder in FONT_FOLDERS:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            return path
    raise ValueError("font %s is missing (scripts/install-deps installs fonts-dejavu-core and fonts-noto-cjk)" % name)


def needs_cjk(text):
    return any(ord(ch) > 0x2FFF for ch in text)


def font(text, pixels, face=None):
    """A bold face for the text: Noto CJK where it holds CJK, else DejaVu."""
    if face is None:
        face = CJK_BOLD if needs_cjk(text) else LATIN_BOLD
    name, index = face if isinstance(face, tuple) else (face, 0)
    key = (name, index, pixels)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(font_path(name), pixels, index=index)
    return _fonts[key]


def rgba(colour, alpha=None):
    colour = tuple(colour)
    if len(colour) == 3:
        colour += (255,)
    if alpha is not None:
        colour = colour[:3] + (alpha,)
    return colour


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(colour, factor):
    """Darker below 1, lighter above (towards white)."""
    c = rgba(colour)
    if factor <= 1:
        return tuple(int(c[i] * factor) for i in range(3)) + (c[3],)
    t = min(factor - 1, 1)
    return tuple(int(c[i] + (255 - c[i]) * t) for i in range(3)) + (c[3],)


def render_text(text, pixels, fill, stroke=0, stroke_fill=(0, 0, 0, 255), face=None, spacing=0):
    """The text alone on a transparent picture cropped to its ink."""
    face_font = font(text, pixels, face)
    lines = text.split("\n")
    probe = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
    boxes = [probe.textbbox((0, 0), line or " ", font=face_font, stroke_width=stroke) for line in lines]
    line_height = int(pixels * 1.15) + spacing
    width = max(b[2] - b[0] for b in boxes) + 2
    height = line_height * (len(lines) - 1) + (boxes[-1][3] - min(b[1] for b in boxes)) + 2
    image = Image.new("RGBA", (max(width, 1), max(height, 1)), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    top = min(b[1] for b in boxes)
    for number, (line, box) in enumerate(zip(lines, boxes)):
        x = 1 + (width - 2 - (box[2] - box[0])) // 2 - box[0]
        draw.text((x, 1 - top + number * line_height), line, font=face_font, fill=rgba(fill),
                  stroke_width=stroke, stroke_fill=rgba(stroke_fill))
    bbox = image.getbbox()
    return image.crop(bbox) if bbox else image


_ramps = {}


def radial_ramp(inner, outer, power):
    """A 64 x 64 disc running from inner at the centre to outer at the rim."""
    key = (inner, outer, power)
    if key not in _ramps:
        size = 64
        ramp = Image.new("RGBA", (size, size))
        pixels = []
        for y in range(size):
            for x in range(size):
                dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
                d = min((dx * dx + dy * dy) ** 0.5, 1.0)
                pixels.append(mix(inner, outer, d ** power) if d < 1 else rgba(outer, 0))
        ramp.putdata(pixels)
        _ramps[key] = ramp
    return _ramps[key]


class Canvas:
    def __init__(self, width, height, scale):
        self.width, self.height, self.scale = width, height, scale
        pixels = width * height * scale * scale
        self.ss = 4 if pixels <= 160 * 160 else 2
        self.k = scale * self.ss
        self.image = Image.new("RGBA", (width * self.k, height * self.k), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)
        self.overlays = []

    # ---- shapes (supersampled) ----

    def _box(self, box):
        x0, y0, x1, y1 = box
        return [x0 * self.k, y0 * self.k, x1 * self.k - 1, y1 * self.k - 1]

    def _points(self, points):
        return [(x * self.k, y * self.k) for x, y in points]

    def rect(self, box, fill):
        self.draw.rectangle(self._box(box), fill=rgba(fill))

    def rrect(self, box, radius, fill=None, outline=None, width=0):
        radius = max(0, min(radius, (box[2] - box[0]) / 2, (box[3] - box[1]) / 2))
        self.draw.rounded_rectangle(self._box(box), radius=radius * self.k, fill=rgba(fill) if fill else None,
                                    outline=rgba(outline) if outline else None, width=int(round(width * self.k)))

    def ellipse(self, box, fill=None, outline=None, width=0):
        self.draw.ellipse(self._box(box), fill=rgba(fill) if fill else None,
                          outline=rgba(outline) if outline else None, width=int(round(width * self.k)))

    def polygon(self, points, fill=None, outline=None, width=0):
        points = self._points(points)
        if fill:
            self.draw.polygon(points, fill=rgba(fill))
        if outline and width:
            self.draw.line(points + points[:1], fill=rgba(outline), width=max(1, int(round(width * self.k))),
                           joint="curve")

    def line(self, points, fill, width):
        self.draw.line(self._points(points), fill=rgba(fill), width=max(1, int(round(width * self.k))),
                       joint="curve")

    def arc(self, box, start, end, fill, width):
        self.draw.arc(self._box(box), start, end, fill=rgba(fill), width=max(1, int(round(width * self.k))))

    def gradient(self, box, top, bottom, radius=0, horizontal=False):
        """A rounded rectangle filled with a straight gradient."""
        x0, y0, x1, y1 = [int(round(v * self.k)) for v in box]
        w, h = max(x1 - x0, 1), max(y1 - y0, 1)
        steps = w if horizontal else h
        strip = Image.new("RGBA", (steps, 1) if horizontal else (1, steps))
        strip.putdata([mix(top, bottom, i / max(steps - 1, 1)) for i in range(steps)])
        fill = strip.resize((w, h), Image.NEAREST)
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=radius * self.k, fill=255)
        self.image.alpha_composite(Image.composite(fill, Image.new("RGBA", (w, h), (0, 0, 0, 0)), mask), (x0, y0))

    def radial(self, box, inner, outer, power=1.0):
        """An ellipse whose colour runs from `inner` at the centre to `outer` at the rim."""
        x0, y0, x1, y1 = [int(round(v * self.k)) for v in box]
        w, h = max(x1 - x0, 1), max(y1 - y0, 1)
        self.image.alpha_composite(radial_ramp(rgba(inner), rgba(outer), power).resize((w, h), Image.BILINEAR),
                                   (x0, y0))

    def blur(self, radius):
        self.image = self.image.filter(ImageFilter.GaussianBlur(radius * self.k))
        self.draw = ImageDraw.Draw(self.image)

    def paste(self, picture, box):
        """Lays a supersampled sub-picture (another Canvas's layer) into box."""
        x0, y0, x1, y1 = [int(round(v * self.k)) for v in box]
        self.image.alpha_composite(picture.resize((max(x1 - x0, 1), max(y1 - y0, 1)), Image.LANCZOS), (x0, y0))

    # ---- captions (final resolution) ----

    def text(self, text, box, fill=(255, 255, 255), stroke=1.0, stroke_fill=(0, 0, 0), size=None, face=None,
             squeeze=0.6, align="centre"):
        """The text fitted into box (points): as large as `size` (default:
        the box's height) allows, narrowed to `squeeze` of its width at most
        before it shrinks further."""
        self.overlays.append((text, box, fill, stroke, stroke_fill, size, face, squeeze, align))

    def _lay_text(self, final, text, box, fill, stroke, stroke_fill, size, face, squeeze, align):
        x0, y0, x1, y1 = [v * self.scale for v in box]
        bw, bh = x1 - x0, y1 - y0
        lines = text.count("\n") + 1
        pixels = int(round((size or (y1 - y0) / self.scale / lines / 1.1) * self.scale))
        stroke_px = int(round(stroke * self.scale)) if stroke else 0
        picture = render_text(text, max(pixels, 6), fill, stroke_px, stroke_fill, face)
        w, h = picture.size
        factor = min(1.0, bh / h)
        w, h = w * factor, h * factor
        if w > bw:
            narrowed = max(squeeze, bw / w)
            w *= narrowed
            if w > bw:
                h *= bw / w
                w = bw
        w, h = max(int(round(w)), 1), max(int(round(h)), 1)
        if (w, h) != picture.size:
            picture = picture.resize((w, h), Image.LANCZOS)
        x = x0 + (bw - w) / 2 if align == "centre" else (x0 if align == "left" else x1 - w)
        final.alpha_composite(picture, (int(round(x)), int(round(y0 + (bh - h) / 2))))

    def finish(self):
        final = self.image.resize((self.width * self.scale, self.height * self.scale), Image.BOX)
        for overlay in self.overlays:
            self._lay_text(final, *overlay)
        return final
