#!/usr/bin/env python3
"""Writes every level file from its stage's plan, or checks that the files are what the plans make.

    tools/levels/build.py            write assets/templates/stageN/levels/StageNLevelM.json
    tools/levels/build.py --check    change nothing; fail naming the first file that differs
                                     from its plan, and its first differing line

The plans are tools/levels/plans/stageN.py (docs/levels-authoring.md). A level file states
each kind's tuning once, in `instanceDefaults` (docs/data-formats.md), and each enemy on a
line of its own: its name, where it appears and its path, and only what it does unlike its
kind.
"""
import argparse
import collections
import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
STAGES = (1, 2, 3, 4, 5)
sys.path.insert(0, HERE)


def plan_of(stage):
    return importlib.import_module(f"plans.stage{stage}")


def level_path(stage, number):
    return os.path.join(ROOT, "assets", "templates", f"stage{stage}", "levels", f"Stage{stage}Level{number}.json")


# ---- a plan's level as the loader reads it, every instance with its whole override ----

def enemy_object(prefix, enemy, number, tuning, one_by_one):
    movement = {"MyMovementPath": enemy.path, "PathCompleteDuration": enemy.dur, "easetypePath": enemy.ease,
                "pathtype": enemy.ptype}
    if enemy.attack:
        movement["IsFarwordAttack"] = True
    fields = dict(tuning.get(enemy.kind, {}))
    fields.update(enemy.tune)
    if enemy.drop:
        fields["generateOnKill"] = enemy.drop
    components = {"MyMovement": movement}
    if fields:
        components["EnemyNew"] = fields
    child = {"template": prefix + enemy.kind, "name": f"{enemy.kind}{number}", "position": enemy.path[0]}
    if one_by_one:
        child["active"] = False  # the wave wakes them one after another
    child["override"] = {"components": components}
    return child


def wave_object(prefix, wave, name, tuning):
    ins = {"type": "WaveIns"}
    if wave.interval is not None:
        ins.update(OnOneByOne=True, OnInterval=wave.interval)
    children = [enemy_object(prefix, e, i + 1, tuning, wave.interval is not None) for i, e in enumerate(wave.enemies)]
    return {"name": name, "active": False, "components": [ins], "children": children}


def level_object(stage, number, plan_level):
    prefix = f"Stage{stage}"
    names = [f"Wave{i + 1}" for i in range(len(plan_level.waves))]
    waves = [wave_object(prefix, w, n, plan_level.tuning) for w, n in zip(plan_level.waves, names)]
    return {"name": f"{prefix}Level{number}", "position": [0, 0, 0],
            "components": [{"type": "WaveHandler", "StageWaves": names}], "children": waves + plan_level.setups}


# ---- the compact file: each template's common fields once, at the level's root ----

def instances(obj):
    for child in obj.get("children", []):
        if "template" in child:
            yield child
        else:
            yield from instances(child)


def key(value):
    return json.dumps(value, sort_keys=True)


def instance_defaults(level):
    """{template: {component: {field: value}}}: the fields every instance of the template in the
    level sets, at the value most of them give."""
    seen = collections.defaultdict(list)
    for child in instances(level):
        seen[child["template"]].append(child["override"].get("components", {}) if "override" in child else {})
    defaults = {}
    for template, overrides in seen.items():
        if len(overrides) < 2:
            continue
        common = {}
        for component, fields in overrides[0].items():
            for field in fields:
                values = [o.get(component, {}).get(field) for o in overrides]
                if any(field not in o.get(component, {}) for o in overrides):
                    continue
                counts = collections.Counter(key(v) for v in values)
                best = max(counts.values())
                value = next(v for v in values if counts[key(v)] == best)  # the first of the most common
                if best >= 2:
                    common.setdefault(component, {})[field] = value
        if common:
            defaults[template] = common
    return defaults


def strip_defaults(level, defaults):
    for child in instances(level):
        common = defaults.get(child["template"])
        if not common or "override" not in child:
            continue
        components = child["override"].get("components", {})
        for component, fields in common.items():
            own = components.get(component, {})
            for field, value in fields.items():
                if field in own and key(own[field]) == key(value):
                    del own[field]
            if component in components and not own:
                del components[component]
        if not components:
            child["override"].pop("components", None)
        if not child["override"]:
            del child["override"]


def plain_numbers(value):
    """Whole numbers without their '.0', so 15.0 and 15 write alike."""
    if isinstance(value, float) and value.is_integer():
        return int(value)
    if isinstance(value, list):
        return [plain_numbers(v) for v in value]
    if isinstance(value, dict):
        return {k: plain_numbers(v) for k, v in value.items()}
    return value


def flat(point):
    """[x, y, 0] as [x, y]: the loader takes a missing z as 0."""
    return point[:2] if len(point) == 3 and point[2] == 0 else point


def drop_flat_z(obj):
    if "position" in obj:
        obj["position"] = flat(obj["position"])
    movement = obj.get("override", {}).get("components", {}).get("MyMovement", {})
    if "MyMovementPath" in movement:
        movement["MyMovementPath"] = [flat(p) for p in movement["MyMovementPath"]]
    for child in obj.get("children", []):
        drop_flat_z(child)


def line(value):
    return json.dumps(value, separators=(", ", ": "))


def text_of(level):
    """The level as text: the root's keys a line each, each wave's own keys on one line and its
    enemies one a line below it, every other child on one line."""
    level = plain_numbers(level)
    for child in level["children"]:
        drop_flat_z(child)
    defaults = instance_defaults(level)
    strip_defaults(level, defaults)
    head = {k: v for k, v in level.items() if k != "children"}
    lines = ['{"name": ' + line(head["name"]) + ","]
    for name in ("position", "components"):
        lines.append(f' "{name}": {line(head[name])},')
    if defaults:
        lines.append(' "instanceDefaults": {')
        entries = [f'  {line(t)}: {line({"components": c})}' for t, c in defaults.items()]
        lines.append(",\n".join(entries) + "},")
    lines.append(' "children": [')
    children = []
    for child in level["children"]:
        if "WaveIns" in [c["type"] for c in child.get("components", [])]:
            own = {k: v for k, v in child.items() if k != "children"}
            enemies = ",\n".join("   " + line(e) for e in child["children"])
            children.append("  " + line(own)[:-1] + ', "children": [\n' + enemies + "]}")
        else:
            children.append("  " + line(child))
    lines.append(",\n".join(children) + "]}")
    return "\n".join(lines) + "\n"


def every_level():
    """[(path, text)] of every level of every stage's plan."""
    out = []
    for stage in STAGES:
        for number, plan_level in sorted(plan_of(stage).LEVELS.items()):
            out.append((level_path(stage, number), text_of(level_object(stage, number, plan_level))))
    return out


def first_difference(committed, made):
    a, b = committed.splitlines(), made.splitlines()
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f"line {i + 1}:\n  file: {x[:200]}\n  plan: {y[:200]}"
    return f"line {min(len(a), len(b)) + 1}: the {'file' if len(a) > len(b) else 'plan'} goes on"


def check(levels):
    made = {path for path, _ in levels}
    faults = []
    for path, text in levels:
        rel = os.path.relpath(path, ROOT)
        if not os.path.exists(path):
            faults.append(f"{rel}: missing; `make levels` writes it")
            continue
        with open(path) as f:
            committed = f.read()
        if committed != text:
            faults.append(f"{rel} differs from its plan at {first_difference(committed, text)}")
    for stage in STAGES:
        folder = os.path.dirname(level_path(stage, 1))
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else ():
            if os.path.join(folder, name) not in made:
                faults.append(f"{os.path.relpath(os.path.join(folder, name), ROOT)}: no plan makes it")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print("The level files are made by tools/levels/plans: change the plan, then `make levels`.", file=sys.stderr)
        return 1
    print(f"{len(levels)} level files are what their plans make")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="change nothing; fail when a file differs from its plan")
    args = ap.parse_args()
    levels = every_level()
    if args.check:
        sys.exit(check(levels))
    for path, text in levels:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    print(f"wrote {len(levels)} level files")


if __name__ == "__main__":
    main()
