#!/usr/bin/env python3
"""Plays every level that exists with the autoplay bot and measures the curve.

For each level and seed the game runs headless under the driver with a fresh
store (simple fire, no upgrades, the first broom), the bot plays until the
level is won or the witch is down (a game over is a loss: no resume is taken),
and the table gives per level: the share of seeds won, the coins the level
paid when won, and how long a won level lasted in game seconds.

    tools/level_curve.py [--game build/debug/moonbroom] [--seeds 10] [--jobs 4]
                         [--stages 1,2] [--upgraded] [--out docs/levels.md]

--upgraded plays with the gold broom, thunder fire and full speed instead, to
compare with the fresh store.

Without --out the table goes to standard output.
"""
import argparse
import concurrent.futures
import os
import statistics
import subprocess
import sys
import tempfile

UI = "PlayCanvas PlayUIManager "
LIMIT_SECONDS = 900


class Game:
    def __init__(self, binary, prefs, seed):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--drive", "--autoplay", "--prefs", prefs, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if not answer:
            raise RuntimeError("the game ended on: " + line)
        return answer

    def true(self, line):
        return self.send(line) == "ok true"

    def close(self):
        try:
            self.send("quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.wait(timeout=30)


UPGRADES = ("pref set CurrentBroom string GoldBroom", "pref set CurrentWitchFire string ThunderFire",
            "pref set CurrentWitchSpeed int 9")


def play(binary, stage, level, seed, upgraded=False):
    """One run: (won, coins, seconds)."""
    with tempfile.TemporaryDirectory(prefix="moonbroom-curve-") as scratch:
        game = Game(binary, os.path.join(scratch, "p.sqlite"), seed)
        try:
            # The menu writes the first-run defaults in its first half second.
            setup = ["step 0.5", "ads viewer watches", *(UPGRADES if upgraded else ()),
                     f"static GameManager CurrentStage = {stage}", f"static GameManager CurrentStageLevel = {level}",
                     "load PlayZone", "step 0.1"]
            for line in setup:
                if not game.send(line).startswith("ok"):
                    raise RuntimeError(line)
            seconds = 0.0
            while seconds < LIMIT_SECONDS:
                if game.true("get " + UI + "DoubleTheCoinsHolder.activeInHierarchy"):
                    coins = int(game.send("get " + UI + "TotalCoins").split()[1])
                    return True, coins, seconds
                if game.true("get " + UI + "GameOverPanel.activeInHierarchy"):
                    return False, 0, seconds
                game.send("step 1")
                seconds += 1
            return False, 0, seconds
        finally:
            game.close()


def levels_that_exist(root, stages):
    found = []
    for stage in stages:
        for level in range(1, 11):
            name = f"Stage{stage}Level{level}.json"
            for folder, _, files in os.walk(os.path.join(root, "assets", "templates")):
                if name in files:
                    found.append((stage, level))
                    break
    return found


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(here, "build", "debug", "moonbroom"))
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--stages", default="1,2,3,4,5")
    ap.add_argument("--upgraded", action="store_true")
    ap.add_argument("--out")
    args = ap.parse_args()
    stages = [int(s) for s in args.stages.split(",")]
    levels = levels_that_exist(here, stages)
    runs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, args.game, s, l, seed, args.upgraded): (s, l) for s, l in levels for seed in range(1, args.seeds + 1)}
        for done in concurrent.futures.as_completed(futures):
            runs.setdefault(futures[done], []).append(done.result())
            print(f"{futures[done]} {done.result()}", file=sys.stderr)
    lines = ["| level | won without a resume | coins when won | length when won (s) |", "|---|---|---|---|"]
    for s, l in levels:
        results = runs[(s, l)]
        won = [r for r in results if r[0]]
        coins = f"{statistics.median(r[1] for r in won):.0f}" if won else "-"
        length = f"{statistics.median(r[2] for r in won):.0f}" if won else "-"
        lines.append(f"| Stage{s}Level{l} | {100 * len(won) / len(results):.0f} % ({len(won)}/{len(results)}) | {coins} | {length} |")
    have = sorted({s for s, _ in levels})
    table = "\n".join(lines)
    totals = []
    for stage in have:
        paid = [statistics.median(r[1] for r in runs[(s, l)] if r[0]) for s, l in levels
                if s == stage and any(r[0] for r in runs[(s, l)])]
        totals.append(f"- Stage {stage}: {sum(paid):.0f} coins for playing each level once (won levels only).")
    who = ("the gold broom, thunder fire and full speed" if args.upgraded
           else "simple fire, no upgrades, the first broom")
    text = ("# Levels: the measured curve\n\n"
            f"Made by `tools/level_curve.py --seeds {args.seeds}{' --upgraded' if args.upgraded else ''}` "
            f"(the autoplay bot, a fresh store for every run: {who}; a game over counts as a loss, no resume is taken). "
            "Coins and length are medians over the won runs; length is game seconds from the start of the level "
            "to its completion panel.\n\n"
            f"Stages with levels so far: {', '.join(map(str, have))}.\n\n" + table + "\n\n" + "\n".join(totals) + "\n")
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    else:
        print(text)


if __name__ == "__main__":
    main()
