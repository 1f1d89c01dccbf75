from common import *
MOUTH, TONGUE = "#6B1F35", "#FF7E96"
def sil(d, fill, w=4, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"{extra}/>'
def line(d, w=3, col=INK, extra=""):
    return f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"{extra}/>'
def ell(cx, cy, rx, ry, fill, w=0, rot=0, op=None):
    t = f' transform="rotate({rot} {cx} {cy})"' if rot else ""
    s = f' stroke="{INK}" stroke-width="{w}"' if w else ""
    o = f' opacity="{op}"' if op is not None else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{s}{t}{o}/>'
def star_d(cx, cy, R, r, n, rot=-90):
    p = []
    for i in range(2 * n):
        rad = R if i % 2 == 0 else r
        a = math.radians(rot + i * 180 / n)
        p.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in p) + " Z"

class Fig:
    """A figure being drawn: parts placed in figure space (SVG units, origin at the root pivot, y down)."""
    def __init__(self, group):
        self.group = group
        self.parts = []
        self.at = {}
    def part(self, name, file, w, h, piv, at, parent=None, order=10, body="", defs="", swaps=None, visible=True, write=True):
        """piv: pivot in the sprite's own coordinates (x, y down); at: where that pivot lands in figure space."""
        if write and body:
            svg(f"{self.group}/{file}.svg", w, h, body, pivot=(piv[0] / w, (h - piv[1]) / h), defs=defs)
        self.at[name] = at
        if parent is None:
            off = (at[0] / 100, -at[1] / 100)
        else:
            pa = self.at[parent]
            off = ((at[0] - pa[0]) / 100, -(at[1] - pa[1]) / 100)
        opt = {}
        if swaps: opt["swaps"] = [f"{self.group}/{s}" for s in swaps]
        if not visible: opt["visible"] = False
        self.parts.append((name, f"{self.group}/{file}" if file else None, parent, off, order, opt))
    def sprite(self, file, w, h, piv, body, defs=""):
        svg(f"{self.group}/{file}.svg", w, h, body, pivot=(piv[0] / w, (h - piv[1]) / h), defs=defs)
    def rig(self, height, note=None, extras=None, facing="left", name=None):
        dump_rig(f"{self.group}/rig.json" if name is None else f"{self.group}/{name}", self.group, height, self.parts,
                 facing=facing, extras=extras, note=note)

def eyes(fig, prefix, r, lid, lid_s, look=-1, w=3):
    """writes <prefix>_open, _closed, _hurt: a round eye of radius r looking left (look=-1), centred sprite"""
    S = 2 * r + 2 * w + 2
    c = S / 2
    pr = r * 0.55
    px = c + look * r * 0.28
    fig.sprite(prefix + "_open", S, S, (c, c), f'''
<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="#FFFFFF"/>
<path d="M {f(c + r*0.75)} {f(c - r*0.5)} C {f(c + r*1.15)} {f(c + r*0.3)} {f(c + r*0.6)} {f(c + r*0.95)} {f(c - r*0.1)} {f(c + r*0.95)} C {f(c + r*0.5)} {f(c + r*0.6)} {f(c + r*0.85)} {f(c + r*0.1)} {f(c + r*0.75)} {f(c - r*0.5)} Z" fill="#D3EAFA"/>
<circle cx="{f(px)}" cy="{f(c + r*0.06)}" r="{f(pr)}" fill="{INK}"/>
<circle cx="{f(px - pr*0.35)}" cy="{f(c - pr*0.38)}" r="{f(pr*0.36)}" fill="#FFFFFF"/>
<circle cx="{f(px + pr*0.35)}" cy="{f(c + pr*0.45)}" r="{f(pr*0.16)}" fill="#FFFFFF"/>
<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none" stroke="{INK}" stroke-width="{w}"/>
''')
    fig.sprite(prefix + "_closed", S, S, (c, c), f'''
<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="{lid}"/>
<path d="M {f(c + r*0.7)} {f(c - r*0.55)} C {f(c + r*1.1)} {f(c + r*0.3)} {f(c + r*0.5)} {f(c + r*0.95)} {f(c - r*0.1)} {f(c + r*0.95)} C {f(c + r*0.45)} {f(c + r*0.6)} {f(c + r*0.8)} {f(c + r*0.1)} {f(c + r*0.7)} {f(c - r*0.55)} Z" fill="{lid_s}"/>
<path d="M {f(c - r*0.72)} {f(c + r*0.05)} C {f(c - r*0.35)} {f(c + r*0.5)} {f(c + r*0.35)} {f(c + r*0.5)} {f(c + r*0.72)} {f(c + r*0.05)}" fill="none" stroke="{INK}" stroke-width="{f(w*0.85)}" stroke-linecap="round"/>
<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none" stroke="{INK}" stroke-width="{w}"/>
''')
    fig.sprite(prefix + "_hurt", S, S, (c, c), f'''
<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="#FFFFFF"/>
<path d="M {f(c - r*0.5)} {f(c - r*0.45)} L {f(c + r*0.35)} {f(c)} L {f(c - r*0.5)} {f(c + r*0.45)}" fill="none" stroke="{INK}" stroke-width="{f(w)}" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none" stroke="{INK}" stroke-width="{w}"/>
''')
    return [prefix + "_closed", prefix + "_hurt"]

def mouths(fig, prefix, wdt, fangs=False, w=3):
    """<prefix>_closed / _open, facing left; sprite wdt x wdt*0.75, centred"""
    W = wdt; H = round(wdt * 0.75)
    k = W / 32
    def s(v): return f(v * k)
    closed = line(f"M {s(6)} {s(10)} C {s(10)} {s(16)} {s(20)} {s(17)} {s(26)} {s(12)}", w)
    if fangs:
        closed += sil(f"M {s(9)} {s(12.5)} L {s(11)} {s(18)} L {s(13)} {s(14)} Z", "#FFFFFF", w * 0.7)
    fig.sprite(prefix + "_closed", W, H, (W / 2, H / 2), closed)
    mo = f"M {s(5)} {s(7)} C {s(12)} {s(9)} {s(20)} {s(9)} {s(27)} {s(6)} C {s(27)} {s(16)} {s(21)} {s(21)} {s(15)} {s(21)} C {s(9)} {s(21)} {s(5)} {s(15)} {s(5)} {s(7)} Z"
    teeth = (f'<path d="M {s(9)} {s(8)} L {s(11)} {s(12.5)} L {s(13)} {s(8.3)} Z M {s(18)} {s(8.3)} L {s(20)} {s(12.5)} L {s(22)} {s(7.8)} Z" fill="#FFFFFF"/>')
    fig.sprite(prefix + "_open", W, H, (W / 2, H / 2), f'''
<path d="{mo}" fill="{MOUTH}"/>
<path d="M {s(9)} {s(17)} C {s(11)} {s(13)} {s(19)} {s(13)} {s(22)} {s(17)} C {s(19)} {s(21)} {s(12)} {s(21)} {s(9)} {s(17)} Z" fill="{TONGUE}"/>
{teeth}
{sil(mo, "none", w)}
''')
    return [prefix + "_open"]
