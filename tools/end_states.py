#!/usr/bin/env python3
"""Plays a fixed set of levels and seeds with the autoplay bot, one frame at a
time, and prints each run's end state (won or lost, the frame, the coins, the
wave, the witch's place), one JSON line per run.

A restructuring that must not change the game is checked by running it on a
build from before and one from after, on the same assets, and comparing:

    tools/end_states.py old/moonbroom --out before.jsonl
    tools/end_states.py build/release/moonbroom --out after.jsonl
    diff before.jsonl after.jsonl

The levels include boss levels of the first and last stages; a one-frame shift
in a boss's tour changes their end states.
"""
import argparse, concurrent.futures, json, os, subprocess, sys, tempfile

UI = "PlayCanvas PlayUIManager "
LEVELS = [(1, 1), (1, 5), (1, 10), (3, 5), (5, 9), (5, 10), (2, 3), (4, 10)]
SEEDS = [1, 2]
LIMIT_FRAMES = 900 * 60
FRAME = "step 0.0166667"


class Game:
    def __init__(self, binary, prefs, seed):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        self.proc = subprocess.Popen([binary, "--headless", "--drive", "--autoplay", "--prefs", prefs,
                                      "--seed", str(seed)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if not answer:
            raise RuntimeError("the game ended on: " + line)
        return answer

    def close(self):
        try:
            self.send("quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.wait(timeout=30)


def play(binary, stage, level, seed):
    with tempfile.TemporaryDirectory(prefix="moonbroom-replay-") as scratch:
        game = Game(binary, os.path.join(scratch, "p.sqlite"), seed)
        try:
            for line in ["step 0.5", "ads viewer watches", f"static GameManager CurrentStage = {stage}",
                         f"static GameManager CurrentStageLevel = {level}", "load PlayZone", "step 0.1"]:
                if not game.send(line).startswith("ok"):
                    raise RuntimeError(line)
            outcome = "timeout"
            for frame in range(LIMIT_FRAMES):
                if game.send("get " + UI + "DoubleTheCoinsHolder.activeInHierarchy") == "ok true":
                    outcome = "won"
                    break
                if game.send("get " + UI + "GameOverPanel.activeInHierarchy") == "ok true":
                    outcome = "lost"
                    break
                game.send(FRAME)
            return {"stage": stage, "level": level, "seed": seed, "outcome": outcome, "frame": frame,
                    "coins": game.send("get " + UI + "TotalCoins"),
                    "wave": game.send("static WaveHandler instance.CurrentWave"),
                    "witch": game.send("pos Witch"), "enemies": game.send("count tag Enemy")}
        finally:
            game.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--out")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    runs = [(s, l, seed) for s, l in LEVELS for seed in SEEDS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda r: play(args.game, *r), runs))
    text = "\n".join(json.dumps(r, sort_keys=True) for r in results) + "\n"
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
