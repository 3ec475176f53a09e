#!/usr/bin/env python3
"""Writes the game's SVG drawings into this folder.

The art is drawn by code so that every frame of a family (coins, characters, machine faces,
badges) shares one look and one set of proportions. The SVG files it writes are committed; run
this again after changing it:  python3 assets/art/generate.py
(with --check it only reports drawings that differ from what it would write).

The drawings with words painted in are drawn again for every other language the game speaks, at
build time, with the words from that language's catalogue (context "picture"):
  generate.py --worded                         lists them
  generate.py --language de --catalogue de.po --drawing gui/ok.svg --output ok@de.svg
  generate.py --language de --catalogue de.po --out DIR     writes all of them under DIR
A translation longer than the English gets a smaller font, or two lines on a button, in the same
frame size; one that cannot be read that small stops the build, to be shortened in the catalogue.

Folders: <sheet>/<frame name>.svg for sprite-sheet frames, pictures/<drawing>.svg for the
standalone pictures (assets/CMakeLists.txt names the file the game loads each one as). Sizes follow the 960 x 640 screen layouts.
"""
import argparse
import json
import math
import os
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, "..", "tables")

INK = "#2b2340"          # outline of everything
FONT = "DejaVu Sans"
# The bold face librsvg picks for FONT, measured so that no caption runs off its button.
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SHEETS = ("game", "characters", "characters1", "gui", "popup", "avatar", "atm", "achievement")

written = {}
worded = set()   # the drawings with words painted in


# ---------------------------------------------------------------------------------------------
# SVG helpers

class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def add(self, text):
        self.body.append(text)
        return self

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{st}</radialGradient>')
        return f"url(#{gid})"

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">{defs}{"".join(self.body)}</svg>\n')


def _stops(stops):
    out = []
    n = len(stops)
    for i, s in enumerate(stops):
        if isinstance(s, tuple):
            if len(s) == 3:
                out.append(s)
            else:
                out.append((s[0], s[1], 1))
        else:
            out.append((round(i / max(1, n - 1), 3), s, 1))
    return out


def rect(x, y, w, h, r=0, fill="none", stroke=INK, sw=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke and sw else ""
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r}" fill="{fill}"{s} {extra}/>'


def circle(cx, cy, r, fill="none", stroke=INK, sw=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke and sw else ""
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{s} {extra}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=INK, sw=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke and sw else ""
    return f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{max(rx, 0.1):.1f}" ry="{ry:.1f}" fill="{fill}"{s} {extra}/>'


def path(d, fill="none", stroke=INK, sw=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if stroke and sw else ""
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=3, extra=""):
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{stroke}" '
            f'stroke-width="{sw}" stroke-linecap="round" {extra}/>')


def label(x, y, s, size, fill="#ffffff", outline=INK, ow=None, anchor="middle", weight="bold", extra=""):
    ow = size * 0.16 if ow is None else ow
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    stroke = (f' stroke="{outline}" stroke-width="{ow:.1f}" stroke-linejoin="round" paint-order="stroke"'
              if outline else "")
    return (f'<text x="{x:.1f}" y="{y:.1f}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}"{stroke} {extra}>{s}</text>')


_advances = None


def _read_advances(path):
    """Advance widths by character, in em, from a TrueType file's cmap (format 4) and hmtx."""
    with open(path, "rb") as f:
        data = f.read()
    tables = {}
    for i in range(struct.unpack(">H", data[4:6])[0]):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = offset
    units = struct.unpack(">H", data[tables[b"head"] + 18:tables[b"head"] + 20])[0]
    metrics = struct.unpack(">H", data[tables[b"hhea"] + 34:tables[b"hhea"] + 36])[0]
    hmtx = tables[b"hmtx"]

    def advance(glyph):
        glyph = min(glyph, metrics - 1)
        return struct.unpack(">H", data[hmtx + 4 * glyph:hmtx + 4 * glyph + 2])[0] / units

    cmap = tables[b"cmap"]
    for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        sub = cmap + offset
        if (platform, encoding) == (3, 1) and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
            break
    else:
        raise ValueError(f"{path}: no Unicode character map")
    segments = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
    ends = struct.unpack(f">{segments}H", data[sub + 14:sub + 14 + 2 * segments])
    starts_at = sub + 16 + 2 * segments
    starts = struct.unpack(f">{segments}H", data[starts_at:starts_at + 2 * segments])
    deltas = struct.unpack(f">{segments}h", data[starts_at + 2 * segments:starts_at + 4 * segments])
    range_at = starts_at + 4 * segments
    ranges = struct.unpack(f">{segments}H", data[range_at:range_at + 2 * segments])
    widths = {}
    for k in range(segments):
        for code in range(starts[k], min(ends[k], 0xFFFE) + 1):
            if ranges[k] == 0:
                glyph = (code + deltas[k]) & 0xFFFF
            else:
                at = range_at + 2 * k + ranges[k] + 2 * (code - starts[k])
                glyph = struct.unpack(">H", data[at:at + 2])[0]
                glyph = (glyph + deltas[k]) & 0xFFFF if glyph else 0
            if glyph:
                widths[chr(code)] = advance(glyph)
    return widths


def advances():
    """Advance widths by character of the captions' font; empty when the font is not here."""
    global _advances
    if _advances is None:
        _advances = _read_advances(FONT_FILE) if os.path.exists(FONT_FILE) else {}
    return _advances


def text_width(s, size):
    """Width of a one-line bold caption with its outline, or None when the font is not here."""
    if not advances():
        return None
    return sum(_advances.get(c, 0.6) for c in s) * size + size * 0.16


def check_fits(text, size, room, what):
    width = text_width(text, size)
    if width is not None and width > room:
        raise ValueError(f"caption '{text}' of {what} is {width:.0f} wide at size {size}, room {room:.0f}")


# ---------------------------------------------------------------------------------------------
# Words in the player's language

# The language the drawings are made for (None: English, the committed drawings) and its words.
LANGUAGE = None
WORDS = {}
PICTURE_CONTEXT = "picture"
# A translation may shrink to this share of the designed size before it must be made shorter.
SMALLEST = 0.55
_worded = False


def words(english):
    """The words painted into a drawing, in the language being drawn: the catalogue's translation
    under context "picture" of the English that the committed drawing shows."""
    global _worded
    _worded = True
    if LANGUAGE is None:
        return english
    text = WORDS.get(english)
    if not text:
        raise ValueError(f"the {LANGUAGE} catalogue has no translation of '{english}' (context {PICTURE_CONTEXT})")
    missing = sorted({c for c in text if not c.isspace() and c not in advances()})
    if missing:
        raise ValueError(f"'{text}': {FONT_FILE} has no glyph for {' '.join(missing)}")
    return text


def fitted(text, size, room, what, height=None):
    """The caption's lines and font size. English is drawn as designed and must fit; a translation
    that does not fit gets a smaller font, down to SMALLEST of the designed size. With a height
    given, one that would lose more than a quarter of its size on one line may break in two."""
    width = text_width(text, size)
    if width is None or width <= room:
        return [text], size
    if LANGUAGE is None:
        check_fits(text, size, room, what)
    best = ([text], size * room / width)
    if height and best[1] < 0.75 * size:
        # Breaks at the space that leaves the longer line shortest.
        for i, c in enumerate(text):
            if c != " ":
                continue
            pair = [text[:i].rstrip(), text[i + 1:].lstrip()]
            longest = max(text_width(line, size) for line in pair)
            shared = min(size * room / longest, height / 2.15, size)
            if shared > best[1]:
                best = (pair, shared)
    lines, fs = best[0], math.floor(best[1] * 10) / 10
    if fs < size * SMALLEST:
        raise ValueError(f"caption '{text}' of {what} is {width:.0f} wide at size {size}, room {room:.0f}; "
                         f"it would need size {fs}: shorten it in the {LANGUAGE} catalogue")
    return lines, fs


def fitted_label(x, y, text, size, room, what, **style):
    """A one-line label whose translation shrinks to its room, kept on the same baseline."""
    lines, fs = fitted(text, size, room, what)
    return label(x, y, lines[0], fs, **style)


def read_catalogue(path):
    """The translations under context "picture" of a gettext catalogue (.po)."""
    sys.path.insert(0, os.path.join(HERE, "..", "i18n"))
    import catalogues
    _, entries = catalogues.parse_po(path)
    return {e.msgid: e.strings.get(0, "") for e in entries
            if e.context == PICTURE_CONTEXT and not e.fuzzy and e.strings.get(0)}


def star_points(cx, cy, r_out, r_in, n, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def shade(hex_colour, f):
    """f < 1 darkens, f > 1 lightens toward white."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f <= 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        t = min(1.0, f - 1)
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def save(rel, svg):
    global _worded
    written[rel] = svg.text() if isinstance(svg, Svg) else svg
    if _worded:
        worded.add(rel)
    _worded = False


# ---------------------------------------------------------------------------------------------
# Buttons, boards, tags

def button(w, h, colour, text="", pressed=False, size=None, icon=None, radius=None):
    """A glossy pill button; the pressed state is darker and sits lower, without its shadow."""
    s = Svg(w, h)
    r = radius if radius is not None else min(h / 2, 18)
    drop = 0 if pressed else 5
    top = 3 if not pressed else 7
    body_h = h - 8
    base = shade(colour, 0.78) if pressed else colour
    if not pressed:
        s.add(rect(2, 2 + drop, w - 4, body_h, r, fill=shade(colour, 0.45), stroke=INK, sw=3))
    s.add(rect(2, top - 1, w - 4, body_h, r, fill=s.lin([shade(base, 1.35), base, shade(base, 0.8)]), stroke=INK, sw=3))
    s.add(rect(10, top + 4, w - 20, body_h * 0.36, r * 0.7, fill="#ffffff", stroke=None, sw=0,
               extra='fill-opacity="0.35"'))
    cy = top - 1 + body_h / 2
    if icon:
        s.add(icon(w / 2, cy, min(w, body_h) * 0.32))
    if text:
        fs = size or min(body_h * 0.42, (w - 24) / max(1, len(text)) * 1.7)
        # Clear of the rim by the rounding's start at least, so the words stay on the face.
        lines, fs = fitted(text, round(fs, 1), w - 2 * max(10, r * 0.6), f"a {w} x {h} button", body_h * 0.85)
        for i, line in enumerate(lines):
            s.add(label(w / 2, cy + fs * 0.36 + (i - (len(lines) - 1) / 2) * fs * 1.05, line, fs))
    return s


def board(w, h, fill="#2f4a8a", rim="#f3c443", title_bar=False):
    """A rounded board: golden rim, navy face and a soft inner glow."""
    s = Svg(w, h)
    s.add(rect(4, 8, w - 8, h - 12, 28, fill="#000000", stroke=None, sw=0, extra='fill-opacity="0.25"'))
    s.add(rect(3, 3, w - 6, h - 10, 28, fill=s.lin([shade(rim, 1.3), rim, shade(rim, 0.7)]), stroke=INK, sw=4))
    s.add(rect(15, 15, w - 30, h - 34, 20, fill=s.lin([shade(fill, 1.15), fill, shade(fill, 0.7)]), stroke=INK, sw=3))
    s.add(rect(24, 22, w - 48, 26, 13, fill="#ffffff", stroke=None, sw=0, extra='fill-opacity="0.10"'))
    if title_bar:
        s.add(rect(26, 22, w - 52, 54, 16, fill=shade(fill, 0.7), stroke=None, sw=0, extra='fill-opacity="0.8"'))
    return s


def inset(s, x, y, w, h, fill="#1c2d5c", r=14):
    """A sunken panel on a board (coordinates with y down)."""
    s.add(rect(x, y, w, h, r, fill=fill, stroke=shade(fill, 0.6), sw=3))
    s.add(rect(x + 4, y + h - 10, w - 8, 6, 3, fill="#ffffff", stroke=None, sw=0, extra='fill-opacity="0.08"'))


def tag(w, h, colour, text):
    s = Svg(w, h)
    s.add(rect(2, 2, w - 4, h - 4, (h - 4) / 2, fill=s.lin([shade(colour, 1.3), colour, shade(colour, 0.75)]),
               stroke=INK, sw=2.5))
    s.add(fitted_label(w / 2, h / 2 + h * 0.17, text, round(h * 0.46, 1), w - 12, f"a {w} x {h} tag", ow=2))
    return s


# Small icons, drawn centred on (cx, cy) with size r.

def icon_pause(cx, cy, r):
    return (rect(cx - r * 0.7, cy - r, r * 0.5, 2 * r, 4, fill="#ffffff", sw=3)
            + rect(cx + r * 0.2, cy - r, r * 0.5, 2 * r, 4, fill="#ffffff", sw=3))


def icon_people(cx, cy, r):
    out = ""
    for dx, k in ((-0.55, 0.8), (0.55, 0.8), (0, 1.0)):
        x = cx + dx * r
        out += path(f"M{x - r * 0.55 * k:.1f},{cy + r:.1f} Q{x:.1f},{cy - r * 0.2 * k:.1f} {x + r * 0.55 * k:.1f},{cy + r:.1f} Z",
                    fill="#ffd166", sw=2.5)
        out += circle(x, cy - r * 0.35 * k, r * 0.38 * k, fill="#ffe2b8", sw=2.5)
    return out


def icon_star(cx, cy, r, fill="#ffd23f"):
    return path(star_points(cx, cy, r, r * 0.45, 5), fill=fill, sw=3)


def icon_lock(cx, cy, r, body="#f3c443"):
    return (path(f"M{cx - r * 0.5:.1f},{cy:.1f} V{cy - r * 0.45:.1f} A{r * 0.5:.1f},{r * 0.5:.1f} 0 0 1 {cx + r * 0.5:.1f},{cy - r * 0.45:.1f} V{cy:.1f}",
                 sw=r * 0.28, stroke=INK)
            + path(f"M{cx - r * 0.5:.1f},{cy:.1f} V{cy - r * 0.45:.1f} A{r * 0.5:.1f},{r * 0.5:.1f} 0 0 1 {cx + r * 0.5:.1f},{cy - r * 0.45:.1f} V{cy:.1f}",
                   sw=r * 0.13, stroke="#c9ced8")
            + rect(cx - r * 0.8, cy - r * 0.1, r * 1.6, r * 1.15, r * 0.2, fill=body, sw=2.5)
            + circle(cx, cy + r * 0.4, r * 0.16, fill=INK, sw=0))


def icon_share(cx, cy, r):
    """The generic share sign: three dots joined by two lines, no one's logo."""
    a, b, c = (cx + r * 0.6, cy - r * 0.65), (cx - r * 0.6, cy), (cx + r * 0.6, cy + r * 0.65)
    out = line(*a, *b, stroke="#ffffff", sw=r * 0.22) + line(*b, *c, stroke="#ffffff", sw=r * 0.22)
    for x, y in (a, b, c):
        out += circle(x, y, r * 0.32, fill="#ffffff", sw=2.5)
    return out


def icon_arrow(cx, cy, r, up=True):
    k = -1 if up else 1
    return path(f"M{cx - r:.1f},{cy - k * r * 0.4:.1f} L{cx:.1f},{cy + k * r * 0.6:.1f} L{cx + r:.1f},{cy - k * r * 0.4:.1f} Z",
                fill="#ffffff", sw=3)


def icon_chart(cx, cy, r):
    out = rect(cx - r, cy - r, 2 * r, 2 * r, r * 0.25, fill="#ffffff", sw=2.5)
    for i, hgt in enumerate((0.6, 1.1, 1.5)):
        x = cx - r * 0.7 + i * r * 0.5
        out += rect(x, cy + r * 0.8 - hgt * r, r * 0.36, hgt * r, 2, fill=("#4cc9f0", "#f72585", "#80d641")[i], sw=2)
    return out


# ---------------------------------------------------------------------------------------------
# Money: coins, light columns, hit effects

COINS = [  # face, rim, symbol colour, radius
    ("#d98c4a", "#9c5a25", "#7a3f12", 15),   # copper
    ("#d7dde6", "#8f9aab", "#5d6878", 17),   # silver
    ("#ffd23f", "#d08f12", "#9a5f00", 19),   # gold
    ("#5fd38d", "#23915a", "#0f5c35", 21),   # emerald
    ("#5ab8ff", "#2474c9", "#0d4584", 23),   # sapphire
    ("#c58cff", "#7d3fd0", "#4c1d8f", 25),   # amethyst
    ("#ff7a59", "#c93c1e", "#ffe066", 28),   # ruby with gold sign
    ("#fff4a8", "#f0a800", "#ff4fa0", 32),   # sun coin
]


def coin(kind, frame):
    face, rim, sign, r = COINS[kind]
    size = int(2 * r + 10)
    s = Svg(size, size)
    c = size / 2
    # Seven frames of one turn: the coin narrows to its edge and widens again.
    k = abs(math.cos(math.pi * (frame - 1) / 7))
    rx = max(r * k, r * 0.16)
    edge = r * 0.16 * (1 - k) + 2
    s.add(ellipse(c + edge * 0.5, c, rx + edge * 0.5, r, fill=shade(rim, 0.8), sw=2.5))
    s.add(ellipse(c, c, rx, r, fill=s.lin([shade(face, 1.35), face, rim], 0, 0, 1, 1), sw=2.5))
    if k > 0.35:
        s.add(ellipse(c, c, rx * 0.74, r * 0.74, fill="none", stroke=rim, sw=2))
        s.add(f'<g transform="translate({c:.1f},{c:.1f}) scale({k:.3f},1)">'
              + label(0, r * 0.36, "$", round(r * 1.05, 1), fill=sign, outline=shade(face, 1.4), ow=1.5) + "</g>")
        s.add(ellipse(c - rx * 0.35, c - r * 0.45, rx * 0.28, r * 0.16, fill="#ffffff", stroke=None, sw=0,
                      extra='fill-opacity="0.7"'))
        # One pip per kind round the lower rim, dark in a light ring: the kinds differ by more than
        # their colours, for players who cannot tell those apart.
        pips = kind + 1
        for i in range(pips):
            a = math.radians(90 + (i - (pips - 1) / 2) * min(24, 200 / pips))
            x = c + rx * 0.87 * math.cos(a)
            y = c + r * 0.87 * math.sin(a)
            s.add(circle(x, y, max(1.6, r * 0.1), fill=shade(rim, 0.45), stroke="#ffffff", sw=1.2))
    if kind >= 6:
        for a in (30, 150, 260):
            x = c + (r + 2) * math.cos(math.radians(a + frame * 20))
            y = c + (r + 2) * math.sin(math.radians(a + frame * 20))
            s.add(path(star_points(x, y, 4.5, 1.6, 4, 0), fill="#ffffff", sw=1))
    return s


def light_column(colour):
    w, h = 90, 1160
    s = Svg(w, h)
    glow = s.lin([(0, colour, 0), (0.55, colour, 0.25), (1, colour, 0.8)])
    core = s.lin([(0, "#ffffff", 0), (0.6, "#ffffff", 0.45), (1, "#ffffff", 0.95)])
    s.add(path(f"M10,0 L80,0 L62,{h} L28,{h} Z", fill=glow, stroke=None, sw=0))
    s.add(path(f"M34,0 L56,0 L50,{h} L40,{h} Z", fill=core, stroke=None, sw=0))
    for i in range(9):
        y = h - 80 - i * 120
        s.add(path(star_points(45 + (i % 3 - 1) * 18, y, 7, 2.5, 4, 0), fill="#ffffff", stroke=None, sw=0,
                   extra=f'fill-opacity="{0.9 - i * 0.08:.2f}"'))
    return s


HIT_COLOURS = [("#ffffff", "#ffe066"), ("#ffe066", "#ff9f1c"), ("#9bf6ff", "#4cc9f0"),
               ("#caffbf", "#52b788"), ("#ffadad", "#f72585"), ("#fff1a8", "#b5179e")]


def hit_effect(level, frame, frames):
    size = 90 + level * 26
    s = Svg(size, size)
    c = size / 2
    t = (frame + 1) / frames
    inner, outer = HIT_COLOURS[level]
    spikes = 6 + level
    r_out = c * (0.45 + 0.5 * t)
    alpha = 1.0 if t < 0.6 else 1.0 - (t - 0.6) / 0.5
    s.add(f'<g opacity="{max(alpha, 0.15):.2f}">')
    s.add(circle(c, c, r_out * 0.95, fill="none", stroke=outer, sw=3 + level, extra=f'stroke-opacity="{0.8 * (1 - t) + 0.2:.2f}"'))
    s.add(path(star_points(c, c, r_out * 0.85, r_out * 0.38, spikes, frame * 12), fill=outer, stroke=INK, sw=2.5))
    s.add(path(star_points(c, c, r_out * 0.55, r_out * 0.25, spikes, frame * 12 + 90 / spikes), fill=inner, stroke=None, sw=0))
    for i in range(level + 2):
        a = math.radians(i * 360 / (level + 2) + frame * 25)
        d = r_out * (0.9 + 0.1 * t)
        s.add(path(star_points(c + d * math.cos(a) * 0.9, c + d * math.sin(a) * 0.9, 3 + level, 1.2 + level * 0.3, 4, 0),
                   fill="#ffffff", stroke=None, sw=0))
    s.add("</g>")
    return s


# ---------------------------------------------------------------------------------------------
# People. Characters are drawn in a 100 x 150 box (y down) and scaled to their frame.

SKIN = "#ffd9b3"
LEVEL_GLOW = ["none", "#ffffff", "#9bf6ff", "#ffe066", "#ff9ff3"]


def eyes(cx, cy, r, glasses=None, shades=False):
    out = ""
    for dx in (-0.38, 0.38):
        x = cx + dx * r
        if shades:
            out += rect(x - r * 0.26, cy - r * 0.14, r * 0.52, r * 0.3, r * 0.1, fill=INK, sw=1.5)
        else:
            out += ellipse(x, cy, r * 0.1, r * 0.14, fill=INK, sw=0)
            out += circle(x + r * 0.03, cy - r * 0.05, r * 0.035, fill="#ffffff", sw=0)
        if glasses:
            out += circle(x, cy, r * 0.22, fill="none", stroke=glasses, sw=2)
    if shades:
        out += line(cx - r * 0.12, cy, cx + r * 0.12, cy, sw=2)
    elif glasses:
        out += line(cx - r * 0.16, cy, cx + r * 0.16, cy, stroke=glasses, sw=2)
    return out


def smile(cx, cy, r, big=False):
    if big:
        return path(f"M{cx - r * 0.35:.1f},{cy:.1f} Q{cx:.1f},{cy + r * 0.45:.1f} {cx + r * 0.35:.1f},{cy:.1f} Z",
                    fill="#c1440e", sw=2)
    return path(f"M{cx - r * 0.3:.1f},{cy:.1f} Q{cx:.1f},{cy + r * 0.3:.1f} {cx + r * 0.3:.1f},{cy:.1f}", sw=2.5)


def cheeks(cx, cy, r):
    return (ellipse(cx - r * 0.62, cy, r * 0.14, r * 0.09, fill="#ff8fa3", stroke=None, sw=0, extra='fill-opacity="0.6"')
            + ellipse(cx + r * 0.62, cy, r * 0.14, r * 0.09, fill="#ff8fa3", stroke=None, sw=0, extra='fill-opacity="0.6"'))


class Look:
    """What a character wears at one upgrade level."""

    def __init__(self, **kw):
        self.__dict__.update(dict(skin=SKIN, shirt="#4cc9f0", pants="#3a506b", hair="#6b4226", hat=None,
                                  hat_colour="#e63946", prop=None, prop_colour="#8d6e63", glasses=None,
                                  shades=False, cape=None, tie=None, beard=None, level=0, kind="person"))
        self.__dict__.update(kw)


def head(cx, cy, r, look):
    out = ""
    if look.kind == "ghost":
        return out
    hair = look.hair
    if look.hat != "bun" and hair:
        out += ellipse(cx, cy - r * 0.2, r * 1.05, r * 0.9, fill=hair, sw=3)
    out += circle(cx, cy, r, fill=look.skin, sw=3)
    if look.hat == "bun":
        out += circle(cx, cy - r * 1.05, r * 0.42, fill=hair, sw=3)
        out += path(f"M{cx - r:.1f},{cy - r * 0.1:.1f} Q{cx:.1f},{cy - r * 1.5:.1f} {cx + r:.1f},{cy - r * 0.1:.1f} Q{cx:.1f},{cy - r * 0.75:.1f} {cx - r:.1f},{cy - r * 0.1:.1f} Z",
                    fill=hair, sw=3)
    elif hair:
        out += path(f"M{cx - r * 0.95:.1f},{cy - r * 0.2:.1f} Q{cx - r * 0.3:.1f},{cy - r * 0.75:.1f} {cx + r * 0.2:.1f},{cy - r * 0.45:.1f} Q{cx + r * 0.7:.1f},{cy - r * 0.75:.1f} {cx + r * 0.95:.1f},{cy - r * 0.2:.1f} Q{cx + r * 0.9:.1f},{cy - r * 1.05:.1f} {cx:.1f},{cy - r * 1.02:.1f} Q{cx - r * 0.9:.1f},{cy - r * 1.05:.1f} {cx - r * 0.95:.1f},{cy - r * 0.2:.1f} Z",
                    fill=hair, sw=2.5)
    out += eyes(cx, cy + r * 0.05, r, look.glasses, look.shades)
    out += cheeks(cx, cy + r * 0.35, r)
    if look.beard:
        out += path(f"M{cx - r * 0.85:.1f},{cy + r * 0.2:.1f} Q{cx - r * 0.7:.1f},{cy + r * 1.9:.1f} {cx:.1f},{cy + r * 2.1:.1f} Q{cx + r * 0.7:.1f},{cy + r * 1.9:.1f} {cx + r * 0.85:.1f},{cy + r * 0.2:.1f} Q{cx:.1f},{cy + r * 0.9:.1f} {cx - r * 0.85:.1f},{cy + r * 0.2:.1f} Z",
                    fill=look.beard, sw=2.5)
        out += path(f"M{cx - r * 0.3:.1f},{cy + r * 0.5:.1f} Q{cx:.1f},{cy + r * 0.75:.1f} {cx + r * 0.3:.1f},{cy + r * 0.5:.1f}", sw=2.5)
    else:
        out += smile(cx, cy + r * 0.42, r, big=look.level >= 2)
    out += hat(cx, cy, r, look)
    return out


def hat(cx, cy, r, look):
    h, c = look.hat, look.hat_colour
    if h == "cap":
        return (path(f"M{cx - r * 0.95:.1f},{cy - r * 0.35:.1f} Q{cx:.1f},{cy - r * 1.55:.1f} {cx + r * 0.95:.1f},{cy - r * 0.35:.1f} Z", fill=c, sw=3)
                + path(f"M{cx + r * 0.3:.1f},{cy - r * 0.4:.1f} L{cx + r * 1.55:.1f},{cy - r * 0.3:.1f} L{cx + r * 0.9:.1f},{cy - r * 0.55:.1f} Z", fill=shade(c, 0.75), sw=2.5))
    if h == "peaked":
        return (rect(cx - r * 0.9, cy - r * 1.35, r * 1.8, r * 0.75, r * 0.3, fill=c, sw=3)
                + path(f"M{cx - r * 1.05:.1f},{cy - r * 0.55:.1f} L{cx + r * 1.05:.1f},{cy - r * 0.55:.1f} L{cx + r * 0.7:.1f},{cy - r * 0.35:.1f} L{cx - r * 0.7:.1f},{cy - r * 0.35:.1f} Z", fill=INK, sw=2)
                + path(star_points(cx, cy - r * 0.98, r * 0.22, r * 0.09, 5), fill="#ffd23f", sw=1.5))
    if h == "tophat":
        return (rect(cx - r * 0.6, cy - r * 1.9, r * 1.2, r * 1.15, 3, fill=c, sw=3)
                + rect(cx - r * 0.6, cy - r * 1.0, r * 1.2, r * 0.2, 0, fill="#ffd23f", sw=2)
                + rect(cx - r * 1.0, cy - r * 0.82, r * 2.0, r * 0.2, r * 0.1, fill=c, sw=3))
    if h == "crown":
        return (path(f"M{cx - r * 0.7:.1f},{cy - r * 0.7:.1f} L{cx - r * 0.8:.1f},{cy - r * 1.5:.1f} L{cx - r * 0.35:.1f},{cy - r * 1.05:.1f} L{cx:.1f},{cy - r * 1.65:.1f} L{cx + r * 0.35:.1f},{cy - r * 1.05:.1f} L{cx + r * 0.8:.1f},{cy - r * 1.5:.1f} L{cx + r * 0.7:.1f},{cy - r * 0.7:.1f} Z", fill="#ffd23f", sw=3)
                + circle(cx, cy - r * 0.95, r * 0.12, fill="#e63946", sw=1.5))
    if h == "halo":
        return ellipse(cx, cy - r * 1.35, r * 0.8, r * 0.22, fill="none", stroke="#ffd23f", sw=r * 0.16)
    if h == "headphones":
        return (path(f"M{cx - r * 1.0:.1f},{cy:.1f} A{r:.1f},{r * 1.1:.1f} 0 0 1 {cx + r * 1.0:.1f},{cy:.1f}", stroke=c, sw=r * 0.18)
                + rect(cx - r * 1.2, cy - r * 0.25, r * 0.35, r * 0.7, r * 0.12, fill=c, sw=2.5)
                + rect(cx + r * 0.85, cy - r * 0.25, r * 0.35, r * 0.7, r * 0.12, fill=c, sw=2.5))
    if h == "hood":
        return path(f"M{cx - r * 1.15:.1f},{cy + r * 0.6:.1f} Q{cx - r * 1.3:.1f},{cy - r * 1.4:.1f} {cx:.1f},{cy - r * 1.35:.1f} Q{cx + r * 1.3:.1f},{cy - r * 1.4:.1f} {cx + r * 1.15:.1f},{cy + r * 0.6:.1f} Q{cx + r * 1.0:.1f},{cy - r * 0.9:.1f} {cx:.1f},{cy - r * 0.95:.1f} Q{cx - r * 1.0:.1f},{cy - r * 0.9:.1f} {cx - r * 1.15:.1f},{cy + r * 0.6:.1f} Z",
                    fill=c, sw=3)
    if h == "mask":
        return path(f"M{cx - r * 0.95:.1f},{cy - r * 0.15:.1f} Q{cx:.1f},{cy - r * 0.45:.1f} {cx + r * 0.95:.1f},{cy - r * 0.15:.1f} L{cx + r * 0.9:.1f},{cy + r * 0.25:.1f} Q{cx:.1f},{cy:.1f} {cx - r * 0.9:.1f},{cy + r * 0.25:.1f} Z",
                    fill=c, sw=2.5) + eyes(cx, cy + r * 0.05, r)
    return ""


def prop(kind, x, y, s, colour):
    """A held tool at hand position (x, y), size s."""
    if kind == "pin":      # rolling pin
        return (rect(x - s * 0.9, y - s * 0.22, s * 1.8, s * 0.44, s * 0.2, fill=colour, sw=2.5)
                + rect(x - s * 1.25, y - s * 0.1, s * 0.4, s * 0.2, s * 0.1, fill=shade(colour, 0.7), sw=2)
                + rect(x + s * 0.85, y - s * 0.1, s * 0.4, s * 0.2, s * 0.1, fill=shade(colour, 0.7), sw=2))
    if kind == "lolly":
        return (line(x, y, x, y - s * 1.2, stroke="#ffffff", sw=3)
                + circle(x, y - s * 1.5, s * 0.45, fill=colour, sw=2.5)
                + path(f"M{x - s * 0.25:.1f},{y - s * 1.55:.1f} Q{x:.1f},{y - s * 1.85:.1f} {x + s * 0.25:.1f},{y - s * 1.5:.1f}", stroke="#ffffff", sw=2))
    if kind == "case":
        return (rect(x - s * 0.7, y - s * 0.1, s * 1.4, s * 0.95, s * 0.15, fill=colour, sw=2.5)
                + path(f"M{x - s * 0.3:.1f},{y - s * 0.1:.1f} V{y - s * 0.35:.1f} H{x + s * 0.3:.1f} V{y - s * 0.1:.1f}", sw=2.5)
                + label(x, y + s * 0.6, "$", round(s * 0.7, 1), fill="#ffd23f", ow=1.5))
    if kind == "stamp":
        return (rect(x - s * 0.12, y - s * 0.9, s * 0.24, s * 0.8, 3, fill="#8d6e63", sw=2.5)
                + circle(x, y - s * 1.0, s * 0.25, fill="#8d6e63", sw=2.5)
                + rect(x - s * 0.5, y - s * 0.15, s * 1.0, s * 0.32, 4, fill=colour, sw=2.5))
    if kind == "laptop":
        return (path(f"M{x - s:.1f},{y:.1f} L{x - s * 0.8:.1f},{y - s * 0.95:.1f} L{x + s * 0.8:.1f},{y - s * 0.95:.1f} L{x + s:.1f},{y:.1f} Z", fill="#3c4a5c", sw=2.5)
                + path(f"M{x - s * 0.62:.1f},{y - s * 0.15:.1f} L{x - s * 0.52:.1f},{y - s * 0.8:.1f} L{x + s * 0.52:.1f},{y - s * 0.8:.1f} L{x + s * 0.62:.1f},{y - s * 0.15:.1f} Z", fill=colour, stroke=None, sw=0)
                + rect(x - s * 1.15, y - s * 0.02, s * 2.3, s * 0.16, 3, fill="#5c6b80", sw=2.5)
                + label(x, y - s * 0.35, "01", round(s * 0.4, 1), fill="#003b1f", outline=None))
    if kind == "tablet":
        return (rect(x - s * 0.55, y - s * 0.75, s * 1.1, s * 1.4, s * 0.15, fill="#3c4a5c", sw=2.5)
                + rect(x - s * 0.42, y - s * 0.6, s * 0.84, s * 1.1, s * 0.08, fill=colour, stroke=None, sw=0)
                + path(star_points(x, y - s * 0.05, s * 0.28, s * 0.12, 5), fill="#ffffff", stroke=None, sw=0))
    if kind == "hammer":
        return (rect(x - s * 0.08, y - s * 1.1, s * 0.16, s * 1.2, 3, fill="#8d6e63", sw=2.5)
                + rect(x - s * 0.55, y - s * 1.35, s * 1.1, s * 0.42, s * 0.1, fill=colour, sw=2.5))
    if kind == "bolt":
        return path(f"M{x + s * 0.2:.1f},{y - s * 1.3:.1f} L{x - s * 0.45:.1f},{y - s * 0.2:.1f} L{x:.1f},{y - s * 0.2:.1f} L{x - s * 0.25:.1f},{y + s * 0.7:.1f} L{x + s * 0.5:.1f},{y - s * 0.45:.1f} L{x + s * 0.05:.1f},{y - s * 0.45:.1f} Z",
                    fill=colour, sw=2.5)
    if kind == "coinbag":
        return (path(f"M{x - s * 0.7:.1f},{y + s * 0.7:.1f} Q{x - s * 0.9:.1f},{y - s * 0.2:.1f} {x - s * 0.25:.1f},{y - s * 0.5:.1f} L{x + s * 0.25:.1f},{y - s * 0.5:.1f} Q{x + s * 0.9:.1f},{y - s * 0.2:.1f} {x + s * 0.7:.1f},{y + s * 0.7:.1f} Z", fill=colour, sw=2.5)
                + label(x, y + s * 0.45, "$", round(s * 0.8, 1), fill="#ffd23f", ow=1.5))
    return ""


def aura(s, cx, cy, rx, ry, level):
    if level < 3:
        return
    colour = LEVEL_GLOW[level]
    s.add(ellipse(cx, cy, rx, ry, fill=s.rad([(0, colour, 0.55), (0.7, colour, 0.25), (1, colour, 0)]), stroke=None, sw=0))


def sparkles(s, points, level):
    for i, (x, y) in enumerate(points[:max(0, level - 1) * 2]):
        s.add(path(star_points(x, y, 6, 2, 4, 0), fill="#fff59d", stroke=INK, sw=1.2))


MEDALS = [None, "#cd7f32", "#dfe4ea", "#ffd23f", "#9bf6ff"]


def medal(s, x, y, level):
    """A medal on the chest from the first upgrade on: bronze, silver, gold, then diamond."""
    if not MEDALS[level]:
        return
    s.add(path(f"M{x - 4},{y - 9} L{x},{y - 2} L{x + 4},{y - 9}", stroke="#e63946", sw=3))
    s.add(path(star_points(x, y + 2, 6.5, 3, 5), fill=MEDALS[level], sw=1.8))


def person_body(s, look, pose="stand"):
    """Torso, arms, legs and head in the 100 x 150 box."""
    out = []
    if look.cape:
        out.append(path("M30,62 Q10,120 6,146 L94,146 Q90,120 70,62 Z", fill=look.cape, sw=3))
    if pose != "sit":
        out.append(rect(34, 108, 13, 36, 6, fill=look.pants, sw=3))
        out.append(rect(53, 108, 13, 36, 6, fill=look.pants, sw=3))
        out.append(ellipse(38, 145, 11, 5, fill=INK, sw=0))
        out.append(ellipse(62, 145, 11, 5, fill=INK, sw=0))
    out.append(path("M28,118 Q26,70 50,62 Q74,70 72,118 Z", fill=look.shirt, sw=3))
    if look.tie:
        out.append(path("M50,64 L45,72 L50,100 L55,72 Z", fill=look.tie, sw=2))
    # Arms: the right one raised to swing the tool at the machine.
    out.append(path("M30,76 Q16,94 22,108", stroke=INK, sw=11))
    out.append(path("M30,76 Q16,94 22,108", stroke=look.shirt, sw=6))
    out.append(circle(22, 109, 6, fill=look.skin, sw=2.5))
    out.append(path("M70,76 Q86,70 88,54", stroke=INK, sw=11))
    out.append(path("M70,76 Q86,70 88,54", stroke=look.shirt, sw=6))
    for o in out:
        s.add(o)
    medal(s, 40, 88, look.level)
    if look.prop:
        s.add(prop(look.prop, 88, 52, 16 + look.level * 1.5, look.prop_colour))
    s.add(circle(88, 53, 6, fill=look.skin, sw=2.5))
    s.add(head(50, 38, 20, look))


def character_svg(w, h, look, pose="stand", flip=False):
    s = Svg(w, h)
    sc = min(w / 100, h / 150)
    ox, oy = (w - 100 * sc) / 2, (h - 150 * sc)
    aura(s, w / 2, h * 0.5, w * 0.5, h * 0.5, look.level)
    tf = f"translate({ox:.1f},{oy:.1f}) scale({sc:.3f})"
    if flip:
        tf = f"translate({w - ox:.1f},{oy:.1f}) scale({-sc:.3f},{sc:.3f})"
    s.add(f'<g transform="{tf}">')
    if look.kind == "ghost":
        ghost_body(s, look)
    elif look.kind == "god":
        god_body(s, look)
    elif look.kind == "flyer":
        flyer_body(s, look)
    elif look.kind == "hacker":
        hacker_body(s, look)
    else:
        person_body(s, look, pose)
    s.add("</g>")
    sparkles(s, [(w * 0.1, h * 0.2), (w * 0.9, h * 0.3), (w * 0.15, h * 0.6), (w * 0.85, h * 0.7),
                 (w * 0.5, h * 0.05), (w * 0.3, h * 0.9)], look.level)
    return s


def ghost_body(s, look):
    c = look.shirt
    s.add(path("M18,70 Q18,18 50,18 Q82,18 82,70 L82,130 Q74,120 66,132 Q58,120 50,132 Q42,120 34,132 Q26,120 18,130 Z",
               fill=s.lin([shade(c, 1.4), c]), sw=3, extra='fill-opacity="0.95"'))
    s.add(ellipse(38, 58, 6, 9, fill=INK, sw=0))
    s.add(ellipse(62, 58, 6, 9, fill=INK, sw=0))
    s.add(path("M40,80 Q50,92 60,80", sw=3))
    s.add(path("M18,78 Q4,88 8,100", sw=3, fill="none"))
    s.add(path("M82,78 Q96,70 94,56", sw=3, fill="none"))
    if look.hat:
        s.add(hat(50, 36, 22, look))
    if look.prop:
        s.add(prop(look.prop, 94, 54, 14 + look.level * 1.5, look.prop_colour))


def god_body(s, look):
    # On a cloud, arms wide, with a beard and a halo.
    s.add(path("M20,70 Q50,52 80,70 L86,120 L14,120 Z", fill=look.shirt, sw=3))
    s.add(path("M22,76 Q6,60 10,42", sw=10))
    s.add(path("M22,76 Q6,60 10,42", stroke=look.shirt, sw=5))
    s.add(path("M78,76 Q94,60 90,42", sw=10))
    s.add(path("M78,76 Q94,60 90,42", stroke=look.shirt, sw=5))
    s.add(circle(10, 41, 6, fill=look.skin, sw=2.5))
    s.add(circle(90, 41, 6, fill=look.skin, sw=2.5))
    s.add(head(50, 40, 19, look))
    medal(s, 30, 96, look.level)
    for x, y, r in ((20, 128, 18), (40, 122, 20), (62, 124, 21), (82, 130, 17), (50, 136, 22)):
        s.add(circle(x, y, r, fill="#ffffff", sw=3))
    s.add(rect(8, 128, 84, 18, 9, fill="#ffffff", stroke=None, sw=0))
    if look.prop:
        s.add(prop(look.prop, 90, 40, 12 + look.level * 1.5, look.prop_colour))


def flyer_body(s, look):
    # Flying sideways, fist first.
    s.add(path("M40,60 Q10,40 2,70 Q20,64 30,80 Z", fill=look.cape, sw=3))
    s.add(path("M30,62 Q50,50 74,62 Q80,76 70,86 Q48,92 30,82 Z", fill=look.shirt, sw=3))
    s.add(path("M44,70 L52,64 L60,70 L52,80 Z", fill="#ffd23f", sw=2))
    s.add(path("M32,80 Q10,92 2,100", sw=12))
    s.add(path("M32,80 Q10,92 2,100", stroke=look.pants, sw=7))
    s.add(path("M40,84 Q22,104 10,112", sw=12))
    s.add(path("M40,84 Q22,104 10,112", stroke=look.pants, sw=7))
    s.add(path("M70,66 Q86,54 98,50", sw=11))
    s.add(path("M70,66 Q86,54 98,50", stroke=look.shirt, sw=6))
    s.add(circle(96, 50, 6.5, fill=look.skin, sw=2.5))
    medal(s, 62, 80, look.level)
    s.add(head(70, 44, 17, look))


def hacker_body(s, look):
    # Sitting cross-legged behind a laptop.
    s.add(path("M26,122 Q24,72 50,64 Q76,72 74,122 Z", fill=look.shirt, sw=3))
    s.add(ellipse(50, 132, 40, 12, fill=look.pants, sw=3))
    s.add(head(50, 40, 20, look))
    medal(s, 38, 84, look.level)
    s.add(prop("laptop", 50, 130, 30 + look.level * 2, look.prop_colour))
    s.add(circle(26, 118, 6, fill=look.skin, sw=2.5))
    s.add(circle(74, 118, 6, fill=look.skin, sw=2.5))


# The nine staff members, each with five looks (upgrade levels 0..4).
def looks_for(name):
    L = []
    if name == "grandma":
        shirts = ["#f4a6c1", "#c77dff", "#72efdd", "#ffd166", "#ff70a6"]
        for u in range(5):
            L.append(Look(level=u, hair="#d9d9d9", hat="bun" if u < 4 else "crown", shirt=shirts[u], pants="#6d597a",
                          glasses="#8a5a44", prop=["pin", "pin", "pin", "hammer", "hammer"][u],
                          prop_colour=["#c8946a", "#c8946a", "#ffd23f", "#adb5bd", "#ffd23f"][u]))
    elif name == "kid":
        for u in range(5):
            L.append(Look(level=u, hair="#f2a541", hat="cap" if u < 4 else "crown",
                          hat_colour=["#e63946", "#4361ee", "#2a9d8f", "#ff9f1c", "#e63946"][u],
                          shirt=["#80ed99", "#ffbe0b", "#4cc9f0", "#f72585", "#ffd23f"][u], pants="#3a86ff",
                          prop=["lolly", "lolly", "hammer", "hammer", "bolt"][u],
                          prop_colour=["#ff5d8f", "#9b5de5", "#ff9f1c", "#ffd23f", "#ffd23f"][u], shades=u >= 3))
    elif name == "ceo":
        for u in range(5):
            L.append(Look(level=u, hair="#3d2c23", hat="tophat" if u >= 3 else None, hat_colour=INK,
                          shirt=["#495057", "#1d3557", "#3c096c", "#111111", "#b08900"][u], pants="#212529",
                          tie=["#e63946", "#ffd23f", "#06d6a0", "#ffd23f", "#e63946"][u], prop="case",
                          prop_colour=["#6f4e37", "#6f4e37", "#343a40", "#ffd23f", "#ffd23f"][u], shades=u == 4))
    elif name == "goverment":
        for u in range(5):
            L.append(Look(level=u, hair="#4a3728", hat="peaked", hat_colour=["#2d6a4f", "#1b4332", "#14213d", "#370617", "#b08900"][u],
                          shirt=["#52796f", "#2d6a4f", "#1d3557", "#6a040f", "#ffd23f"][u], pants="#1b263b",
                          tie="#ffd23f" if u >= 2 else None, prop="stamp",
                          prop_colour=["#e63946", "#e63946", "#4361ee", "#ffd23f", "#ffd23f"][u], glasses="#222222" if u in (1, 2) else None,
                          shades=u >= 3))
    elif name == "hacker":
        for u in range(5):
            L.append(Look(level=u, kind="hacker", hair="#222222", hat="hood",
                          hat_colour=["#495057", "#2b2d42", "#1b4332", "#3c096c", "#000000"][u],
                          shirt=["#495057", "#2b2d42", "#1b4332", "#3c096c", "#000000"][u], pants="#343a40",
                          prop_colour=["#38b000", "#38b000", "#4cc9f0", "#f72585", "#ffd23f"][u], shades=u >= 2))
    elif name == "superman":
        for u in range(5):
            L.append(Look(level=u, kind="flyer", hair="#1b1b3a", shirt=["#3a86ff", "#4361ee", "#7209b7", "#111111", "#ffd23f"][u],
                          pants=["#e63946", "#e63946", "#ffd23f", "#e63946", "#e63946"][u],
                          cape=["#e63946", "#d00000", "#ffd23f", "#9d0208", "#ffffff"][u], hat="mask" if u >= 2 else None,
                          hat_colour="#111111"))
    elif name == "ghost":
        for u in range(5):
            L.append(Look(level=u, kind="ghost", shirt=["#e9f5ff", "#caf0f8", "#d8f3dc", "#e0aaff", "#fff3b0"][u],
                          hat=[None, "cap", "tophat", "crown", "halo"][u], hat_colour=["#000", "#7209b7", INK, "#000", "#000"][u],
                          prop=[None, None, "coinbag", "coinbag", "bolt"][u], prop_colour="#ffd23f"))
    elif name == "god":
        for u in range(5):
            L.append(Look(level=u, kind="god", hair="#f8f9fa", beard="#f8f9fa", hat="halo" if u < 4 else "crown",
                          shirt=["#ffffff", "#e9ecef", "#fff3b0", "#ffd23f", "#ffb703"][u],
                          prop=[None, "bolt", "bolt", "bolt", "bolt"][u],
                          prop_colour=["#ffd23f", "#ffd23f", "#4cc9f0", "#f72585", "#ffffff"][u]))
    elif name == "gamedesigner":
        for u in range(5):
            L.append(Look(level=u, hair=["#7b2cbf", "#f15bb5", "#00bbf9", "#00f5d4", "#ffd23f"][u], hat="headphones",
                          hat_colour=["#343a40", "#f15bb5", "#00bbf9", "#111111", "#ffd23f"][u],
                          shirt=["#ff9f1c", "#9b5de5", "#00f5d4", "#f15bb5", "#111111"][u], pants="#3a506b",
                          prop="tablet", prop_colour=["#4cc9f0", "#80ed99", "#ffd166", "#ff70a6", "#ffd23f"][u],
                          glasses="#111111" if u < 3 else None, shades=u >= 3))
    return L


# Frame name, sheet, frame size (w, h), look family.
CHARACTERS = [
    ("grandma/grandma-%d.png", "characters", (120, 180), "grandma"),
    ("kid/kid-%d.png", "characters", (110, 150), "kid"),
    ("ceo/ceo-%d.png", "characters", (130, 200), "ceo"),
    ("goverment/goverment-%d.png", "characters", (120, 170), "goverment"),
    ("hacker/hacker-%d.png", "characters", (140, 150), "hacker"),
    ("super-man/superman%d.png", "characters1", (160, 140), "superman"),
    ("ghost/ghost-%d.png", "characters1", (110, 140), "ghost"),
    ("god/god-%d.png", "characters1", (280, 290), "god"),
    ("game-designer/gamedesigner-%d.png", "characters1", (130, 180), "gamedesigner"),
]


def portrait(size, look, background, level_badge=None):
    """The head and shoulders of a look in a round plate, for avatars and upgrade pictures."""
    s = Svg(size, size)
    c = size / 2
    s.add(circle(c, c, c - 3, fill=s.rad([shade(background, 1.5), background]), sw=3))
    r = size * 0.22
    if look.kind == "ghost":
        s.add(f'<g transform="translate({c - size * 0.36:.1f},{size * 0.08:.1f}) scale({size / 140:.3f})">')
        ghost_body(s, look)
        s.add("</g>")
    else:
        shoulders_y = c + r * 1.3
        s.add(path(f"M{c - r * 1.6:.1f},{size - 6:.1f} Q{c - r * 1.5:.1f},{shoulders_y:.1f} {c:.1f},{shoulders_y - r * 0.2:.1f} Q{c + r * 1.5:.1f},{shoulders_y:.1f} {c + r * 1.6:.1f},{size - 6:.1f} Z",
                   fill=look.shirt, sw=3))
        if look.tie:
            s.add(path(f"M{c:.1f},{shoulders_y - r * 0.2:.1f} L{c - r * 0.2:.1f},{shoulders_y + r * 0.2:.1f} L{c:.1f},{size - 8:.1f} L{c + r * 0.2:.1f},{shoulders_y + r * 0.2:.1f} Z",
                       fill=look.tie, sw=2))
        s.add(head(c, c - r * 0.15, r, look))
    if level_badge is not None:
        bx, by = size * 0.8, size * 0.8
        s.add(path(star_points(bx, by, size * 0.17, size * 0.09, 5), fill=LEVEL_GLOW[min(4, level_badge)] if level_badge else "#ffd23f", sw=2))
        s.add(label(bx, by + size * 0.05, str(level_badge), round(size * 0.14, 1), ow=2))
    return s


# ---------------------------------------------------------------------------------------------
# The cash machine: each bonus face looks better than the last.

ATM_STYLES = [
    # body, trim, screen, extras
    dict(body="#9aa5b1", trim="#6c7a89", screen="#9be7a0", dents=True, name="ATM"),
    dict(body="#4895ef", trim="#3a0ca3", screen="#a0f0ff", name="ATM"),
    dict(body="#2a9d8f", trim="#1b4332", screen="#caffbf", base="#e9ecef", name="BANK"),
    dict(body="#adb5bd", trim="#495057", screen="#a0f0ff", rivets=True, name="SAFE"),
    dict(body="#ffd23f", trim="#b08900", screen="#fff3b0", base="#7f5539", name="GOLD"),
    dict(body="#b5179e", trim="#3c096c", screen="#9bf6ff", neon=True, base="#240046", name="MEGA"),
]


def atm_face(level, sign_words=True):
    w, h = 240, 340
    st = ATM_STYLES[level]
    s = Svg(w, h)
    body, trim = st["body"], st["trim"]
    if st.get("neon"):
        s.add(rect(4, 4, w - 8, h - 8, 30, fill=s.rad([("0", "#f72585", 0.5), ("1", "#7209b7", 0)]), stroke=None, sw=0))
    base_h = 26
    if st.get("base"):
        s.add(rect(6, h - base_h - 2, w - 12, base_h, 8, fill=st["base"], sw=3))
    # Cabinet with a top sign.
    s.add(rect(20, 60, w - 40, h - 60 - base_h, 18, fill=s.lin([shade(body, 1.25), body, shade(body, 0.75)], 0, 0, 1, 0), sw=4))
    s.add(rect(12, 24, w - 24, 48, 16, fill=s.lin([shade(trim, 1.4), trim]), sw=4))
    # The sign in the player's language: the machine stands in the player's street. From the gold
    # machine on, gems flank the sign and leave its middle for the word.
    sign = words(st["name"]) if sign_words else st["name"]
    s.add(fitted_label(w / 2, 59, sign, 30, 196 if level < 4 else 140, f"machine {level}'s sign",
                       fill="#ffffff" if level != 4 else "#fff3b0"))
    # One star above the sign for every bonus bought.
    for i in range(level):
        x = w / 2 + (i - (level - 1) / 2) * 24
        s.add(path(star_points(x, 12, 10, 4.2, 5), fill="#ffd23f", sw=2))
    # The screen with a happy face.
    sx, sy, sw_, sh = 42, 88, w - 84, 96
    s.add(rect(sx - 6, sy - 6, sw_ + 12, sh + 12, 14, fill=shade(trim, 0.8), sw=3))
    s.add(rect(sx, sy, sw_, sh, 10, fill=s.lin([shade(st["screen"], 1.3), st["screen"], shade(st["screen"], 0.8)]), sw=3))
    s.add(ellipse(w / 2 - 30, sy + 40, 7, 11, fill=INK, sw=0))
    s.add(ellipse(w / 2 + 30, sy + 40, 7, 11, fill=INK, sw=0))
    s.add(path(f"M{w / 2 - 28},{sy + 62} Q{w / 2},{sy + 84} {w / 2 + 28},{sy + 62}", sw=4))
    s.add(path(f"M{sx + 8},{sy + 10} L{sx + 40},{sy + 10} L{sx + 14},{sy + 36} Z", fill="#ffffff", stroke=None, sw=0,
               extra='fill-opacity="0.45"'))
    # Keypad and card slot.
    ky = 206
    for r_ in range(3):
        for c_ in range(3):
            s.add(rect(58 + c_ * 24, ky + r_ * 20, 18, 14, 4, fill="#f8f9fa", sw=2))
    s.add(rect(140, ky, 44, 14, 4, fill="#06d6a0", sw=2))
    s.add(rect(140, ky + 20, 44, 14, 4, fill="#ffd166", sw=2))
    s.add(rect(140, ky + 40, 44, 14, 4, fill="#ef476f", sw=2))
    # Cash slot with a note sticking out.
    s.add(rect(46, 274, w - 92, 16, 6, fill=INK, sw=2))
    s.add(rect(w / 2 - 34, 278, 68, 24, 3, fill="#80d641", sw=2.5))
    s.add(label(w / 2, 298, "$", 16, fill="#2d6a4f", outline=None))
    if st.get("dents"):
        s.add(path("M30,120 q8,6 2,14", stroke=shade(body, 0.6), sw=2.5))
        s.add(path("M200,240 q-7,5 -2,13", stroke=shade(body, 0.6), sw=2.5))
        s.add(rect(182, 150, 20, 10, 2, fill="#f1faee", stroke="#adb5bd", sw=1.5, extra='transform="rotate(12 192 155)"'))
    if st.get("rivets"):
        for x in (30, w - 30):
            for y in range(80, h - 50, 36):
                s.add(circle(x, y, 4, fill="#dee2e6", sw=1.5))
    if level == 0:
        # Held together with tape.
        s.add(rect(150, 96, 44, 12, 2, fill="#f1e3c8", stroke="#bfa982", sw=1.5, extra='transform="rotate(-20 172 102)" fill-opacity="0.9"'))
        s.add(path("M64,110 l10,12 l-6,8 l10,12", stroke=INK, sw=2))
    if level == 2:
        for x in (8, w - 22):
            s.add(rect(x, 80, 14, h - 80 - base_h - 2, 4, fill="#f8f9fa", sw=2.5))
    if level == 3:
        # A vault wheel on the door.
        for a in range(0, 360, 60):
            x2 = 206 + 14 * math.cos(math.radians(a))
            y2 = 300 + 14 * math.sin(math.radians(a))
            s.add(line(206, 300, x2, y2, stroke="#495057", sw=3))
        s.add(circle(206, 300, 6, fill="#dee2e6", sw=2))
    if level >= 4:
        for x, y, c in ((40, 38, "#e63946"), (w - 40, 38, "#4cc9f0")):
            s.add(path(f"M{x},{y - 10} L{x + 8},{y} L{x},{y + 10} L{x - 8},{y} Z", fill=c, sw=2))
    if level == 5:
        # Little wings: the top of the range.
        for side in (-1, 1):
            x0 = 20 if side < 0 else w - 20
            s.add(path(f"M{x0},{150} q{side * 18},-30 {side * 18},-60 q{-side * 6},22 {-side * 18},30 Z", fill="#9bf6ff", sw=2.5))
    if level >= 4:
        for x, y in ((26, 90), (214, 140), (30, 250), (210, 270)):
            s.add(path(star_points(x, y, 9, 3, 4, 0), fill="#ffffff", sw=1.5))
    if st.get("neon"):
        s.add(rect(20, 60, w - 40, h - 60 - base_h, 18, fill="none", stroke="#9bf6ff", sw=3, extra='stroke-dasharray="10 6"'))
    return s


def atm_portrait(size, level=None):
    s = Svg(size, size)
    c = size / 2
    bg = "#4895ef" if level is None else ATM_STYLES[level]["body"]
    s.add(circle(c, c, c - 3, fill=s.rad([shade(bg, 1.5), bg]), sw=3))
    # The sign is a few pixels high here, too small to read in any language: the portraits are
    # not drawn again per language.
    inner = atm_face(level or 0, sign_words=False).text()
    # Reuse the machine drawing, shrunk into the plate.
    body = inner[inner.index(">") + 1: inner.rindex("</svg>")]
    k = size * 0.62 / 340
    s.add(f'<g transform="translate({c - 120 * k:.1f},{c - 170 * k:.1f}) scale({k:.4f})">{body}</g>')
    if level is not None:
        s.add(label(size * 0.8, size * 0.9, f"+{level}" if level else "0", round(size * 0.17, 1), fill="#ffd23f"))
    return s


def finger_portrait(size, level, bonus=False):
    colours = ["#ffd9b3", "#ffc49b", "#adb5bd", "#ffd23f", "#80ed99", "#ff9f1c", "#4cc9f0", "#f72585",
               "#9b5de5", "#ffbe0b", "#00f5d4", "#ff5d8f", "#ffffff"]
    s = Svg(size, size)
    c = size / 2
    bg = "#f4a261" if bonus else "#3a86ff"
    s.add(circle(c, c, c - 3, fill=s.rad([shade(bg, 1.5), bg]), sw=3))
    col = colours[level % len(colours)]
    k = size / 90
    s.add(f'<g transform="translate({c:.1f},{c:.1f}) scale({k:.3f}) rotate(-20)">')
    if level >= 3:
        s.add(circle(0, -24, 22, fill=s.rad([(0, "#fff59d", 0.9), (1, "#fff59d", 0)]), stroke=None, sw=0))
    s.add(rect(-9, -34, 18, 40, 9, fill=col, sw=3))
    s.add(path("M-18,2 Q-20,30 0,34 Q20,30 18,2 Q10,-4 -18,2 Z", fill=col, sw=3))
    s.add(ellipse(0, -26, 5, 5, fill="#ffffff", stroke=None, sw=0, extra='fill-opacity="0.6"'))
    if level == 5:
        s.add(path("M-8,34 L0,52 L8,34 Z", fill="#ff9f1c", sw=2))
    s.add("</g>")
    if bonus:
        s.add(label(c, size * 0.92, ["x2", "x3", "x5"][level % 3], round(size * 0.22, 1), fill="#ffd23f"))
    elif level:
        s.add(path(star_points(size * 0.8, size * 0.8, size * 0.15, size * 0.08, 5), fill="#ffd23f", sw=2))
        s.add(label(size * 0.8, size * 0.845, str(level), round(size * 0.12, 1), ow=1.5))
    return s


# ---------------------------------------------------------------------------------------------
# Achievements

TIER_COLOURS = ["#cd7f32", "#c0c0c0", "#ffd23f", "#4cc9f0", "#c77dff"]
NAME_TO_LOOK = {"Grandma": "grandma", "Kid": "kid", "CEO": "ceo", "Government": "goverment", "Hacker": "hacker",
                "Super": "superman", "Ghost": "ghost", "God": "god", "Game Designer": "gamedesigner",
                "Game Developer": "gamedesigner"}


def achievement_picture(a, index):
    size = 76
    s = Svg(size, size)
    c = size / 2
    tier = TIER_COLOURS[index % 5]
    s.add(path(star_points(c, c, c - 2, c - 8, 12), fill=tier, sw=2.5))
    s.add(circle(c, c, c - 10, fill=s.rad(["#fffbe6", shade(tier, 1.2)]), sw=2.5))
    name = a.get("name", "")
    who = next((v for k, v in NAME_TO_LOOK.items() if k.lower() in name.lower()), None)
    if who:
        look = looks_for(who)[min(4, index % 5)]
        p = portrait(46, look, "#ffffff").text()
        body = p[p.index(">") + 1: p.rindex("</svg>")]
        s.add(f'<g transform="translate({c - 23},{c - 25})">{body}</g>')
    elif a.get("type") == 1:
        s.add(icon_arrow(c, c - 4, 14, up=True))
        s.add(rect(c - 6, c + 2, 12, 14, 2, fill="#ffffff", sw=3))
    elif a.get("type") == 2:
        s.add(icon_people(c, c, 15))
    elif "per second" in a.get("description", ""):
        # A stopwatch: money that keeps coming.
        s.add(rect(c - 4, c - 22, 8, 6, 2, fill="#adb5bd", sw=2))
        s.add(circle(c, c + 1, 16, fill="#ffffff", sw=3))
        s.add(label(c, c + 7, "$", 16, fill="#2d6a4f", outline=None))
        s.add(line(c, c + 1, c + 9, c - 8, stroke="#e63946", sw=2.5))
    elif "tapping" in a.get("description", ""):
        s.add(f'<g transform="translate({c:.1f},{c + 4:.1f}) scale(0.55) rotate(-20)">'
              + rect(-9, -34, 18, 40, 9, fill="#ffd9b3", sw=4)
              + path("M-18,2 Q-20,30 0,34 Q20,30 18,2 Q10,-4 -18,2 Z", fill="#ffd9b3", sw=4) + "</g>")
        s.add(path(star_points(c + 12, c - 14, 7, 3, 5), fill="#ffd23f", sw=1.5))
    else:
        # A stack of coins that grows with the amount.
        count = 2 + min(5, index // 3)
        for i in range(count):
            s.add(ellipse(c, c + 14 - i * 6, 14, 5.5, fill="#ffd23f", sw=2))
        s.add(label(c, c + 19 - count * 6, "$", 11, fill="#9a5f00", outline=None))
    s.add(label(c, size - 5, str(index), 12, fill="#ffffff", ow=2.5))
    return s


def achievement_card(kind, selected):
    w = h = 100
    s = Svg(w, h)
    fill = {"locked": "#6c757d", "buyed": "#4361ee", "unlocked": "#ffd23f"}[kind]
    if selected:
        s.add(rect(1, 1, w - 2, h - 2, 18, fill="#fff59d", stroke=None, sw=0, extra='fill-opacity="0.9"'))
    s.add(rect(5, 5, w - 10, h - 10, 16, fill=s.lin([shade(fill, 1.3), fill, shade(fill, 0.75)]), sw=3))
    s.add(rect(14, 14, w - 28, h - 28, 12, fill=shade(fill, 0.7), stroke=shade(fill, 0.5), sw=2))
    if kind == "locked":
        s.add(icon_lock(w / 2, h / 2 + 4, 16, body="#adb5bd"))
    elif kind == "buyed":
        s.add(label(w / 2, h / 2 + 14, "?", 40, fill="#ffffff"))
    if selected:
        s.add(rect(3, 3, w - 6, h - 6, 17, fill="none", stroke="#ff9f1c", sw=4))
    return s


# ---------------------------------------------------------------------------------------------
# Scenes

def sky(s, w, h, top="#5ec8ff", bottom="#d9f4ff"):
    s.add(rect(0, 0, w, h, 0, fill=s.lin([top, bottom]), stroke=None, sw=0))


def cloud(x, y, k, opacity=1.0):
    out = f'<g transform="translate({x},{y}) scale({k})" opacity="{opacity}">'
    for cx, cy, r in ((0, 0, 26), (30, -14, 32), (62, 0, 26), (30, 8, 26)):
        out += circle(cx, cy, r, fill="#ffffff", stroke="none", sw=0)
    return out + "</g>"


def skyline(s, w, base, colour, seed, hmin, hmax, windows=True):
    x = -10
    i = seed
    while x < w:
        i = (i * 1103515245 + 12345) % 2147483648
        bw = 50 + i % 60
        bh = hmin + (i // 7) % (hmax - hmin)
        s.add(rect(x, base - bh, bw, bh + 4, 4, fill=colour, stroke=shade(colour, 0.7), sw=2))
        if windows:
            for wy in range(int(base - bh + 12), int(base - 14), 22):
                for wx in range(int(x + 8), int(x + bw - 12), 16):
                    lit = ((wx * 7 + wy * 3 + seed) % 5) == 0
                    s.add(rect(wx, wy, 8, 12, 1, fill="#fff3b0" if lit else shade(colour, 1.25), stroke=None, sw=0))
        x += bw + 4


def home_background():
    w, h = 1140, 640
    s = Svg(w, h)
    sky(s, w, h, "#3fa9f5", "#fce38a")
    s.add(circle(880, 150, 80, fill=s.rad([(0, "#fff7c2", 1), (0.6, "#ffe066", 1), (1, "#ffe066", 0)]), stroke=None, sw=0))
    for x, y, k in ((120, 110, 1.3), (420, 70, 1.0), (700, 160, 0.9), (1000, 90, 1.2)):
        s.add(cloud(x, y, k, 0.9))
    skyline(s, w, 520, "#8ecae6", 3, 120, 260)
    skyline(s, w, 560, "#457b9d", 11, 80, 200)
    s.add(rect(0, 540, w, 100, 0, fill=s.lin(["#8d99ae", "#5c677d"]), stroke=None, sw=0))
    s.add(rect(0, 540, w, 10, 0, fill="#edf2f4", stroke=None, sw=0))
    for x in range(0, w, 120):
        s.add(rect(x + 30, 590, 60, 8, 3, fill="#edf2f4", stroke=None, sw=0))
    # Money drifting down over the town.
    for i in range(26):
        x = (i * 173) % w
        y = (i * 97) % 460 + 20
        a = (i * 37) % 360
        s.add(f'<g transform="translate({x},{y}) rotate({a})">'
              + rect(-16, -8, 32, 16, 2, fill="#80d641", sw=2) + circle(0, 0, 4, fill="#2d6a4f", sw=0) + "</g>")
    return s


def left_foreground():
    w, h = 400, 640
    s = Svg(w, h)
    # A bank with columns, seen from the left edge of the street.
    s.add(rect(-10, 150, 330, 500, 0, fill=s.lin(["#f1e3c8", "#d6c4a0"], 0, 0, 1, 0), sw=4))
    s.add(path("M-10,150 L155,60 L330,150 Z", fill="#e9d8b4", sw=4))
    s.add(fitted_label(160, 135, words("BANK"), 40, 168, "the bank's front", fill="#ffd23f"))
    for x in (20, 95, 170, 245):
        s.add(rect(x, 175, 40, 380, 6, fill="#fbf3e4", sw=3))
    s.add(rect(-10, 555, 340, 30, 0, fill="#bfa982", sw=4))
    s.add(rect(-10, 585, 360, 60, 0, fill="#a68a64", sw=4))
    # The coin sits in the pediment's peak, clear of the word below it in every language.
    s.add(circle(155, 84, 15, fill="#ffd23f", sw=3))
    s.add(label(155, 91, "$", 20, fill="#9a5f00", outline=None))
    return s


def right_foreground():
    w, h = 420, 520
    s = Svg(w, h)
    # The home screen shows only the left 270 points of this picture (it hangs 150 past the right
    # edge), so the piggy bank sits on the left of its heap of coins.
    s.add(path("M0,520 Q30,330 170,300 Q330,320 420,420 L420,520 Z", fill=s.lin(["#ffd23f", "#d08f12"]), sw=4))
    for i in range(16):
        x = 30 + (i * 67) % 380
        y = 370 + (i * 41) % 130
        s.add(ellipse(x, y, 26, 10, fill="#ffe066", sw=2.5))
        s.add(label(x, y + 5, "$", 13, fill="#9a5f00", outline=None))
    for i in range(5):
        s.add(ellipse(330, 330 - i * 14, 30, 11, fill="#ffd23f", sw=2.5))
    s.add(f'<g transform="translate(300,0) scale(-1,1)">')
    s.add(ellipse(160, 230, 110, 80, fill=s.lin(["#ffc2d1", "#ff8fab"]), sw=4))
    s.add(ellipse(262, 232, 26, 30, fill="#ffb3c6", sw=4))
    s.add(circle(254, 226, 4.5, fill=INK, sw=0))
    s.add(circle(270, 226, 4.5, fill=INK, sw=0))
    s.add(circle(222, 196, 9, fill=INK, sw=0))
    s.add(circle(225, 193, 3, fill="#ffffff", sw=0))
    s.add(ellipse(205, 250, 12, 7, fill="#ff5d8f", stroke=None, sw=0, extra='fill-opacity="0.6"'))
    s.add(path("M110,160 L128,118 L150,156 Z", fill="#ff8fab", sw=4))
    s.add(rect(120, 150, 64, 10, 4, fill=INK, sw=0))
    for x in (100, 200):
        s.add(rect(x, 290, 28, 34, 8, fill="#ff8fab", sw=4))
    s.add(path("M222,252 Q238,272 258,260", sw=3))
    s.add(path("M52,220 q-26,-8 -20,-30 q10,-4 14,8", sw=3))
    s.add("</g>")
    s.add(f'<g transform="translate(150,108) rotate(-15)">' + ellipse(0, 0, 24, 24, fill="#ffd23f", sw=3)
          + label(0, 9, "$", 26, fill="#9a5f00", outline=None) + "</g>")
    return s


def game_background():
    w, h = 1140, 640
    s = Svg(w, h)
    sky(s, w, h, "#48b5ff", "#e0f7ff")
    s.add(circle(170, 110, 60, fill=s.rad([(0, "#fff7c2", 1), (0.7, "#ffe066", 1), (1, "#ffe066", 0)]), stroke=None, sw=0))
    for x, y, k in ((60, 230, 1.1), (330, 90, 1.3), (640, 60, 1.0), (860, 180, 1.2), (1040, 80, 0.9)):
        s.add(cloud(x, y, k, 0.95))
    skyline(s, w, 500, "#a9d6f5", 5, 140, 300)
    skyline(s, w, 520, "#6aa9d8", 17, 90, 220)
    return s


def game_foreground():
    w, h = 1140, 640
    s = Svg(w, h)
    # A plaza in front of the bank; the sky above stays clear for the flying staff.
    s.add(rect(0, 470, w, 170, 0, fill=s.lin(["#c9b79c", "#8d7b68"]), stroke=None, sw=0))
    s.add(rect(0, 462, w, 14, 0, fill="#e9dcc9", stroke=INK, sw=3))
    for i in range(12):
        x = i * 100 - 20
        s.add(path(f"M{x},{476} L{x - 60},{640}", stroke="#a8957c", sw=3))
    s.add(path("M0,560 L1140,560", stroke="#a8957c", sw=3))
    # The town hall on the right: the official stands on its balcony (his feet at y 269 of the
    # design, x 850; the picture is 90 wider on each side than the 960 design).
    s.add(rect(880, 300, 280, 180, 0, fill="#e9d8b4", sw=4))
    for x in range(905, 1140, 60):
        s.add(rect(x, 330, 30, 50, 15, fill="#8ecae6", sw=3))
        s.add(rect(x, 400, 30, 60, 4, fill="#8ecae6", sw=3))
    s.add(rect(860, 366, 190, 18, 6, fill="#bfa982", sw=4))
    s.add(path("M880,384 L900,420 L1010,420 L1030,384 Z", fill="#d6c4a0", sw=3))
    s.add(rect(870, 150, 280, 150, 0, fill="#f1e3c8", sw=4))
    s.add(path("M860,150 L1010,90 L1160,150 Z", fill="#d6c4a0", sw=4))
    s.add(circle(1010, 128, 16, fill="#ffffff", sw=3))
    s.add(line(1010, 128, 1010, 118, sw=2.5))
    s.add(line(1010, 128, 1017, 131, sw=2.5))
    s.add(rect(-10, 300, 120, 180, 0, fill="#e9d8b4", sw=4))
    s.add(path("M-10,300 L50,250 L110,300 Z", fill="#d6c4a0", sw=4))
    for x, y in ((220, 470), (1100, 470)):
        s.add(rect(x - 8, y - 70, 16, 70, 4, fill="#6f4e37", sw=3))
        s.add(circle(x, y - 90, 40, fill="#52b788", sw=3))
        s.add(circle(x - 22, y - 70, 26, fill="#40916c", sw=3))
        s.add(circle(x + 24, y - 72, 24, fill="#74c69d", sw=3))
    return s


def tutorial():
    w, h = 560, 330
    s = Svg(w, h)
    s.add(rect(6, 6, w - 12, 210, 30, fill="#ffffff", sw=4))
    s.add(path("M250,214 L280,262 L310,214 Z", fill="#ffffff", sw=4))
    s.add(rect(246, 204, 70, 14, 0, fill="#ffffff", stroke=None, sw=0))
    room = w - 60
    # The first two lines are one sentence: a translation that shrinks one shrinks both.
    first, second = words("Tap the cash machine"), words("to make money!")
    size = min(fitted(line, 36, room, "the hint")[1] for line in (first, second))
    s.add(label(w / 2, 80, first, size, fill="#f72585", outline="#ffffff"))
    s.add(label(w / 2, 130, second, size, fill="#3a86ff", outline="#ffffff"))
    s.add(fitted_label(w / 2, 180, words("Hire staff to tap for you."), 22, room, "the hint", fill=INK, outline=None))
    # A pointing hand under the bubble.
    s.add(f'<g transform="translate(280,300)">'
          + rect(-10, -40, 20, 44, 10, fill="#ffd9b3", sw=3)
          + path("M-22,0 Q-26,28 0,30 Q26,28 22,0 Q10,-6 -22,0 Z", fill="#ffd9b3", sw=3) + "</g>")
    for a in (-40, 0, 40):
        x = 280 + 42 * math.sin(math.radians(a))
        s.add(line(x, 262, x * 1.0 + (x - 280) * 0.3, 248, stroke="#ffd23f", sw=4))
    return s


def score_board():
    w, h = 720, 120
    s = Svg(w, h)
    s.add(path(f"M0,0 L{w},0 L{w - 30},{h - 8} Q{w - 34},{h} {w - 44},{h} L44,{h} Q34,{h} 30,{h - 8} Z",
               fill=s.lin(["#3a0ca3", "#240046"]), sw=4))
    s.add(path(f"M18,0 L{w - 18},0 L{w - 40},{h - 16} L40,{h - 16} Z", fill="none", stroke="#f3c443", sw=3))
    # Upper strip holds the income line and the combo; the lower well holds the money.
    s.add(rect(120, 62, 480, 44, 20, fill="#10002b", stroke="#7b2cbf", sw=3))
    s.add(circle(160, 84, 18, fill="#ffd23f", sw=2.5))
    return s


# The combo label stands 80 points right of the bar's centre, so the bar stays under 110 wide.
def combo_fill():
    w, h = 92, 14
    s = Svg(w, h)
    s.add(rect(0, 0, w, h, 8, fill=s.lin(["#ffe066", "#ff9f1c", "#f72585"], 0, 0, 1, 0), stroke=None, sw=0))
    s.add(rect(4, 2, w - 8, 5, 2.5, fill="#ffffff", stroke=None, sw=0, extra='fill-opacity="0.5"'))
    return s


def combo_frame():
    # Drawn over the fill from the same left edge, so it is exactly the fill's size.
    w, h = 92, 14
    s = Svg(w, h)
    s.add(rect(1.5, 1.5, w - 3, h - 3, 5.5, fill="none", stroke="#ffffff", sw=3))
    s.add(rect(0.5, 0.5, w - 1, h - 1, 6.5, fill="none", stroke=INK, sw=1))
    return s


def logo():
    w, h = 470, 190
    s = Svg(w, h)
    s.add(path(star_points(70, 95, 70, 50, 14), fill="#ffd23f", sw=4))
    s.add(circle(70, 95, 44, fill=s.lin(["#fff3b0", "#ffd23f", "#d08f12"]), sw=4))
    s.add(label(70, 122, "$", 72, fill="#9a5f00", outline="#fff3b0", ow=3))
    s.add(label(290, 88, "CASH", 78, fill="#80d641", outline=INK, ow=10, extra='letter-spacing="4"'))
    s.add(label(290, 168, "CLICKER", 64, fill="#ffd23f", outline=INK, ow=9, extra='letter-spacing="2"'))
    return s


# ---------------------------------------------------------------------------------------------
# Everything, by sheet

def build():
    # game: coins, light columns, hit effects and the logo.
    for k in range(8):
        for f in range(1, 8):
            save(f"game/objects/coin{k + 1}/{f}.svg", coin(k, f))
    save("game/objects/coin7/lightColumn.svg", light_column("#ffd23f"))
    save("game/objects/coin8/lightColumn.svg", light_column("#9bf6ff"))
    for level, count in enumerate((6, 5, 6, 6, 7, 8)):
        for f in range(count):
            save(f"game/hitEffects/{level}/{f}.svg", hit_effect(level, f, count))
    save("game/logo.svg", logo())

    # Staff characters.
    for pattern, sheet, (w, h), family in CHARACTERS:
        for u, look in enumerate(looks_for(family)):
            flip = family in ("kid", "goverment", "ghost", "ceo")   # those stand right of the machine
            save(f"{sheet}/{(pattern % u)[:-4]}.svg", character_svg(w, h, look, flip=flip))

    # Avatars named by the design tables.
    plates = {"grandma": "#ff8fab", "kid": "#80ed99", "ceo": "#adb5bd", "goverment": "#52b788", "hacker": "#495057",
              "superman": "#4361ee", "ghost": "#9d4edd", "god": "#ffd23f", "gamedesigner": "#ff9f1c"}
    for family, bg in plates.items():
        looks = looks_for(family)
        save(f"avatar/avatar/{family}.svg", portrait(64, looks[0], bg))
        for u, look in enumerate(looks):
            save(f"avatar/avatar/{family}-upgrade-{u}.svg", portrait(90, look, bg, level_badge=u))
    save("avatar/avatar/atm.svg", atm_portrait(64))
    for b in range(6):
        save(f"avatar/avatar/atm-bonus-{b}.svg", atm_portrait(90, b))
    save("avatar/avatar/finger.svg", finger_portrait(64, 0))
    for u in range(13):
        save(f"avatar/avatar/finger-upgrade-{u}.svg", finger_portrait(90, u))
    for b in range(3):
        save(f"avatar/avatar/finger-bonus-{b}.svg", finger_portrait(90, b, bonus=True))

    # Machine faces.
    for level in range(6):
        save(f"atm/atm/atm-{level}.svg", atm_face(level))

    # Achievements.
    with open(os.path.join(TABLES, "achievement.json"), encoding="utf-8") as f:
        achievements = json.load(f)["achievement"]
    for i, a in enumerate(achievements):
        save(f"achievement/achievement/{a['achievementID']}.svg", achievement_picture(a, i))
    for kind in ("locked", "buyed", "unlocked"):
        save(f"achievement/achievement/{kind}.svg", achievement_card(kind, False))
        save(f"achievement/achievement/{kind}_sellected.svg", achievement_card(kind, True))

    build_gui()
    build_popup()
    build_pictures()


def pair(rel, make):
    """Normal and pressed frames named NAME1/NAME2."""
    save(rel % 1, make(False))
    save(rel % 2, make(True))


def build_gui():
    g = "gui/"
    for colour, name in (("#57cc04", "buttonGreen"), ("#ef476f", "buttonRed"), ("#8d99ae", "buttonGray")):
        save(f"{g}buttons/{name}.svg", button(300, 74, colour))
    pair(g + "buttons/character-%d.svg", lambda p: button(96, 96, "#ff9f1c", pressed=p, icon=icon_people, radius=24))
    pair(g + "buttons/pause%d.svg", lambda p: button(96, 96, "#4cc9f0", pressed=p, icon=icon_pause, radius=24))
    lock = Svg(36, 40)
    lock.add(icon_lock(18, 22, 16))
    save(g + "buttons/lock-icon.svg", lock)
    # The title screen's share button keeps the frame names the game loads; the picture is a
    # plain share sign.
    pair(g + "facebook-share%d.svg", lambda p: button(80, 80, "#2a9d8f", pressed=p, icon=icon_share, radius=22))
    pair(g + "rating%d.svg", lambda p: button(80, 80, "#ffbe0b", pressed=p, icon=icon_star, radius=22))
    # Centred at x = 100 on the statistics board: 160 wide keeps it inside the board's rim.
    save(g + "facebook-share.svg", button(160, 56, "#2a9d8f", words("Share"), size=24, icon=None))

    badge = Svg(40, 40)
    badge.add(circle(20, 20, 17, fill=badge.lin(["#ff5d5d", "#d00000"]), sw=3))
    save(g + "notif_upgrade2.svg", badge)
    notif = Svg(30, 30)
    notif.add(circle(15, 15, 12.5, fill=notif.lin(["#ff5d5d", "#d00000"]), sw=2.5))
    notif.add(label(15, 22, "!", 19, ow=2))
    save(g + "notif_upgrade.svg", notif)

    # Options.
    opt = board(540, 420, fill="#3a0ca3")
    opt.add(fitted_label(270, 70, words("OPTIONS"), 40, 440, "the options title", fill="#ffd23f"))
    # Right-aligned before the sliders, which start at 152: the board's rim leaves 108.
    opt.add(fitted_label(140, 420 - 310 + 9, words("Sound"), 24, 108, "the options board", anchor="end", fill="#80d7ff"))
    opt.add(fitted_label(140, 420 - 254 + 9, words("Music"), 24, 108, "the options board", anchor="end", fill="#80d7ff"))
    save(g + "option_bg.svg", opt)
    bar = Svg(300, 30)
    bar.add(rect(2, 2, 296, 26, 13, fill="#10002b", sw=3))
    save(g + "volum_bar1.svg", bar)
    fill = Svg(292, 20)
    fill.add(rect(0, 0, 292, 20, 10, fill=fill.lin(["#80ed99", "#38b000"]), stroke=None, sw=0))
    fill.add(rect(6, 3, 280, 5, 2.5, fill="#ffffff", stroke=None, sw=0, extra='fill-opacity="0.5"'))
    save(g + "volum_bar2.svg", fill)
    knob = Svg(40, 48)
    knob.add(rect(3, 3, 34, 42, 12, fill=knob.lin(["#ffffff", "#ffd23f", "#d08f12"]), sw=3))
    for x in (14, 20, 26):
        knob.add(line(x, 15, x, 33, stroke=shade("#d08f12", 0.8), sw=2))
    save(g + "vol_control.svg", knob)
    off = Svg(100, 44)
    off.add(rect(3, 3, 94, 38, 19, fill="#6c757d", sw=3))
    off.add(circle(24, 22, 15, fill="#f8f9fa", sw=3))
    # Centred between the knob (to 41) and the rounded right end.
    off.add(fitted_label(64, 29, words("OFF"), 18, 48, "the off switch"))
    save(g + "off_option.svg", off)

    # Statistics.
    for name, title_fill in (("generalBoard", "#3a0ca3"), ("characterBoard", "#0b525b")):
        b = board(820, 600, fill=title_fill)
        inset(b, 36, 100, 748, 420 if name == "generalBoard" else 440, fill=shade(title_fill, 0.7))
        if name == "generalBoard":
            # A light band behind every other row of totals (rows 25 apart from y 485 down).
            for k in range(0, 13, 2):
                y = 600 - (485 - 25 * k) - 12.5
                b.add(rect(44, y, 732, 25, 8, fill="#ffffff", stroke=None, sw=0, extra='fill-opacity="0.07"'))
        save(g + f"{name}.svg", b)
    for name, fill in (("character_locked", "#ffd23f"), ("character_locked2", "#4cc9f0")):
        f = Svg(80, 73)
        f.add(rect(3, 3, 74, 67, 14, fill=f.lin([shade(fill, 1.3), fill, shade(fill, 0.7)]), sw=3))
        f.add(rect(9, 9, 62, 55, 10, fill=shade(fill, 0.55), stroke=None, sw=0))
        save(g + f"{name}.svg", f)
    icon = Svg(50, 50)
    icon.add(icon_chart(25, 25, 19))
    save(g + "gamestatic.svg", icon)
    icon = Svg(50, 50)
    icon.add(icon_people(25, 26, 19))
    save(g + "chacracter.svg", icon)

    # Upgrade board.
    up = board(860, 600, fill="#3a0ca3")
    inset(up, 36, 190, 392, 360, fill="#240046")          # the card pages
    inset(up, 470, 212, 372, 206, fill="#240046")         # the selected card's text
    inset(up, 150, 42, 346, 116, fill="#240046")          # name, income and wait bar
    save(g + "GUI-BG.svg", up)
    # The money text is centred at (143, 26) in a box 300 wide, which is also where it starts
    # out, at (width / 2 - 30, height / 2 - 3): so the bar is 346 x 58 with the coin at its right end.
    mb = Svg(346, 58)
    mb.add(rect(3, 3, 340, 52, 26, fill="#10002b", stroke="#f3c443", sw=3))
    mb.add(circle(316, 29, 19, fill=mb.lin(["#fff3b0", "#ffd23f", "#d08f12"]), sw=2.5))
    mb.add(label(316, 37, "$", 22, fill="#9a5f00", outline=None))
    save(g + "money-bar.svg", mb)
    lh = Svg(110, 110)
    lh.add(path(star_points(55, 57, 52, 42, 16), fill="#ffd23f", sw=3))
    lh.add(circle(55, 57, 38, fill=lh.lin(["#7b2cbf", "#3c096c"]), sw=3))
    lh.add(fitted_label(55, 30, words("LEVEL"), 13, 66, "the level badge", fill="#ffd23f", ow=2))
    save(g + "level-holder.svg", lh)
    pair(g + "level-up-button%d.svg", lambda p: button(260, 70, "#57cc04", words("LEVEL UP"), pressed=p, size=30))
    pair(g + "hire-this-staff%d.svg", lambda p: button(260, 70, "#ff9f1c", words("HIRE THIS STAFF"), pressed=p, size=24))
    pair(g + "purchase-upgrade%d.svg", lambda p: button(260, 70, "#4361ee", words("PURCHASE UPGRADE"), pressed=p, size=19))
    pair(g + "continue-game%d.svg", lambda p: button(260, 62, "#ef476f", words("CONTINUE GAME"), pressed=p, size=24))
    pair(g + "skiptime%d.svg", lambda p: button(130, 46, "#06d6a0", words("SKIP TIME"), pressed=p, size=17))
    down = Svg(306, 22)
    down.add(rect(2, 2, 302, 18, 9, fill="#10002b", sw=2.5))
    save(g + "process_bar_down.svg", down)
    upbar = Svg(298, 14)
    upbar.add(rect(0, 0, 298, 14, 7, fill=upbar.lin(["#9bf6ff", "#4cc9f0", "#3a86ff"], 0, 0, 1, 0), stroke=None, sw=0))
    upbar.add(rect(4, 2, 290, 4, 2, fill="#ffffff", stroke=None, sw=0, extra='fill-opacity="0.5"'))
    save(g + "process_bar_up.svg", upbar)
    for name, fill, glow in (("upgrade_locked", "#5a189a", False), ("upgrade_selected", "#7b2cbf", True)):
        c = Svg(120, 150)
        if glow:
            c.add(rect(0, 0, 120, 150, 18, fill="#fff59d", stroke=None, sw=0))
        c.add(rect(4, 4, 112, 142, 16, fill=c.lin([shade(fill, 1.3), fill, shade(fill, 0.7)]), sw=3))
        c.add(rect(12, 12, 96, 100, 12, fill=shade(fill, 0.6), stroke=None, sw=0))
        if glow:
            c.add(rect(3, 3, 114, 144, 17, fill="none", stroke="#ff9f1c", sw=4))
        save(g + f"{name}.svg", c)
    save(g + "locked-tag.svg", tag(104, 28, "#6c757d", words("LOCKED")))
    save(g + "purchase-tag.svg", tag(104, 28, "#4361ee", words("PURCHASED")))
    save(g + "avainable-tag.svg", tag(104, 28, "#57cc04", words("AVAILABLE")))
    for name, fill in (("page-chose", "#ffd23f"), ("page-chose2", "#6c757d")):
        d = Svg(22, 22)
        d.add(circle(11, 11, 8.5, fill=fill, sw=2.5))
        save(g + f"{name}.svg", d)
    pair(g + "scoll_up_button%d.svg", lambda p: button(72, 40, "#4cc9f0", pressed=p, icon=lambda x, y, r: icon_arrow(x, y, r, True), radius=14))
    pair(g + "scoll_down_button%d.svg", lambda p: button(72, 40, "#4cc9f0", pressed=p, icon=lambda x, y, r: icon_arrow(x, y, r, False), radius=14))


def icon_cross(cx, cy, r):
    return (line(cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6, stroke=INK, sw=r * 0.55)
            + line(cx - r * 0.6, cy + r * 0.6, cx + r * 0.6, cy - r * 0.6, stroke=INK, sw=r * 0.55)
            + line(cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6, stroke="#ffffff", sw=r * 0.3)
            + line(cx - r * 0.6, cy + r * 0.6, cx + r * 0.6, cy - r * 0.6, stroke="#ffffff", sw=r * 0.3))


def build_popup():
    p = "popup/"
    save(p + "pop-up-bg.svg", board(400, 280, fill="#3a0ca3"))
    pair(p + "ok-button%d.svg", lambda pr: button(130, 56, "#57cc04", words("OK"), pressed=pr, size=26))
    pair(p + "cancel-button%d.svg", lambda pr: button(130, 56, "#ef476f", words("CANCEL"), pressed=pr, size=20))
    pair(p + "close%d.svg", lambda pr: button(58, 58, "#ef476f", pressed=pr, icon=icon_cross, radius=29))
    n = board(400, 130, fill="#240046")
    n.add(path(star_points(370, 100, 16, 7, 5), fill="#ffd23f", sw=2))
    save(p + "notification-pop-up.svg", n)
    pb = board(420, 560, fill="#3a0ca3")
    pb.add(fitted_label(210, 60, words("PAUSED"), 36, 340, "the pause title", fill="#ffd23f"))
    save(p + "buttons/pauseBoard.svg", pb)
    cb = board(640, 480, fill="#0b525b")
    inset(cb, 40, 40, 560, 400, fill="#073b42")
    save(p + "convertion_bg.svg", cb)


def build_pictures():
    t = "pictures/"
    save(t + "title-screen.svg", home_background())
    save(t + "title-left-edge.svg", left_foreground())
    save(t + "title-right-edge.svg", right_foreground())
    save(t + "street.svg", game_background())
    save(t + "street-front.svg", game_foreground())
    save(t + "first-tap-hint.svg", tutorial())
    save(t + "score-panel.svg", score_board())
    save(t + "combo-fill.svg", combo_fill())
    save(t + "combo-frame.svg", combo_frame())


def drawings_on_disk():
    found = {}
    for folder in SHEETS + ("pictures",):
        for root, _, files in os.walk(os.path.join(HERE, folder)):
            for name in files:
                full = os.path.join(root, name)
                with open(full, encoding="utf-8") as f:
                    found[os.path.relpath(full, HERE)] = f.read()
    return found


def check_font():
    """The words are measured in FONT_FILE: it must be here and be the face rsvg-convert draws
    FONT in (through fontconfig), or a word could run off its button or lose a letter."""
    if not os.path.exists(FONT_FILE):
        raise SystemExit(f"generate.py: no {FONT_FILE} to measure the words in (Debian package fonts-dejavu-core)")
    fc_match = shutil.which("fc-match")
    if fc_match:
        picked = subprocess.run([fc_match, "-f", "%{file}", f"{FONT}:bold"], capture_output=True, text=True).stdout
        if picked and os.path.realpath(picked) != os.path.realpath(FONT_FILE):
            raise SystemExit(f"generate.py: fontconfig draws '{FONT}' bold from {picked}, not {FONT_FILE}")


def draw_language(language, catalogue):
    """The drawings with words, drawn with the language's words: {relative path: SVG text}."""
    global LANGUAGE, WORDS
    check_font()
    LANGUAGE, WORDS = language, read_catalogue(catalogue)
    written.clear()
    worded.clear()
    try:
        build()
    except ValueError as error:
        raise SystemExit(f"generate.py: {language}: {error}")
    return {rel: written[rel] for rel in sorted(worded)}


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def main_language(argv):
    parser = argparse.ArgumentParser(description="Draws the drawings with words in another language.")
    parser.add_argument("--language", required=True, help="the language's code, as its catalogue is named")
    parser.add_argument("--catalogue", required=True, help="the language's .po file")
    parser.add_argument("--drawing", help="one drawing, by its path under assets/art (with --output)")
    parser.add_argument("--output", help="where that drawing goes")
    parser.add_argument("--out", help="a folder for all of them, laid out as assets/art")
    args = parser.parse_args(argv)
    drawings = draw_language(args.language, args.catalogue)
    if args.drawing:
        if args.drawing not in drawings or not args.output:
            raise SystemExit(f"generate.py: {args.drawing} holds no words (see --worded), or no --output")
        # Written every time: the build runs this when the script or the catalogue changed.
        os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(drawings[args.drawing])
        return 0
    if not args.out:
        raise SystemExit("generate.py: --drawing with --output, or --out")
    changed = sum(write_if_changed(os.path.join(args.out, rel), text) for rel, text in drawings.items())
    print(f"{len(drawings)} drawings in {args.language}, {changed} written")
    return 0


def main():
    if sys.argv[1:] == ["--worded"]:
        build()
        print("\n".join(sorted(worded)))
        return 0
    if sys.argv[1:2] == ["--language"]:
        return main_language(sys.argv[1:])
    build()
    on_disk = drawings_on_disk()
    stale = sorted(rel for rel in set(written) | set(on_disk) if written.get(rel) != on_disk.get(rel))
    if sys.argv[1:] == ["--check"]:
        # Compares only: lists the drawings that differ from what this script draws now.
        for rel in stale:
            state = "missing" if rel not in on_disk else "left over" if rel not in written else "out of date"
            print(f"{rel}: {state}", file=sys.stderr)
        if stale:
            print(f"{len(stale)} drawing(s) differ: run assets/art/generate.py and commit its output",
                  file=sys.stderr)
        return 1 if stale else 0
    # Touches only the drawings that changed, so the build re-renders and repacks no more than
    # that; a drawing that was dropped is removed.
    for rel in stale:
        out = os.path.join(HERE, rel)
        if rel not in written:
            os.remove(out)
            continue
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(written[rel])
    for folder in SHEETS + ("pictures",):
        for root, dirs, files in os.walk(os.path.join(HERE, folder), topdown=False):
            if not os.listdir(root):
                os.rmdir(root)
    print(f"{len(written)} drawings, {len(stale)} written or removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
