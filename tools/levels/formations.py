"""The formations and movements the levels are written with.

Every formation is a function of a few numbers that returns the enemies it places, each an
`Enemy` with its path (the first point is where it appears, the last its place in the
formation), how long it takes to fly it, the ease and the kind of curve. The view is
centred on 0 and 12.8 units high; the witch flies on the left (she starts at x -6), enemies
enter from the right, beyond x 13, and take their places between about x 2 and 9.

A plan puts formations into waves (`wave`), waves and set-ups into a level (`level`), and
gives each level one row of tuning by kind; tools/levels/build.py turns plans into the
level files.
"""
import math
import re

# Hit points one shot of the first wand (simple fire) takes off; the laser takes 5 and the
# thunder bolt 6 (their templates), so the better wands help without halving every fight.
# An enemy's KillMeAfterThisFire is in hit points: 4 × the simple shots it takes.
SIMPLE_HIT = 4


def r2(v):
    return round(v, 2)


def P(x, y):
    """A point of a path, rounded to hundredths as the files keep it."""
    return [r2(x), r2(y), 0]


class Enemy:
    """One enemy: its kind (the template name without the stage), its path and how it flies."""

    def __init__(self, kind, path, dur=4.5, ease='OutSine', ptype='CatmullRom', attack=False):
        self.kind, self.path, self.dur, self.ease, self.ptype, self.attack = kind, path, dur, ease, ptype, attack
        self.tune = {}  # this enemy's own EnemyNew fields, over its kind's tuning
        self.drop = None  # what it leaves when shot: 'Coin', 'PickUp' or None


class Wave:
    def __init__(self, enemies, interval=None):
        self.enemies, self.interval = enemies, interval


class Level:
    def __init__(self, waves, setups=(), tuning=None):
        self.waves, self.setups, self.tuning = waves, list(setups), tuning or {}


def wave(*formations, one_by_one=None, drops=None, tune=None):
    """A wave of the enemies of its formations, in order. one_by_one: the seconds between
    enemies when they come one after another (None: all at once). drops and tune name
    enemies by their number in the wave (from 1): {3: 'Coin'}, {4: {'FireRate': 1.02}}."""
    enemies = [e for f in formations for e in f]
    for number, what in (drops or {}).items():
        enemies[number - 1].drop = what
    for number, fields in (tune or {}).items():
        enemies[number - 1].tune.update(fields)
    return Wave(enemies, one_by_one)


def level(*waves, setups=(), tuning=None):
    return Level(list(waves), setups, tuning)


def _kinds(kinds, n):
    return [kinds] * n if isinstance(kinds, str) else list(kinds)


def _flags(flag, n):
    """True/False for all, or the numbers (from 1) of those it holds for."""
    if isinstance(flag, bool):
        return [flag] * n
    return [i + 1 in flag for i in range(n)]


# ---- routes: the shapes recovered from the hand-made levels ----

_SCALED = re.compile(r'^\*(-?[0-9.]+)([+-][0-9.]+)?$')


class step:
    """A route coordinate that moves by `by` from one enemy of the formation to the next,
    starting at `first`: a line of enemies that enter one behind the other."""

    def __init__(self, first, by):
        self.first, self.by = first, by

    def __repr__(self):
        return f"step({self.first!r}, {self.by!r})"


def _coordinate(given, place, side, index=0):
    """A coordinate of a route point: a number is where it is; a string is taken from the
    enemy's own place: '=' the place's, '+d' or '-d' the place's moved by d, '*k' or '*k+d'
    k times the place's (moved by d), '~v' v on the side of the field the place is on (v
    for a place above the middle, -v below). A list takes its entries by turns: [a, b] gives
    a to the first, third, fifth... enemy of the formation and b to the others, so a
    formation comes by turns from the top and the bottom, or weaves; [a, b, c] goes round
    three."""
    if isinstance(given, list):
        return _coordinate(given[index % len(given)], place, side)
    if isinstance(given, step):
        return given.first + given.by * index
    if not isinstance(given, str):
        return given
    if given == '=':
        return place
    if given.startswith('~'):
        return float(given[1:]) * side
    scaled = _SCALED.match(given)
    if scaled:
        return float(scaled.group(1)) * place + float(scaled.group(2) or 0)
    return place + float(given)


def route(kinds, places, via, dur, ease='InOutSine', ptype='CatmullRom', attack=False, slower=0):
    """Every enemy flies the same route to its own place: the points of via in order, then
    the place. A via point may follow the place (see _coordinate), so one route gives a
    swoop that ends in a row, a snake that coils into a block, a dive from a corner that
    mirrors for the lower half, pincers that come by turns over the top and the bottom, or
    lines that fly straight in at their own height. slower: each enemy takes that much longer
    than the one before it, so a line arrives one by one."""
    kinds, attacks = _kinds(kinds, len(places)), _flags(attack, len(places))
    out = []
    for i, (kind, (x, y), hit) in enumerate(zip(kinds, places, attacks)):
        side = 1 if y > 0 else -1
        path = [P(_coordinate(a, x, side, i), _coordinate(b, y, side, i)) for a, b in via] + [P(x, y)]
        out.append(Enemy(kind, path, r2(dur + i * slower) if slower else dur, ease, ptype, hit))
    return out


def circle(kinds, places, centre, radius, starts, dur, sides=6, turn=1, corners=None, enter='ring', ease='InOutSine',
           ptype='CatmullRom', attack=False):
    """Enemies fly in from the right and round a ring of `sides` corners about centre (turn 1
    anticlockwise, -1 clockwise), each joining it at its own angle of starts (degrees, 0 is
    the ring's right end) and passing `corners` corners (sides + 1 when not given: once round,
    back where it joined), then leave it for their places. radius is a number, or (across, up) for an
    oval. enter: the height they fly in at, 'ring' where they join it, 'place' their
    place's, a number, or a list with a height for each enemy."""
    cx, cy = centre
    rx, ry = radius if isinstance(radius, tuple) else (radius, radius)
    kinds, attacks = _kinds(kinds, len(places)), _flags(attack, len(places))
    out = []
    for i, (kind, (x, y), start, hit) in enumerate(zip(kinds, places, starts, attacks)):
        angles = [math.radians(start + turn * 360 * k / sides) for k in range(corners or sides + 1)]
        ring = [P(cx + rx * math.cos(a), cy + ry * math.sin(a)) for a in angles]
        height = (ring[0][1] if enter == 'ring' else y if enter == 'place' else enter[i] if isinstance(enter, list)
                  else enter)
        out.append(Enemy(kind, [P(15, height)] + ring + [P(x, y)], dur, ease, ptype, hit))
    return out


def fly(kind, points, dur, ease='InOutSine', ptype='CatmullRom', attack=False):
    """One enemy on a path of its own, point by point."""
    return [Enemy(kind, [P(x, y) for x, y in points], dur, ease, ptype, attack)]


# ---- the pumpkin marsh's formations ----

def grid(kind, cols, rows, x0, y0, dx, dy, attack=False, dur=4.5):
    """A block of cols by rows, its top left at (x0, y0); each enemy swings in from the
    right edge beyond its row, the upper half from above and the lower half from below."""
    out = []
    for c in range(cols):
        for r in range(rows):
            x = x0 + c * dx
            y = y0 - r * dy
            sy = y + (1.5 if y > 0 else -1.5)
            out.append(Enemy(kind, [P(15, sy), P(10, sy * 0.6), P(x, y)], dur, attack=attack))
    return out


def column_line(kind, ys, x, attack=False, dur=4.2):
    """A column at x, one enemy at each height of ys, each flying straight in at its height."""
    return [Enemy(kind, [P(15, y), P(x + 3, y), P(x, y)], dur, attack=attack, ptype='Linear') for y in ys]


def pincer(kind, places, attack=False, dur=4.6):
    """Enemies come by turns from the upper and the lower right corner, dropping in from above
    or rising from below, cross the middle and settle at their places."""
    out = []
    for i, (x, y) in enumerate(places):
        sy = 7.6 if i % 2 == 0 else -7.6
        out.append(Enemy(kind, [P(14, sy), P(x + 2.5, sy * 0.8), P(x + 1, sy * 0.35), P(x - 1, -y * 0.3), P(x, y)],
                         dur, 'InOutSine', attack=attack))
    return out


def snake(kind, places, amp=3.2, attack=False, dur=6):
    """Every enemy flies the same wavy line (amplitude amp) before turning to its place, so a
    one-by-one wave reads as one long snake."""
    spine = [P(15, 0), P(11, amp), P(7, -amp), P(3, amp * 0.8), P(0, -amp * 0.5)]
    return [Enemy(kind, spine + [P(x, y)], dur, 'Linear', attack=attack) for (x, y) in places]


def ring(kind, n, cx, cy, rad, attack=False, dur=6.5):
    """n enemies circle a ring of radius rad about (cx, cy) once, then each stops at its own
    place on it, evenly spaced from the top; the ring's left end stays right of x 2."""
    cx = max(cx, 2.05 + rad)
    out = []
    for i in range(n):
        end = 90 + 360.0 * i / n
        pts = [P(15, cy)]
        steps = int((360 + (end % 360)) / 45)
        for k in range(steps + 1):
            ang = math.radians(k * 45)
            pts.append(P(cx + rad * math.cos(ang), cy + rad * math.sin(ang)))
        pts.append(P(cx + rad * math.cos(math.radians(end)), cy + rad * math.sin(math.radians(end))))
        out.append(Enemy(kind, pts, dur, 'Linear', attack=attack))
    return out


def split_column(kind, n, attack=False, dur=5):
    """A tight column of n flies in along the middle, then splits: its upper half fans up and
    its lower half down, the outer ones furthest and nearest the witch."""
    out = []
    ys = [(i - (n - 1) / 2) * 0.95 for i in range(n)]
    for i, y in enumerate(ys):
        up = y > 0 or (y == 0 and i % 2 == 0)
        ty = (1.2 + abs(y) * 0.9) if up else -(1.2 + abs(y) * 0.9)
        tx = 7.6 - abs(y) * 1.2
        out.append(Enemy(kind, [P(15, y), P(9, y * 0.4), P(6.5, y * 0.4), P(tx - 1, ty * 0.7),
                                P(tx, min(4.2, max(-4.3, ty)))], dur, 'InOutSine', attack=attack))
    return out


def retreat(kind, places, attack=False, dur=6.5):
    """Each enemy rushes in close to the witch, backs out to the right, then returns to its place."""
    return [Enemy(kind, [P(15, y), P(1.5, y * 0.5), P(11, y + (1.8 if y <= 0 else -1.8)), P(x, y)], dur, 'InOutSine',
                  attack=attack) for (x, y) in places]


def arc(n, x0, x1, y0, y1):
    """n places evenly on the straight line from (x0, y0) to (x1, y1), kept within x 2 to 8.4."""
    x0 = max(x0, 2.0)
    x1 = min(x1, 8.4)
    return [(x0 + (x1 - x0) * i / max(1, n - 1), y0 + (y1 - y0) * i / max(1, n - 1)) for i in range(n)]


def vee(n, xtip, ytip, dx, dy):
    """n places of a chevron whose tip is (xtip, ytip), its arms opening to the right by dx
    and up and down by dy a step, the places alternating between the arms."""
    out = [(xtip, ytip)]
    for i in range(1, n):
        k = (i + 1) // 2
        s = 1 if i % 2 else -1
        out.append((xtip + k * dx, ytip + s * k * dy))
    return out


# ---- set-ups that are not waves ----

def spawner():
    """The continuous spawner: from here on it sends enemies of its own, as the stage's rules say."""
    return {"name": "Spawner", "components": [{"type": "EnemiesManager"}]}


def rider(template, name, at, hits, flip=False):
    """An enemy of a point mover, parked at `at` until the mover sends it: it has no speed of
    its own and dies after `hits` hits; flip mirrors its picture."""
    components = {"Enemy": {"speed": 0, "KillMeAfterThisFire": hits}}
    if flip:
        components["SpriteRenderer"] = {"flipX": True}
    return {"template": template, "name": name, "position": [at[0], at[1], 0], "override": {"components": components}}


def point_mover(name, riders, points, waits, speed, stay, loop=True, ease='InOutSine', ptype='CatmullRom'):
    """A mover that flies its riders (up to three) from point to point, waiting at each as long
    as waits says, and after the last point stays `stay` seconds before the next round
    (loop) or leaving."""
    system = {"type": "WaveSystem"}
    for slot, r in zip(("enemy", "enemy2", "enemy3"), riders):
        system[slot] = name + "/" + r["name"]
    system.update({"Speed": speed, "StayTimeWhenLoopCompleted": stay, "IsInLoop": loop,
                   "WavePathPoints": [f"{name}/Point{i}" for i in range(len(points))],
                   "WavePathPointsWait": list(waits), "easytype": ease, "pathtype": ptype})
    marks = [{"name": f"Point{i}", "position": [x, y, 0]} for i, (x, y) in enumerate(points)]
    return {"name": name, "components": [system], "children": list(riders) + marks}
