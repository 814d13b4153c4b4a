#!/usr/bin/env python3
"""Plays every level that exists with the autoplay bot and measures the curve.

For each level and seed the game runs headless under the driver, the bot plays
until the level is won or the witch is down (a game over is a loss: no resume
is taken), and the table gives per level: the share of seeds won, the coins
the level paid when won, and how long a won level lasted in game seconds.

Every level is played twice over the seeds: with a fresh store (simple fire,
no upgrades, the first broom) and with the gold broom, thunder fire and full
speed, so the table shows what the shop is worth.

    tools/level_curve.py [--game build/release/moonbroom] [--seeds 10] [--jobs 4]
                         [--stages 1,2] [--fresh-only | --upgraded] [--profile default|player]
                         [--out docs/levels.md]

--fresh-only or --upgraded measures one witch only (quicker while tuning a
stage). Without --out the document goes to standard output.
"""
import argparse
import concurrent.futures
import json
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


# The bot's profiles: "default" sees the present and steers exactly; "player"
# answers what it saw 0.2 s ago (carried on as it moved) and steers with a thumb's waver.
PROFILES = {"default": (), "player": ("set @AutoPlayer AutoPlayer ReactionDelay 0.2",
                                      "set @AutoPlayer AutoPlayer SteerNoise 0.1")}

UPGRADES = ("pref set CurrentBroom string GoldBroom", "pref set CurrentWitchFire string ThunderFire",
            "pref set CurrentWitchSpeed int 9", "pref set IsComboUpgraded string Yes")
NO_COMBO = "pref set IsComboUpgraded string No"


def play(binary, stage, level, seed, upgraded=False, profile="default", combo=True):
    """One run: (won, coins, seconds)."""
    with tempfile.TemporaryDirectory(prefix="moonbroom-curve-") as scratch:
        game = Game(binary, os.path.join(scratch, "p.sqlite"), seed)
        try:
            # The menu writes the first-run defaults in its first half second.
            setup = ["step 0.5", "ads viewer watches", *(UPGRADES if upgraded else ()), *(() if combo else (NO_COMBO,)),
                     f"static GameManager CurrentStage = {stage}", f"static GameManager CurrentStageLevel = {level}",
                     "load PlayZone", "step 0.1", *PROFILES[profile]]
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


def boss_levels(root):
    """{stage: {level: kind}} from the stage rules."""
    with open(os.path.join(root, "assets", "stages.json")) as f:
        rules = json.load(f)
    return {n: {b["level"]: b["kind"] for b in stage.get("bosses", [])}
            for n, stage in enumerate(rules["stages"], start=1)}


def measure(binary, levels, seeds, jobs, upgraded, profile="default", combo=True):
    """{(stage, level): [(won, coins, seconds), ...]} over the seeds."""
    runs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(play, binary, s, l, seed, upgraded, profile, combo): (s, l)
                   for s, l in levels for seed in range(1, seeds + 1)}
        for done in concurrent.futures.as_completed(futures):
            runs.setdefault(futures[done], []).append(done.result())
            print(f"{'upgraded' if upgraded else 'fresh'} {futures[done]} {done.result()}", file=sys.stderr)
    return runs


def share(results):
    won = sum(1 for r in results if r[0])
    return 100 * won / len(results), won, len(results)


def median_of_won(results, field):
    won = [r[field] for r in results if r[0]]
    return statistics.median(won) if won else None


def cell(value):
    return "-" if value is None else f"{value:.0f}"


def won_cell(results):
    if results is None:
        return "not measured"
    rate, won, total = share(results)
    return f"{rate:.0f} % ({won}/{total})"


def level_name(stage, level, bosses):
    kind = bosses.get(stage, {}).get(level)
    return f"Stage{stage}Level{level}" + (f" ({kind.lower()} boss)" if kind else "")


def table(levels, fresh, upgraded, bosses):
    lines = ["| level | won, fresh store | won, upgraded | coins when won | length when won (s), fresh / upgraded |",
             "|---|---|---|---|---|"]
    for key in levels:
        f, u = fresh.get(key), upgraded.get(key)
        coins = median_of_won(f, 1) if f else None
        if coins is None and u:
            coins = median_of_won(u, 1)  # never won fresh: what the level pays the equipped witch
        length = " / ".join(cell(median_of_won(r, 2)) if r else "-" for r in (f, u))
        lines.append(f"| {level_name(*key, bosses)} | {won_cell(f)} | {won_cell(u)} | {cell(coins)} | {length} |")
    return "\n".join(lines)


def stage_summary(levels, fresh, upgraded, bosses):
    lines = []
    paid_so_far = 0
    for stage in sorted({s for s, _ in levels}):
        mine = [key for key in levels if key[0] == stage]
        ordinary = [key for key in mine if key[1] not in bosses.get(stage, {})]
        parts = []
        for label, runs in (("fresh", fresh), ("upgraded", upgraded)):
            if not runs:
                continue
            mean = statistics.mean(share(runs[key])[0] for key in mine)
            plain = statistics.mean(share(runs[key])[0] for key in ordinary) if ordinary else mean
            parts.append(f"{label} {mean:.0f} % on average ({plain:.0f} % on its ordinary levels)")
        source = fresh or upgraded
        paid = sum(median_of_won(source[key], 1) or 0 for key in mine)
        paid_so_far += paid
        lines.append(f"- Stage {stage}: won {'; '.join(parts)}; pays {paid:.0f} coins for playing each level once "
                     f"(won levels), {paid_so_far:.0f} from stage {min(s for s, _ in levels)} up to here.")
    return "\n".join(lines)


def document(args, levels, fresh, upgraded, bosses):
    who = []
    if fresh:
        who.append("a fresh store (simple fire, no upgrades, the first broom)")
    if upgraded:
        who.append("the gold broom, thunder fire and full speed" + ("" if args.no_combo else " and the combo"))
    flags = " --fresh-only" if args.fresh_only else " --upgraded" if args.upgraded else ""
    if args.profile != "default":
        flags += f" --profile {args.profile}"
    return ("# Levels: the measured curve\n\n"
            f"Made by `tools/level_curve.py --seeds {args.seeds}{flags}`: the autoplay bot plays every level "
            f"over {args.seeds} seeds with {' and again with '.join(who)}, a fresh store for every run; "
            "a game over counts as a loss, no resume is taken. Coins and length are medians over the won runs "
            "(coins of the fresh runs); length is game seconds from the start of the level to its completion panel. "
            "A player is slower than the bot, so a level takes longer in a player's hands.\n\n"
            + table(levels, fresh, upgraded, bosses) + "\n\n" + stage_summary(levels, fresh, upgraded, bosses) + "\n"
            + READING)


# What the table is for; the figures above it are the measurement.
READING = """
## Reading the table

- The curve aimed at: the bot wins stage 1's levels nearly always, then less from stage to
  stage (stage 2 about 75-95 %, stage 3 about 65-85 %, stage 4 about 45-70 %, stage 5 20-60 %),
  falling within each stage from level 1 to level 9, each boss below the ordinary levels
  around it, stage 5's big boss the hardest fight of all, and no level that is never won. The
  equipped witch should do clearly better everywhere.
- With ten seeds a win rate moves by about 15 points from noise alone (twenty: about 11), and a
  change anywhere in the game re-rolls every run; tune a level over 40-60 seeds.
- What makes a level harder, all of it data: entry paths that arrive quickly (a wave one of
  whose enemies is shot on its way in never fires), divers (`IsFarwordAttack`), the creatures'
  hits to kill and `FireRate`, the shot kinds they fire, more enemies, the boss's health
  (`KillMeAfterThisFire`), `WaitForNewFireWave` and its fire waves, and the spawner's table in
  `assets/stages.json`.
- Coins: playing every level once pays about the whole shop (about 24,000 coins) by the end of
  stage 4; the pay of each stage is in the lines under the table.
"""

def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(here, "build", "release", "moonbroom"))
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--stages", default="1,2,3,4,5")
    which = ap.add_mutually_exclusive_group()
    which.add_argument("--fresh-only", action="store_true")
    which.add_argument("--upgraded", action="store_true", help="the upgraded witch only")
    ap.add_argument("--profile", choices=sorted(PROFILES), default="default",
                    help="the bot's profile: default (no reaction time) or player (0.2 s reaction, a wavering thumb)")
    ap.add_argument("--no-combo", action="store_true",
                    help="the upgraded witch without the combo (to measure what the combo pays)")
    ap.add_argument("--out")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        ap.error(f"no game at {args.game}: build it first (cmake --preset release && cmake --build --preset release)")
    stages = [int(s) for s in args.stages.split(",")]
    levels = levels_that_exist(here, stages)
    fresh = {} if args.upgraded else measure(args.game, levels, args.seeds, args.jobs, False, args.profile)
    upgraded = {} if args.fresh_only else measure(args.game, levels, args.seeds, args.jobs, True, args.profile,
                                                           not args.no_combo)
    text = document(args, levels, fresh, upgraded, boss_levels(here))
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    else:
        print(text)


if __name__ == "__main__":
    main()
