# The level map: a sea chart of the voyage, drawn as pieces the map lays out (sea bands,
# islands, rocks, the harbour, the lighthouse at the gate to the second arena, wave marks,
# route dots, level buttons, the glow, the ship that marks the player's progress, the arena
# flags), and the map's layout (content/layouts/level_map.json): where each level button,
# route dot and decoration stands, and the scroll table. Positions are canvas units of the
# map's content, x from its left end and y from its bottom.
import json, random
from common import *
M = "map/"
U = "ui/"
W5 = 5

# ---------------------------------------------------------------- pictures

# sea bands: 64 px wide strips of the chart's water from the top of the screen to the bottom,
# stretched along each arena's stretch of the map
def sea(name, top, mid, bottom, gid):
    svg(M + name + ".svg", 64, 1080, f'''
<rect x="0" y="0" width="64" height="1080" fill="url(#{gid})"/>
''', defs=f'''<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1080">
<stop offset="0" stop-color="{top}"/><stop offset="0.5" stop-color="{mid}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>''')
sea("sea_1", "#7FD8F5", "#3FB4E6", "#2B9BD8", "map_sea1_g1")
sea("sea_2", "#5B7FD6", "#3D5BB5", "#283F8C", "map_sea2_g1")
# the blend where the first arena's water gives way to the second's: 20 slices whose top,
# middle and bottom colours go from the first water's to the second's, drawn 100 wide and
# stretched to the 400 of the map (the colours change only across)
def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))
ONE, TWO = ("#7FD8F5", "#3FB4E6", "#2B9BD8"), ("#5B7FD6", "#3D5BB5", "#283F8C")
slices, grads = "", ""
# one slice per column, each reaching to the right edge over the one before, so that the
# steps between slices stay below what the eye sees as bands and no slice edge shows a seam
for k in range(100):
    t = (k + 0.5) / 100
    gid = f"map_blend_g{k + 1}"
    top, mid, bottom = (mix(ONE[i], TWO[i], t) for i in range(3))
    grads += (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1080">'
              f'<stop offset="0" stop-color="{top}"/><stop offset="0.5" stop-color="{mid}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
    slices += f'<rect x="{k}" y="0" width="{100 - k}" height="1080" fill="url(#{gid})"/>'
svg(M + "sea_blend.svg", 100, 1080, slices, defs=grads)

# wave marks: small white curls on the water
def wave_mark(name, colour):
    svg(M + name + ".svg", 80, 28, f'''
<path d="M 6 20 C 14 8 24 8 30 16 C 36 24 46 24 52 14 C 58 6 68 6 74 14" fill="none" stroke="{colour}" stroke-width="5" stroke-linecap="round" opacity="0.85"/>
''')
wave_mark("wave_mark", "#E8FBFF")
wave_mark("wave_mark_dusk", "#B8C8F5")

# a shallow: a pale ring of sandy water around islands and rocks
def shallow(name, w, h, colour):
    svg(M + name + ".svg", w, h, f'''
<ellipse cx="{w/2}" cy="{h/2}" rx="{w/2-4}" ry="{h/2-4}" fill="{colour}" opacity="0.55"/>
<ellipse cx="{w/2}" cy="{h/2}" rx="{w/2-22}" ry="{h/2-18}" fill="{colour}" opacity="0.55"/>
''')
shallow("shallow", 420, 200, "#9FEAF2")
shallow("shallow_dusk", 420, 200, "#7C95E0")

# tropical islands of the first arena (pivot near the waterline)
def palm(x, y, h, lean, trunk="#A3612C", leaf="#3FA946", line="#2D7B52"):
    tx, ty = x + lean, y - h
    d = f'<path d="M {x-6} {y} C {x-5+lean*0.3} {y-h*0.5} {tx-7} {ty+9} {tx-3} {ty} L {tx+4} {ty} C {tx} {ty+9} {x+7+lean*0.3} {y-h*0.5} {x+7} {y} Z" fill="{trunk}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    for ang, L in ((-172, 56), (-138, 48), (-42, 48), (-8, 58), (-92, 38)):
        a = math.radians(ang)
        ex, ey = tx + L * math.cos(a), ty + L * math.sin(a)
        mx, my = tx + L * 0.55 * math.cos(a), ty + L * 0.55 * math.sin(a) - 18
        d += f'<path d="M {tx} {ty} Q {f(mx)} {f(my)} {f(ex)} {f(ey+18)} Q {f(mx)} {f(my+15)} {tx} {ty+4} Z" fill="{leaf}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    return d + f'<circle cx="{tx-4}" cy="{ty+6}" r="6" fill="#7A4322" stroke="{INK}" stroke-width="2.5"/><circle cx="{tx+6}" cy="{ty+8}" r="6" fill="#7A4322" stroke="{INK}" stroke-width="2.5"/>'

def island(name, w, h, sand, palms, hut=False):
    base = h - 30
    lump = f"M 20 {base} C 40 {base-50} {w*0.3} {base-80} {w*0.5} {base-84} C {w*0.7} {base-80} {w-40} {base-50} {w-20} {base} C {w-60} {base+24} 60 {base+24} 20 {base} Z"
    grass = f"M {w*0.18} {base-34} C {w*0.3} {base-74} {w*0.7} {base-74} {w*0.82} {base-34} C {w*0.66} {base-22} {w*0.34} {base-22} {w*0.18} {base-34} Z"
    body = f'''
<ellipse cx="{w/2}" cy="{base+6}" rx="{w/2-4}" ry="22" fill="#DDF5FF" opacity="0.7"/>
<path d="{lump}" fill="#FBD98A"/>
<path d="M {w*0.55} {base-80} C {w*0.75} {base-74} {w-40} {base-48} {w-20} {base} C {w-60} {base+22} {w*0.6} {base+20} {w*0.5} {base+18} C {w*0.7} {base} {w*0.72} {base-40} {w*0.55} {base-80} Z" fill="#E3AE5B"/>
<path d="M 60 {base-30} C 80 {base-54} 110 {base-66} 140 {base-70}" fill="none" stroke="#FFF0C4" stroke-width="6" stroke-linecap="round"/>
<path d="{lump}" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
<path d="{grass}" fill="#7ED957" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="M {w*0.3} {base-52} C {w*0.4} {base-64} {w*0.5} {base-66} {w*0.58} {base-64}" fill="none" stroke="#C4F59A" stroke-width="5" stroke-linecap="round"/>
'''
    if hut:
        hx, hy = w * 0.62, base - 44
        body += f'''
<path d="M {hx-30} {hy} L {hx-30} {hy-36} L {hx+30} {hy-36} L {hx+30} {hy} Z" fill="#D08A45" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="M {hx-44} {hy-34} L {hx} {hy-70} L {hx+44} {hy-34} Z" fill="#F5474C" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="M {hx-8} {hy} L {hx-8} {hy-20} L {hx+8} {hy-20} L {hx+8} {hy} Z" fill="#5A3646"/>
'''
    for (px, ph, lean) in palms:
        body += palm(px, base - 40, ph, lean)
    svg(M + name + ".svg", w, h, body, pivot=(0.5, 30 / h))
island("island_1", 360, 260, "#FBD98A", [(110, 96, -16), (240, 110, 14)])
island("island_2", 300, 220, "#FBD98A", [(150, 90, 10)])
island("island_3", 420, 280, "#FBD98A", [(110, 100, -18), (300, 84, 20)], hut=True)

# rocky, volcanic isles of the second arena
def rock_isle(name, w, h, volcano=False):
    base = h - 30
    if volcano:
        cone = f"M 30 {base} L {w*0.38} {base-h*0.62} L {w*0.62} {base-h*0.62} L {w-30} {base} C {w*0.7} {base+18} {w*0.3} {base+18} 30 {base} Z"
        body = f'''
<ellipse cx="{w/2}" cy="{base+6}" rx="{w/2-4}" ry="20" fill="#B8C8F5" opacity="0.6"/>
<path d="{cone}" fill="#6B5A7A"/>
<path d="M {w*0.52} {base-h*0.62} L {w*0.62} {base-h*0.62} L {w-30} {base} C {w*0.8} {base+14} {w*0.7} {base+16} {w*0.6} {base+16} Z" fill="#4E4060"/>
<path d="M {w*0.38} {base-h*0.62} C {w*0.44} {base-h*0.56} {w*0.56} {base-h*0.56} {w*0.62} {base-h*0.62} L {w*0.58} {base-h*0.42} C {w*0.54} {base-h*0.46} {w*0.48} {base-h*0.4} {w*0.44} {base-h*0.46} Z" fill="#FF9233"/>
<path d="M {w*0.44} {base-h*0.5} L {w*0.42} {base-h*0.3} M {w*0.55} {base-h*0.48} L {w*0.57} {base-h*0.34}" stroke="#FF9233" stroke-width="7" stroke-linecap="round"/>
<path d="{cone}" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
<circle cx="{w*0.46}" cy="{base-h*0.7}" r="16" fill="#C9BFD6" opacity="0.9"/>
<circle cx="{w*0.56}" cy="{base-h*0.78}" r="20" fill="#DCD4E6" opacity="0.9"/>
<circle cx="{w*0.5}" cy="{base-h*0.86}" r="13" fill="#EDE8F3" opacity="0.9"/>
'''
    else:
        crag = f"M 24 {base} L 60 {base-60} L 96 {base-44} L 140 {base-110} L 190 {base-70} L 226 {base-90} L {w-24} {base} C {w*0.7} {base+18} {w*0.3} {base+18} 24 {base} Z"
        body = f'''
<ellipse cx="{w/2}" cy="{base+6}" rx="{w/2-4}" ry="20" fill="#B8C8F5" opacity="0.6"/>
<path d="{crag}" fill="#7C6F8E"/>
<path d="M 140 {base-110} L 190 {base-70} L 226 {base-90} L {w-24} {base} C {w*0.8} {base+14} 180 {base+16} 150 {base+14} C 170 {base-30} 160 {base-70} 140 {base-110} Z" fill="#5A4F6B"/>
<path d="M 64 {base-50} L 92 {base-36} M 136 {base-96} L 120 {base-60}" stroke="#A99CBB" stroke-width="5" stroke-linecap="round"/>
<path d="M 120 {base-20} C 130 {base-40} 150 {base-44} 168 {base-36} C 160 {base-24} 140 {base-16} 120 {base-20} Z" fill="#3FA946" stroke="{INK}" stroke-width="3"/>
<path d="{crag}" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
'''
    svg(M + name + ".svg", w, h, body, pivot=(0.5, 30 / h))
rock_isle("rock_isle_1", 300, 200)
rock_isle("volcano", 340, 300, volcano=True)

# a sea arch: two stacks joined at the top, a tuft of green on it
svg(M + "rock_arch.svg", 300, 220, f'''
<ellipse cx="150" cy="196" rx="146" ry="18" fill="#B8C8F5" opacity="0.6"/>
<path d="M 30 192 L 44 70 C 50 40 90 28 130 34 C 170 28 220 36 240 60 L 268 192 L 200 192 L 196 112 C 190 90 110 88 104 112 L 100 192 Z" fill="#7C6F8E"/>
<path d="M 200 192 L 196 112 C 194 100 186 94 176 92 C 214 70 236 90 240 60 L 268 192 Z" fill="#5A4F6B"/>
<path d="M 56 80 L 62 160 M 230 90 L 246 170" stroke="#A99CBB" stroke-width="5" stroke-linecap="round"/>
<path d="M 70 44 C 100 20 170 18 220 44 C 190 40 110 40 70 44 Z" fill="#3FA946" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M 30 192 L 44 70 C 50 40 90 28 130 34 C 170 28 220 36 240 60 L 268 192 L 200 192 L 196 112 C 190 90 110 88 104 112 L 100 192 Z" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
''', pivot=(0.5, 0.12))

# an old wreck: a broken hull and mast sticking out of the water
svg(M + "wreck.svg", 260, 200, f'''
<ellipse cx="130" cy="180" rx="124" ry="16" fill="#B8C8F5" opacity="0.6"/>
<path d="M 150 176 L 176 30" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>
<path d="M 150 176 L 176 30" stroke="#7A4322" stroke-width="7" stroke-linecap="round"/>
<path d="M 166 58 L 214 72 L 200 104 L 170 92 Z" fill="#E3D6C0" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M 150 80 L 120 60" stroke="#7A4322" stroke-width="6" stroke-linecap="round"/>
<path d="M 20 176 L 40 128 C 80 120 150 130 190 150 L 226 176 Z" fill="#A3612C"/>
<path d="M 48 140 L 60 172 M 92 132 L 100 174 M 138 138 L 142 174" stroke="#7A4322" stroke-width="4"/>
<path d="M 150 142 L 168 156 L 160 168 Z" fill="#3A2230"/>
<path d="M 20 176 L 40 128 C 80 120 150 130 190 150 L 226 176 Z" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
''', pivot=(0.5, 0.12))

# small rocks poking out of the water
svg(M + "rocks.svg", 140, 80, f'''
<ellipse cx="70" cy="62" rx="64" ry="12" fill="#DDF5FF" opacity="0.6"/>
<path d="M 14 62 L 30 30 L 52 40 L 64 18 L 86 36 L 100 28 L 124 62 Z" fill="#8D8794"/>
<path d="M 64 18 L 86 36 L 100 28 L 124 62 L 80 62 C 86 48 78 30 64 18 Z" fill="#6E6876"/>
<path d="M 14 62 L 30 30 L 52 40 L 64 18 L 86 36 L 100 28 L 124 62 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
''', pivot=(0.5, 0.2))

# the harbour the voyage leaves from: a quay with a crane and crates
svg(M + "harbour.svg", 300, 300, f'''
<path d="M 0 160 L 210 160 L 210 300 L 0 300 Z" fill="#A3612C"/>
<path d="M 0 160 L 210 160 L 210 176 L 0 176 Z" fill="#D08A45"/>
<path d="M 30 176 L 30 300 M 90 176 L 90 300 M 150 176 L 150 300" stroke="#7A4322" stroke-width="8"/>
<path d="M 0 160 L 210 160 L 210 300" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
<rect x="20" y="112" width="50" height="48" rx="4" fill="#D08A45" stroke="{INK}" stroke-width="4"/>
<path d="M 20 136 L 70 136 M 45 112 L 45 160" stroke="#A3612C" stroke-width="3"/>
<rect x="76" y="124" width="40" height="36" rx="4" fill="#3FA2F0" stroke="{INK}" stroke-width="4"/>
<rect x="36" y="76" width="36" height="36" rx="4" fill="#F5474C" stroke="{INK}" stroke-width="4"/>
<path d="M 150 160 L 150 40 L 250 40" fill="none" stroke="{INK}" stroke-width="14" stroke-linejoin="round"/>
<path d="M 150 160 L 150 40 L 250 40" fill="none" stroke="#FFD23F" stroke-width="6" stroke-linejoin="round"/>
<path d="M 240 40 L 240 96" stroke="{INK}" stroke-width="3"/>
<path d="M 230 96 L 250 96 L 240 110 Z" fill="#5D6677" stroke="{INK}" stroke-width="3"/>
<circle cx="180" cy="150" r="9" fill="#5D6677" stroke="{INK}" stroke-width="3"/>
''', pivot=(0.35, 0.1))

# the lighthouse at the gate between the two arenas
svg(M + "lighthouse.svg", 200, 380, f'''
<ellipse cx="100" cy="356" rx="96" ry="18" fill="#DDF5FF" opacity="0.6"/>
<path d="M 20 356 C 30 320 60 308 100 306 C 140 308 170 320 180 356 Z" fill="#8D8794" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
<path d="M 60 310 L 72 110 L 128 110 L 140 310 Z" fill="#FFFFFF"/>
<path d="M 64 250 L 136 250 L 133 200 L 67 200 Z M 69 170 L 131 170 L 129 138 L 71 138 Z" fill="#F5474C"/>
<path d="M 104 110 L 128 110 L 140 310 L 112 310 Z" fill="#D3EAFA" opacity="0.6"/>
<path d="M 60 310 L 72 110 L 128 110 L 140 310 Z" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
<rect x="64" y="96" width="72" height="16" rx="4" fill="#5D6677" stroke="{INK}" stroke-width="4"/>
<rect x="74" y="54" width="52" height="42" rx="6" fill="#FFF2A6" stroke="{INK}" stroke-width="4"/>
<path d="M 66 56 L 100 22 L 134 56 Z" fill="#F5474C" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="M 72 75 L 8 52 L 8 98 Z M 128 75 L 192 52 L 192 98 Z" fill="#FFF2A6" opacity="0.45"/>
<path d="M 88 230 L 88 216 M 112 180 L 112 166" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>
''', pivot=(0.5, 0.06))

# a compass rose printed on the chart
def compass():
    c = 110; R = 96; r = 22
    pts = []
    for k in range(16):
        a = math.radians(-90 + k * 22.5)
        rad = R if k % 4 == 0 else (R * 0.55 if k % 2 == 0 else r * 1.3)
        pts.append((c + rad * math.cos(a), c + rad * math.sin(a)))
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts) + " Z"
    svg(M + "compass.svg", 220, 220, f'''
<circle cx="{c}" cy="{c}" r="{R-16}" fill="#FFF3DC" opacity="0.35" stroke="#FFF3DC" stroke-width="4"/>
<circle cx="{c}" cy="{c}" r="{R-30}" fill="none" stroke="#FFF3DC" stroke-width="2" stroke-dasharray="6 6" opacity="0.8"/>
<path d="{d}" fill="#FFF3DC" stroke="{INK}" stroke-width="3" stroke-linejoin="round" opacity="0.9"/>
<path d="M {c} {c-R} L {c+10} {c} L {c} {c} Z M {c} {c+R} L {c-10} {c} L {c} {c} Z M {c-R} {c} L {c} {c-10} L {c} {c} Z M {c+R} {c} L {c} {c+10} L {c} {c} Z" fill="#F5474C" opacity="0.85"/>
<circle cx="{c}" cy="{c}" r="9" fill="#FFD23F" stroke="{INK}" stroke-width="3"/>
''')
compass()

# route dots between the level buttons
svg(M + "route_dot.svg", 22, 22, '''
<circle cx="11" cy="11" r="8" fill="#FFFFFF" stroke="#3A6A9A" stroke-width="3"/>
''')
svg(M + "route_dot_dusk.svg", 22, 22, '''
<circle cx="11" cy="11" r="8" fill="#FFF2A6" stroke="#2A2F6A" stroke-width="3"/>
''')

# level buttons, 132x132: the locked look (the button itself: a small lock above the place
# where the map writes the level's number), the open look (its first child) for ordinary
# and boss levels, and the glow ring of the next level to play
def disc(name, face, light, lip, ring, extra=""):
    cx = 66; r = 56
    gid = f"map_{name}_g1"
    svg(M + name + ".svg", 132, 132, f'''
<circle cx="{cx}" cy="{cx+4}" r="{r+4}" fill="{lip}"/>
<circle cx="{cx}" cy="{cx-2}" r="{r}" fill="url(#{gid})"/>
<circle cx="{cx}" cy="{cx-2}" r="{r-10}" fill="none" stroke="{ring}" stroke-width="5"/>
<path d="M {cx-36} {cx-26} C {cx-26} {cx-50} {cx+26} {cx-50} {cx+36} {cx-26} C {cx+18} {cx-34} {cx-18} {cx-34} {cx-36} {cx-26} Z" fill="#FFFFFF" opacity="0.45"/>
{extra}
<circle cx="{cx}" cy="{cx+2}" r="{r+4}" fill="none" stroke="{INK}" stroke-width="6"/>
''', defs=f'''<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="10" x2="0" y2="122">
<stop offset="0" stop-color="{light}"/><stop offset="0.6" stop-color="{face}"/></linearGradient>''')
disc("level_open", "#3FA2F0", "#A6DBFF", "#1F5FA8", "#FFFFFF")
disc("level_open_dusk", "#9A5CE6", "#CDA8F7", "#6A3BB5", "#FFF2A6")
disc("level_boss", "#F5474C", "#FF8F86", "#A81F33", "#FFD23F",
     extra='<path d="M 40 24 L 50 8 L 60 20 L 66 4 L 72 20 L 82 8 L 92 24 Z" fill="#FFD23F" stroke="#3A2230" stroke-width="3" stroke-linejoin="round"/>')
disc("level_locked", "#B9B4BD", "#E4E0E8", "#8D8794", "#D3CED8",
     extra='<g transform="translate(47 16) scale(0.4)"><path d="M 28 46 L 28 32 C 28 18 37 10 48 10 C 59 10 68 18 68 32 L 68 46" fill="none" stroke="#3A2230" stroke-width="17" stroke-linecap="round"/><path d="M 28 46 L 28 32 C 28 18 37 10 48 10 C 59 10 68 18 68 32 L 68 46" fill="none" stroke="#E4E0E8" stroke-width="8" stroke-linecap="round"/><rect x="16" y="42" width="64" height="46" rx="10" fill="#8D8794" stroke="#3A2230" stroke-width="8"/><path d="M 48 56 C 54 56 56 62 52 66 L 54 76 L 42 76 L 44 66 C 40 62 42 56 48 56 Z" fill="#3A2230"/></g>')
def glow():
    c = 100
    rays = ""
    for k in range(12):
        a = math.radians(k * 30)
        x1, y1 = c + 78 * math.cos(a), c + 78 * math.sin(a)
        x2, y2 = c + 96 * math.cos(a), c + 96 * math.sin(a)
        rays += f'<path d="M {f(x1)} {f(y1)} L {f(x2)} {f(y2)}" stroke="#FFF2A6" stroke-width="7" stroke-linecap="round"/>'
    svg(M + "level_glow.svg", 200, 200, f'''
<circle cx="{c}" cy="{c}" r="80" fill="none" stroke="#FFD23F" stroke-width="14" opacity="0.55"/>
<circle cx="{c}" cy="{c}" r="72" fill="none" stroke="#FFF2A6" stroke-width="6" opacity="0.9"/>
{rays}
''')
glow()

# the player's ship on the chart (side view, sails set), 190x170
svg(M + "ship_marker.svg", 190, 170, f'''
<ellipse cx="95" cy="150" rx="90" ry="14" fill="#FFFFFF" opacity="0.5"/>
<path d="M 96 12 L 96 128" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>
<path d="M 96 12 L 96 128" stroke="#7A4322" stroke-width="6" stroke-linecap="round"/>
<path d="M 100 20 C 140 30 156 60 154 100 L 100 100 Z" fill="#FFF3DC" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="M 92 30 C 60 40 46 70 48 104 L 92 104 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="M 110 40 C 130 50 138 70 138 92" fill="none" stroke="#F2D7A8" stroke-width="5" stroke-linecap="round"/>
<path d="M 96 12 L 124 20 L 96 28 Z" fill="#F5474C" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M 16 112 L 174 112 C 170 134 152 148 124 148 L 60 148 C 36 148 22 134 16 112 Z" fill="#D08A45"/>
<path d="M 24 130 L 166 130" stroke="#A3612C" stroke-width="5"/>
<path d="M 16 112 L 174 112 L 174 120 L 16 120 Z" fill="#EDB678"/>
<circle cx="60" cy="124" r="6" fill="#5D6677" stroke="{INK}" stroke-width="2.5"/>
<circle cx="96" cy="124" r="6" fill="#5D6677" stroke="{INK}" stroke-width="2.5"/>
<circle cx="132" cy="124" r="6" fill="#5D6677" stroke="{INK}" stroke-width="2.5"/>
<path d="M 16 112 L 174 112 C 170 134 152 148 124 148 L 60 148 C 36 148 22 134 16 112 Z" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
''', pivot=(0.5, 0.1))

# an arena's flag on a buoy: the words are drawn by the game on the cloth
svg(M + "arena_flag.svg", 380, 220, f'''
<ellipse cx="60" cy="206" rx="50" ry="10" fill="#FFFFFF" opacity="0.5"/>
<path d="M 34 206 C 34 184 86 184 86 206 Z" fill="#F5474C" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="M 60 190 L 60 14" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>
<path d="M 60 190 L 60 14" stroke="#C3CEDB" stroke-width="4" stroke-linecap="round"/>
<path d="M 64 20 C 150 8 240 36 370 22 L 352 74 L 370 126 C 240 140 150 112 64 124 Z" fill="#FFD23F"/>
<path d="M 64 100 C 150 90 240 116 360 104 L 370 126 C 240 140 150 112 64 124 Z" fill="#EEA11B"/>
<path d="M 80 34 C 150 24 230 48 340 36" fill="none" stroke="#FFF2A6" stroke-width="6" stroke-linecap="round"/>
<path d="M 64 20 C 150 8 240 36 370 22 L 352 74 L 370 126 C 240 140 150 112 64 124 Z" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
<circle cx="60" cy="12" r="8" fill="#FFD23F" stroke="{INK}" stroke-width="3"/>
''', pivot=(0.16, 0.03))

# HUD pieces: a counter's plate 280x88, the hint bubble 560x160, the pointing hand 120x140
svg(U + "counter_plate.svg", 280, 88, f'''
<rect x="4" y="10" width="272" height="74" rx="37" fill="#24142A"/>
<rect x="4" y="6" width="272" height="72" rx="36" fill="#3A2A48"/>
<path d="M 60 16 L 240 16" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.18"/>
<rect x="4" y="6" width="272" height="76" rx="37" fill="none" stroke="{INK}" stroke-width="6"/>
''')
bubble = ("M 40 34 L 70 34 L 92 4 L 116 34 L 520 34 C 542 34 552 46 552 68 L 552 136 C 552 158 542 170 520 170 "
          "L 40 170 C 18 170 8 158 8 136 L 8 68 C 8 46 18 34 40 34 Z")
svg(U + "hint_bubble.svg", 560, 180, f'''
<path d="{bubble}" fill="#FFF3DC"/>
<path d="M 30 150 L 530 150" stroke="#F2D7A8" stroke-width="10" stroke-linecap="round"/>
<path d="{bubble}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
''')
hand = ("M 46 8 C 54 8 58 14 58 22 L 58 64 C 62 58 74 58 76 66 C 80 60 92 62 92 72 C 96 68 108 70 108 82 "
        "L 108 104 C 108 124 94 136 74 136 L 62 136 C 46 136 36 128 28 114 L 12 86 C 8 78 14 70 22 74 L 34 86 L 34 22 C 34 14 38 8 46 8 Z")
svg(U + "pointer_hand.svg", 120, 140, f'''
<path d="{hand}" fill="#FFCF9E"/>
<path d="M 76 66 L 76 90 M 92 72 L 92 94 M 58 64 L 58 88" stroke="#EBA271" stroke-width="4" stroke-linecap="round"/>
<path d="M 40 20 L 40 50" stroke="#FFE7CC" stroke-width="5" stroke-linecap="round"/>
<path d="M 30 124 C 50 134 90 134 104 112" fill="none" stroke="#EBA271" stroke-width="6" stroke-linecap="round"/>
<path d="{hand}" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
''', pivot=(0.38, 0.94))

# five gold stars for the rate-us panel, 440x96
def star_path(cx, cy, R, r):
    pts = []
    for i in range(10):
        rad = R if i % 2 == 0 else r
        a = math.radians(-90 + i * 36)
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts) + " Z"
stars = ""
for k in range(5):
    d = star_path(48 + k * 86, 50, 42, 19)
    stars += f'<path d="{d}" fill="#FFD23F"/><path d="{star_path(48 + k * 86, 50, 26, 12)}" fill="#FFF2A6" opacity="0.6"/><path d="{d}" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>'
svg(U + "stars_five.svg", 440, 96, stars)

# ---------------------------------------------------------------- layout

LEVELS = 80
ARENA_TWO_FROM = 21
START_X = 350        # level 1's centre
STEP = 168           # between level centres along x
VIEW = 1920          # the screen's width: the map scrolls by (content - view)
MID_Y, AMP = 540, 235
WIDTH = START_X + (LEVELS - 1) * STEP + 350
GATE_X = START_X + (ARENA_TWO_FROM - 1.5) * STEP

def level_at(n):
    t = (n - 1)
    y = MID_Y + AMP * math.sin(t * 0.52) + 55 * math.sin(t * 1.31 + 0.7)
    return [round(START_X + t * STEP, 1), round(y, 1)]

levels = [level_at(n) for n in range(1, LEVELS + 1)]
dots = []
for n in range(1, LEVELS):
    (x0, y0), (x1, y1) = levels[n - 1], levels[n]
    for k in (1, 2, 3):
        s = k / 4
        dots.append([round(x0 + (x1 - x0) * s, 1), round(y0 + (y1 - y0) * s, 1), 1 if n < ARENA_TWO_FROM - 1 else 2])

rng = random.Random(7)
def clear_of_route(x, y, rx, ry):
    for (lx, ly) in levels:
        if abs(lx - x) < rx + 80 and abs(ly - y) < ry + 80:
            return False
    return True

decor = []
# landmarks: the harbour the voyage leaves from, the compass rose, the lighthouse at the gate
def clear_spot(x, y, rx, ry):
    for (lx, ly) in levels:
        if abs(lx - x) < rx + 66 and abs(ly - y) < ry + 66:
            return False
    return True
def free_x(want, y, rx, ry, lo, hi):
    # the x nearest to `want` (within lo..hi) where a picture of half-size rx, ry at height y misses the route
    for d in range(0, 2000, 10):
        for x in (want - d, want + d):
            if lo <= x <= hi and clear_spot(x, y, rx, ry):
                return x
    return want
# the flags stand at the foot of the chart (their cloth centre about 130 right of, 110 above the pole's foot)
flag1 = free_x(560, 70 + 110, 190, 110, 300, 1500) - 130
flag2 = free_x(GATE_X + 240, 70 + 110, 190, 110, GATE_X + 150, GATE_X + 900) - 130
lighthouse = free_x(GATE_X - 120, 80 + 190, 100, 190, GATE_X - 700, GATE_X + 100)
landmarks = [("map/harbour", [150, 180]), ("map/compass", [free_x(1010, 170, 110, 110, 800, 1500), 170]),
             ("map/lighthouse", [round(lighthouse, 1), 80])]
flags = [{"arena": 1, "at": [round(flag1, 1), 70]}, {"arena": 2, "at": [round(flag2, 1), 70]}]
for sprite, at in landmarks:
    decor.append({"sprite": sprite, "at": at})
taken = [(at[0], at[1], 190) for _, at in landmarks] + [(f["at"][0] + 130, f["at"][1] + 100, 210) for f in flags]
def clear_of_landmarks(x, y):
    return all(math.hypot(x - tx, y - ty) > r + 190 for tx, ty, r in taken)
# islands and rocks off the route, a few per screen
first = ["map/island_1", "map/island_2", "map/island_3", "map/rocks"]
second = ["map/rock_isle_1", "map/volcano", "map/rock_arch", "map/wreck", "map/rocks"]
first_low = ["map/island_2", "map/rocks"]
second_low = ["map/rock_isle_1", "map/rock_arch", "map/wreck", "map/rocks"]
x = 700
while x < WIDTH - 300:
    arena_two = x > GATE_X + 150
    for attempt in range(30):
        cand_x = x + rng.uniform(-120, 120)
        # below the route anything fits; above it only the low pictures stay under the counters
        high = rng.random() < 0.5
        cand_y = rng.uniform(650, 720) if high else rng.uniform(110, 260)
        pool = (second_low if arena_two else first_low) if high else (second if arena_two else first)
        if clear_of_route(cand_x, cand_y, 170, 90) and clear_of_landmarks(cand_x, cand_y) and abs(cand_x - GATE_X) > 320:
            sprite = pool[rng.randrange(len(pool))]
            if sprite != "map/rocks":
                decor.append({"sprite": ("map/shallow_dusk" if arena_two else "map/shallow"), "at": [round(cand_x, 1), round(cand_y + 10, 1)]})
            decor.append({"sprite": sprite, "at": [round(cand_x, 1), round(cand_y, 1)]})
            taken.append((cand_x, cand_y, 150))
            break
    x += rng.uniform(430, 560)
marks = []
for k in range(int(WIDTH / 110)):
    mx, my = rng.uniform(40, WIDTH - 40), rng.uniform(60, 1020)
    if clear_of_route(mx, my, 40, 14) and clear_of_landmarks(mx, my) and my < 900:
        marks.append({"sprite": "map/wave_mark_dusk" if mx > GATE_X else "map/wave_mark", "at": [round(mx, 1), round(my, 1)]})

layout = {
    "comment": "Generated by tools/artgen/level_map.py: the level map's content in canvas units, x from its left end and y from its bottom. The scroll table gives the map's scroll value (0 = left end, 1 = right end) for a number of levels won; fewer than the first row keep the scroll's layout value.",
    "width": WIDTH,
    "view": VIEW,
    "arenaTwoFrom": ARENA_TWO_FROM,
    "gateX": round(GATE_X, 1),
    "levels": levels,
    "routeDots": dots,
    "decorations": marks + decor,
    "arenaFlags": flags,
    "scroll": [
        {"won": [9, 14], "value": 0.07799}, {"won": [15, 19], "value": 0.153}, {"won": [20, 20], "value": 0.23},
        {"won": [21, 28], "value": 0.3}, {"won": [29, 34], "value": 0.385}, {"won": [35, 40], "value": 0.462},
        {"won": [41, 46], "value": 0.54}, {"won": [47, 49], "value": 0.581}, {"won": [50, 50], "value": 0.657},
        {"won": [51, 56], "value": 0.719}, {"won": [57, 63], "value": 0.787}, {"won": [64, 69], "value": 0.869},
        {"won": [70, 75], "value": 0.952}, {"won": [76, 80], "value": 0.993}
    ],
}
out = os.path.join(ART, "..", "layouts", "level_map.json")
with open(out, "w") as fh:
    fh.write(json.dumps(layout, indent=None, separators=(", ", ": ")).replace("], [", "],\n  [").replace("}, {", "},\n  {") + "\n")
