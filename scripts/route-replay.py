#!/usr/bin/env python3
"""Turns a route of `brave-bear walk` into a replay that shows what the child sees.

    scripts/route-replay.py ROUTE OUT.replay [--shots DIR] [--from MOVE] [--home MOVE ...]

The route plays from launch: the notice agreed, 新游戏, then each move under a `# ` comment.
The replay keeps every step and adds:
  --shots DIR   a screenshot after each move (DIR/mNN.png, the child exploring again) and
                one in a move before its first input that is not reading on (DIR/gNN.png:
                a choice, a box, a mini-game); DIR may be @OUT@ for the replay tests
  --from MOVE   starts at the first move whose comment is MOVE, after a launch that
                agrees to the notice and taps 继续 (a play that goes on from saves)
  --home MOVE   after the next move whose comment is MOVE (given in route order), goes
                to the main menu (首页, top left) and back with 继续 (DIR/cNN.png)
  --badges MOVE before the move whose comment is MOVE, opens the badge panel (徽章) and
                pages through it to its last page, PAGES of them (MOVE:PAGES;
                DIR/badgesN.png), then closes it
  --ending      the route plays the ending: a screenshot of the ending screen before the
                press that leaves it, the last tap of the route (DIR/ending.png)
Moves are numbered from 1 in the output, the launch being move 1.
"""
import argparse

HOME = (140, 975)      # 首页 on the exploring screen
CONTINUE = (1390, 469)  # 继续 on the main menu, second when a game is saved
AGREE = (700, 280)     # 同意 on the privacy notice
BADGES = (520, 975)    # 徽章 on the exploring screen

parser = argparse.ArgumentParser()
parser.add_argument("route")
parser.add_argument("out")
parser.add_argument("--shots")
parser.add_argument("--from", dest="start")
parser.add_argument("--home", action="append", default=[])
parser.add_argument("--ending", action="store_true")
parser.add_argument("--badges")
args = parser.parse_args()

moves = []  # (comment, steps)
for line in open(args.route, encoding="utf-8").read().split("\n"):
    if line.startswith("# "):
        moves.append((line, []))
    elif line and moves:
        moves[-1][1].append(line)
    elif line and not moves:
        moves.append(("# (before the first move)", [line]))

out = ["# Made by scripts/route-replay.py from a route of brave-bear walk: every move of the",
       "# route, with screenshots of what the child sees (mNN after move NN, gNN in it)."]
if args.start:
    at = next(i for i, (c, _) in enumerate(moves) if c[2:] == args.start)
    out += ["# launch: agree to the notice, then 继续 the saved game",
            "wait 25", "tap %d %d" % AGREE, "wait 40", "tap %d %d" % CONTINUE, "wait 60"]
    moves = moves[at:]
    number = 1
else:
    number = 0
homes = list(args.home)


def shot(name):
    return ["wait 90", "screenshot %s/%s.png" % (args.shots, name)] if args.shots else []


for comment, steps in moves:
    if comment.startswith("# brave-bear"):
        continue
    number += 1
    if args.badges and args.shots and comment[2:] == args.badges.rsplit(":", 1)[0]:
        out += ["# the badge panel, page by page: every badge of the story and its name",
                "tap %d %d" % BADGES, "wait 60", "screenshot %s/badges1.png" % args.shots]
        for page in range(2, int(args.badges.rsplit(":", 1)[1]) + 1):
            out += ["tap-on Canvas/BadgeUI/右", "wait 30",
                    "screenshot %s/badges%d.png" % (args.shots, page)]
        out += ["tap-on Canvas/BadgeUI/关闭", "wait 30"]
    out.append(comment)
    reading, taken = False, False
    for step in steps:
        if args.shots and not taken and reading and step.split()[0] in ("tap", "tap-on", "press") \
                and step != "tap 960 60":
            # No wait: a mini-game's clock runs on, and its moves are timed to the route.
            out += ["screenshot %s/g%02d.png" % (args.shots, number)]
            taken = True
        if step.split()[0] in ("tap", "tap-on", "press"):
            reading = True
        out.append(step)
    out += shot("m%02d" % number)
    if homes and comment[2:] == homes[0]:
        homes.pop(0)
        out += ["# home to the main menu, and 继续: the game comes back to its last save",
                "wait 30", "tap %d %d" % HOME, "wait 60", "tap %d %d" % CONTINUE, "wait 60"]
        out += shot("c%02d" % number)
if args.ending and args.shots:
    last = max(i for i, line in enumerate(out) if line.startswith("tap"))
    out.insert(last, "screenshot %s/ending.png" % args.shots)
if homes:
    raise SystemExit("no move holds " + ", ".join(homes))
open(args.out, "w", encoding="utf-8").write("\n".join(out) + "\n")
