#!/usr/bin/env python3
"""Plays the whole campaign with --autoplay, from an empty store, over seeds.

Each seed is one run of the real program, headless: the bot taps the cover,
plays the furthest open level, shops by its list, goes on after a win and
home to try again after a loss (it never takes a resume and never watches a
video, so nothing is doubled). The pilot logs each flight, win, loss and
purchase with the run's real time; this tool reads those lines and writes a
table: attempts and minutes per level, the balance after each level, and when
each item of the shop was bought.

    tools/campaign.py [--game build/release/moonbroom] [--seeds 10] [--jobs 4]
                      [--limit 30000] [--out docs/levels.md]

With --out the table replaces the section "## The whole campaign" of that
document (it is added at the end when missing); without it, it is printed.
"""
import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile

LINE = re.compile(r"campaign: at (\d+) s (flies|won|lost|bought|has won) ?(.*)")
LEVEL = re.compile(r"stage (\d+) level (\d+)")
BALANCE = re.compile(r"balance (\d+)")
HEADING = "## The whole campaign"


def run(binary, seed, limit):
    """The pilot's lines of one run: [(seconds, what, rest)]."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    with tempfile.TemporaryDirectory(prefix="moonbroom-campaign-") as scratch:
        done = subprocess.run([binary, "--headless", "--autoplay", "--seed", str(seed), "--seconds", str(limit),
                               "--prefs", os.path.join(scratch, "p.sqlite")],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"seed {seed}: the game ended with status {done.returncode}")
    events = []
    for line in done.stderr.splitlines():
        m = LINE.search(line)
        if m:
            events.append((int(m.group(1)), m.group(2), m.group(3)))
    return events


def summarise(events):
    """Per level: attempts, seconds spent, balance after the win; per item: (seconds, level it followed)."""
    levels, bought = {}, {}
    current, started, last_won = None, 0, None
    finished = None
    for seconds, what, rest in events:
        m = LEVEL.search(rest)
        key = (int(m.group(1)), int(m.group(2))) if m else None
        if what == "flies":
            current, started = key, seconds
            entry = levels.setdefault(key, {"attempts": 0, "seconds": 0, "balance": None})
            entry["attempts"] += 1
        elif what in ("won", "lost") and current:
            levels[current]["seconds"] += seconds - started
            if what == "won":
                levels[current]["balance"] = int(BALANCE.search(rest).group(1))
                last_won = current
        elif what == "bought":
            item = rest.split(" for ")[0]
            bought[item] = (seconds, last_won)
        elif what == "has won":
            finished = seconds
    return levels, bought, finished


def median(values):
    return statistics.median(values) if values else None


def level_table(runs):
    keys = sorted({k for levels, _, _ in runs for k in levels})
    lines = ["| level | runs that reached it | attempts (median, max) | minutes (median) | balance after the win (median) |",
             "|---|---|---|---|---|"]
    for key in keys:
        entries = [levels[key] for levels, _, _ in runs if key in levels]
        attempts = [e["attempts"] for e in entries]
        minutes = [e["seconds"] / 60 for e in entries]
        balances = [e["balance"] for e in entries if e["balance"] is not None]
        b = median(balances)
        lines.append(f"| Stage{key[0]}Level{key[1]} | {len(entries)}/{len(runs)} | {median(attempts):.0f}, {max(attempts)} "
                     f"| {median(minutes):.1f} | {'-' if b is None else f'{b:.0f}'} |")
    return "\n".join(lines)


def purchase_table(runs, order):
    lines = ["| item | runs that bought it | bought after (median level) | at minute (median) |", "|---|---|---|---|"]
    for item in order:
        when = [bought[item] for _, bought, _ in runs if item in bought]
        if not when:
            lines.append(f"| {item} | 0/{len(runs)} | - | - |")
            continue
        after = sorted((w[1] or (0, 0)) for w in when)[len(when) // 2]
        place = "before the first win" if after == (0, 0) else f"Stage{after[0]}Level{after[1]}"
        lines.append(f"| {item} | {len(when)}/{len(runs)} | {place} | {median([w[0] / 60 for w in when]):.0f} |")
    return "\n".join(lines)


def shopping_list(root):
    import json
    with open(os.path.join(root, "assets", "templates", "core", "CampaignPilot.json")) as f:
        template = json.load(f)
    return template["components"][0]["ShoppingList"]


def document(args, runs, order):
    finished = [f for _, _, f in runs if f is not None]
    ends = (f"{len(finished)} of {len(runs)} runs won the whole campaign"
            + (f", in a median {median(finished) / 60:.0f} minutes" if finished else "")
            + f" (a run stops after {args.limit / 60:.0f} minutes)")
    return (f"{HEADING}\n\n"
            f"Made by `tools/campaign.py --seeds {args.seeds} --limit {args.limit}`: `--autoplay` from an empty store, one "
            "run a seed, the default bot; it never takes a resume or a video, goes home to shop when the next item of "
            "its list is affordable and retries a lost level from the menu. Minutes are the run's own real time "
            f"(frames of 1/60 s), menus and panels included. {ends}.\n\n"
            + level_table(runs) + "\n\n" + purchase_table(runs, order) + "\n")


def replace_section(path, section):
    text = open(path).read() if os.path.exists(path) else ""
    start = text.find(HEADING)
    if start < 0:
        text = text.rstrip("\n") + "\n\n" + section
    else:
        end = text.find("\n## ", start + len(HEADING))
        text = text[:start] + section + (text[end + 1:] if end >= 0 else "")
    with open(path, "w") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(here, "build", "release", "moonbroom"))
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--limit", type=int, default=30000, help="seconds of frames a run may last")
    ap.add_argument("--out")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        ap.error(f"no game at {args.game}: build it first (cmake --preset release && cmake --build --preset release)")
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run, args.game, seed, args.limit) for seed in range(1, args.seeds + 1)]
        runs = []
        for future in futures:
            runs.append(summarise(future.result()))
            print(f"seed {len(runs)} done", file=sys.stderr)
    section = document(args, runs, shopping_list(here))
    if args.out:
        replace_section(args.out, section)
    else:
        print(section)


if __name__ == "__main__":
    main()
