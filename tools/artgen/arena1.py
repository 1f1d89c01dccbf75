from common import *
A = "arena1/"
# sky: the upper part of the screen down to a little below the horizon (world y +0.45, svg y
# 455), hung from the top edge of the view (world y 5); the sea covers the rest, so the sky
# stops there instead of being drawn under it.
svg(A + "sky.svg", 1778, 520, '''
<rect x="0" y="0" width="1778" height="1000" fill="url(#arena1_sky_g1)"/>
<circle cx="300" cy="120" r="420" fill="url(#arena1_sky_g2)"/>
<circle cx="300" cy="120" r="70" fill="#FFF8D6" opacity="0.9"/>
<circle cx="300" cy="120" r="54" fill="#FFFFFF"/>
<path d="M 0 380 C 300 360 600 395 900 372 C 1200 350 1500 388 1778 366 L 1778 1000 L 0 1000 Z" fill="#FFFFFF" opacity="0.18"/>
''', defs='''<linearGradient id="arena1_sky_g1" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="470">
<stop offset="0" stop-color="#3BA9F0"/><stop offset="0.6" stop-color="#7FD0FA"/><stop offset="1" stop-color="#DDF5FF"/></linearGradient>
<radialGradient id="arena1_sky_g2" gradientUnits="userSpaceOnUse" cx="300" cy="120" r="420">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.75"/><stop offset="0.25" stop-color="#FFF8D6" stop-opacity="0.35"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>''', pivot=(0.5, 1))

# clouds: lighter outline for far scenery
CL_LINE = "#8CC8EE"
def cloud(name, w, h, bumps, base_y):
    # bumps: list of (cx, cy, r) circles; the bottom is a flat rounded line at base_y
    left = min(cx - r for cx, cy, r in bumps); right = max(cx + r for cx, cy, r in bumps)
    circles = "".join(f'<circle cx="{cx}" cy="{cy}" r="{r}"/>' for cx, cy, r in bumps)
    bot = f'<rect x="{left+20}" y="{base_y-40}" width="{right-left-40}" height="40" rx="20"/>'
    shade = "".join(f'<circle cx="{cx+r*0.18:.1f}" cy="{cy+r*0.22:.1f}" r="{r*0.8:.1f}"/>' for cx, cy, r in bumps)
    body = f'''
<g fill="{CL_LINE}" stroke="{CL_LINE}" stroke-width="8">{circles}{bot}</g>
<g fill="#D3EAFA">{circles}{bot}</g>
<g fill="#FFFFFF">{shade.replace('cy="', 'cy="-')}</g>
'''
    # white tops: circles shifted up-left, trimmed by drawing the shade band at the bottom afterwards
    tops = "".join(f'<circle cx="{cx - r*0.05:.1f}" cy="{cy - r*0.07:.1f}" r="{r*0.92:.1f}"/>' for cx, cy, r in bumps)
    body = f'''
<g fill="{CL_LINE}" stroke="{CL_LINE}" stroke-width="8">{circles}{bot}</g>
<g fill="#D3EAFA">{circles}{bot}</g>
<g fill="#FFFFFF">{tops}</g>
<rect x="{left+30}" y="{max(cy for cx, cy, r in bumps) - 34}" width="{right-left-60}" height="{base_y + 14 - max(cy for cx, cy, r in bumps)}" fill="#FFFFFF"/>
<rect x="{left+26}" y="{base_y-22}" width="{right-left-52}" height="18" rx="9" fill="#D3EAFA"/>
'''
    svg(A + name + ".svg", w, h, body)
cloud("cloud_1", 420, 170, [(90, 110, 50), (170, 80, 66), (260, 92, 58), (335, 115, 44)], 160)
cloud("cloud_2", 300, 140, [(80, 92, 44), (150, 66, 56), (225, 94, 42)], 132)
cloud("cloud_3", 560, 190, [(80, 136, 44), (160, 104, 62), (260, 82, 72), (360, 102, 60), (450, 132, 46)], 180)

# far sea: the band from the horizon (world +0.45, its top) down to just under the first lane's
# crest; the lanes cover everything below, so the picture stops there (drawn as 580 tall, shown
# as the top 60)
W, H = 2000, 580
SHOWN = 60
svg(A + "sea_back.svg", W, SHOWN, f'''
<rect x="0" y="0" width="{W}" height="{H}" fill="url(#arena1_sea_g1)"/>
<rect x="0" y="0" width="{W}" height="5" fill="#DDF5FF"/>
<path d="M 120 16 L 260 16 M 420 24 L 500 24 M 700 14 L 880 14 M 1040 28 L 1120 28 M 1300 18 L 1460 18 M 1620 26 L 1720 26 M 1820 15 L 1940 15" stroke="#DDF5FF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
''', pivot=(0.5, 1.0), defs=f'''<linearGradient id="arena1_sea_g1" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{H}">
<stop offset="0" stop-color="#8FE3F5"/><stop offset="0.08" stop-color="#4FC7E8"/><stop offset="0.5" stop-color="#2B9BD8"/><stop offset="1" stop-color="#124C8C"/></linearGradient>''')

# distant island on the horizon: pivot at its waterline
W, H = 640, 220
isl = "M 20 200 C 60 170 110 150 170 146 C 220 120 270 108 330 112 C 390 116 430 136 470 150 C 530 156 590 174 620 200 Z"
def palm(x, y, h, lean):
    tx, ty = x + lean, y - h
    trunk = f'<path d="M {x-5} {y} C {x-4+lean*0.3} {y-h*0.5} {tx-6} {ty+8} {tx-2} {ty} L {tx+4} {ty} C {tx} {ty+8} {x+6+lean*0.3} {y-h*0.5} {x+6} {y} Z" fill="#A3612C" stroke="#6A8A70" stroke-width="3" stroke-linejoin="round"/>'
    leaves = ""
    for ang, L in ((-172, 50), (-138, 44), (-42, 44), (-8, 52), (-92, 34)):
        a = math.radians(ang)
        ex, ey = tx + L * math.cos(a), ty + L * math.sin(a)
        mx, my = tx + L * 0.55 * math.cos(a) + 0, ty + L * 0.55 * math.sin(a) - 16
        leaves += f'<path d="M {tx} {ty} Q {mx:.1f} {my:.1f} {ex:.1f} {ey+16:.1f} Q {mx:.1f} {my+14:.1f} {tx} {ty+4} Z" fill="#3FA946" stroke="#2D7B52" stroke-width="3" stroke-linejoin="round"/>'
    return trunk + leaves
svg(A + "island.svg", W, H, f'''
<path d="M 0 205 C 40 198 600 198 640 205 L 640 214 L 0 214 Z" fill="#DDF5FF" opacity="0.8"/>
<path d="M 90 200 C 120 186 160 180 200 180 L 440 180 C 490 180 540 188 560 200 Z" fill="#FBD98A" stroke="#C9A869" stroke-width="3"/>
<path d="{isl}" fill="#4FAA6A"/>
<path d="M 330 112 C 390 116 430 136 470 150 C 530 156 590 174 620 200 L 420 200 C 440 170 400 140 330 112 Z" fill="#3A8F5E"/>
<path d="M 190 150 C 230 128 270 118 320 120" fill="none" stroke="#8FD8A0" stroke-width="6" stroke-linecap="round"/>
<path d="{isl}" fill="none" stroke="#2D7B52" stroke-width="4" stroke-linejoin="round"/>
{palm(140, 160, 70, -14)}
{palm(500, 160, 84, 16)}
{palm(540, 176, 58, 22)}
''', pivot=(0.5, 14 / 220))

# lanes: wavy water bands; top edge (mean of the waves) at the pivot; period 80 so they tile
lanes = [
    # top crest, upper body, lower body, edge line, foam opacity, height
    ("#B9F0FC", "#62C9EE", "#4DB9E8", "#3A9BD0", 100),
    ("#A6E9FA", "#4DBBEA", "#3AAAE2", "#2B8AC6", 100),
    ("#97E2F7", "#39AAE3", "#2A98D9", "#2179BC", 100),
    ("#87D9F4", "#2896D6", "#1F85CB", "#1868AE", 100),
    ("#79D0F1", "#1F84CA", "#124C8C", "#145B9E", 260),
]
P = 80; AMP = 6; TOP = 12
for i, (crest, upper, lower, edge, H) in enumerate(lanes, start=1):
    W = 2000
    phase = i * 0.9
    # scalloped top: each period is a round bump between two soft cusps
    d = f"M 0 {TOP}"
    for k in range(W // P):
        x0 = k * P
        d += f" C {x0 + P*0.25} {TOP - AMP*1.6} {x0 + P*0.75} {TOP - AMP*1.6} {x0 + P} {TOP}"
    top_d = d
    body = top_d + f" L {W} {H} L 0 {H} Z"
    crest_d = top_d + f" L {W} {TOP+10}" + "".join(
        f" C {W - k*P - P*0.25} {TOP + 10 - AMP} {W - k*P - P*0.75} {TOP + 10 - AMP} {W - k*P - P} {TOP+10}" for k in range(W // P)) + " Z"
    foam = ""
    for k in range(W // P):
        x = k * P + (17 * (k * 7 + i * 3)) % 50 + 10
        if (k + i) % 3 == 0:
            y = TOP + 26 + (k * 13 + i * 5) % 30
            foam += f'<path d="M {x} {y} L {x + 18} {y}" stroke="{crest}" stroke-width="4" stroke-linecap="round" opacity="0.75"/>'
    gid = f"arena1_lane{i}_g1"
    defs = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{TOP}" x2="0" y2="{H}">'
            f'<stop offset="0" stop-color="{upper}"/><stop offset="1" stop-color="{lower}"/></linearGradient>')
    sparkle = "".join(f'<circle cx="{k*P + P*0.5 - 12}" cy="{TOP - AMP + 1}" r="2.5" fill="#FFFFFF" opacity="0.9"/>' for k in range(W // P) if (k + i) % 4 == 0)
    svg(A + f"lane_{i}.svg", W, H, f'''
<path d="{body}" fill="url(#{gid})"/>
<path d="{crest_d}" fill="{crest}"/>
{foam}
{sparkle}
<path d="{top_d}" fill="none" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>
''', pivot=(0.5, (H - TOP) / H), defs=defs)

# foam clump (at the hull, around splashes) and a ripple ring (under a standing figure)
svg(A + "foam.svg", 200, 60, f'''
<path d="M 12 44 C 8 30 26 22 38 28 C 44 14 66 12 74 24 C 84 12 106 12 112 26 C 122 16 144 18 148 30 C 160 24 182 28 186 40 C 192 50 180 54 170 52 L 26 52 C 16 52 12 50 12 44 Z" fill="#F2FDFF" stroke="#8FCDEB" stroke-width="3" stroke-linejoin="round"/>
<path d="M 24 46 L 176 46" stroke="#BDEFFB" stroke-width="6" stroke-linecap="round"/>
<circle cx="60" cy="10" r="4" fill="#F2FDFF" stroke="#8FCDEB" stroke-width="2"/>
<circle cx="130" cy="8" r="3" fill="#F2FDFF" stroke="#8FCDEB" stroke-width="2"/>
''', pivot=(0.5, 0.15))
svg(A + "ripple.svg", 160, 40, f'''
<ellipse cx="80" cy="20" rx="74" ry="15" fill="none" stroke="#F2FDFF" stroke-width="5" opacity="0.85"/>
<ellipse cx="80" cy="20" rx="48" ry="8" fill="none" stroke="#F2FDFF" stroke-width="3.5" opacity="0.6"/>
''')
