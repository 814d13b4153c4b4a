#!/usr/bin/env python3
"""Writes the pumpkin marsh's creature templates and their seed shots
(assets/templates/stage3/waves/). Change the table here and run it:
    tools/stage3/creatures.py
"""
import json, math, os
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
R=os.path.join(ROOT,'assets','templates','stage3')+'/'
def dump(path, obj):
    with open(R+path,'w') as f: json.dump(obj, f, indent=2); f.write('\n')

# name, sprite, frames fps, collider, pivot, health, coins, canFire, fireRate, fireName
creatures = [
 ('Stage3Gourd','gourd',6,[1.05,0.95],None,6,8,False,10,None),
 ('Stage3Crow','crow',8,[1.15,0.8],None,6,10,False,10,None),
 ('Stage3Toad','toad',3,[1.15,0.85],None,10,14,True,4.5,'Stage3SeedShot'),
 ('Stage3Lantern','lantern',5,[0.85,1.1],None,8,12,True,3.5,'Stage3SeedShot'),
 ('Stage3Scarecrow','scarecrow',3,[1.0,1.3],None,18,24,True,5,'Stage3SeedFan'),
]
for name,spr,fps,box,pivot,hp,coins,fire,rate,fname in creatures:
    # only the crow turns along its path; pumpkins, toads, lanterns and scarecrows stay upright, facing the witch
    turns = name=='Stage3Crow'
    sr={"type":"SpriteRenderer","sprite":"stage3/"+spr,"flipX":turns,"order":10}
    en={"type":"EnemyNew","generateOnKill":"None","MyKillCoins":coins,"CanFire":fire,"FireRate":rate,"KillMeAfterThisFire":hp}
    if fname: en["MyFireName"]=fname
    dump('waves/%s.json'%name, {"name":name,"tag":"Enemy","layer":9,"active":True,"position":[14,0,0],
      "components":[sr,{"type":"SpriteAnimation","frames":["stage3/"+spr,"stage3/"+spr+"_b"],"fps":fps},
        {"type":"BoxCollider2D","size":box,"isTrigger":True}, en,
        {"type":"MyMovement","PathCompleteDuration":4,"IsPathLookAt":turns,"IsFarwordAttack":False,
         "MyMovementPath":[[14,0,0],[6,0,0]],"easetypePath":"OutSine","Easetypemove":"InOutSine",
         "pathmode":"SideScroller2D","pathtype":"Linear"}]})

dump('waves/Stage3SeedShot.json', {"name":"Stage3SeedShot","layer":9,"active":True,"components":[
  {"type":"SpriteRenderer","sprite":"stage3/seed_shot","size":[0.55,0.46],"order":19},
  {"type":"CircleCollider2D","radius":0.2,"isTrigger":True},
  {"type":"FireEnemy","speed":4}],
  # its ember trail: a still picture drawn by tools/ember_trails.py, placed as it prints
  "children":[{"name":"Embers","position":[0.93,0,0],"components":[{"type":"SpriteRenderer","sprite":"play/seed_shot_embers",
   "size":[1.28,0.16],"order":18}]}]})

# the scarecrow's spread: three seeds in a fan; the empty holder goes once they have all gone
def seed(name, rot, speed=3.6):
    return {"name":name,"layer":9,"rotation":rot,"components":[
      {"type":"SpriteRenderer","sprite":"stage3/seed_shot","size":[0.55,0.46],"order":19},
      {"type":"CircleCollider2D","radius":0.2,"isTrigger":True},
      {"type":"FireEnemy","speed":speed}]}
# wider sprays for the later levels: the gaps between the seeds open as they fly, and she must find one
def spray(name, headings, speed):
    dump('waves/%s.json'%name, {"name":name,"layer":9,"active":True,
      "components":[{"type":"LeaveAreaDestroyer","WhenEmpty":True}],
      "children":[seed("Seed%d"%(i+1),h,speed) for i,h in enumerate(headings)]})
spray('Stage3SeedSpray', [-24,-12,0,12,24], 4.2)
dump('waves/Stage3SeedFan.json', {"name":"Stage3SeedFan","layer":9,"active":True,
  "components":[{"type":"LeaveAreaDestroyer","WhenEmpty":True}],
  "children":[seed("Up",-16),seed("Middle",0),seed("Down",16)]})
