"""The power-up card of the level-complete panel: assets/templates/ui/PowerUpPopUp.json."""
import sys, pathlib
ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from ui import *
PICS=[("powerup_simple_fire","Simple Fire"),("powerup_laser_fire","Laser Fire"),("powerup_thunder_fire","Thunder Fire"),("powerup_combo","Combo"),
      ("powerup_brown_broom","Brown Broom"),("powerup_silver_broom","Silver Broom"),("powerup_gold_broom","Gold Broom"),("powerup_speed","Witch Speed"),
      ("powerup_hats","Hats"),("powerup_clothes","Clothes"),("powerup_stockings","Stockings"),("powerup_shoes","Shoes")]
pics=[]
for i,(sp,cap) in enumerate(PICS):
    pics.append(obj(f"PowerUp{i}", [fill()], [
        obj("Picture", [rect((0.5,1),(0.5,1),(0.5,1),(0,0),(200,200)), image("shop/"+sp, aspect=True)]),
        obj("Caption", [rect((0,0),(1,0),(0.5,0),(0,0),(0,60)), text(cap, 40, "#ffe94d")]),
    ], active=False))
def btn(name, sprite, label, onclick, y, icon):
    return obj(name, [rect((0.5,0),(0.5,0),(0.5,0),(0,y),(320,120)), image("ui/"+sprite, raycast=True, nine=40), button(onclick)], [
        obj("Icon", [rect((0,0.5),(0,0.5),(0.5,0.5),(52,6),(60,60)), image("ui/"+icon, aspect=True)]),
        obj("Text", [rect((0,0),(1,1),(0.5,0.5),(38,6),(-104,-20)), text(label, 38)]),
    ])
card = obj("Card", [fill(), image("ui/panel", nine=60), 
        {"type":"ShowPowerUps","PowerUps":[f"Card/Pictures/PowerUp{i}" for i in range(12)]},
        {"type":"NextPopUp","PopUp":"Card"}], [
    obj("Title", [rect((0.5,1),(0.5,1),(0.5,0.5),(0,-62),(360,90)), text("Power-Up!", 62, font="lobster", shadow=True)]),
    obj("Pictures", [rect((0.5,1),(0.5,1),(0.5,1),(0,-108),(340,262))], pics),
    obj("Hint", [rect((0.5,0),(0.5,0),(0.5,0.5),(0,318),(330,50)), text("New in the shop!", 30, "#d2bef6", outline=False)]),
    btn("UpgradeButton", "button_green", "Upgrade", [bind("Card","NextPopUp","OnClickUpgrade"), {"component":"PlayUIManager","method":"OnHomeClick"}], 168, "icon_shop"),
    btn("NextButton", "button_blue", "Later", [bind("Card","NextPopUp","OnClickNext"), bind("Card","NextPopUp","ClosePopUp")], 34, "icon_close"),
], active=False)
root = obj("PowerUpPopUp", [rect((1,0.5),(1,0.5),(1,0.5),(-24,40),(380,720)), {"type":"PopUpWhenShown","PopUp":"Card"}], [card])
write(str(ROOT / 'assets/templates/ui/PowerUpPopUp.json'), root)
