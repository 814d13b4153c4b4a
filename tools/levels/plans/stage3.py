"""The pumpkin marsh: gourds, crows, toads, lanterns and scarecrows over the bog.

Each level is a list of waves, each (enemies, seconds between enemies or None when they come
all at once), and what else it holds: the continuous spawner, the bog wisps. Health, fire,
entry speed and coins are set per level by CURVE below (the coins so that the stage pays
about 8,400 over its ten levels).
"""
from formations import (SIMPLE_HIT, Level, Wave, arc, column_line, grid, pincer, retreat, ring, snake, spawner,
                        split_column, vee)

# Each kind's own (health, coins, time between shots; None: it never fires of its own).
BASE = {'Gourd': (6, 8, None), 'Crow': (6, 10, None), 'Toad': (10, 14, 4.5), 'Lantern': (8, 12, 3.5),
        'Scarecrow': (18, 24, 5)}
# The coins each level pays for all its kills.
TARGET = {1: 338, 2: 392, 3: 439, 4: 486, 5: 526, 6: 587, 7: 634, 8: 688, 9: 742, 10: 810}

L = {}
L[1] = dict(waves=[
  (column_line('Gourd',[3.4,1.7,0,-1.7,-3.4],5.5),None),
  (grid('Gourd',2,3,4,2.6,2,2.6)+column_line('Crow',[0],2.6),None),
  (pincer('Crow',[(3,3.2),(3,-3.2),(5,2),(5,-2),(7,3.6),(7,-3.6)]),0.35),
  (snake('Gourd',arc(6,2.5,8,3.5,-3.5)),0.45),
  (column_line('Toad',[2.6,-2.6],7)+grid('Gourd',2,2,4,2.2,1.8,4.4),None),
])
L[2] = dict(waves=[
  (snake('Gourd',arc(7,2,8,3.8,-3.8)),0.45),
  (column_line('Crow',[3.6,1.2,-1.2,-3.6],4,attack=True)+column_line('Gourd',[2.4,0,-2.4],7),None),
  (grid('Toad',2,2,4,2,2.5,4)+column_line('Gourd',[3.6,-3.6],6.6),None),
  (pincer('Crow',[(3,3.4),(3,-3.4),(4.6,1.6),(4.6,-1.6),(6.4,3.6),(6.4,-3.6),(7.8,0)],attack=True),0.3),
  (ring('Gourd',6,5,0,2.8),0.45),
])
L[3] = dict(waves=[
  (ring('Lantern',6,5,0,2.8),0.5),
  (split_column('Gourd',8),None),
  (column_line('Toad',[3.2,0,-3.2],6.8)+pincer('Crow',[(3.5,2.5),(3.5,-2.5),(5,4),(5,-4)],attack=True),None),
  (snake('Crow',arc(8,2,8.4,-3.8,3.8),attack=True),0.4),
  (grid('Gourd',3,3,3,3,2,3)+column_line('Lantern',[1.5,-1.5],8.2),None),
  (retreat('Crow',[(3,3),(3,-3),(5,1.5),(5,-1.5),(7,3),(7,-3)],attack=True),None),
])
L[4] = dict(spawner=True, waves=[
  (split_column('Crow',8,attack=True),None),
  (retreat('Toad',[(4,3),(4,-3),(6.5,1.2),(6.5,-1.2)])+column_line('Gourd',[4,0,-4],8.2),None),
  (ring('Lantern',7,5,0,3),0.45),
  (pincer('Gourd',[(2.5,3.6),(2.5,-3.6),(4,2.2),(4,-2.2),(5.5,3.6),(5.5,-3.6),(7,1),(7,-1)]),0.25),
  (grid('Toad',2,3,4.5,3,2.5,3)+column_line('Crow',[1.6,-1.6],2.6,attack=True),None),
  (snake('Lantern',arc(8,2,8.4,-3.8,3.8)),0.36),
])
L[5] = dict(waves=[
  (snake('Gourd',arc(9,1.8,8.4,3.9,-3.9)),0.35),
  (retreat('Lantern',[(3.5,2.8),(3.5,-2.8),(5.5,0),(7.5,2.8),(7.5,-2.8)])+column_line('Crow',[4,-4],5.5,attack=True),None),
  (ring('Toad',6,5.2,0,2.9),0.55),
  (split_column('Crow',10,attack=True),None),
  (pincer('Lantern',[(3,3.4),(3,-3.4),(5,2),(5,-2),(7,3.4),(7,-3.4)])+column_line('Toad',[0],8),0.3),
])
L[6] = dict(waves=[
  (column_line('Scarecrow',[2.4,-2.4],6.5)+grid('Gourd',2,3,3.2,3.2,2.2,3.2),None),
  (snake('Crow',vee(9,2.4,0,1.2,1.0),attack=True),0.32),
  (retreat('Toad',[(3.5,3.4),(3.5,-3.4),(5.5,1.6),(5.5,-1.6),(7.5,3.4),(7.5,-3.4)]),None),
  (ring('Lantern',8,5.2,0,3.1),0.4),
  (pincer('Crow',[(2.6,3.8),(2.6,-3.8),(4,2.4),(4,-2.4),(5.4,1),(5.4,-1),(6.8,3.8),(6.8,-3.8)],attack=True),0.22),
  (column_line('Scarecrow',[3,0,-3],7.6)+split_column('Gourd',6),None),
  (grid('Toad',2,2,5,2.2,2.4,4.4)+pincer('Gourd',[(3,3.6),(3,-3.6),(7.5,3.6),(7.5,-3.6)]),0.3),
])
L[7] = dict(wisps=True, waves=[
  (split_column('Lantern',8),None),
  (pincer('Crow',[(2.5,3.6),(2.5,-3.6),(4,2),(4,-2),(5.5,3.6),(5.5,-3.6),(7,0)],attack=True)+column_line('Toad',[3,-3],8.2),0.25),
  (snake('Gourd',arc(10,1.6,8.6,-4,4)),0.3),
  (retreat('Scarecrow',[(4.5,2.6),(4.5,-2.6),(7,0)])+column_line('Lantern',[4,-4],7.4),None),
  (ring('Toad',7,5,0,3),0.45),
  (grid('Crow',3,3,3,3.4,2.2,3.4,attack=True)+column_line('Scarecrow',[0],8.4),None),
  (split_column('Scarecrow',4)+column_line('Crow',[3.6,-3.6],3,attack=True),None),
])
L[8] = dict(spawner=True, waves=[
  (split_column('Toad',8),None),
  (ring('Lantern',8,5,0,3.2),0.38),
  (pincer('Crow',[(2.4,3.8),(2.4,-3.8),(3.8,2.5),(3.8,-2.5),(5.2,1.2),(5.2,-1.2),(6.6,3.8),(6.6,-3.8),(8,0)],attack=True),0.2),
  (retreat('Scarecrow',[(4,3),(4,-3),(6.2,1.4),(6.2,-1.4)])+column_line('Gourd',[4,0,-4],8.4),None),
  (snake('Lantern',arc(9,1.8,8.4,3.8,-3.8)),0.32),
  (grid('Toad',2,3,4.6,3.2,2.4,3.2)+column_line('Crow',[1.6,-1.6],2.4,attack=True)+column_line('Scarecrow',[0],2.4),None),
  (ring('Crow',8,5,0,3.2,attack=True),0.3),
])
L[9] = dict(wisps=True, waves=[
  (snake('Crow',vee(11,2.2,0,1.1,0.8),attack=True),0.28),
  (ring('Scarecrow',5,5.4,0,2.6)+column_line('Lantern',[4,-4],8.4),0.5),
  (split_column('Toad',10),None),
  (pincer('Lantern',[(2.6,3.6),(2.6,-3.6),(4.2,2.2),(4.2,-2.2),(5.8,3.6),(5.8,-3.6),(7.4,1),(7.4,-1)]),0.24),
  (retreat('Crow',[(3,3.6),(3,-3.6),(4.6,1.8),(4.6,-1.8),(6.2,0),(7.8,3.6),(7.8,-3.6)],attack=True),None),
  (ring('Toad',8,5,0,3.1),0.4),
  (grid('Scarecrow',2,2,4.5,2.4,2.6,4.8)+column_line('Gourd',[4,1.3,-1.3,-4],8.4),None),
])
L[10] = dict(waves=[
  (split_column('Crow',10,attack=True),None),
  (ring('Lantern',8,5,0,3.2),0.36),
  (retreat('Scarecrow',[(4,3),(4,-3),(6.4,0)])+snake('Gourd',arc(5,7.8,7.8,4,-4)),0.3),
  (pincer('Toad',[(2.6,3.6),(2.6,-3.6),(4.2,2.2),(4.2,-2.2),(5.8,3.6),(5.8,-3.6),(7.4,0)]),0.25),
  (snake('Crow',vee(11,2.2,0,1.1,0.8),attack=True),0.26),
  (ring('Scarecrow',4,5.2,0,2.8)+column_line('Gourd',[0],5.2),0.45),
  (grid('Toad',2,3,4.4,3.4,2.6,3.4)+column_line('Lantern',[4,-4],2.6)+column_line('Crow',[1.7,-1.7],2.6,attack=True),None),
])



def wisps():
    """Bog wisps on a point tour: glowing hazards that cannot be shot, drifting through the middle of the field."""
    pts = [("P1", [-1.5, 3.6]), ("P2", [1.5, 0.2]), ("P3", [-1.5, -3.6]), ("P4", [-4, 0.2])]

    def wisp(name, at):
        return {"name": name, "layer": 9, "position": at + [0], "components": [
            {"type": "SpriteRenderer", "sprite": "stage3/bog_wisp", "order": 28},
            {"type": "SpriteAnimation", "frames": ["stage3/bog_wisp", "stage3/bog_wisp_b"], "fps": 5},
            {"type": "CircleCollider2D", "radius": 0.3},
            {"type": "BigEnemyFireWaveOne", "MovingSpeed": 0}]}
    return {"name": "BogWisps", "components": [{"type": "WaveSystem", "enemy": "BogWisps/Wisp", "Speed": 3.2,
            "StayTimeWhenLoopCompleted": 1.5, "IsInLoop": True, "WavePathPoints": ["BogWisps/" + n for n, _ in pts],
            "WavePathPointsWait": [0, 1.5, 1.5, 1.5], "easytype": "InOutSine", "pathtype": "CatmullRom"}],
            "children": [{"name": n, "position": p + [0]} for n, p in pts] + [wisp("Wisp", [-4, 0.2])]}


# ---- the curve (measured with tools/level_curve.py, 20 seeds) ----
# Per level: health (x the creature's own; shooters x1.3 more), time between shots (x the
# creature's own), the gourds' and crows' own fire (their time between shots; None: they never
# fire) and the shot each kind fires. A wave fires only once all its enemies have reached their
# places, so the quick entries (x0.45 of a path's own time) and the health that lets no enemy
# die on its way in are what make a wave fire at all; the spray (five seeds) against the fan
# (three) is the coarse step, the time between shots the fine one. Early levels are the
# sturdiest for their length; late levels (and the big boss's) fire fewer, slower seeds
# because their waves are larger.
SPRAY, FAN = 'Stage3SeedSpray', 'Stage3SeedFan'
CURVE = {  # level: (health, shot time, gourd fire, crow fire, gourd shot, crow shot, toad shot, lantern shot)
  1: (4.0, 0.60, 2.5,  3,    SPRAY, FAN,  SPRAY, SPRAY),
  2: (3.2, 0.50, 3,    3,    FAN,   FAN,  SPRAY, SPRAY),
  3: (3.0, 0.55, 3,    3,    SPRAY, FAN,  SPRAY, SPRAY),
  4: (2.9, 0.75, 3,    3,    FAN,   FAN,  SPRAY, SPRAY),
  5: (2.8, 0.70, 3.5,  None, FAN,   None, SPRAY, SPRAY),
  6: (2.7, 0.65, 4,    3,    FAN,   FAN,  SPRAY, SPRAY),
  7: (2.4, 0.85, 4,    None, FAN,   None, SPRAY, SPRAY),
  8: (2.3, 1.20, None, None, None,  None, FAN,   SPRAY),
  9: (2.3, 0.90, 4,    None, FAN,   None, FAN,   SPRAY),
  10: (2.3, 1.00, None, None, None, None, FAN,   FAN),
}
ENTRY = 0.45
ARMED_SHOT = 'Stage3SeedShot'



def r2(v):
    return round(v, 2)


def tuning(lv, waves):
    """{kind: EnemyNew fields} of level lv, whose waves are given."""
    hp, rate_mult, gourd, crow, gourd_shot, crow_shot, toad_shot, lantern_shot = CURVE[lv]
    shot = {'Gourd': gourd_shot, 'Crow': crow_shot, 'Toad': toad_shot, 'Lantern': lantern_shot, 'Scarecrow': SPRAY}
    armed = {'Gourd': gourd, 'Crow': crow}
    scale = TARGET[lv] / sum(BASE[e.kind][1] for es, _ in waves for e in es)
    rows = {}
    for kind in {e.kind for es, _ in waves for e in es}:
        health, coins, rate = BASE[kind]
        # BASE and CURVE count shots of the first wand, each SIMPLE_HIT hit points
        row = {"KillMeAfterThisFire": SIMPLE_HIT * max(1, round(health * hp * (1.3 if rate else 1))),
               "MyKillCoins": max(1, round(coins * scale))}
        if rate:
            row["FireRate"] = r2(rate * rate_mult)
        # gourds and crows have no fire of their own; a level may arm them
        if not rate and armed.get(kind):
            row.update(CanFire=True, FireRate=armed[kind], MyFireName=ARMED_SHOT)
        if (rate or armed.get(kind)) and shot[kind]:
            row["MyFireName"] = shot[kind]
        rows[kind] = row
    return rows


def build(lv, plan):
    waves = []
    for wi, (es, one_by_one) in enumerate(plan['waves']):
        for k, e in enumerate(es):
            e.dur = r2(e.dur * ENTRY)
            # every fifth enemy drops a coin; a fire pick-up in the second wave (and the fourth early in the stage)
            if k == 4 and (wi == 1 or (wi == 3 and lv <= 5)):
                e.drop = "PickUp"
            elif k % 5 == 2:
                e.drop = "Coin"
        waves.append(Wave(es, one_by_one))
    setups = ([spawner()] if plan.get('spawner') else []) + ([wisps()] if plan.get('wisps') else [])
    return Level(waves, setups, tuning(lv, plan['waves']))


LEVELS = {lv: build(lv, plan) for lv, plan in L.items()}

# The curve: each level's hit points times its number and its enemies' fire that many times
# as often (build.py's `harder`); a boss level's number hardens the waves before its boss,
# whose own health and pace are in its template. tools/levels/tune_curve.py sets them against
# the win rates docs/levels.md aims at; a designer may move one by hand.
DIFFICULTY = {1: 0.95, 2: 1.135, 3: 0.833, 4: 0.908, 5: 1.0, 6: 0.931, 7: 0.928, 8: 0.93, 9: 0.889, 10: 1.0}
