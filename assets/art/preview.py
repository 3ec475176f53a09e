#!/usr/bin/env python3
"""Lays the rendered art out as the game scene and the upgrade board would show it, on the
960 x 640 design, so sizes and positions can be judged at a glance.

    preview.py <frames folder> <resource folder> <out.svg>   (then rsvg-convert it to PNG)
"""
import base64
import sys

frames, resources, out = sys.argv[1:4]
W, H = 960, 640
items = []


def size_of(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def put(path, x, y, ax=0.5, ay=0.5, dx=0, dy=0):
    """Places a picture with the game's anchor convention (y up, origin bottom-left)."""
    w, h = size_of(path)
    left = x + dx - ax * w
    top = H - (y + dy) - (1 - ay) * h
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    # Embedded, since librsvg loads no files from outside the drawing's own folder.
    items.append(f'<image href="data:image/png;base64,{data}" x="{left:.0f}" y="{top:.0f}" width="{w}" height="{h}"/>')
    return w, h


def frame(sheet, name):
    return f"{frames}/{sheet}/{name}"


st = f"{resources}/xhdpi/special-texture"
put(f"{st}/background3.png", W / 2, H / 2)
put(frame("characters1", "god/god-2.png"), 461, 327)
put(f"{st}/background-fore3.png", W / 2, H / 2)
put(frame("atm", "atm/atm-2.png"), 480, 20, ay=0)
for name, x, y, ay in (("characters/kid/kid-1.png", 868, 150, 0.5), ("characters/ceo/ceo-2.png", 650, 20, 0),
                       ("characters/goverment/goverment-1.png", 850, 354, 0.5),
                       ("characters/hacker/hacker-3.png", 200, 156, 0.5),
                       ("characters1/super-man/superman2.png", 100, 388, 0.5),
                       ("characters1/ghost/ghost-3.png", 670, 393, 0.5),
                       ("characters/grandma/grandma-2.png", 340, 10, 0)):
    put(f"{frames}/{name}", x, y, ay=ay)
put(frame("characters1", "game-designer/gamedesigner-1.png"), 102, 122)
put(frame("game", "objects/coin5/1.png"), 500, 150)
put(frame("game", "objects/coin8/1.png"), 560, 130)
put(frame("game", "objects/coin8/lightColumn.png"), 560, 130 + 580)
put(frame("game", "hitEffects/3/2.png"), 470, 200)
bw, bh = put(f"{st}/score-board.png", W / 2, 0, ay=0.5)
items.pop()
bw, bh = put(f"{st}/score-board.png", W / 2, H - bh / 2 + 5)
cw, ch = size_of(frame("gui", "buttons/character-1.png"))
put(frame("gui", "buttons/character-1.png"), W / 2 + bw / 2 + cw / 2 + 10, H - ch / 2 - 5)
put(frame("gui", "buttons/pause1.png"), W / 2 - bw / 2 - cw / 2 - 10, H - ch / 2 - 5)
items.append(f'<text x="{W / 2 - bw / 2 + 160}" y="{H - (H - bh / 2 + 5 - bh / 2 + 37) + 14}" font-size="40" '
             f'font-family="DejaVu Sans Condensed" font-weight="bold" fill="#fff">$</text>')
items.append(f'<text x="{W / 2}" y="{H - (H - bh / 2 + 5 - bh / 2 + bh / 2 - 25) + 14}" font-size="40" '
             f'text-anchor="middle" font-family="DejaVu Sans Condensed" font-weight="bold" fill="#fff">1.234 Million</text>')
with open(out, "w", encoding="utf-8") as f:
    f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">{"".join(items)}</svg>\n')
