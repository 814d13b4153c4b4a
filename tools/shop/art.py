"""The shop's pictures (assets/art/shop/): the twelve power-up tiles, the tab icons and the
purchase sparkle. The broom, fire and wardrobe tiles are drawn from the game's own
pictures, so run it again when those change."""
import re, os, pathlib
A=str(pathlib.Path(__file__).resolve().parents[2] / 'assets/art')+'/'
OUT=A+'shop/'
OL='#1d1030'
def inner(rel):
    s=open(A+rel).read()
    s=re.sub(r'<!--.*?-->','',s,flags=re.S)
    s=re.sub(r'<svg[^>]*>','',s,count=1).replace('</svg>','')
    return s.strip()
def place(rel, tx, ty, sc):
    return f'<g transform="translate({tx} {ty}) scale({sc})">{inner(rel)}</g>'
def rr(x,y,w,h,r):
    return (f'M{x+r},{y} L{x+w-r},{y} A{r},{r} 0 0,1 {x+w},{y+r} L{x+w},{y+h-r} A{r},{r} 0 0,1 {x+w-r},{y+h} '
            f'L{x+r},{y+h} A{r},{r} 0 0,1 {x},{y+h-r} L{x},{y+r} A{r},{r} 0 0,1 {x+r},{y} Z')
def svg(w,h,body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'
def card(base, shade, hi):
    # a rounded tile, two-tone with a bottom lip, a soft inner disc and a highlight
    return '\n'.join([
      f'<path d="{rr(4,4,232,232,40)}" fill="{shade}"/>',
      f'<path d="{rr(4,4,232,216,40)}" fill="{base}"/>',
      f'<circle cx="120" cy="112" r="86" fill="{hi}" fill-opacity="0.28"/>',
      f'<path d="M24,60 A40,40 0 0,1 60,22" fill="none" stroke="{hi}" stroke-width="7" stroke-linecap="round"/>',
      f'<path d="{rr(4,4,232,232,40)}" fill="none" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>'])
TAB={'wand':('#b46bff','#7a3bd6','#f4e8ff'),'broom':('#4aa8ff','#2a72c9','#bfe0ff'),'wardrobe':('#ff7ab8','#c94a88','#ffd6ea')}
def sparkle(cx,cy,r,fill='#fff3b0'):
    k=r*0.28
    return (f'<path d="M{cx},{cy-r} Q{cx+k},{cy-k} {cx+r},{cy} Q{cx+k},{cy+k} {cx},{cy+r} Q{cx-k},{cy+k} {cx-r},{cy} Q{cx-k},{cy-k} {cx},{cy-r} Z" '
            f'fill="{fill}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>')
def write(name, s): open(OUT+name+'.svg','w').write(s)

# the three fire kinds: three of their shots flying right
def fires(rel, w, h, sc):
    g=[]
    for i,(dx,dy) in enumerate([(0,-52),(22,0),(0,52)]):
        x=120-w*sc/2+dx-10; y=112-h*sc/2+dy
        g.append(place(rel, round(x,1), round(y,1), sc))
    return '\n'.join(g)
write('powerup_simple_fire', svg(240,240, card(*TAB['wand'])+'\n'+fires('play/fire_simple.svg',60,36,2.2)))
write('powerup_laser_fire', svg(240,240, card(*TAB['wand'])+'\n'+fires('play/fire_laser.svg',110,24,1.6)))
write('powerup_thunder_fire', svg(240,240, card(*TAB['wand'])+'\n'+fires('play/fire_thunder.svg',100,40,1.55)))
# combo: a fan of coins under a burst, the chain of kills that pays more
coins='\n'.join(place('ui/coin.svg', x, y, 1.25) for x,y in [(30,118),(80,96),(130,118)])
burst=sparkle(178,62,34,'#ffe94d')+sparkle(58,56,18)+sparkle(196,150,14)
chev=''.join(f'<path d="M{94},{92-i*24} l26,-20 l26,20" fill="none" stroke="{OL}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/><path d="M{94},{92-i*24} l26,-20 l26,20" fill="none" stroke="#fff6e6" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>' for i in range(3))
write('powerup_combo', svg(240,240, card(*TAB['wand'])+'\n'+coins+'\n'+chev+'\n'+burst))
# brooms: the whole broom, tilted up as it flies
for nm,rel in [('brown','witch/broom_brown.svg'),('silver','witch/broom_silver.svg'),('gold','witch/broom_gold.svg')]:
    # broom region 3,116 - 254,195 (centre 128.5,155.5); scale 0.86 about the tile centre
    sc=0.86
    body=f'<g transform="translate(120 120) rotate(-18) scale({sc}) translate(-128.5 -155.5)">{inner(rel)}</g>'
    write(f'powerup_{nm}_broom', svg(240,240, card(*TAB['broom'])+'\n'+body+('\n'+sparkle(188,58,16) if nm!='brown' else '')))
# speed: a wing with speed streaks
wing=(f'<path d="M70,150 C70,100 110,62 176,52 C168,70 160,78 146,86 C170,84 182,82 194,78 C184,100 170,108 150,114 C166,116 176,116 186,114 C170,140 130,156 70,150 Z" fill="#fff6e6" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>'
      f'<path d="M82,140 C96,120 120,102 150,92" fill="none" stroke="#bfe0ff" stroke-width="6" stroke-linecap="round"/>'
      f'<path d="M96,146 C120,134 140,124 160,118" fill="none" stroke="#bfe0ff" stroke-width="6" stroke-linecap="round"/>')
streaks=''.join(f'<path d="M{26+i*6},{100+i*30} L{62+i*4},{100+i*30}" fill="none" stroke="{OL}" stroke-width="12" stroke-linecap="round"/><path d="M{26+i*6},{100+i*30} L{62+i*4},{100+i*30}" fill="none" stroke="#fff6e6" stroke-width="5" stroke-linecap="round"/>' for i in range(3))
write('powerup_speed', svg(240,240, card(*TAB['broom'])+'\n'+streaks+'\n'+wing))
# wardrobe: one item of each kind, large
REG={'hats':((74,2,222,79),'witch/hat1.svg'),'clothes':((92,107,208,173),'witch/clothes2.svg'),
     'stockings':((114,139,219,212),'witch/stocking3.svg'),'shoes':((114,163,219,212),'witch/shoe2.svg')}
for nm,((l,t,r,b),rel) in REG.items():
    w,h=r-l,b-t; sc=min(170/w,150/h); cx,cy=(l+r)/2,(t+b)/2
    body=f'<g transform="translate(120 116) scale({sc:.3f}) translate({-cx} {-cy})">{inner(rel)}</g>'
    extra=''
    if nm=='stockings':  # the legs alone read better with their shoes on
        extra=f'<g transform="translate(120 116) scale({sc:.3f}) translate({-cx} {-cy})">{inner("witch/shoe1.svg")}</g>'
    write(f'powerup_{nm}', svg(240,240, card(*TAB['wardrobe'])+'\n'+body+extra+'\n'+sparkle(196,50,14)))

# tab icons, drawn like the interface's icons: light glyph on a dark rim
def icon(paths):
    a=''.join(f'<path d="{d}" fill="{f}" stroke="{OL}" stroke-width="14" stroke-linejoin="round" stroke-linecap="round"/>' for d,f in paths)
    b=''.join(f'<path d="{d}" fill="{"#fff6e6" if f!="none" else "none"}" stroke="#fff6e6" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>' for d,f in paths)
    return svg(80,80,a+b)
write('icon_wand', icon([('M18,64 L50,32','none'),('M56,10 L59,21 L70,24 L59,27 L56,38 L53,27 L42,24 L53,21 Z','#fff')]))
write('icon_broom', icon([('M66,14 L38,42','none'),('M40,34 L46,40 C40,54 30,62 12,68 C16,52 24,40 40,34 Z','#fff')]))
write('icon_wardrobe', icon([('M30,56 L40,24 C44,14 52,10 62,12 C54,16 50,22 50,30 L54,56 Z','#fff'),('M12,60 C28,66 52,66 68,60','none')]))
# the sparkle a purchase throws over the bought item
write('sparkle', svg(96,96, sparkle(48,48,44,'#fff3b0')+f'<circle cx="48" cy="48" r="9" fill="#ffffff"/>'))
