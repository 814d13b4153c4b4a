#!/usr/bin/env python3
"""Moves each level toward the win rate it aims at, a few rounds at a time.

A round plays every level with the default bot over the seeds (tools/level_curve.py,
fresh store), then nudges each level's number in its plan's DIFFICULTY row (hit points
times it, fire that many times as often) and each boss's health and pace (its template's
KillMeAfterThisFire times the square root of its factor, WaitForNewFireWave divided by it)
by how far the level sits from its aim. The error used is the mean of this round's and the
last one's: a level's win rate re-rolls with any change, so a single round is noisy. The
factors are kept in a state file between calls, so rounds can be run a few at a time.

    tools/levels/tune_curve.py [--seeds 60] [--rounds 2] [--gain 0.5] [--state FILE]

Each round rewrites the plans' DIFFICULTY rows and the boss templates, runs `make levels`
and rebuilds the release game; commit what the last round wrote once the curve is where it
should be, and measure it afresh for docs/levels.md.
"""
import argparse
import json
import math
import os
import re
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The win rates aimed at, stage by stage, levels 1 to 10 (5 and 10 are the bosses).
AIM = {
    1: [100, 100, 100, 100, 88, 100, 100, 100, 100, 78],
    2: [95, 93, 91, 89, 70, 88, 87, 86, 85, 55],
    3: [84, 82, 80, 78, 58, 77, 76, 75, 74, 45],
    4: [74, 72, 70, 68, 48, 67, 66, 65, 64, 35],
    5: [60, 58, 56, 54, 36, 53, 52, 51, 50, 22],
}
BOSS_LEVELS = (5, 10)


def boss_file(stage, level):
    kind = "SmallEnemy" if level == 5 else "BigEnemy"
    return os.path.join(ROOT, "assets", "templates", f"stage{stage}", "bosses", f"Stage{stage}{kind}.json")


def load_state(path):
    state = json.load(open(path)) if os.path.exists(path) else {}
    for key in ("difficulty", "boss", "health", "wait", "error"):
        state.setdefault(key, {})
    for stage in AIM:
        for level in BOSS_LEVELS:
            key, text = f"{stage},{level}", open(boss_file(stage, level)).read()
            state["health"].setdefault(key, int(re.search(r'"KillMeAfterThisFire": (\d+)', text).group(1)))
            state["wait"].setdefault(key, float(re.search(r'"WaitForNewFireWave": ([0-9.]+)', text).group(1)))
    return state


def write(state):
    for stage in AIM:
        plan = os.path.join(ROOT, "tools", "levels", "plans", f"stage{stage}.py")
        row = {n: round(state["difficulty"].get(f"{stage},{n}", 1.0), 3) for n in range(1, 11)}
        line = "DIFFICULTY = {" + ", ".join(f"{n}: {v}" for n, v in row.items()) + "}\n"
        text = open(plan).read()
        if "DIFFICULTY = {" not in text:
            raise SystemExit(f"{plan}: no DIFFICULTY row to tune")
        open(plan, "w").write(re.sub(r"DIFFICULTY = \{[^}]*\}\n", line, text))
        for level in BOSS_LEVELS:
            key, path = f"{stage},{level}", boss_file(stage, level)
            factor = state["boss"].get(key, 1.0)
            text = open(path).read()
            text = re.sub(r'"KillMeAfterThisFire": \d+',
                          f'"KillMeAfterThisFire": {max(4, round(state["health"][key] * factor ** 0.5))}', text, count=1)
            text = re.sub(r'"WaitForNewFireWave": [0-9.]+',
                          f'"WaitForNewFireWave": {round(state["wait"][key] / factor ** 0.5, 2)}', text, count=1)
            open(path, "w").write(text)
    subprocess.run(["make", "levels"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "-j", str(os.cpu_count())], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)


def measure(seeds, jobs):
    out = subprocess.run(["python3", "tools/level_curve.py", "--seeds", str(seeds), "--jobs", str(jobs), "--fresh-only"],
                         cwd=ROOT, capture_output=True, text=True, check=True).stdout
    return {(int(m.group(1)), int(m.group(2))): int(m.group(3))
            for m in re.finditer(r"\| Stage(\d)Level(\d+)[^|]*\| (\d+) % \(", out)}


def nudge(state, rates, gain):
    for (stage, level), rate in rates.items():
        key = f"{stage},{level}"
        now = (rate - AIM[stage][level - 1]) / 100
        error = 0.5 * now + 0.5 * state["error"].get(key, now)
        state["error"][key] = now
        if level in BOSS_LEVELS:
            state["boss"][key] = min(6, max(0.25, state["boss"].get(key, 1.0) * math.exp(1.5 * gain * error)))
        else:
            state["difficulty"][key] = min(3, max(0.4, state["difficulty"].get(key, 1.0) * math.exp(gain * error)))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", type=int, default=60)
    ap.add_argument("--rounds", type=int, default=2)
    ap.add_argument("--gain", type=float, default=0.5)
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--state", default=os.path.join(ROOT, "build", "tune_curve.json"))
    args = ap.parse_args()
    state = load_state(args.state)
    for _ in range(args.rounds):
        write(state)
        rates = measure(args.seeds, args.jobs)
        off = math.sqrt(sum((rates[k] - AIM[k[0]][k[1] - 1]) ** 2 for k in rates) / len(rates))
        print(f"round: {off:.1f} points from the aim on average (root mean square)", flush=True)
        print(" ".join(f"{s}.{n}:{rates[(s, n)]}/{AIM[s][n - 1]}" for s, n in sorted(rates)), flush=True)
        nudge(state, rates, args.gain)
        os.makedirs(os.path.dirname(args.state), exist_ok=True)
        json.dump(state, open(args.state, "w"), indent=1)
    write(state)


if __name__ == "__main__":
    main()
