#!/usr/bin/env python3
"""Plays every level with the autoplay bot over a few seeds and records how each run ends,
to the frame, so that two builds (or two sets of level files) can be shown to play alike.

    tools/levels/compare_play.py record OUT.tsv [--game BIN] [--assets DIR] [--seeds 2] [--jobs 6]
    tools/levels/compare_play.py compare BEFORE.tsv AFTER.tsv

`record` writes one row a run: stage, level, seed, won or lost, the frame it ended (frames
of 1/60 s from the level's start) and the coins of the completion panel. The game runs
headless under the driver with a fresh store per run, as tools/level_curve.py runs it, but
steps one frame at a time, so a run that ends one frame later shows. `--assets` plays the
level files of another folder (MOONBROOM_ASSETS). `compare` prints every row that differs
and exits 1 when any does.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

UI = "PlayCanvas PlayUIManager "
WON = "get " + UI + "DoubleTheCoinsHolder.activeInHierarchy"
LOST = "get " + UI + "GameOverPanel.activeInHierarchy"
COINS = "get " + UI + "TotalCoins"
FRAME = "step 0.0166667"
LIMIT_FRAMES = 900 * 60
BATCH = 60  # frames sent before reading their answers


class Game:
    def __init__(self, binary, assets, prefs, seed):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        if assets:
            env["MOONBROOM_ASSETS"] = assets
        self.proc = subprocess.Popen(
            [binary, "--headless", "--drive", "--autoplay", "--prefs", prefs, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send_all(self, lines):
        self.proc.stdin.write("".join(line + "\n" for line in lines))
        self.proc.stdin.flush()
        answers = []
        for line in lines:
            answer = self.proc.stdout.readline().strip()
            if not answer:
                raise RuntimeError("the game ended on: " + line)
            answers.append(answer)
        return answers

    def close(self):
        try:
            self.send_all(["quit"])
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.wait(timeout=30)


def play(binary, assets, stage, level, seed):
    """One run: (result, frame, coins); result is won, lost or unfinished."""
    with tempfile.TemporaryDirectory(prefix="moonbroom-compare-") as scratch:
        game = Game(binary, assets, os.path.join(scratch, "p.sqlite"), seed)
        try:
            # The menu writes the first-run defaults in its first half second.
            setup = ["step 0.5", "ads viewer watches", f"static GameManager CurrentStage = {stage}",
                     f"static GameManager CurrentStageLevel = {level}", "load PlayZone", "step 0.1"]
            for line, answer in zip(setup, game.send_all(setup)):
                if not answer.startswith("ok"):
                    raise RuntimeError(f"{line}: {answer}")
            frame = 0
            while frame < LIMIT_FRAMES:
                answers = game.send_all([FRAME, WON, LOST, COINS] * BATCH)
                for i in range(BATCH):
                    won, lost, coins = answers[4 * i + 1:4 * i + 4]
                    if won == "ok true":
                        return "won", frame + i + 1, int(coins.split()[1])
                    if lost == "ok true":
                        return "lost", frame + i + 1, int(coins.split()[1])
                frame += BATCH
            return "unfinished", frame, 0
        finally:
            game.close()


def record(args):
    runs = [(stage, level, seed) for stage in range(1, 6) for level in range(1, 11)
            for seed in range(1, args.seeds + 1)]
    rows = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, args.game, args.assets, *run): run for run in runs}
        for done in concurrent.futures.as_completed(futures):
            rows[futures[done]] = done.result()
            print(*futures[done], *done.result(), file=sys.stderr)
    with open(args.out, "w") as f:
        f.write("stage\tlevel\tseed\tresult\tframe\tcoins\n")
        for run in runs:
            f.write("\t".join(str(v) for v in (*run, *rows[run])) + "\n")


def compare(args):
    def read(path):
        with open(path) as f:
            return [line.rstrip("\n") for line in f][1:]
    before, after = read(args.before), read(args.after)
    differ = [(b, a) for b, a in zip(before, after) if b != a]
    if len(before) != len(after):
        print(f"{args.before} has {len(before)} runs, {args.after} {len(after)}")
    for b, a in differ:
        print(f"before {b}\nafter  {a}")
    print(f"{len(before) - len(differ)} of {len(before)} runs end alike")
    return 1 if differ or len(before) != len(after) else 0


def main():
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = ap.add_subparsers(dest="command", required=True)
    rec = commands.add_parser("record")
    rec.add_argument("out")
    rec.add_argument("--game", default=os.path.join(here, "build", "release", "moonbroom"))
    rec.add_argument("--assets")
    rec.add_argument("--seeds", type=int, default=2)
    rec.add_argument("--jobs", type=int, default=6)
    cmp = commands.add_parser("compare")
    cmp.add_argument("before")
    cmp.add_argument("after")
    args = ap.parse_args()
    if args.command == "compare":
        sys.exit(compare(args))
    if not os.access(args.game, os.X_OK):
        ap.error(f"no game at {args.game}: build it first (cmake --preset release && cmake --build --preset release)")
    record(args)


if __name__ == "__main__":
    main()
