#!/usr/bin/env python3
"""Draws the pumpkin marsh's sky tiles 2 and 3 (assets/art/sky/) from tile 1:
its sky, stars, far bank, water and reed bank, with a scene of their own in the
middle, so every variant's edges match:
    tools/stage3/sky_tiles.py
"""
import os
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
D=os.path.join(ROOT,'assets','art','sky')+'/'
L=open(D+'stage3_tile1.svg').read().split('\n')
head=L[0:8]; stars=L[8:24]; far=L[24:58]; front=L[89:166]; tail=L[166:]
assert far[0].startswith('<path d="M0,800'), far[0][:30]
assert front[0].startswith('<path d="M237.1'), front[0][:30]
assert tail[0].startswith('<rect x="0" y="1060"'), tail[0][:30]
S='#2a2620'; W='#3a3028'
def glow(cx,cy,r): return '<circle cx="%g" cy="%g" r="%g" fill="#ff9a2e" fill-opacity="0.07"/><circle cx="%g" cy="%g" r="%g" fill="#ff9a2e" fill-opacity="0.08"/>'%(cx,cy,r,cx,cy,r*0.55)
def jack(cx,cy,s):
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#3b2c22"/>'%(cx,cy,22*s,18*s)+
      '<path d="M%g,%g L%g,%g L%g,%g Z M%g,%g L%g,%g L%g,%g Z" fill="#ff9a2e" fill-opacity="0.85"/>'%(
        cx-13*s,cy-2*s,cx-8*s,cy-10*s,cx-3*s,cy-2*s, cx+3*s,cy-2*s,cx+8*s,cy-10*s,cx+13*s,cy-2*s)+
      '<path d="M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" fill="#ff9a2e" fill-opacity="0.85"/>'%(
        cx-14*s,cy+4*s,cx,cy+9*s,cx+14*s,cy+4*s,cx,cy+15*s,cx-14*s,cy+4*s))
hut=[
 '<!-- a shack on stilts with a lit window, its ladder and a rowboat with a lantern -->',
 '<path d="M790,1010 L796,880 M850,1016 L852,880 M910,1016 L908,880 M964,1010 L958,880" stroke="%s" stroke-width="12" stroke-linecap="round"/>'%S,
 '<path d="M796,960 L958,930 M796,930 L958,960" stroke="%s" stroke-width="5"/>'%S,
 '<rect x="770" y="870" width="214" height="16" rx="4" fill="%s"/>'%S,
 '<path d="M792,872 L800,780 L954,772 L962,872 Z" fill="%s"/>'%S,
 '<path d="M764,790 L878,690 L990,784 Z" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>'%(S,S),
 '<path d="M930,744 L934,690 L958,690 L956,762 Z" fill="%s"/>'%S,
 '<circle cx="946" cy="668" r="14" fill="#c89070" fill-opacity="0.14"/><circle cx="960" cy="640" r="20" fill="#c89070" fill-opacity="0.1"/><circle cx="978" cy="606" r="26" fill="#c89070" fill-opacity="0.07"/>',
 glow(842,818,90),
 '<rect x="822" y="800" width="42" height="38" rx="4" fill="#ffb04a" fill-opacity="0.8"/>',
 '<path d="M843,800 L843,838 M822,819 L864,819" stroke="%s" stroke-width="5"/>'%S,
 '<path d="M902,872 L904,806 L938,804 L938,872 Z" fill="#241f1a"/>',
 '<path d="M990,880 L1010,1010 M1016,880 L1036,1010 M996,916 L1022,916 M1002,952 L1028,952 M1008,988 L1034,988" stroke="%s" stroke-width="7" stroke-linecap="round"/>'%S,
 '<path d="M900,800 L900,780" stroke="%s" stroke-width="4"/>'%S,
 glow(900,812,40),'<rect x="892" y="800" width="16" height="22" rx="4" fill="#ffb04a" fill-opacity="0.85"/>',
 '<path d="M540,1004 C560,1024 690,1024 712,1004 Z" fill="%s"/>'%S,
 '<path d="M700,1004 L690,930" stroke="%s" stroke-width="5" stroke-linecap="round"/>'%S,
 '<path d="M690,930 L670,936" stroke="%s" stroke-width="4"/>'%S,
 glow(668,948,50),'<rect x="661" y="938" width="14" height="20" rx="4" fill="#ffb04a" fill-opacity="0.85"/>',
 '<path d="M560,1000 L620,978" stroke="%s" stroke-width="5" stroke-linecap="round"/>'%S,
 '<rect x="600" y="1030" width="140" height="5" rx="2.5" fill="#ffb04a" fill-opacity="0.18"/>',
 '<rect x="810" y="1040" width="70" height="5" rx="2.5" fill="#ffb04a" fill-opacity="0.2"/>',
]
tree=[
 '<!-- a dead tree on a hummock hung with jack-o\'-lanterns, a pumpkin patch and a plank jetty -->',
 '<path d="M600,1012 C650,960 760,944 860,946 C960,948 1040,970 1080,1012 C1000,1030 680,1030 600,1012 Z" fill="%s"/>'%S,
 '<path d="M800,960 C806,880 790,800 770,740 C760,700 720,660 690,640 M786,800 C820,760 870,740 900,700 C920,672 950,660 980,660 M780,760 C770,720 790,680 820,650 M774,730 C740,720 700,730 670,700 M896,706 C900,680 890,650 880,620" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>'%S,
 '<path d="M786,960 C788,900 776,840 764,790 L810,790 C812,850 820,910 830,960 Z" fill="%s"/>'%S,
 '<path d="M690,640 L664,628 M980,660 L1006,650 M880,620 L876,596 M670,700 L648,694 M820,650 L826,628" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'%S,
 '<path d="M700,646 L700,690 M954,662 L954,716 M842,724 L842,764" stroke="%s" stroke-width="3"/>'%S,
 glow(700,706,60), jack(700,706,0.9), glow(954,732,60), jack(954,732,0.9), glow(842,780,52), jack(842,780,0.75),
 jack(680,990,1.1), jack(920,986,0.85),
 '<ellipse cx="760" cy="1000" rx="16" ry="12" fill="#3b2c22"/><ellipse cx="1010" cy="1004" rx="13" ry="10" fill="#3b2c22"/><ellipse cx="640" cy="1008" rx="11" ry="8" fill="#3b2c22"/>',
 '<path d="M680,972 C684,962 690,958 696,958 M920,970 C922,962 928,958 932,958" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'%S,
 '<path d="M700,1004 C730,994 760,1010 790,998 M880,1004 C900,992 940,1006 980,996" fill="none" stroke="#3e4a2a" stroke-width="5" stroke-linecap="round"/>',
 '<path d="M1060,996 L1420,982 L1420,996 L1060,1010 Z" fill="%s"/>'%W,
 '<path d="M1090,1008 L1090,1050 M1170,1005 L1170,1048 M1250,1002 L1250,1044 M1330,999 L1330,1040 M1410,996 L1410,1036" stroke="%s" stroke-width="9" stroke-linecap="round"/>'%S,
 '<path d="M1120,1007 L1120,996 M1200,1004 L1200,993 M1280,1000 L1280,989 M1360,997 L1360,986" stroke="%s" stroke-width="3"/>'%S,
 '<path d="M1410,996 L1412,930" stroke="%s" stroke-width="6" stroke-linecap="round"/>'%S,
 glow(1412,920,46),'<rect x="1404" y="910" width="16" height="22" rx="4" fill="#ffb04a" fill-opacity="0.85"/>',
 '<rect x="1100" y="1060" width="260" height="5" rx="2.5" fill="#ffb04a" fill-opacity="0.12"/>',
]
def mirror(lines): return ['<g transform="translate(1920,0) scale(-1,1)">']+lines+['</g>']
open(D+'stage3_tile2.svg','w').write('\n'.join(head+mirror(stars)+far+hut+front+tail))
# tile 3: the stars as drawn but shifted down a little, the water reeds and bank mirrored
shifted=['<g transform="translate(0,40)">']+stars+['</g>']
open(D+'stage3_tile3.svg','w').write('\n'.join(head+shifted+far+tree+mirror(front)+tail))
