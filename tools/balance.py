#!/usr/bin/env python3
"""Writes the four design tables (assets/tables/*.json) from the balance parameters below, and
plays them with cash-sim to show the curve they give.

The JSON files are what the game ships; this script is where their numbers come from. Edit a
parameter, run `python3 tools/balance.py --write`, rebuild (the build packs the tables), then
`python3 tools/balance.py` to play them, read the curve, commit both. `--readme` rewrites the
figures and plots in assets/tables/README.md from the runs.
"""
import argparse
import concurrent.futures
import csv
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLES = os.path.join(ROOT, "assets", "tables")

# ---------------------------------------------------------------------------------------------
# Characters. key = picture folder/key agreed with the art; frames are drawn per look.
# cost: hire price. dps: money per second per level at the starting look. attack: seconds
# between hits, always whole (a hit pays trunc(attack) x dps, so a fraction would underpay).
CHARACTERS = [
    dict(key="grandma", name="Grandma", ref="Grandma", cost=50, dps=1, attack=1,
         looks=[("Sweet Grandma", "Bakes cookies, bangs the machine with a rolling pin."),
                ("Knitting Grandma", "Knitting needles make excellent tapping tools."),
                ("Bingo Grandma", "Years of dabbing bingo cards have paid off."),
                ("Biker Grandma", "Leather jacket, steel knuckles, zero patience."),
                ("Grandma Ninja", "Nobody sees her hit. Everybody hears the coins.")]),
    dict(key="kid", name="Kid", ref="the Kid", cost=600, dps=8, attack=1,
         looks=[("Lemonade Kid", "Saved up pocket money and wants more of it."),
                ("Paper-round Kid", "Up at five, tapping by six."),
                ("Gamer Kid", "A thousand button presses a minute, easy."),
                ("Whiz Kid", "Figured out where to hit the machine for extra coins."),
                ("Kid Tycoon", "Owns three lemonade chains and still shows up to tap.")]),
    dict(key="ceo", name="CEO", ref="the CEO", cost=6000, dps=50, attack=2,
         looks=[("Junior CEO", "Fresh from business school, full of synergy."),
                ("Power-tie CEO", "The tie alone raises the quarterly numbers."),
                ("Golf-course CEO", "Swings a club at the machine between meetings."),
                ("Jet-set CEO", "Taps the machine from three continents a day."),
                ("Mega-corp CEO", "Bought the bank that owns the machine.")]),
    dict(key="goverment", name="Government", ref="the Government", cost=70000, dps=350, attack=2,
         looks=[("Tax Clerk", "Takes a small cut of every coin, on paper."),
                ("Mayor", "Declared the machine a public monument."),
                ("Senator", "Passed a bill that doubles every withdrawal."),
                ("President", "Signs an order: the machine pays out, now."),
                ("World Council", "Every nation agrees on one thing: more coins.")]),
    dict(key="hacker", name="Hacker", ref="the Hacker", cost=800000, dps=2500, attack=1,
         looks=[("Script Kiddie", "Copied a cheat from a forum. It works."),
                ("Hoodie Hacker", "Types very fast in a dark room."),
                ("Botnet Master", "A million machines tap in the hacker's name."),
                ("Crypto Miner", "Mines coins, literally, out of the machine."),
                ("Quantum Hacker", "Hits the machine in every universe at once.")]),
    dict(key="superman", name="Super Man", ref="Super Man", cost=9000000, dps=20000, attack=2,
         looks=[("Caped Rookie", "Still learning to fly, already hits hard."),
                ("Flying Hero", "Dives at the machine at the speed of sound."),
                ("Steel Hero", "Fists of steel, coins of gold."),
                ("Solar Hero", "Charged by the sun, discharged on the machine."),
                ("Super Man Prime", "Moves the planet so the machine is always in reach.")]),
    dict(key="ghost", name="Ghost", ref="the Ghost", cost=100000000, dps=160000, attack=3,
         looks=[("Shy Ghost", "Passes through the machine and takes coins with it."),
                ("Poltergeist", "Rattles the machine until it gives up."),
                ("Haunted Banker", "Still works the night shift, a century later."),
                ("Phantom Lord", "Commands a legion of coin-hungry spirits."),
                ("King of Spirits", "The afterlife is rich, and so are you.")]),
    dict(key="god", name="God", ref="God", cost=900000000, dps=1300000, attack=3,
         looks=[("Minor Deity", "Answers prayers for small change."),
                ("Thunder God", "Strikes the machine with lightning."),
                ("Sky Father", "Rains coins on the faithful."),
                ("Creator", "Made the machine. Can make it pay."),
                ("The Almighty", "Let there be money.")]),
    dict(key="gamedesigner", name="Game Designer", ref="the Game Designer", cost=10000000000, dps=11000000, attack=5,
         looks=[("Intern Designer", "Tweaks a number in a spreadsheet. Coins appear."),
                ("Level Designer", "Builds a better path to the machine."),
                ("Lead Designer", "Rebalances the economy in your favour."),
                ("Creative Director", "Has a vision, and the vision is coins."),
                ("Legendary Designer", "Wrote this game. Knows every secret.")]),
]

# Per look j = 1..4: required character level, damage step (adding as a share of the starting
# dps, then multiplying), price as a multiple of the hire cost.
LOOK_LEVEL = [0, 10, 25, 50, 100]
LOOK_ADD_SHARE = [0, 1, 2, 5, 10]
LOOK_MUL = [1, 2, 2, 3, 4]
MUL_WORD = {2: "double", 3: "triple", 4: "quadruple"}
LOOK_PRICE = [0, 40, 400, 8000, 400000]
# Minutes to wait after reaching look j before look j + 1 can be bought; later staff wait longer.
LOOK_WAIT = [1, 4, 12, 40, 0]
MAX_LEVEL = 200  # carried in the table; 9 x 200 keeps the finger's 32-bit terms in range

# Finger: 13 steps, step 0 is the bare finger. (name, required finger level, price, minutes,
# effect, description). The purchase pop-up says "Finger can <effect> by this upgrade.", so an
# effect is a verb phrase, as the staff's are.
FINGER_BASE_COST = 20
FINGER_STEPS = [
    ("Bare Finger", 0, 0, 1, "tap the machine", "Every fortune starts with one tap."),
    ("Strong Finger", 5, 100, 2, "pay x2 per tap", "Push-ups for your finger."),
    ("Iron Finger", 10, 1500, 4, "pay x4 per tap", "Cold, hard and good at hitting."),
    ("Golden Finger", 20, 25000, 8, "pay x8 per tap", "Everything it touches turns into coins."),
    ("Lucky Finger", 30, 400000, 15, "grow with every staff level", "Your staff's luck rubs off on you."),
    ("Rocket Finger", 40, 8000000, 25, "grow 5x faster with staff levels", "Jet-powered tapping."),
    ("Laser Finger", 50, 200000000, 40, "grow 10x faster with staff levels", "Cuts straight to the coins."),
    ("Diamond Finger", 60, 6000000000, 60, "grow 100x faster with staff levels", "Harder than the machine itself."),
    ("Thunder Finger", 75, 250000000000, 90, "grow 500x faster with staff levels", "Each tap is a lightning strike."),
    ("Cosmic Finger", 90, 12000000000000, 150, "grow 2000x faster with staff levels", "Taps echo across the galaxy."),
    ("Time Finger", 110, 800000000000000, 240, "grow 10000x faster with staff levels", "Taps tomorrow's coins today."),
    ("Infinity Finger", 130, 60000000000000000, 480, "grow 100000x faster with staff levels", "There is no end to it."),
    ("Finger of Fortune", 150, 5000000000000000000, 0, "grow a million times faster with staff levels", "The last word in tapping."),
]
FINGER_BONUSES = [
    ("Lucky Charm", 0.05, 1000000, 100000, "Taps pay 5% of staff income", "A four-leaf clover taped to your nail."),
    ("Golden Touch", 0.10, 1000000000, 100000000, "Taps pay 10% of staff income", "Your staff share their tips."),
    ("Midas Touch", 0.25, 1000000000000, 100000000000, "Taps pay 25% of staff income", "Half the kingdom's gold, one tap away."),
]

# ATM: (name, percent, money earned required, price, effect, description). Step 0 is the plain machine.
ATM_STEPS = [
    ("Street ATM", 0, 0, 0, "The plain machine", "A dented old cash machine on a street corner."),
    ("Polished ATM", 10, 50000, 20000, "+10% staff income", "A fresh coat of paint and a wiped screen."),
    ("Bank ATM", 15, 10000000, 4000000, "+15% staff income", "Moved into a proper bank lobby."),
    ("Armoured ATM", 25, 5000000000, 2000000000, "+25% staff income", "Steel plates, bigger vault, bigger payouts."),
    ("Golden ATM", 50, 2000000000000, 800000000000, "+50% staff income", "Solid gold, of course."),
    ("Diamond ATM", 100, 1000000000000000, 400000000000000, "+100% staff income", "The most valuable machine on Earth."),
]


def word_number(n):
    words = [(10**24, "septillion"), (10**21, "sextillion"), (10**18, "quintillion"),
             (10**15, "quadrillion"), (10**12, "trillion"), (10**9, "billion"),
             (10**6, "million"), (10**3, "thousand")]
    for value, word in words:
        if n >= value and n % value == 0 and n // value < 1000:
            return "%d %s" % (n // value, word)
    return "{:,}".format(n)


def money_goal(i, goal):
    names = ["First Coin", "Pocket Money", "Piggy Bank", "Savings", "Nest Egg", "Millionaire",
             "Deep Pockets", "Fat Wallet", "Billionaire", "Money Bin", "Vault Keeper", "Trillionaire",
             "Tycoon", "Magnate", "Quadrillionaire", "Quintillionaire"]
    return names[i], "Earn $%s in total." % word_number(goal)


def build_achievements():
    ach = {}

    def put(i, type_, name, desc, objective, effect_type, percent):
        ach[i] = {"achievementID": i, "name": name, "description": desc, "type": type_,
                  "effectType": effect_type, "effectPercent": round(percent, 2),
                  "objective": str(objective) if type_ == 0 else objective}

    totals = [1, 100, 1000, 10**4, 10**5, 10**6, 10**7, 10**8, 10**9, 10**10, 10**11, 10**12,
              10**13, 10**14, 10**15, 10**18]
    for k, goal in enumerate(totals):
        name, desc = money_goal(k, goal)
        put(k, 0, name, desc, goal, 0, 0.01 if k < 8 else 0.02)

    speed_names = ["Trickle", "Drip Feed", "Steady Flow", "Stream", "River", "Flood", "Torrent",
                   "Tidal Wave", "Money Storm", "Money Hurricane"]
    for k in range(10):
        goal = 10**k
        put(16 + k, 0, speed_names[k],
            "Have your staff earn $%s per second." % word_number(goal), goal, 0, 0.02 if k < 5 else 0.03)

    touch_names = ["Tapper", "Fast Fingers", "Button Masher", "Tap Dancer", "Tap Master",
                   "Tap Legend", "Finger of Gold"]
    touch_goals = [100, 10**4, 10**6, 10**8, 10**10, 10**12, 10**14]
    for k, goal in enumerate(touch_goals):
        put(26 + k, 0, touch_names[k], "Earn $%s by tapping the machine." % word_number(goal), goal, 0, 0.02)

    # Per-character blocks: levels, then the character's own earnings.
    level_blocks = {0: (33, [1, 10, 25, 50, 100, 200], 39), 1: (40, [1, 10, 25, 50, 100], 45),
                    2: (46, [1, 10, 25, 50, 100], 51), 3: (52, [1, 10, 25, 50, 100], 57),
                    4: (58, [1, 10, 25, 50, 100], 63), 5: (64, [1, 10, 25, 50, 100], 69),
                    6: (70, [1, 10, 25, 50, 100], 75), 7: (76, [1, 10, 25, 50, 100], 81),
                    8: (94, [1, 10, 25, 50, 100], 99)}
    level_words = {1: "Hired", 10: "Trained", 25: "Seasoned", 50: "Veteran", 100: "Master",
                   200: "Legend"}
    for cid, (start, levels, money_id) in level_blocks.items():
        c = CHARACTERS[cid]
        effect_type = 1 if cid == 0 else 2 if cid == 8 else 0
        for k, level in enumerate(levels):
            if cid == 0:
                percent = 0.05  # the grandma's own effects count twenty-fold
            elif cid == 8:
                percent = 0.25
            else:
                percent = 0.01 if level < 50 else 0.02
            what = ("Hire %s." % c["ref"]) if level == 1 else (
                "Bring %s to level %d." % (c["ref"], level))
            put(start + k, 1, "%s %s" % (level_words[level], c["name"]), what, level, effect_type, percent)
        goal = c["cost"] * 10**6
        percent = 0.10 if cid == 0 else 0.5 if cid == 8 else 0.03
        put(money_id, 0, "%s's Fortune" % c["name"],
            "Let %s earn $%s." % (c["ref"], word_number(goal)), goal, effect_type, percent)

    for k, goal in enumerate([50, 200, 500, 1000]):
        put(82 + k, 1, ["Team Player", "Big Team", "Company", "Empire"][k],
            "Reach %d staff levels in total." % goal, goal, 0, 0.03 + 0.01 * k)
    for k, goal in enumerate([5, 15, 30, 48]):
        put(86 + k, 1, ["Makeover", "New Wardrobe", "Fashion Show", "Fully Upgraded"][k],
            "Buy %d upgrades of your staff and finger." % goal, goal, 0, 0.03 + 0.01 * k)
    for k, goal in enumerate([1, 10, 50, 100]):
        what = "Hire all nine staff." if goal == 1 else "Bring every one of your staff to level %d." % goal
        put(90 + k, 2, ["Full House", "Well Trained", "Dream Team", "Hall of Fame"][k], what, goal, 0,
            0.05 * (k + 1))
    return [ach[i] for i in range(100)]


def build_characters():
    out = []
    for cid, c in enumerate(CHARACTERS):
        wait_scale = 1 + cid / 2
        avatars = []
        for j, (caption, desc) in enumerate(c["looks"]):
            add = c["dps"] * LOOK_ADD_SHARE[j]
            if j == 0:
                effect = "Starting look"
                req = ""
            elif add:
                # Read on its own and inside "<name> can <effect> by this upgrade."
                effect = "add %s damage, then %s it" % ("{:,}".format(add), MUL_WORD[LOOK_MUL[j]])
                req = "Requires level %d" % LOOK_LEVEL[j]
            avatars.append({
                "caption": caption,
                "upgradeAvatar": "avatar/%s-upgrade-%d.png" % (c["key"], j),
                "description": desc,
                "effect": effect,
                "timeWaiting": round(LOOK_WAIT[j] * wait_scale, 2),
                "requiredString": req,
                "price": str(c["cost"] * LOOK_PRICE[j]),
                "addingUnit": str(add),
                "mulUnit": LOOK_MUL[j],
                "required": {"level": LOOK_LEVEL[j]},
            })
        out.append({
            "characterId": cid,
            "maxLevel": MAX_LEVEL,
            "name": c["name"],
            "avatar": "avatar/%s.png" % c["key"],
            "cost": str(c["cost"]),
            "attackTime": "%.1f" % c["attack"],
            "dps": str(c["dps"]),
            "avatars": avatars,
        })
    return {"characters": out}


def build_fingers():
    ups = []
    for j, (name, level, price, wait, effect, desc) in enumerate(FINGER_STEPS):
        ups.append({"name": name, "upgradeAvatar": "avatar/finger-upgrade-%d.png" % j,
                    "description": desc, "effect": effect,
                    "requiredString": "" if j == 0 else "Requires finger level %d" % level,
                    "price": str(price), "level": level, "timeWaiting": wait})
    bonuses = []
    for j, (name, percent, condition, price, effect, desc) in enumerate(FINGER_BONUSES):
        bonuses.append({"bonusId": j, "name": name, "bonusAvatar": "avatar/finger-bonus-%d.png" % j,
                        "effect": effect, "description": desc, "percent": percent,
                        "price": str(price), "condition": str(condition)})
    return {"fingers": [{"baseDpt": "1", "baseCost": str(FINGER_BASE_COST),
                         "avatar": "avatar/finger.png", "fingerUpgrade": ups, "fingerBonus": bonuses}]}


def build_atm():
    steps = []
    for j, (name, percent, required, price, effect, desc) in enumerate(ATM_STEPS):
        steps.append({"bonusId": j, "bonusAvatar": "avatar/atm-bonus-%d.png" % j,
                      "bonusFace": "atm/atm-%d.png" % j, "name": name, "effect": effect,
                      "description": desc, "multiplierPercent": percent, "price": str(price),
                      "moneyRequired": str(required)})
    return {"atm": [{"atmAvatar": "avatar/atm.png", "atmBonus": steps}]}


# ---------------------------------------------------------------------------------------------
# The curve comes from the game itself: cash-sim plays the packaged tables with the real model
# and controller. This part only runs it and reads its CSV.

RUNS = [("greedy", 4), ("greedy", 2), ("patient", 4), ("patient", 2)]
STAFF = ["Grandma", "Kid", "CEO", "Government", "Hacker", "Super Man", "Ghost", "God", "Game Designer"]
README = os.path.join(TABLES, "README.md")
PLOTS = os.path.join(TABLES, "plots")
BEGIN = "<!-- cash-sim figures: written by tools/balance.py --readme -->"
END = "<!-- end of cash-sim figures -->"


def find_cash_sim():
    for preset in ("release", "dev"):
        path = os.path.join(ROOT, "build", preset, "tools", "cash-sim")
        if os.access(path, os.X_OK):
            return path
    return shutil.which("cash-sim")


def run_name(strategy, taps):
    return "%s-%g" % (strategy, taps)


def play(cash_sim, runs_dir, strategy, taps, hours):
    out = os.path.join(runs_dir, run_name(strategy, taps))
    args = [cash_sim, "--strategy", strategy, "--taps-per-second", str(taps), "--hours", str(hours),
            "--out", out]
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise SystemExit("balance.py: %s failed:\n%s" % (" ".join(args), done.stderr))
    with open(os.path.join(out, "summary.txt"), "w") as summary:
        summary.write(done.stdout)
    return out


def read_run(out):
    """The milestones of one run: hires, finger upgrades, machine bonuses, money by the hour."""
    hired, fingers, atms, samples = {}, {}, {}, []
    with open(os.path.join(out, "cash-sim.csv")) as f:
        for row in csv.DictReader(f):
            t = float(row["time"])
            event = row["event"]
            if event == "sample":
                samples.append((t, int(row["money"]), int(row["total_money"])))
            elif event == "hire":
                hired.setdefault(int(row["target"]), t)
            elif event == "finger-upgrade":
                fingers.setdefault(int(row["finger_upgrade"]), t)
            elif event == "atm-bonus":
                atms.setdefault(int(row["atm_bonus"]), t)
    money, earned = {}, {}
    for hours in (1, 10, 100):
        at = [(m, e) for (t, m, e) in samples if t <= hours * 3600 + 1e-6]
        if at and samples[-1][0] >= hours * 3600 - 1:
            money[hours], earned[hours] = at[-1]
    return {"hired": hired, "fingers": fingers, "atms": atms, "money": money, "earned": earned,
            "end": samples[-1][0] if samples else 0}


def clock(seconds):
    if seconds is None:
        return "-"
    seconds = int(round(seconds))
    return "%d:%02d:%02d" % (seconds // 3600, seconds % 3600 // 60, seconds % 60)


def short_number(n):
    if n is None:
        return "-"
    if n < 10**6:
        return "{:,}".format(n)
    exponent = len(str(n)) - 1
    return "%.2f e%d" % (n / 10**exponent, exponent)


def table(results):
    names = [run_name(s, t) for s, t in RUNS]
    head = "| | " + " | ".join("%s, %g taps/s" % (s, t) for s, t in RUNS) + " |"
    lines = [head, "|---" * (len(RUNS) + 1) + "|"]

    def row(label, values):
        lines.append("| %s | %s |" % (label, " | ".join(values)))

    row("first hire", [clock(min(results[n]["hired"].values())) if results[n]["hired"] else "-" for n in names])
    for cid, name in enumerate(STAFF):
        row("hire %s" % name, [clock(results[n]["hired"].get(cid)) for n in names])
    # The last of the nine hires, whoever it was.
    row("**all nine hired**", ["**%s**" % clock(max(results[n]["hired"].values())) if all_hired(results[n]) else "-"
                               for n in names])
    steps = sorted(set(k for n in names for k in results[n]["fingers"]))
    for step in steps:
        row("finger upgrade %d" % step, [clock(results[n]["fingers"].get(step)) for n in names])
    bonuses = sorted(set(k for n in names for k in results[n]["atms"]))
    for level in bonuses:
        row("machine bonus %d" % level, [clock(results[n]["atms"].get(level)) for n in names])
    for hours in (1, 10, 100):
        row("money after %d h" % hours, [short_number(results[n]["money"].get(hours)) for n in names])
    for hours in (1, 10, 100):
        row("earned in %d h" % hours, [short_number(results[n]["earned"].get(hours)) for n in names])
    return "\n".join(lines)


def all_hired(result):
    return all(i in result["hired"] for i in range(9))


def write_readme(results, runs_dir, hours):
    os.makedirs(PLOTS, exist_ok=True)
    images = []
    for strategy, taps in RUNS:
        name = run_name(strategy, taps)
        target = os.path.join(PLOTS, name + ".png")
        shutil.copyfile(os.path.join(runs_dir, name, "money.png"), target)
        images.append("![%s, %g taps a second](plots/%s.png)" % (strategy, taps, name))
    block = "\n".join([
        BEGIN,
        "",
        "As `cash-sim` plays a new game for %g hours (times in h:mm:ss of play; `-` for not within"
        % hours,
        "the run; money is what is in the bank, earned all money made, spent or not; 1.00 e12 = 10^12):",
        "",
        table(results),
        "",
        "\n\n".join(images),
        "",
        END,
    ])
    with open(README) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        raise SystemExit("balance.py: %s has no figures block between the markers" % README)
    start = text.index(BEGIN)
    stop = text.index(END) + len(END)
    with open(README, "w") as f:
        f.write(text[:start] + block + text[stop:])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--write", action="store_true", help="write assets/tables/*.json and stop")
    parser.add_argument("--hours", type=float, default=100, help="hours of play per run (default 100)")
    parser.add_argument("--runs", default=os.path.join(ROOT, "build", "balance"),
                        help="where the runs go (default build/balance)")
    parser.add_argument("--cash-sim", help="the cash-sim program (default: the release build, else the dev build)")
    parser.add_argument("--jobs", type=int, default=4, help="runs at once (default 4)")
    parser.add_argument("--reuse", action="store_true", help="read the runs already in --runs, do not play")
    parser.add_argument("--readme", action="store_true",
                        help="write the figures and plots into assets/tables/README.md and plots/")
    args = parser.parse_args()
    if args.write:
        tables = {"character": build_characters(), "fingers": build_fingers(), "atm": build_atm(),
                  "achievement": {"achievement": build_achievements()}}
        for name, content in tables.items():
            with open(os.path.join(TABLES, name + ".json"), "w") as out:
                json.dump(content, out, indent=2, ensure_ascii=False)
                out.write("\n")
        print("wrote the tables; rebuild to pack them, then run this again without --write")
        return 0
    if not args.reuse:
        cash_sim = args.cash_sim or find_cash_sim()
        if not cash_sim:
            raise SystemExit("balance.py: no cash-sim found; build it (cmake --build --preset release)")
        os.makedirs(args.runs, exist_ok=True)
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            jobs = [pool.submit(play, cash_sim, args.runs, s, t, args.hours) for s, t in RUNS]
            for job in jobs:
                job.result()
    results = {run_name(s, t): read_run(os.path.join(args.runs, run_name(s, t))) for s, t in RUNS}
    print(table(results))
    if args.readme:
        write_readme(results, args.runs, args.hours)
        print("wrote %s and %s/" % (README, PLOTS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
