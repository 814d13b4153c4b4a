#!/usr/bin/env python3
"""The compact level files must load as the whole form would: each instance, with its kind's
defaults applied under its own override (as the loader applies instanceDefaults), is what the
plan gave it. Run by `make check-levels`."""
import copy
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build  # noqa: E402


def loaded(text):
    """What each instance ends up with: the level's defaults for its template, then its own override."""
    level = json.loads(text)
    defaults = level.get("instanceDefaults", {})
    out = {}
    for child in build.instances(level):
        fields = {}
        for source in (defaults.get(child["template"], {}), child.get("override", {})):
            for component, values in source.get("components", {}).items():
                fields.setdefault(component, {}).update(values)
        out[child["name"]] = fields
    return out


def mote(name, **fields):
    return {"template": "Mote", "name": name, "position": [15, 0, 0],
            "override": {"components": {"EnemyNew": fields}} if fields else {}}


def level_of(*children):
    return {"name": "L", "position": [0, 0, 0], "components": [{"type": "WaveHandler", "StageWaves": ["Wave1"]}],
            "children": [{"name": "Wave1", "active": False, "components": [{"type": "WaveIns"}],
                          "children": list(children)}]}


class CompactLevels(unittest.TestCase):
    CASES = {
        # a field that only some enemies set is no default: the others keep their template's value
        "set by some only": [mote("A", FireRate=2), mote("B", FireRate=2), mote("C")],
        # the odd one out keeps its own value over the kind's
        "one differs": [mote("A", FireRate=2), mote("B", FireRate=2), mote("C", FireRate=3)],
        # no two agree: nothing is shared, every value stays with its enemy
        "all differ": [mote("A", FireRate=1), mote("B", FireRate=2)],
        # a list value is compared whole
        "lists": [mote("A", Path=[[1, 2, 0], [3, 4, 0]]), mote("B", Path=[[1, 2, 0], [3, 4, 0]])],
        "a single enemy": [mote("A", FireRate=2)],
    }

    def test_every_enemy_loads_as_its_plan_gave_it(self):
        for name, children in self.CASES.items():
            with self.subTest(name):
                whole = level_of(*copy.deepcopy(children))
                want = {c["name"]: c.get("override", {}).get("components", {}) for c in children}
                self.assertEqual(loaded(build.text_of(whole)), build.plain_numbers(want))

    def test_shared_values_are_written_once(self):
        text = build.text_of(level_of(mote("A", FireRate=2, Hits=5), mote("B", FireRate=2, Hits=5)))
        self.assertEqual(json.loads(text)["instanceDefaults"], {"Mote": {"components": {"EnemyNew": {"FireRate": 2, "Hits": 5}}}})
        self.assertEqual(text.count('"FireRate"'), 1)

    def test_a_difference_names_the_line(self):
        self.assertIn("line 2:", build.first_difference("a\nb\nc\n", "a\nB\nc\n"))
        self.assertIn("the file goes on", build.first_difference("a\nb\n", "a\n"))


if __name__ == "__main__":
    unittest.main()
