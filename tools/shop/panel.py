"""Lays out the shop inside the upgrade panel template: the offer cards of the three tabs,
the four wardrobe views, the preview witch and the parts the menu takes from the panel.
Run from anywhere; it rewrites assets/templates/menu/UpgradePanel.json in place (the
panel's own frame, title, tabs, coins and back control are kept as they stand)."""
import json
import sys, pathlib
ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from ui import *
base = out = str(ROOT / 'assets/templates/menu/UpgradePanel.json')
if len(sys.argv) == 3: base, out = sys.argv[1], sys.argv[2]
d = json.load(open(base))
def find(o,n):
    if o.get('name')==n: return o
    for c in o.get('children',[]):
        r=find(c,n)
        if r: return r
def mm(method, arg=None):
    b={"component":"MainUIManager","method":method}
    if arg is not None: b["arg"]=arg
    return b
WHITE=[1,1,1,1]
GOLD="#ffc83d"; CREAM="#fff6e6"; LILAC="#d2bef6"
CARD_X=[-622.5,-347.5,-72.5,202.5]
ROOT="Frame/UpgradesInfoHolderObj"
parts={}

def sparkle():
    return obj("Sparkle",[rect((0.5,0.5),None,(0.5,0.5),(0,10),(170,170)), image("shop/sparkle")], active=False)

def offer_button(name, path, onclick, y=-222):
    # price label first: a not-owned offer writes its price into the button's first text;
    # its size leaves room for the longest label it can take ("Upgraded", "UPGRADED")
    return obj(name,[rect((0.5,0.5),None,(0.5,0.5),(0,y),(235,112)), image("ui/button_gold",raycast=True,nine=40),
                     button(onclick, disabledColor=WHITE), {"type":"PressFeedback"}],[
        obj("UpgradeAmountText",[rect((0,0),(1,1),(0.5,0.5),(26,6),(-70,-16)), text("0",38,fit=True)]),
        obj("CoinImage",[rect((0,0.5),(0,0.5),(0.5,0.5),(48,4),(58,58)), image("ui/coin")]),
        sparkle()])

def card(name, title, desc, window_children, btn, window_comps=None):
    return obj(name,[rect((0.5,0.5),None,(0.5,0.5),(0,0),(255,600)), image("ui/panel_small",nine=50)],[
        obj("Title",[rect((0.5,1),(0.5,1),(0.5,0.5),(0,-58),(240,70)), text(title,32,GOLD)]),
        obj("Window",[rect((0.5,0.5),None,(0.5,0.5),(0,78),(215,215)), image("ui/slider_track",nine=16,color=[1,1,1,0.9])]+(window_comps or []), window_children),
        obj("Description",[rect((0.5,0.5),None,(0.5,0.5),(0,-95),(225,100)), text(desc,27,LILAC,outline=False,wrap=True)]),
        btn])

def place_cards(cards):
    for c,x in zip(cards,CARD_X):
        c["components"][0]["anchoredPosition"]=[x,0]
    return cards

# ---------------- Magic Wand: three fire kinds with moving samples, and the combo
FIRES=[("WitchSimpleFireBtn","SimpleFire","Simple Fire","Quick bright bolts","play/fire_simple",(76,46)),
       ("WitchLaserFireBtn","LaserFire","Laser Fire","A beam that cuts the night","play/fire_laser",(110,24)),
       ("WitchThunderFireBtn","ThunderFire","Thunder Fire","Crackling bolts of storm","play/fire_thunder",(104,42))]
wand=[]
for i,(btn,nm,title,desc,sprite,(w,h)) in enumerate(FIRES):
    shots=[obj(f"Shot{j}",[rect((0.5,0.5),None,(0.5,0.5),(-70+j*70,[45,0,-45][j]),(w,h)), image(sprite,aspect=True)]) for j in range(3)]
    wand.append(card(nm+"Card",title,desc,shots,offer_button(btn,None,[mm("BuyOrSelectWitchFire",nm)]),
                     window_comps=[{"type":"FireSample","Speed":[200,320,260][i],"Span":190},{"type":"RectMask","padding":8}]))
    parts[btn]=f"{ROOT}/MagicWandHolder/{nm}Card/{btn}"
combo=card("ComboCard","Combo","Quick kills pay up to five times",
           [obj("Picture",[fill((0,0),(-20,-20)), image("shop/powerup_combo",aspect=True)])],
           offer_button("ComboUpgradeBtn",None,[mm("UpgradeCombo")]))
parts["ComboUpgradeBtn"]=f"{ROOT}/MagicWandHolder/ComboCard/ComboUpgradeBtn"
wand.append(combo)
find(d,"MagicWandHolder")["children"]=place_cards(wand)

# ---------------- Magic Broom: three brooms and the witch's speed with its two gauges
BROOMS=[("BrownBroomBtn","BrownBroom","Brown Broom","The good old wooden broom","witch/broom_brown"),
        ("SilverBroomBtn","SilverBroom","Silver Broom","Polished steel, cold shine","witch/broom_silver"),
        ("GoldBroomBtn","GoldBroom","Gold Broom","Gold and gems for a queen","witch/broom_gold")]
broom=[]
for btn,nm,title,desc,sprite in BROOMS:
    # the broom band of the shared canvas (3..254 x 116..195) fills the window
    k=205/251
    pic=obj("Picture",[rect((0.5,0.5),None,(0.5,0.5),(round(-(128.5-130)*k,1),round((155.5-110)*k,1)),(round(260*k,1),round(220*k,1))), image(sprite)])
    broom.append(card(nm+"Card",title,desc,[pic],offer_button(btn,None,[mm("BuyOrSelectBroom",nm)])))
    parts[btn]=f"{ROOT}/MagicBroomHolder/{nm}Card/{btn}"
slider_fill=lambda name, color: obj(name,[rect((0,0),(0.2,1),(0.5,0.5),(0,0),(0,0)), image("ui/slider_fill",nine=14,color=color)])
gauge=obj("WitchSpeedSlider",[rect((0.5,0.5),None,(0.5,0.5),(0,0),(200,54)), image("ui/slider_track",nine=16),
        {"type":"Slider","minValue":0,"maxValue":5,"wholeNumbers":True,"value":1,"interactable":False,"fillRect":"Window/WitchSpeedSlider/Fill"}],[
    obj("NextStep",[fill(), {"type":"Slider","minValue":0,"maxValue":5,"wholeNumbers":True,"value":2,"interactable":False,"fillRect":"Window/WitchSpeedSlider/NextStep/Fill"}],
        [slider_fill("Fill",[0.62,1,0.66,0.55])]),
    slider_fill("Fill",WHITE),
    obj("Ticks",[fill()],[obj(f"Tick{k}",[rect((k/5,0.2),(k/5,0.8),(0.5,0.5),(0,0),(4,0)), image("",color="#1d1030")]) for k in range(1,5)]),
])
speed=card("SpeedCard","Witch Speed","She follows your finger faster",[
        obj("Wing",[rect((0.5,1),(0.5,1),(0.5,1),(0,-10),(120,120)), image("shop/powerup_speed",aspect=True)]),
        obj("Gauge",[rect((0.5,0),(0.5,0),(0.5,0),(0,26),(200,54))],[gauge])],
        offer_button("WitchSpeedUpgradeBtn",None,[mm("UpgradeWitchSpeed")]))
# the gauge sits in the card's window; its paths are from the template root
g=find(speed,"WitchSpeedSlider")
g["components"][2]["fillRect"]=f"{ROOT}/MagicBroomHolder/SpeedCard/Window/Gauge/WitchSpeedSlider/Fill"
find(g,"NextStep")["components"][1]["fillRect"]=f"{ROOT}/MagicBroomHolder/SpeedCard/Window/Gauge/WitchSpeedSlider/NextStep/Fill"
parts["WitchSpeedUpgradeBtn"]=f"{ROOT}/MagicBroomHolder/SpeedCard/WitchSpeedUpgradeBtn"
parts["WitchSpeedSlider"]=f"{ROOT}/MagicBroomHolder/SpeedCard/Window/Gauge/WitchSpeedSlider"
broom.append(speed)
find(d,"MagicBroomHolder")["children"]=place_cards(broom)

# ---------------- Feature: the four wardrobe categories
CATS=[("Hats","OnMagicHatClick","shop/powerup_hats"),("Clothes","OnClothesClick","shop/powerup_clothes"),
      ("Stockings","OnStockingsClick","shop/powerup_stockings"),("Shoes","OnShoesClick","shop/powerup_shoes")]
feat=[]
for nm,op,sp in CATS:
    feat.append(obj(nm+"Btn",[rect((0.5,0.5),None,(0.5,0.5),(0,0),(255,600)), image("ui/panel_small",raycast=True,nine=50),
                  button([mm(op)]), {"type":"PressFeedback"}],[
        obj("Title",[rect((0.5,1),(0.5,1),(0.5,0.5),(0,-58),(240,70)), text(nm,40,GOLD)]),
        obj("Picture",[rect((0.5,0.5),None,(0.5,0.5),(0,40),(215,215)), image(sp,aspect=True)]),
        obj("Hint",[rect((0.5,0),(0.5,0),(0.5,0),(0,150),(225,60)), text("8 to choose",30,LILAC,outline=False)]),
        obj("Open",[rect((0.5,0),(0.5,0),(0.5,0),(0,26),(205,100)), image("ui/button_blue",nine=40)],[
            obj("Text",[fill((0,5),(-20,-16)), text("Open",40)])]),
    ]))
find(d,"FeatureHolder")["children"]=place_cards(feat)

# ---------------- the four wardrobe views of eight items
# region of each kind on the witch's shared 260x220 canvas (left, top, right, bottom)
REG={"Hat":(74,2,222,79),"Clothes":(92,107,208,173),"Stocking":(121,139,193,201),"Shoe":(114,163,219,212)}
VIEWS=[("HatsUpgradeHolderObj","Hat","hat","SelectOrPurchaseHats","WitchHatBtns","WitchHats"),
       ("ClothesUpgradeHolderObj","Clothes","clothes","SelectOrPurchaseClothes","WitchClothesBtns","WitchClothes"),
       ("StockingsUpgradeHolder","Stocking","stocking","SelectOrPurchaseStocking","WitchStockingBtns","WitchStocking"),
       ("ShoesUpgradeHolder","Shoe","shoe","SelectOrPurchaseShoe","WitchShoeBtns","WitchShoes")]
GRID=[(x,y) for y in (125,-215) for x in CARD_X]
for view,key,art,op,btns,_ in VIEWS:
    v=find(d,view)
    heading=[c for c in v.get("children",[]) if c["name"]=="Heading"]
    if heading:
        heading[0]["components"][0]["anchoredPosition"]=[-210,335]
        heading[0]["components"][0]["sizeDelta"]=[1080,90]
    l,t,r,b=REG[key]; w,h=r-l,b-t
    s=min(200/w,150/h)
    # the whole canvas, placed so the kind's region sits in the thumbnail's middle
    cx,cy=(l+r)/2-130,(b+t)/2-110
    items=[]
    for n in range(1,9):
        x,y=GRID[n-1]
        thumb=obj("Thumb",[rect((0.5,0.5),None,(0.5,0.5),(round(-cx*s,1),round(60+cy*s,1)),(round(260*s,1),round(220*s,1))), image(f"witch/{art}{n}")])
        items.append(obj(f"{key}{n}",[rect((0.5,0.5),None,(0.5,0.5),(x,y),(255,320)), image("ui/panel_small",raycast=True,nine=50),
                    button([mm(op,n)], disabledColor=WHITE), {"type":"PressFeedback"}],[
            obj("Stand",[rect((0.5,0.5),None,(0.5,0.5),(0,55),(215,180)), image("ui/slider_track",nine=16,color=[1,1,1,0.9])]),
            thumb,
            obj("Select",[rect((0.5,0),(0.5,0),(0.5,0),(0,18),(220,92)), image("ui/button_gold",nine=36), text("Select",36,fit=True)],active=False),
            obj("Price",[rect((0.5,0),(0.5,0),(0.5,0),(26,18),(170,92)), text("0",44,GOLD,fit=True)],[
                obj("Coin",[rect((0,0.5),(0,0.5),(0.5,0.5),(-16,2),(56,56)), image("ui/coin")])],active=False),
            sparkle()]))
        parts.setdefault(btns,[]).append(f"Frame/FeaturesUpgradeHolderObj/{view}/{key}{n}")
    v["children"]=heading+items

# ---------------- the preview witch: the play scene's own pictures, layered as she flies
PW="Frame/PreviewWitch/Figure"
layers=[]
for nm,sp in [("BrownBroomWitchPart","broom_brown"),("SilverBroomWitchPart","broom_silver"),("GoldBroomWitchPart","broom_gold")]:
    layers.append(obj(nm,[fill(),image("witch/"+sp)],active=False)); parts[nm]=f"{PW}/{nm}"
for key,art,field in [("Stocking","stocking","WitchStocking"),("Shoe","shoe","WitchShoes")]:
    for n in range(1,9):
        layers.append(obj(f"{key}{n}",[fill(),image(f"witch/{art}{n}")],active=False)); parts.setdefault(field,[]).append(f"{PW}/{key}{n}")
layers.append(obj("Body",[fill(),image("witch/body")]))
for key,art,field in [("Clothes","clothes","WitchClothes"),("Hat","hat","WitchHats")]:
    for n in range(1,9):
        layers.append(obj(f"{key}{n}",[fill(),image(f"witch/{art}{n}")],active=False)); parts.setdefault(field,[]).append(f"{PW}/{key}{n}")
showcase=[]
for nm,title,sp in [("BrownBroom","Brown Broom","broom_brown"),("SilverBroom","Silver Broom","broom_silver"),("GoldBroom","Gold Broom","broom_gold")]:
    showcase.append(obj(nm,[fill()],[
        obj("Picture",[rect((0.5,0.5),None,(0.5,0.5),(2,round(18+45.5*1.25,1)),(325,275)), image("witch/"+sp)]),
        obj("Name",[rect((0.5,0),(0.5,0),(0.5,0),(0,0),(340,50)), text(title,32,GOLD)])],active=False))
    parts[nm]=f"Frame/PreviewWitch/Broom/{nm}"
preview=obj("PreviewWitch",[rect((0.5,0.5),None,(0.5,0.5),(555,-90),(390,620)), image("ui/panel_small",nine=50)],[
    obj("Glow",[rect((0.5,0.5),None,(0.5,0.5),(0,70),(340,340)), image("ui/slider_handle",color=[0.75,0.6,1,0.18],aspect=True)]),
    obj("Title",[rect((0.5,1),(0.5,1),(0.5,0.5),(0,-50),(360,70)), text("Your Witch",44,CREAM,font="lobster",shadow=True)]),
    obj("Figure",[rect((0.5,0.5),None,(0.5,0.5),(10,60),(390,330)), {"type":"PreviewHover"}],layers),
    obj("Broom",[rect((0.5,0),(0.5,0),(0.5,0),(0,22),(360,150))],showcase),
])
frame=find(d,"Frame")
frame["children"]=[c for c in frame["children"] if c["name"]!="PreviewWitch"]
# it stands after the holders so the wardrobe views never cover it
frame["children"].append(preview)
if not any(c["type"]=="CheckPType" for c in frame["components"]):
    frame["components"].append({"type":"CheckPType"})

# tab icons
for tab,icon in [("MagicWandBtnObj","shop/icon_wand"),("MagicBroomBtnObj","shop/icon_broom"),("FeaturesBtnObj","shop/icon_wardrobe")]:
    t=find(d,tab)
    t["children"]=[c for c in t["children"] if c["name"]!="Icon"]
    txt=[c for c in t["children"] if c["name"]=="Text"][0]
    txt["components"][0]["anchoredPosition"]=[36,6]
    txt["components"][0]["sizeDelta"]=[-110,-20]
    for c in txt["components"]:
        if c["type"]=="Text": c["wrap"]=False; c["fontSize"]=min(c["fontSize"],38)
    t["children"].append(obj("Icon",[rect((0,0.5),(0,0.5),(0.5,0.5),(50,6),(64,64)), image(icon,aspect=True)]))

# the dim behind the panel as a plain fill of the dim picture's colour: a
# stretched picture costs the software renderer about 3 ms a frame more
for c in d["components"]:
    if c["type"]=="Image" and c.get("sprite")=="ui/dim":
        c["sprite"]=""; c["color"]=[0.043,0.024,0.086,0.9]
root_parts={"type":"UpgradePanelParts"}
root_parts.update(parts)
root_parts["UnlockedSprite"]="ui/button_green"
d["components"]=[c for c in d["components"] if c["type"]!="UpgradePanelParts"]+[root_parts]
write(out,d)
