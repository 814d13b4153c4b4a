"""The combo badge of the play interface: assets/templates/ui/ComboBadge.json."""
import sys, pathlib
ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from ui import *
badge = obj("ComboBadge", [rect((1,1),(1,1),(1,1),(-40,-158),(260,96)),
   {"type":"ComboCounter","Badge":"Badge","BadgeText":"Badge/Multiplier"}], [
  obj("Badge", [fill(), image("ui/button_gold", nine=40)], [
     obj("Label", [rect((0,0),(0.55,1),(0.5,0.5),(8,6),(0,-10)), text("Combo", 34, "#1d1030", outline=False)]),
     obj("Multiplier", [rect((0.55,0),(1,1),(0.5,0.5),(-8,6),(0,-10)), text("x2", 54, "#fff6e6", font="lobster", outline=True)]),
  ], active=False)])
write(str(ROOT / 'assets/templates/ui/ComboBadge.json'), badge)
