#!/usr/bin/env python3
"""Lays the rendered art out as the play screen and the boards would show it, on the 960 x 640
design, so sizes and positions can be judged at a glance.

    preview.py <frames folder> <resource folder> <out folder>
writes scene.svg, options.svg, home.svg, upgrade.svg, achievement.svg and pause.svg (rsvg-convert them to PNG).
"""
import base64
import sys

frames, resources, out_dir = sys.argv[1:4]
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


def scene():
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
    # Income line and combo bar, where the HUD puts them on the board.
    top = H - bh / 2 + 5 - bh / 2
    mx, my = W / 2 - bw / 2 + bw / 2 - 30, top + bh / 2 + 30
    caption(mx, my, "$12.5 K per sec", 28, "#80d7ff")
    fw, _ = size_of(f"{st}/score-combo.png")
    put(f"{st}/score-combo.png", mx + 275 - fw / 2, my + 3, ax=0)
    put(f"{st}/combo-bar.png", mx + 275 - fw / 2, my + 3, ax=0)
    caption(mx + 275 + 80, my + 3, "x3", 28, "#80d7ff")


def home():
    put(f"{frames}/special-texture/homebackground.png", W / 2, H / 2)
    lw, _ = size_of(f"{st}/leftforeground.png")
    rw, _ = size_of(f"{st}/rightforeground.png")
    put(f"{st}/rightforeground.png", W - rw / 2 + 150, H / 2 - 70)
    put(f"{st}/leftforeground.png", lw / 2 - 80, H / 2)
    put(frame("game", "logo.png"), W - 10, H * 550 / 640 + 10, ax=1)
    gw, _ = put(frame("gui", "buttons/buttonGreen.png"), W / 2, 50)
    caption(W / 2, 50, "Start game", 35)
    fw, _ = size_of(frame("gui", "facebook-share1.png"))
    put(frame("gui", "facebook-share1.png"), W / 2 - gw / 2 - 10 - fw / 2, 50)
    put(frame("gui", "rating1.png"), W / 2 + gw / 2 + 10 + fw / 2, 50)


def caption(x, y, text, size, colour="#fff", anchor="middle"):
    items.append(f'<text x="{x:.0f}" y="{H - y + size * 0.35:.0f}" font-size="{size}" text-anchor="{anchor}" '
                 f'font-family="DejaVu Sans Condensed" font-weight="bold" fill="{colour}">{text}</text>')


def dim():
    items.append(f'<rect width="{W}" height="{H}" fill="#000" fill-opacity="0.39"/>')


def upgrade():
    scene()
    dim()
    bw, bh = size_of(frame("gui", "GUI-BG.png"))
    bx, by = W / 2 + 30, H / 2
    put(frame("gui", "GUI-BG.png"), bx, by)
    ox, oy = bx - bw / 2, by - bh / 2

    def on(name, x, y, sheet="gui", ax=0.5, ay=0.5):
        return put(frame(sheet, name), ox + x, oy + y, ax, ay)

    caption(ox + bw / 2 - 130, oy + bh - 35, "Characters Upgrade", 32)
    mw, mh = size_of(frame("gui", "money-bar.png"))
    on("money-bar.png", bw - mw / 2 - 25, bh - 30)
    caption(ox + bw - mw - 25 + 143, oy + bh - 30 - mh / 2 + 26, "$ 12,345 Thousands", 28)
    on("level-holder.png", 100, 500)
    caption(ox + 103, oy + 490, "12", 47, "#80d7ff")
    on("level-up-button1.png", 655, 480)
    on("purchase-upgrade1.png", 655, 140)
    on("continue-game1.png", 655, 67)
    on("skiptime1.png", 460, 530)
    caption(ox + 170, oy + 535, "Grandma", 32, anchor="start")
    caption(ox + 170, oy + 507, "Mps: $ 120", 18, "#80d7ff", anchor="start")
    caption(ox + 170, oy + 484, "Time to buy next upgrade:", 18, "#80d7ff", anchor="start")
    dw, _ = on("process_bar_down.png", 170, 460, ax=0)
    on("process_bar_up.png", 170 + dw / 2, 460)
    caption(ox + 490, oy + 352, "Knitting Grandma", 30, "#80d7ff", anchor="start")
    caption(ox + 818, oy + 190, "$ 2,000", 28, "#ffae07", anchor="end")
    for k in range(6):
        c, r = k % 3, k // 3
        x, y = 40 + 60 + 130 * c, 300 - 160 * r
        cw, ch = on("upgrade_selected.png" if k == 0 else "upgrade_locked.png", x, y)
        put(frame("avatar", f"avatar/grandma-upgrade-{min(k + 1, 4)}.png"), ox + x - cw / 2 + cw / 2 + 1, oy + y - ch / 2 + ch / 2 + 15)
        on(["purchase-tag.png", "avainable-tag.png", "locked-tag.png"][min(k, 2)], x, y - ch / 2 + 10)
    for j in range(2):
        on("page-chose.png" if j == 0 else "page-chose2.png", 250 - 40 + 40 * j, 40)
    fw, fh = size_of(frame("gui", "character_locked2.png"))
    svx, svy = ox - 80, oy + 32
    for k in range(7):
        y = (fh + 2) * k + 40 - 317 + 0
        name = "character_locked.png" if k == 6 else "character_locked2.png"
        if svy + y > svy and svy + y < svy + bh - 100:
            put(frame("gui", name), svx + 40, svy + y)
            put(frame("avatar", "avatar/" + ["kid", "ceo", "goverment", "hacker", "superman", "ghost", "grandma"][k] + ".png"),
                svx + 40 - 4, svy + y + 1)
    put(frame("gui", "scoll_down_button1.png"), svx + 37, svy - 20)
    put(frame("gui", "scoll_up_button1.png"), svx + 37, svy + 540)


def achievement():
    scene()
    dim()
    bw, bh = size_of(frame("gui", "GUI-BG.png"))
    bx, by = W / 2, H / 2
    put(frame("gui", "GUI-BG.png"), bx, by)
    ox, oy = bx - bw / 2, by - bh / 2
    cw, ch = size_of(frame("popup", "close1.png"))
    put(frame("popup", "close1.png"), ox + bw + cw / 2 - 20, oy + bh - ch / 2)
    put(frame("achievement", "achievement/unlocked.png"), ox + 95, oy + 500)
    put(frame("achievement", "achievement/5.png"), ox + 95, oy + 500)
    caption(ox + 160, oy + 535, "Money Bin", 32, anchor="start")
    put(frame("gui", "buttons/buttonGreen.png"), ox + 655, oy + 480)
    caption(ox + 655, oy + 480, "show it now", 35)
    for k in range(21):
        c, r = k % 7, k // 7
        x, y = 45 + 53 + 110 * c, 325 - 110 * r
        kind = ["unlocked", "buyed", "locked"][0 if k < 8 else (1 if k < 10 else 2)]
        put(frame("achievement", f"achievement/{kind}{'_sellected' if k == 5 else ''}.png"), ox + x, oy + y)
        if kind == "unlocked":
            put(frame("achievement", f"achievement/{k}.png"), ox + x + 2, oy + y + 2)
    for j in range(5):
        put(frame("gui", "page-chose.png" if j == 0 else "page-chose2.png"), ox + 445 - 100 + 40 * j, oy + 40)
    pw, ph = put(frame("popup", "pop-up-bg.png"), W / 2, H / 2)
    px, py = W / 2 - pw / 2, H / 2 - ph / 2
    caption(px + pw / 2, py + 205, "Are you sure to spend", 28)
    caption(px + pw / 2, py + 150, "$ 1.000 Billion", 35, "#ffae07")
    put(frame("popup", "ok-button1.png"), px + 125, py + 50)
    put(frame("popup", "cancel-button1.png"), px + 275, py + 50)


def pause():
    scene()
    dim()
    bw, bh = put(frame("popup", "buttons/pauseBoard.png"), W / 2, H / 2)
    ox, oy = W / 2 - bw / 2, H / 2 - bh / 2
    y = bh - 110
    for text in ("Continue game", "Achievements", "Statistics", "Option", "Conversion"):
        _, h = put(frame("gui", "buttons/buttonGreen.png"), ox + bw / 2, oy + y)
        caption(ox + bw / 2, oy + y, text, 35)
        last = y
        y -= h + 5
    _, h = put(frame("gui", "buttons/buttonGray.png"), ox + bw / 2, oy + last - h - 5)
    caption(ox + bw / 2, oy + last - h - 5, "Auto Click", 35)


def options():
    scene()
    dim()
    bw, bh = put(frame("gui", "option_bg.png"), W / 2, H / 2)
    ox, oy = W / 2 - bw / 2, H / 2 - bh / 2
    cw, ch = size_of(frame("popup", "close1.png"))
    put(frame("popup", "close1.png"), ox + bw + cw / 2 - 50, oy + bh - ch / 2)
    for y, pct in ((310, 0.5), (254, 1.0)):
        barw, _ = put(frame("gui", "volum_bar1.png"), ox + 152, oy + y, ax=0)
        fw, fh = size_of(frame("gui", "volum_bar2.png"))
        put(frame("gui", "volum_bar2.png"), ox + 152 + barw / 2, oy + y)
        put(frame("gui", "vol_control.png"), ox + 152 + barw * pct - (20 if pct == 1 else 0), oy + y)
    caption(ox + 112, oy + 185, "Animation", 30, "#80d7ff")
    put(frame("gui", "off_option.png"), ox + 323, oy + 185)
    put(frame("gui", "buttons/buttonGray.png"), ox + bw / 2, oy + 73)
    caption(ox + bw / 2, oy + 73, "Reset", 35)


for name, layout in (("scene", scene), ("options", options), ("home", home), ("upgrade", upgrade), ("achievement", achievement),
                     ("pause", pause)):
    items = []
    layout()
    with open(f"{out_dir}/{name}.svg", "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">{"".join(items)}</svg>\n')
