#!/usr/bin/env python3
"""Writes the pumpkin marsh's ten level layouts (assets/templates/stage3/levels/)
from the formations below, and prints the waves, enemies and coins of each:
    tools/stage3/levels.py
Each wave's enemies are its children; health, fire, entry speed and coins are set per level
by CURVE below (the coins so that the stage pays about 8,400 over its ten levels).
"""
import json, math, os
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
R=os.path.join(ROOT,'assets','templates','stage3','levels')+'/'
BASE = {'Gourd':(6,8,None),'Crow':(6,10,None),'Toad':(10,14,4.5),'Lantern':(8,12,3.5),'Scarecrow':(18,24,5)}
TARGET = {1:500,2:580,3:650,4:720,5:780,6:870,7:940,8:1020,9:1100,10:1200}
def r2(v): return round(v,2)
def P(x,y): return [r2(x),r2(y),0]

class E:
    def __init__(s,kind,path,dur=4.5,ease='OutSine',ptype='CatmullRom',attack=False,drop=None):
        s.kind,s.path,s.dur,s.ease,s.ptype,s.attack,s.drop=kind,path,dur,ease,ptype,attack,drop

# ---- formations: each returns a list of E ----
def grid(kind, cols, rows, x0, y0, dx, dy, attack=False, dur=4.5):
    out=[]
    for c in range(cols):
        for r in range(rows):
            x=x0+c*dx; y=y0-r*dy
            sy = y + (1.5 if y>0 else -1.5)
            out.append(E(kind,[P(15,sy),P(10,sy*0.6),P(x,y)],dur,attack=attack))
    return out
def column_line(kind, ys, x, attack=False, dur=4.2):
    return [E(kind,[P(15,y),P(x+3,y),P(x,y)],dur,attack=attack,ptype='Linear') for y in ys]
def pincer(kind, places, attack=False, dur=4.6):
    out=[]
    for i,(x,y) in enumerate(places):
        top = (i%2==0)
        # from the upper or lower right corner, dropping in from above or rising from below
        sy = 7.6 if top else -7.6
        out.append(E(kind,[P(14,sy),P(x+2.5,sy*0.8),P(x+1,sy*0.35),P(x-1,-y*0.3),P(x,y)],dur,'InOutSine',attack=attack))
    return out
def snake(kind, places, amp=3.2, attack=False, dur=6):
    # every enemy flies the same wavy line, so a one-by-one wave reads as one long snake
    spine=[P(15,0),P(11,amp),P(7,-amp),P(3,amp*0.8),P(0,-amp*0.5)]
    return [E(kind,spine+[P(x,y)],dur,'Linear',attack=attack) for (x,y) in places]
def ring(kind, n, cx, cy, rad, attack=False, dur=6.5):
    cx=max(cx,2.05+rad)  # the ring's left end stays right of x 2
    out=[]
    for i in range(n):
        end=90+360.0*i/n
        pts=[P(15,cy)]
        a=0
        # round the ring once, ending at its own place on it
        steps=int((360+ (end%360))/45)
        for k in range(steps+1):
            ang=math.radians(k*45)
            pts.append(P(cx+rad*math.cos(ang),cy+rad*math.sin(ang)))
        pts.append(P(cx+rad*math.cos(math.radians(end)),cy+rad*math.sin(math.radians(end))))
        out.append(E(kind,pts,dur,'Linear',attack=attack))
    return out
def split_column(kind, n, attack=False, dur=5):
    out=[]
    ys=[(i-(n-1)/2)*0.95 for i in range(n)]
    for i,y in enumerate(ys):
        up = y>0 or (y==0 and i%2==0)
        ty = (1.2+abs(y)*0.9) if up else -(1.2+abs(y)*0.9)
        tx = 7.6-abs(y)*1.2
        out.append(E(kind,[P(15,y),P(9,y*0.4),P(6.5,y*0.4),P(tx-1,ty*0.7),P(tx,min(4.2,max(-4.3,ty)))],dur,'InOutSine',attack=attack))
    return out
def retreat(kind, places, attack=False, dur=6.5):
    # in close to the witch, back out to the right, then to the place
    return [E(kind,[P(15,y),P(1.5,y*0.5),P(11,y+ (1.8 if y<=0 else -1.8)),P(x,y)],dur,'InOutSine',attack=attack) for (x,y) in places]

def arc(n, x0, x1, y0, y1):
    x0=max(x0,2.0); x1=min(x1,8.4)
    return [(x0+(x1-x0)*i/max(1,n-1), y0+(y1-y0)*i/max(1,n-1)) for i in range(n)]
def vee(n, xtip, ytip, dx, dy):
    out=[(xtip,ytip)]
    for i in range(1,n):
        k=(i+1)//2; s=1 if i%2 else -1
        out.append((xtip+k*dx, ytip+s*k*dy))
    return out

# ---- levels: a list of waves, each (enemies, oneByOne interval or None); plus extras ----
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
    # bog wisps on a point tour: glowing hazards that cannot be shot, drifting through the middle of the field
    pts=[("P1",[-1.5,3.6]),("P2",[1.5,0.2]),("P3",[-1.5,-3.6]),("P4",[-4,0.2])]
    wisp=lambda name,at:{"name":name,"layer":9,"position":at+[0],"components":[
        {"type":"SpriteRenderer","sprite":"stage3/bog_wisp","order":28},
        {"type":"SpriteAnimation","frames":["stage3/bog_wisp","stage3/bog_wisp_b"],"fps":5},
        {"type":"CircleCollider2D","radius":0.3},
        {"type":"BigEnemyFireWaveOne","MovingSpeed":0}]}
    return {"name":"BogWisps","components":[{"type":"WaveSystem","enemy":"BogWisps/Wisp","Speed":3.2,
        "StayTimeWhenLoopCompleted":1.5,"IsInLoop":True,"WavePathPoints":["BogWisps/"+n for n,_ in pts],
        "WavePathPointsWait":[0,1.5,1.5,1.5],"easytype":"InOutSine","pathtype":"CatmullRom"}],
      "children":[{"name":n,"position":p+[0]} for n,p in pts]+[wisp("Wisp",[-4,0.2])]}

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

def tuning(lv):
    hp, rate, gourd, crow, gourdShot, crowShot, toadShot, lanternShot = CURVE[lv]
    shot = {'Gourd': gourdShot, 'Crow': crowShot, 'Toad': toadShot, 'Lantern': lanternShot, 'Scarecrow': SPRAY}
    return dict(hp=hp, rate=rate, gourd=gourd, crow=crow, shot=shot, entry=ENTRY)
TUNE = {lv: tuning(lv) for lv in L}

report=[]
for lv,plan in L.items():
    tune=TUNE[lv]
    mult_hp = tune['hp']
    rate_mult = tune['rate']
    waves=[]; names=[]; raw=0; allE=[]
    for wi,(es,obo) in enumerate(plan['waves']):
        for e in es: raw+=BASE[e.kind][1]
        allE.append(es)
    scale = TARGET[lv]/raw
    coinsTotal=0; kids=[]
    for wi,(es,obo) in enumerate(plan['waves']):
        wname="Wave%d"%(wi+1); names.append(wname); children=[]; counts={}
        for k,e in enumerate(es):
            counts[e.kind]=counts.get(e.kind,0)+1
            hp,coins,rate=BASE[e.kind]
            en={"KillMeAfterThisFire":max(1,round(hp*mult_hp*(1.3 if rate else 1))),"MyKillCoins":max(1,round(coins*scale))}
            coinsTotal+=en["MyKillCoins"]
            if rate: en["FireRate"]=r2(rate*rate_mult)
            # gourds and crows have no fire of their own; a level may arm them
            armed=tune.get(e.kind.lower())
            if not rate and armed: en.update(CanFire=True,FireRate=armed,MyFireName=ARMED_SHOT)
            if (rate or armed) and tune['shot'][e.kind]: en["MyFireName"]=tune['shot'][e.kind]
            # every fifth enemy drops a coin; a fire pick-up in the second wave (and the fourth early in the stage)
            if k==4 and (wi==1 or (wi==3 and lv<=5)): en["generateOnKill"]="PickUp"
            elif k%5==2: en["generateOnKill"]="Coin"; coinsTotal+=1
            mm={"MyMovementPath":e.path,"PathCompleteDuration":r2(e.dur*tune['entry']),"easetypePath":e.ease,"pathtype":e.ptype}
            if e.attack: mm["IsFarwordAttack"]=True
            child={"template":"Stage3"+e.kind,"name":"%s%d"%(e.kind,k+1),"position":e.path[0],
                   "override":{"components":{"MyMovement":mm,"EnemyNew":en}}}
            if obo: child["active"]=False
            children.append(child)
        wi_comp={"type":"WaveIns"}
        if obo: wi_comp["OnOneByOne"]=True; wi_comp["OnInterval"]=obo
        kids.append({"name":wname,"active":False,"components":[wi_comp],"children":children})
    if plan.get('spawner'): kids.append({"name":"Spawner","components":[{"type":"EnemiesManager"}]})
    if plan.get('wisps'): kids.append(wisps())
    lvl={"name":"Stage3Level%d"%lv,"position":[0,0,0],"components":[{"type":"WaveHandler","StageWaves":names}],"children":kids}
    with open(R+"Stage3Level%d.json"%lv,'w') as f: json.dump(lvl,f,indent=1); f.write('\n')
    report.append((lv,len(names),sum(len(w) for w in allE),coinsTotal))
for r in report: print("level %d: %d waves, %d enemies, %d coins from kills and coin drops"%r)
print("stage total", sum(r[3] for r in report))
