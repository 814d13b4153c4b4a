#!/usr/bin/env python3
"""Draws the ember trails of the enemy shots: one still picture per shot kind.

Each trail shows, in one frame, the sparks a shot leaves behind it as it flies
left: a spark is let go every 1/rate seconds at the shot's tail, drifts back
at about 0.55 units a second while the shot flies on at its own speed, and
over its 0.35 seconds grows smaller, turns from a warm white to the kind's
colour and fades out. The picture holds the sparks of one moment, so a shot
needs one plain draw instead of an emitter of its own and its tinted sparks.

    tools/ember_trails.py        writes assets/art/play/*_embers.svg and prints
                                 each trail's size and place for its template

The sizes are whole multiples of 0.04 units (3 pixels at 1440 x 960) and the
height is 0.16 units, so at that window size the trail is drawn unscaled.
"""
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIFETIME = 0.35
DRIFT = 0.55  # units per second, the middle of the sparks' 0.3 to 0.8
START_COLOUR = (0xff, 0xf1, 0xd6)
HEIGHT = 0.16
STEP = 0.04
# Up and down, a share of how far a spark has drifted: the sparks' 50-degree cone.
SCATTER = [0.0, 0.35, -0.45, 0.5, -0.35]

# picture name: (shot speed, sparks a second, start size, end size, end colour, tail offset from the shot)
TRAILS = {
    "enemy_shot_embers": (3.0, 14, 0.14, 0.04, (0xff, 0x4a, 0x3d), 0.15),
    "hex_shot_embers": (4.2, 12, 0.13, 0.04, (0xff, 0x3f, 0xa4), 0.18),
    "fast_hex_shot_embers": (5.5, 12, 0.13, 0.04, (0xff, 0x3f, 0xa4), 0.18),
    "seed_shot_embers": (4.0, 12, 0.13, 0.04, (0xff, 0x9a, 0x2e), 0.18),
    "hail_shot_frost": (4.5, 12, 0.13, 0.04, (0x7f, 0xc8, 0xff), 0.15),
    "ember_shot_embers": (4.4, 12, 0.13, 0.04, (0xff, 0x5a, 0x1e), 0.18),
}
HEX_START = {"hail_shot_frost": (0xf4, 0xfb, 0xff)}


def sparks(speed, rate, start_size, end_size):
    """(x from the tail, y, size, share of the lifetime) of each spark alive."""
    out = []
    k = 0
    while (k + 0.5) / rate < LIFETIME:
        age = (k + 0.5) / rate
        t = age / LIFETIME
        drift = (speed + DRIFT) * age
        out.append((drift, SCATTER[k % len(SCATTER)] * DRIFT * age, start_size + (end_size - start_size) * t, t))
        k += 1
    return out


def trail(name, speed, rate, start_size, end_size, end_colour, tail):
    dots = sparks(speed, rate, start_size, end_size)
    left = dots[0][0] - dots[0][2] / 2 - 0.02
    right = max(x + s / 2 for x, _, s, _ in dots) + 0.02
    width = math.ceil(round((right - left) / STEP, 6)) * STEP
    start = HEX_START.get(name, START_COLOUR)
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * 100:.0f}" height="{HEIGHT * 100:.0f}" '
             f'viewBox="0 0 {width * 100:.0f} {HEIGHT * 100:.0f}">',
             "  <!-- made by tools/ember_trails.py: the sparks a shot leaves behind it, each older one further back, "
             "smaller and fainter -->"]
    for x, y, size, t in dots:
        colour = "#%02x%02x%02x" % tuple(round(a + (b - a) * t) for a, b in zip(start, end_colour))
        alpha = 1 - t
        cx = (x - left) * 100
        limit = HEIGHT * 50 - size * 50 * 6 / 16
        cy = HEIGHT * 50 - max(-limit, min(limit, y * 100))
        for radius, opacity in ((6 / 16, 0.25), (5 / 16, 0.55), (3.2 / 16, 1.0)):
            lines.append(f'  <circle cx="{cx:.2f}" cy="{cy:.2f}" r="{size * 100 * radius:.2f}" fill="{colour}" '
                         f'fill-opacity="{opacity * alpha:.3f}"/>')
    lines.append("</svg>")
    with open(os.path.join(ROOT, "assets", "art", "play", name + ".svg"), "w") as f:
        f.write("\n".join(lines) + "\n")
    centre = tail + left + width / 2
    print(f"{name}: size [{width:.2f}, {HEIGHT:.2f}], position [{centre:.3f}, 0, 0]")


for name, numbers in TRAILS.items():
    trail(name, *numbers)
