"""Small builders for the interface templates: rects, images, texts, buttons, bindings."""
import json
def rect(amin=(0.5,0.5), amax=None, pivot=(0.5,0.5), pos=(0,0), size=(100,100)):
    return {"type":"RectTransform","anchorMin":list(amin),"anchorMax":list(amax if amax else amin),
            "pivot":list(pivot),"anchoredPosition":list(pos),"sizeDelta":list(size)}
def fill(pos=(0,0), size=(0,0)):
    return rect((0,0),(1,1),(0.5,0.5),pos,size)
def image(sprite="", color=None, raycast=False, nine=None, aspect=False):
    c={"type":"Image","sprite":sprite,"raycastTarget":raycast}
    if color is not None: c["color"]=color
    if nine: c["nineSlice"]=nine
    if aspect: c["preserveAspect"]=True
    return c
def text(t, size=44, color="#fff6e6", font="Comfortaa-Bold", align="MiddleCenter", outline=True, shadow=False, wrap=False, fit=False):
    c={"type":"Text","text":t,"font":font,"fontSize":size,"color":color,"alignment":align,"raycastTarget":False,"outline":outline,"wrap":wrap}
    if shadow: c["shadow"]=True
    if fit: c["shrinkToFit"]=True
    return c
def button(onclick, interactable=True, **kw):
    c={"type":"Button","onClick":onclick}
    if not interactable: c["interactable"]=False
    c.update(kw)
    return c
def bind(target, comp, method, arg=None):
    b={"target":target,"component":comp,"method":method}
    if arg is not None: b["arg"]=arg
    return b
def obj(name, comps, children=None, active=True, **kw):
    o={"name":name}
    if not active: o["active"]=False
    o.update(kw)
    o["components"]=comps
    if children: o["children"]=children
    return o
def write(path, o):
    # one object per line, like the hand-kept templates
    def dump(o, ind):
        pad="  "*ind
        if "children" not in o: return pad+json.dumps(o)
        head={k:v for k,v in o.items() if k!="children"}
        s=json.dumps(head)[:-1]+', "children": [\n'
        s+=",\n".join(dump(c, ind+1) for c in o["children"])
        s+="\n"+pad+"]}"
        return pad+s
    open(path,"w").write(dump(o,0)+"\n")
