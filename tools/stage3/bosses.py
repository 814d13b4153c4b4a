#!/usr/bin/env python3
"""Writes the pumpkin marsh's two bosses and their fire waves
(assets/templates/stage3/bosses/). Change the patterns here and run it:
    tools/stage3/bosses.py
"""
import json, math, os
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
R=os.path.join(ROOT,'assets','templates','stage3','bosses')+'/'
def dump(name, obj):
    with open(R+name+'.json','w') as f: json.dump(obj, f, indent=2); f.write('\n')
def r3(v): return round(v,3)

EMBER={"type":"SpriteRenderer","sprite":"stage3/boss_seed","size":[0.56,0.56],"order":30}
def ember(name,x,y,heading,speed,active=True,size=0.56,radius=0.22):
    o={"name":name,"layer":9,"position":[r3(x),r3(y),0],"rotation":r3(heading),
       "components":[dict(EMBER,size=[size,size]),{"type":"CircleCollider2D","radius":radius},
                     {"type":"BigEnemyFireWaveOne","MovingSpeed":speed},{"type":"LeaveAreaDestroyer"}]}
    if not active: o["active"]=False
    return o
def dart(name,x,y,heading,speed,active=True):
    o={"name":name,"layer":9,"position":[r3(x),r3(y),0],"rotation":r3(heading),
       "components":[{"type":"SpriteRenderer","sprite":"stage3/boss_dart","size":[0.86,0.41],"order":30},
                     {"type":"BoxCollider2D","size":[0.66,0.22],"offset":[0.06,0]},
                     {"type":"BigEnemyFireWaveOne","MovingSpeed":speed},{"type":"LeaveAreaDestroyer"}]}
    if not active: o["active"]=False
    return o
def wave(name, children, fires, oneByOne, interval, extra=()):
    comps=[{"type":"BigEnemyFireWave","MyFires":fires,"OnOneByOne":oneByOne,"OnInterval":interval}]
    comps+=list(extra)
    comps.append({"type":"LeaveAreaDestroyer","WhenEmpty":True})
    dump(name, {"name":name,"layer":9,"components":comps,"children":children})
HOLDER={"type":"LeaveAreaDestroyer","WhenEmpty":True}
def group(name, shots, active):
    return {"name":name,"active":active,"components":[HOLDER],"children":shots}

def ring(prefix, count, speed, offset, r=0.5, skip=(), maker=ember, active=True):
    shots=[]
    for k in range(count):
        if k in skip: continue
        a=offset+360.0*k/count
        shots.append(maker("%s%d"%(prefix,k+1), r*math.cos(math.radians(a)), r*math.sin(math.radians(a)), a, speed, active))
    return shots

# ---- the bog toad king (level 5) ----
# Lead burst: five seeds, each aimed where she will be.
kids=[ember("Seed%d"%i,-0.35,0,180,7.5,False) for i in range(1,6)]
wave("Stage3ToadLeadBurst", kids, ["Seed%d"%i for i in range(1,6)], True, 0.22,
     [{"type":"BigEnemyFireWaveLead","MaxLeadSeconds":1.5}])
# Rotating rings: three rings of 12, each turned 10 degrees on from the last.
rings=[group("Ring%d"%i, ring("R%d_"%i,12,3.6,i*10), i==1) for i in range(1,4)]
wave("Stage3ToadRings", rings, ["Ring1","Ring2","Ring3"], True, 0.55)
# Spiral: one arm of 24 embers turning 25 degrees a shot.
kids=[]
for k in range(24):
    a=120+25*k
    kids.append(ember("Swirl%d"%(k+1),0.4*math.cos(math.radians(a)),0.4*math.sin(math.radians(a)),a,4.2,False,0.48,0.19))
wave("Stage3ToadSpiral", kids, ["Swirl%d"%(k+1) for k in range(24)], True, 0.07)
# Curtain of lily seeds over the witch: two rows of 11 with a gap of two, falling.
def curtainRow(name, y, gapAt, cols, spacing, speed, active, size=0.5):
    shots=[]
    half=(cols-1)/2
    for c in range(cols):
        if c in gapAt: continue
        shots.append(ember("%s_%d"%(name,c+1),(c-half)*spacing,0,-90,speed,True,size,0.2))
    return {"name":name,"position":[0,y,0],"active":active,"components":[HOLDER],"children":shots}
rows=[curtainRow("RowA",0,(4,5),11,1.05,2.6,True), curtainRow("RowB",0,(6,7),11,1.05,2.6,False)]
wave("Stage3ToadCurtain", rows, ["RowA","RowB"], True, 1.3,
     [{"type":"BigEnemyFireWaveCurtain","Top":7,"CentreX":-4.5,"FollowWitch":True,"SwayAmplitude":0.95,"SwayPeriod":2.6,"SwayWaveLength":0}])

# ---- the pumpkin king (level 10) ----
# Wavy curtain: three rows of 13, gaps of three that differ row to row, swaying as a snake.
gaps=[(2,3,4),(1,2,3),(3,4,5)]
rows=[curtainRow("Row%d"%(i+1),2.4*i,g,13,1.0,2.4,True,0.52) for i,g in enumerate(gaps)]
wave("Stage3PumpkinCurtain", rows, ["Row%d"%(i+1) for i in range(3)], False, 0.1,
     [{"type":"BigEnemyFireWaveCurtain","Top":6.8,"CentreX":-3.5,"FollowWitch":False,"SwayAmplitude":0.7,"SwayPeriod":3,"SwayWaveLength":9.6}])
# Leading volleys: three volleys of three darts, each dart aimed where the witch will be.
kids=[]; fires=[]
for v in range(3):
    for j,off in enumerate((0,0.3,-0.3)):
        n="Dart%d_%d"%(v+1,j+1); kids.append(dart(n,-0.4,off,180,6.5,False)); fires.append(n)
wave("Stage3PumpkinLeadVolley", kids, fires, True, 0.12, [{"type":"BigEnemyFireWaveLead","MaxLeadSeconds":0.8}])
# Double spiral: two arms of 18, opposite each other, turning 20 degrees a step.
kids=[]; fires=[]
for k in range(18):
    for arm in range(2):
        a=90+20*k+180*arm
        n="Arm%d_%d"%(arm+1,k+1)
        kids.append(ember(n,0.5*math.cos(math.radians(a)),0.5*math.sin(math.radians(a)),a,4.6,False,0.5,0.2)); fires.append(n)
wave("Stage3PumpkinDoubleSpiral", kids, fires, True, 0.045)
# Twin rings: an inner fast ring of 16 and an outer slow one turned half a step, so they cross.
inner=group("Fast", ring("F",16,5.2,0,0.5), True)
outer=group("Slow", ring("S",16,3.2,11.25,0.8), True)
wave("Stage3PumpkinTwinRings", [inner,outer], ["Fast","Slow"], False, 0.1)

def healthBar(y, w):
    return {"name":"HealthBar","position":[0,y,0],"components":[
        {"type":"SpriteRenderer","sprite":"ui/bar_back","size":[w,0.22],"order":13},
        {"type":"Slider","interactable":False},
        {"type":"BigEnemyHealthBar","Fill":"HealthBar/Fill","Width":w,"Height":0.22}],
      "children":[{"name":"Fill","position":[-w/2,0,0],"components":[
        {"type":"SpriteRenderer","sprite":"ui/bar_fill_red","nineSlice":22,"size":[w,0.22],"pivot":[0,0.5],"order":14}]}]}

dump("Stage3SmallEnemy", {"name":"Stage3SmallEnemy","tag":"BigEnemy","layer":9,"position":[13,0,0],
  "components":[{"type":"SpriteRenderer","sprite":"stage3/boss_small3","order":12},
    {"type":"BoxCollider2D","size":[2.7,2.0],"offset":[0.1,-0.2]},
    {"type":"BigEnemy","FirePoint":"FirePoint","KillMeAfterThisFire":640,"isSmallBigEnemy":True,
     "EaseTypePath":"InOutSine","MoveTime":2.0,"StayTimeWhenLoopCompleted":2.5,"IsInLoop":True,
     "WavePathPoints":[[6.4,2.6],[4.6,0.4],[6.6,-3.0],[5.2,-1.0],[6.0,0]],"WavePathPointsWait":[0,1.2,1.2,1.2,1.2],
     "FireWavesName":["Stage3ToadLeadBurst","Stage3ToadRings","Stage3ToadSpiral","Stage3ToadCurtain"],
     "WaitForNewFireWave":3.0},
    {"type":"BossMusic"}],
  "children":[{"name":"FirePoint","position":[-0.74,-0.26,0]}, healthBar(1.75,2.4)]})
dump("Stage3BigEnemy", {"name":"Stage3BigEnemy","tag":"BigEnemy","layer":9,"position":[13,0,0],
  "components":[{"type":"SpriteRenderer","sprite":"stage3/boss_big3","order":12},
    {"type":"BoxCollider2D","size":[3.4,3.0],"offset":[0,0]},
    {"type":"BigEnemy","FirePoint":"FirePoint","KillMeAfterThisFire":600,"isSmallBigEnemy":False,
     "EaseTypePath":"InOutQuad","MoveTime":2.4,"StayTimeWhenLoopCompleted":2.0,"IsInLoop":True,
     "WavePathPoints":[[5.8,2.0],[7.0,-0.2],[5.8,-2.4],[4.4,-0.4],[6.2,0.2]],"WavePathPointsWait":[0,1.0,1.0,1.0,1.0],
     "FireWavesName":["Stage3PumpkinCurtain","Stage3PumpkinLeadVolley","Stage3PumpkinDoubleSpiral","Stage3PumpkinTwinRings"],
     "WaitForNewFireWave":4.3},
    {"type":"BossMusic"}],
  "children":[{"name":"FirePoint","position":[-0.4,-0.8,0]}, healthBar(2.45,3.0)]})
