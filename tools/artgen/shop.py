"""The shop screen's art: every item's picture in its owned and locked looks (composed from
the figures' own art, so a weapon in the shop is the weapon in the player's hands), the
backdrop, tabs, list tiles, the card, slots, level bars, counters, the announcement's rays,
the tour's pointer and bubble, and a few icons. Run: python3 tools/artgen/shop.py"""
import re
from common import *

S = "ui/shop/"

# ---- reading and placing existing art ----

def load(sprite):
    t = open(os.path.join(ART, sprite + ".svg")).read()
    m = re.search(r"<svg([^>]*)>", t)
    a = m.group(1)
    w = float(re.search(r'\bwidth="([\d.]+)"', a).group(1))
    h = float(re.search(r'\bheight="([\d.]+)"', a).group(1))
    pv = re.search(r'data-pivot="([\d.]+) ([\d.]+)"', a)
    px, py = (float(pv.group(1)), float(pv.group(2))) if pv else (0.5, 0.5)
    inner = t[m.end():t.rindex("</svg>")]
    defs = ""
    dm = re.search(r"<defs>(.*?)</defs>", inner, re.S)
    if dm:
        defs = dm.group(1)
        inner = inner[:dm.start()] + inner[dm.end():]
    return w, h, px, py, inner, defs

def rename(txt, prefix):
    txt = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', txt)
    return re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', txt)

GREY, GREY_D = "#7E7887", "#5E5866"

def silhouette(txt):
    """A locked look: every fill becomes one flat grey, the ink lines stay."""
    def fill(m):
        v = m.group(1)
        return m.group(0) if v == "none" else f'fill="{GREY}"'
    txt = re.sub(r'fill="([^"]+)"', fill, txt)
    txt = re.sub(r'stroke="(?!#3A2230|none)[^"]+"', f'stroke="{GREY_D}"', txt)
    return txt

class Figure:
    """Parts placed by their pivots, world offsets in SVG units (y up), like a rig."""
    def __init__(self, parts):
        self.items, xs, ys = [], [], []
        for i, (sprite, ox, oy, order) in enumerate(parts):
            w, h, px, py, inner, defs = load(sprite)
            x, y = ox - px * w, -oy - (1 - py) * h
            self.items.append((order, i, x, y, inner, defs))
            xs += [x, x + w]; ys += [y, y + h]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def draw(self, prefix, locked):
        body, defs = [], []
        for order, i, x, y, inner, d in sorted(self.items):
            p = f"{prefix}{i}_"
            inner = rename(inner, p)
            if locked: inner = silhouette(inner)
            body.append(f'<g transform="translate({f(x)} {f(y)})">{inner}</g>')
            defs.append(rename(d, p))
        return "".join(body), "".join(defs)

def single(sprite):
    return Figure([(sprite, 0, 0, 0)])

# ---- item pictures: 300x220, the item fitted into 250x170 over a soft shadow ----

PW, PH = 300, 220

def lock_badge(x, y, s):
    _, _, _, _, inner, defs = load("ui/icons/lock")
    return f'<g transform="translate({x} {y}) scale({s})">{rename(inner, "shop_lockbadge_")}</g>', rename(defs, "shop_lockbadge_")

def picture(path, fig, tilt=0):
    x0, y0, x1, y1 = fig.box
    w, h = x1 - x0, y1 - y0
    s = min(250 / w, 165 / h)
    tx = PW / 2 - s * (x0 + w / 2)
    ty = 105 - s * (y0 + h / 2)
    name = path.replace("/", "_")
    for locked in (False, True):
        art, defs = fig.draw(f"shop_{name}_{'l' if locked else 'o'}", locked)
        shadow = f'<ellipse cx="{PW/2}" cy="196" rx="{min(120, s*w/2)}" ry="14" fill="{INK}" opacity="0.18"/>'
        rot = f" rotate({tilt} {PW/2} 105)" if tilt else ""
        body = shadow + f'<g transform="{rot.strip()}"><g transform="translate({f(tx)} {f(ty)}) scale({s:.4f})">{art}</g></g>'
        if locked:
            badge, bdefs = lock_badge(PW - 100, PH - 104, 0.95)
            body += badge; defs += bdefs
        svg(S + path + ("_locked" if locked else "") + ".svg", PW, PH, body, defs=defs)

for n in ["shotgun", "uzi", "m16", "machine_gun", "flamethrower", "double_shotgun", "electric_shocker", "rpg"]:
    picture("weapons/" + n, single("player/weapons/" + n), tilt=-8)
for n in ["dynamite", "molotov", "iceberg", "gasoline", "mustard", "anchor", "bombastic", "skull", "air_strike", "chest"]:
    picture("explosives/" + n, single("explosives/" + n))

picture("defences/bomb_shooter", Figure([("ship/cannon_base", 0, 0, 2), ("ship/cannon_barrel", 0, 22, 1)]))
picture("defences/web_shooter", Figure([("ship/webo_base", 0, 0, 1), ("ship/webo_gun", 0, 32, 2)]))
picture("defences/tar_barrel", single("ship/tar_barrel"))
picture("defences/lifebuoy", single("ship/lifebuoy"))

# The spikes and the metal guard are long strips along the hull; the shop shows a piece.
def plank_spikes():
    body = '<rect x="10" y="70" width="180" height="36" rx="8" fill="#5D6677"/>'
    body += '<rect x="10" y="92" width="180" height="14" rx="6" fill="#3F4656"/>'
    for i, x in enumerate((30, 78, 126, 170)):
        sp = f"M {x-20} 72 L {x} 6 L {x+20} 72 Z"
        body += f'<path d="{sp}" fill="#C3CEDB"/><path d="M {x} 6 L {x+20} 72 L {x+6} 72 Z" fill="#8595A9"/>'
        body += f'<path d="M {x-6} 40 L {x-2} 22" stroke="#F0F5FA" stroke-width="4" stroke-linecap="round"/>'
        body += f'<path d="{sp}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    for x in (40, 100, 160):
        body += f'<circle cx="{x}" cy="86" r="4" fill="#8A94A6" stroke="{INK}" stroke-width="2"/>'
    body += f'<rect x="10" y="70" width="180" height="36" rx="8" fill="none" stroke="{INK}" stroke-width="4"/>'
    svg(S + "defences/spikes_piece.svg", 200, 112, body)

def guard_piece():
    d = "M 20 20 L 160 20 C 170 20 176 26 176 36 L 170 150 C 168 170 120 192 90 200 C 60 192 12 170 10 150 L 4 36 C 4 26 10 20 20 20 Z"
    body = f'<path d="{d}" fill="#C3CEDB"/>'
    body += '<path d="M 90 20 L 160 20 C 170 20 176 26 176 36 L 170 150 C 168 170 120 192 90 200 Z" fill="#8595A9"/>'
    body += '<path d="M 26 40 L 30 120" stroke="#F0F5FA" stroke-width="8" stroke-linecap="round" opacity="0.8"/>'
    body += f'<path d="M 90 24 L 90 196" stroke="#5A3646" stroke-width="3" opacity="0.5"/>'
    for x, y in ((24, 36), (156, 36), (28, 140), (152, 140), (90, 182)):
        body += f'<circle cx="{x}" cy="{y}" r="6" fill="#F0F5FA" stroke="{INK}" stroke-width="2.5"/>'
    body += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    svg(S + "defences/metal_guard_piece.svg", 180, 210, body)

plank_spikes(); guard_piece()
picture("defences/spikes", single(S + "defences/spikes_piece"))
picture("defences/metal_guard", single(S + "defences/metal_guard_piece"))

# ---- the screen ----

def gradient(gid, stops, x1=0, y1=0, x2=0, y2=100):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'

# backdrop 1920x1080: the sky over a wooden deck, a soft light in the middle
W, H = 1920, 1080
planks = ""
for i in range(9):
    y = 820 + i * 30
    planks += f'<rect x="0" y="{y}" width="{W}" height="30" fill="{"#D08A45" if i % 2 == 0 else "#C57F3C"}"/>'
    planks += f'<path d="M 0 {y} L {W} {y}" stroke="#A3612C" stroke-width="3"/>'
    off = 140 if i % 2 else 0
    for x in range(off, W, 280):
        planks += f'<path d="M {x} {y} L {x} {y+30}" stroke="#A3612C" stroke-width="3"/>'
rail = f'<rect x="0" y="800" width="{W}" height="26" fill="#7A4322"/><rect x="0" y="800" width="{W}" height="8" fill="#A3612C"/>'
posts = "".join(f'<rect x="{x}" y="700" width="22" height="110" rx="6" fill="#7A4322" stroke="{INK}" stroke-width="4"/>' for x in range(60, W, 300))
svg(S + "backdrop.svg", W, H, f'''
<rect width="{W}" height="{H}" fill="url(#shop_backdrop_g1)"/>
<ellipse cx="960" cy="520" rx="900" ry="420" fill="#FFFFFF" opacity="0.18"/>
<ellipse cx="960" cy="520" rx="560" ry="260" fill="#FFFFFF" opacity="0.16"/>
<path d="M 0 700 L {W} 700 L {W} 800 L 0 800 Z" fill="#2B9BD8"/>
<path d="{pts_path(wave(0, W, 700, 6, 80))} L {W} 800 L 0 800 Z" fill="#8FE3F5" opacity="0.6"/>
<rect x="0" y="712" width="{W}" height="20" fill="#1A6DB5" opacity="0.35"/>
{posts}
<rect x="0" y="690" width="{W}" height="20" rx="8" fill="#A3612C" stroke="{INK}" stroke-width="4"/>
{rail}
{planks}
<rect x="0" y="820" width="{W}" height="{H-820}" fill="#000000" opacity="0.12"/>
''', defs=gradient("shop_backdrop_g1", [(0, "#3BA9F0"), (0.55, "#7FD0FA"), (0.66, "#DDF5FF")], y2=700))

# tabs 340x110
def tab(name, face, light, lip):
    Wt, Ht = 340, 110
    d = f"M 6 {Ht-6} L 6 36 C 6 18 18 6 36 6 L {Wt-36} 6 C {Wt-18} 6 {Wt-6} 18 {Wt-6} 36 L {Wt-6} {Ht-6} Z"
    gid = f"shop_{name}_g1"
    svg(S + name + ".svg", Wt, Ht, f'''
<path d="{d}" fill="{lip}"/>
<path d="M 6 {Ht-18} L 6 36 C 6 18 18 6 36 6 L {Wt-36} 6 C {Wt-18} 6 {Wt-6} 18 {Wt-6} 36 L {Wt-6} {Ht-18} Z" fill="url(#{gid})"/>
<path d="M 40 22 L {Wt-40} 22" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.45"/>
<path d="{d}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
''', defs=gradient(gid, [(0, light), (0.7, face)], y2=Ht))
tab("tab", "#5C8FC4", "#8DB9E6", "#3C6A9C")
tab("tab_selected", "#FF9233", "#FFC48A", "#C6561A")

def box(name, Wb, Hb, face_top, face_bottom, border_top, border_bottom, r=40, stitch=True, band=18):
    gid1, gid2 = f"shop_{name}_g1", f"shop_{name}_g2"
    inner = (band, band, Wb - 2 * band, Hb - 2 * band - 6)
    st = stitches(inner[0] + 10, inner[1] + 10, inner[2] - 20, inner[3] - 20, max(6, r - 22)) if stitch else ""
    svg(S + name + ".svg", Wb, Hb, f'''
<rect x="4" y="10" width="{Wb-8}" height="{Hb-14}" rx="{r}" fill="{border_bottom}"/>
<rect x="4" y="4" width="{Wb-8}" height="{Hb-16}" rx="{r}" fill="url(#{gid1})"/>
<rect x="{inner[0]}" y="{inner[1]}" width="{inner[2]}" height="{inner[3]}" rx="{max(8, r-14)}" fill="url(#{gid2})"/>
{st}
<rect x="{inner[0]}" y="{inner[1]}" width="{inner[2]}" height="{inner[3]}" rx="{max(8, r-14)}" fill="none" stroke="{INK}" stroke-width="4"/>
<rect x="4" y="4" width="{Wb-8}" height="{Hb-8}" rx="{r}" fill="none" stroke="{INK}" stroke-width="6"/>
''', defs=gradient(gid1, [(0, border_top), (1, border_bottom)], y2=Hb) + gradient(gid2, [(0, face_top), (1, face_bottom)], y2=Hb))

BLUE_T, BLUE_B = "#6FBDF7", "#2A83D6"
box("entry", 380, 320, "#FFFBF0", "#FFEFD0", BLUE_T, BLUE_B)
box("card", 1760, 240, "#FFFBF0", "#FFEFD0", BLUE_T, BLUE_B, r=46)
box("card_locked", 1760, 240, "#ECE8EF", "#D9D3DE", "#A7A1AE", "#7E7887", r=46)
box("bubble", 1100, 170, "#FFFBF0", "#FFEFD0", "#FFC48A", "#DD6418", r=50)
box("essential", 760, 470, "#FFFBF0", "#FFEFD0", BLUE_T, BLUE_B, r=46)
box("info_panel", 1000, 640, "#FFFBF0", "#FFEFD0", BLUE_T, BLUE_B, r=52)

# the frame round the current entry: gold when it offers something, soft white otherwise
def focus(name, colour, glow):
    Wf, Hf = 430, 370
    svg(S + name + ".svg", Wf, Hf, f'''
<rect x="8" y="8" width="{Wf-16}" height="{Hf-16}" rx="52" fill="{glow}" opacity="0.35"/>
<rect x="16" y="16" width="{Wf-32}" height="{Hf-32}" rx="46" fill="none" stroke="{colour}" stroke-width="12"/>
<rect x="16" y="16" width="{Wf-32}" height="{Hf-32}" rx="46" fill="none" stroke="{INK}" stroke-width="3" opacity="0.5"/>
''')
focus("focus_highlight", "#FFD23F", "#FFF2A6")
focus("focus_simple", "#FFFFFF", "#DDF5FF")

# counters 300x84
svg(S + "counter.svg", 300, 84, f'''
<rect x="4" y="8" width="292" height="72" rx="36" fill="#1E2F4A" opacity="0.9"/>
<rect x="4" y="4" width="292" height="70" rx="35" fill="#2B4468"/>
<path d="M 40 16 L 260 16" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.2"/>
<rect x="4" y="4" width="292" height="76" rx="36" fill="none" stroke="{INK}" stroke-width="6"/>
''')

# equip slots 150x150
svg(S + "slot_filled.svg", 150, 150, f'''
<rect x="5" y="9" width="140" height="136" rx="28" fill="#EEA11B"/>
<rect x="5" y="5" width="140" height="132" rx="28" fill="url(#shop_slot_filled_g1)"/>
<rect x="16" y="16" width="118" height="112" rx="20" fill="#FFFBF0"/>
<rect x="16" y="16" width="118" height="112" rx="20" fill="none" stroke="{INK}" stroke-width="3"/>
<rect x="5" y="5" width="140" height="140" rx="28" fill="none" stroke="{INK}" stroke-width="6"/>
''', defs=gradient("shop_slot_filled_g1", [(0, "#FFF2A6"), (1, "#FFD23F")], y2=150))
svg(S + "slot_empty.svg", 150, 150, f'''
<rect x="5" y="5" width="140" height="140" rx="28" fill="#1E2F4A" opacity="0.45"/>
<rect x="18" y="18" width="114" height="114" rx="20" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-dasharray="12 9" opacity="0.7"/>
<path d="M 75 55 L 75 95 M 55 75 L 95 75" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.6"/>
<rect x="5" y="5" width="140" height="140" rx="28" fill="none" stroke="{INK}" stroke-width="6"/>
''')
svg(S + "close_small.svg", 64, 64, f'''
<circle cx="32" cy="34" r="27" fill="#C22B3D"/>
<circle cx="32" cy="31" r="26" fill="#F5474C"/>
<path d="M 21 20 L 43 42 M 43 20 L 21 42" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>
<circle cx="32" cy="32" r="28" fill="none" stroke="{INK}" stroke-width="4"/>
''')

# level bars: a 520x48 trough with one notch per level, and its gold fill
for n in (3, 4, 5, 7):
    notches = "".join(f'<path d="M {f(12 + 496 * i / n)} 12 L {f(12 + 496 * i / n)} 36" stroke="#5A3646" stroke-width="3"/>' for i in range(1, n))
    svg(S + f"level_bar_{n}.svg", 520, 48, f'''
<rect x="3" y="3" width="514" height="42" rx="21" fill="#5A3646"/>
<rect x="8" y="8" width="504" height="32" rx="16" fill="#2A1620"/>
<rect x="3" y="3" width="514" height="42" rx="21" fill="none" stroke="{INK}" stroke-width="6"/>
''')
    svg(S + f"level_notches_{n}.svg", 520, 48, notches)
svg(S + "level_fill.svg", 504, 32, f'''
<rect x="0" y="0" width="504" height="32" rx="16" fill="url(#shop_level_fill_g1)"/>
<rect x="10" y="5" width="484" height="7" rx="3.5" fill="#FFFFFF" opacity="0.55"/>
''', pivot=(0, 0.5), defs=gradient("shop_level_fill_g1", [(0, "#FFF2A6"), (0.45, "#FFD23F"), (0.8, "#EEA11B"), (1, "#EEA11B")], y2=32))

# the announcement's rays, 760x760
rays = ""
for i in range(16):
    a0 = math.radians(i * 22.5 - 5); a1 = math.radians(i * 22.5 + 5)
    rays += (f'<path d="M 380 380 L {f(380 + 380 * math.cos(a0))} {f(380 + 380 * math.sin(a0))} '
             f'L {f(380 + 380 * math.cos(a1))} {f(380 + 380 * math.sin(a1))} Z" fill="#FFF2A6" opacity="0.4"/>')
svg(S + "rays.svg", 760, 760, f'''
<circle cx="380" cy="380" r="300" fill="#FFD23F" opacity="0.25"/>
{rays}
<circle cx="380" cy="380" r="170" fill="#FFFFFF" opacity="0.35"/>
''')

# the tour's pointer, a fat arrow pointing down, 120x140
arrow = "M 40 8 L 80 8 C 86 8 88 12 88 18 L 88 70 L 108 70 C 114 70 116 76 112 80 L 64 130 C 61 133 59 133 56 130 L 8 80 C 4 76 6 70 12 70 L 32 70 L 32 18 C 32 12 34 8 40 8 Z"
svg(S + "pointer.svg", 120, 140, f'''
<path d="{arrow}" fill="#FFD23F"/>
<path d="M 60 8 L 80 8 C 86 8 88 12 88 18 L 88 70 L 108 70 C 114 70 116 76 112 80 L 64 130 C 61 133 59 133 56 130 Z" fill="#EEA11B"/>
<path d="M 44 20 L 44 62" stroke="#FFF2A6" stroke-width="7" stroke-linecap="round"/>
<path d="{arrow}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
''')

# icons 96x96: info, arrow_left (the mirror of ui/icons/arrow_right), tick
svg(S + "info.svg", 96, 96, f'''
<circle cx="48" cy="50" r="40" fill="#2270C4"/>
<circle cx="48" cy="47" r="39" fill="#3FA2F0"/>
<circle cx="48" cy="28" r="7" fill="#FFFFFF"/>
<rect x="41" y="40" width="14" height="36" rx="6" fill="#FFFFFF"/>
<path d="M 26 34 C 30 22 40 16 50 15" fill="none" stroke="#A6DBFF" stroke-width="5" stroke-linecap="round"/>
<circle cx="48" cy="48" r="41" fill="none" stroke="{INK}" stroke-width="5"/>
''')
_, _, _, _, ar_inner, ar_defs = load("ui/icons/arrow_right")
svg(S + "arrow_left.svg", 96, 96, f'<g transform="translate(96 0) scale(-1 1)">{rename(ar_inner, "shop_arrow_left_")}</g>',
    defs=rename(ar_defs, "shop_arrow_left_"))
svg(S + "tick.svg", 96, 96, f'''
<circle cx="48" cy="50" r="40" fill="#33A02B"/>
<circle cx="48" cy="47" r="39" fill="#5BD13A"/>
<path d="M 26 50 L 42 66 L 72 32" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="48" cy="48" r="41" fill="none" stroke="{INK}" stroke-width="5"/>
''')

# big essentials: the potion and the boost icons at 220x220
for n in ("potion", "boost"):
    _, _, _, _, inner, defs = load("ui/icons/" + n)
    p = f"shop_big_{n}_"
    svg(S + n + "_big.svg", 220, 220, f'<g transform="scale({220/96:.4f})">{rename(inner, p)}</g>', defs=rename(defs, p))
