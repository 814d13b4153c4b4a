#!/usr/bin/env python3
"""Records how the autoplay bot's runs end, to check that a change plays the same game.

Each level and seed runs headless under the driver, as tools/level_curve.py
drives it (a fresh store, no resume taken), stepped frame by frame until the
level is won or the witch is down; the end state is the outcome, the frame it
came in and the level's coins then. The same seed must give the same end
states before and after a change that should not alter play:

    tools/bot_end_states.py build/release/moonbroom before.json
    ... change, rebuild ...
    tools/bot_end_states.py build/release/moonbroom after.json && diff before.json after.json

    tools/bot_end_states.py GAME OUT.json [--jobs 4]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

UI = "PlayCanvas PlayUIManager "
LIMIT_FRAMES = 900 * 60
# Ordinary levels and boss levels of every stage.
LEVELS = [(1, 3), (1, 4), (1, 5), (1, 10), (2, 5), (2, 8), (3, 5), (3, 10), (4, 6), (4, 10), (5, 5), (5, 10)]
SEEDS = [1, 2]


def play(binary, stage, level, seed):
    """(outcome, frame, coins) of one run."""
    with tempfile.TemporaryDirectory(prefix="moonbroom-end-states-") as scratch:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        game = subprocess.Popen([binary, "--headless", "--drive", "--autoplay", "--prefs",
                                 os.path.join(scratch, "p.sqlite"), "--seed", str(seed)],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True, env=env)

        def send(line):
            game.stdin.write(line + "\n")
            game.stdin.flush()
            answer = game.stdout.readline().strip()
            if not answer:
                raise RuntimeError("the game ended on: " + line)
            return answer

        try:
            for line in ["step 0.5", "ads viewer watches", f"static GameManager CurrentStage = {stage}",
                         f"static GameManager CurrentStageLevel = {level}", "load PlayZone", "step 0.1"]:
                if not send(line).startswith("ok"):
                    raise RuntimeError(line)
            for frame in range(LIMIT_FRAMES):
                for outcome, panel in (("won", "DoubleTheCoinsHolder"), ("lost", "GameOverPanel")):
                    if send(f"get {UI}{panel}.activeInHierarchy") == "ok true":
                        return outcome, frame, int(send("get " + UI + "TotalCoins").split()[1])
                send("step 0.0166")
            return "undecided", LIMIT_FRAMES, 0
        finally:
            try:
                send("quit")
            except (RuntimeError, BrokenPipeError):
                pass
            game.wait(timeout=30)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("out")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    states = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = {pool.submit(play, args.game, s, l, seed): (s, l, seed) for s, l in LEVELS for seed in SEEDS}
        for done in concurrent.futures.as_completed(runs):
            states["Stage%dLevel%d seed %d" % runs[done]] = done.result()
            print(runs[done], done.result(), file=sys.stderr)
    with open(args.out, "w") as f:
        json.dump(dict(sorted(states.items())), f, indent=1)
        f.write("\n")


main()
