#!/usr/bin/env python3
"""Moves the start of every drag of a replay to where a reference replay starts its drag
to the same place.

    scripts/replay-redrag.py REPLAY REFERENCE [OUT]

A drag is a `press X Y`, then `move` lines, then `release`; where it ends (its last move)
names it. Things a game scatters by its random numbers (game 21's map pieces) lie
elsewhere when what draws before them changes; a route of `brave-bear walk` played from
the same launch (its `seed` line) presses where they lie now. Each drag of REPLAY whose
end a drag of REFERENCE shares starts where that one starts, its moves spread evenly
again; the rest are left. OUT defaults to REPLAY.
"""
import sys


def drags(lines):
    """(press index, release index, end point) of every drag."""
    found, start = [], None
    for i, line in enumerate(lines):
        words = line.split()
        if not words:
            continue
        if words[0] == "press":
            start = i
        elif words[0] == "release" and start is not None:
            moves = [l.split() for l in lines[start + 1:i] if l.startswith("move ")]
            if moves:
                found.append((start, i, (moves[-1][1], moves[-1][2])))
            start = None
    return found


replay_path, reference_path = sys.argv[1], sys.argv[2]
out_path = sys.argv[3] if len(sys.argv) > 3 else replay_path
lines = open(replay_path, encoding="utf-8").read().split("\n")
reference = open(reference_path, encoding="utf-8").read().split("\n")
starts = {end: reference[p].split()[1:3] for p, _, end in drags(reference)}

changed = 0
for press, release, end in reversed(drags(lines)):
    if end not in starts:
        continue
    x0, y0 = (float(v) for v in starts[end])
    x1, y1 = (float(v) for v in end)
    moves = [i for i in range(press + 1, release) if lines[i].startswith("move ")]
    if lines[press].split()[1:3] != starts[end]:
        changed += 1
    lines[press] = "press %d %d" % (round(x0), round(y0))
    for k, i in enumerate(moves, 1):
        t = k / len(moves)
        lines[i] = "move %d %d" % (round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t))
open(out_path, "w", encoding="utf-8").write("\n".join(lines))
print("%d drags moved" % changed)
