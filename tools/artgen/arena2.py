# The second arena (levels 21-80): the same stage as the first (sky to a little below the
# horizon, the far sea, an island on the horizon, five lane strips that tile every 80 units),
# at sunset: a warm sky with a low sun, violet clouds lit from below, deep blue-violet water
# with gold glints, and a volcanic shore. Sizes and pivots match arena1.py, so the battle
# places both arenas' pieces the same way.
from common import *
A = "arena2/"

# sky: hung from the top edge of the view, down to a little below the horizon
svg(A + "sky.svg", 1778, 520, '''
<rect x="0" y="0" width="1778" height="1000" fill="url(#arena2_sky_g1)"/>
<circle cx="1240" cy="440" r="520" fill="url(#arena2_sky_g2)"/>
<circle cx="1240" cy="430" r="96" fill="#FFD98A" opacity="0.85"/>
<circle cx="1240" cy="430" r="74" fill="#FFF2C9"/>
<path d="M 0 330 C 300 318 600 340 900 326 C 1200 312 1500 334 1778 322 L 1778 1000 L 0 1000 Z" fill="#FFE3B0" opacity="0.2"/>
<path d="M 0 404 C 400 396 800 410 1100 402 C 1400 394 1600 404 1778 400 L 1778 1000 L 0 1000 Z" fill="#FFC48A" opacity="0.25"/>
''', defs='''<linearGradient id="arena2_sky_g1" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="470">
<stop offset="0" stop-color="#3B3F8C"/><stop offset="0.35" stop-color="#8A4F9E"/><stop offset="0.7" stop-color="#F07A6A"/><stop offset="1" stop-color="#FFC07A"/></linearGradient>
<radialGradient id="arena2_sky_g2" gradientUnits="userSpaceOnUse" cx="1240" cy="440" r="520">
<stop offset="0" stop-color="#FFE9A8" stop-opacity="0.8"/><stop offset="0.3" stop-color="#FFB070" stop-opacity="0.35"/><stop offset="1" stop-color="#FF9A70" stop-opacity="0"/></radialGradient>''', pivot=(0.5, 1))

# clouds: violet bodies with warm undersides, a tinted line for far scenery
CL_LINE = "#7A5A9E"
def cloud(name, w, h, bumps, base_y):
    left = min(cx - r for cx, cy, r in bumps); right = max(cx + r for cx, cy, r in bumps)
    circles = "".join(f'<circle cx="{cx}" cy="{cy}" r="{r}"/>' for cx, cy, r in bumps)
    bot = f'<rect x="{left+20}" y="{base_y-40}" width="{right-left-40}" height="40" rx="20"/>'
    tops = "".join(f'<circle cx="{cx - r*0.05:.1f}" cy="{cy - r*0.09:.1f}" r="{r*0.9:.1f}"/>' for cx, cy, r in bumps)
    low = max(cy for cx, cy, r in bumps)
    svg(A + name + ".svg", w, h, f'''
<g fill="{CL_LINE}" stroke="{CL_LINE}" stroke-width="8">{circles}{bot}</g>
<g fill="#FFB58A">{circles}{bot}</g>
<g fill="#C9A3D9">{tops}</g>
<rect x="{left+30}" y="{low - 30}" width="{right-left-60}" height="{base_y + 4 - low}" fill="#C9A3D9"/>
<rect x="{left+26}" y="{base_y-24}" width="{right-left-52}" height="18" rx="9" fill="#FFB58A"/>
''')
cloud("cloud_1", 420, 170, [(90, 110, 50), (170, 80, 66), (260, 92, 58), (335, 115, 44)], 160)
cloud("cloud_2", 300, 140, [(80, 92, 44), (150, 66, 56), (225, 94, 42)], 132)
cloud("cloud_3", 560, 190, [(80, 136, 44), (160, 104, 62), (260, 82, 72), (360, 102, 60), (450, 132, 46)], 180)

# far sea: from the horizon down to just under the first lane's crest, a path of sunlight on it
W, H, SHOWN = 2000, 580, 60
glints = "".join(f'<path d="M {x} {y} L {x + w} {y}" stroke="#FFD98A" stroke-width="3" stroke-linecap="round" opacity="0.85"/>'
                 for x, y, w in ((1050, 12, 140), (1110, 22, 90), (1000, 32, 200), (1140, 44, 120), (300, 20, 90), (1600, 28, 80)))
svg(A + "sea_back.svg", W, SHOWN, f'''
<rect x="0" y="0" width="{W}" height="{H}" fill="url(#arena2_sea_g1)"/>
<rect x="0" y="0" width="{W}" height="5" fill="#FFD9B0"/>
{glints}
''', pivot=(0.5, 1.0), defs=f'''<linearGradient id="arena2_sea_g1" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{H}">
<stop offset="0" stop-color="#F2A07A"/><stop offset="0.08" stop-color="#9A6AAE"/><stop offset="0.5" stop-color="#4A4FA6"/><stop offset="1" stop-color="#1E2466"/></linearGradient>''')

# the shore on the horizon: a volcanic island with a glowing crater and a lighthouse
W, H = 680, 260
cone = "M 20 240 C 70 214 120 190 180 170 L 260 70 L 330 70 L 420 160 C 500 180 600 210 660 240 Z"
svg(A + "island.svg", W, H, f'''
<path d="M 0 245 C 40 238 640 238 680 245 L 680 254 L 0 254 Z" fill="#FFD9B0" opacity="0.7"/>
<path d="{cone}" fill="#5A4A78"/>
<path d="M 300 70 L 330 70 L 420 160 C 500 180 600 210 660 240 L 380 240 C 400 180 360 120 300 70 Z" fill="#42365E"/>
<path d="M 262 72 C 280 84 312 84 328 72 L 318 96 C 304 104 286 104 272 96 Z" fill="#FF9233"/>
<path d="M 282 100 L 270 150 M 306 100 L 318 140" stroke="#FF9233" stroke-width="6" stroke-linecap="round" opacity="0.9"/>
<path d="M 180 170 C 200 150 230 120 250 100" fill="none" stroke="#8A78A8" stroke-width="5" stroke-linecap="round"/>
<path d="{cone}" fill="none" stroke="#3A2E52" stroke-width="4" stroke-linejoin="round"/>
<circle cx="290" cy="48" r="16" fill="#B8A8C8" opacity="0.8"/><circle cx="306" cy="26" r="20" fill="#CDBFDB" opacity="0.75"/><circle cx="286" cy="8" r="12" fill="#DCD0E6" opacity="0.7"/>
<path d="M 548 212 L 554 150 L 574 150 L 580 212 Z" fill="#FFF3DC" stroke="#3A2E52" stroke-width="3" stroke-linejoin="round"/>
<path d="M 551 188 L 577 188 L 576 172 L 552 172 Z" fill="#F5474C"/>
<rect x="550" y="138" width="28" height="14" rx="3" fill="#FFE27A" stroke="#3A2E52" stroke-width="3"/>
<path d="M 548 140 L 564 124 L 580 140 Z" fill="#F5474C" stroke="#3A2E52" stroke-width="3" stroke-linejoin="round"/>
<path d="M 578 145 L 650 128 L 650 162 Z" fill="#FFE9A8" opacity="0.55"/>
''', pivot=(0.5, 14 / H))

# lanes: the first arena's wavy bands in dusk colours, gold glints where the sun catches
lanes = [
    ("#D6A8E6", "#7E6AC0", "#6A5BB5", "#544A9E", 100),
    ("#C9A0E0", "#6A5DB8", "#5A4FAE", "#463F92", 100),
    ("#BB96DA", "#5A52AE", "#4A45A2", "#3A3586", 100),
    ("#AD8CD4", "#4A47A2", "#3C3B96", "#2F2C7A", 100),
    ("#9E82CE", "#3C3D96", "#1E2466", "#262470", 260),
]
P = 80; AMP = 6; TOP = 12
for i, (crest, upper, lower, edge, H) in enumerate(lanes, start=1):
    W = 2000
    d = f"M 0 {TOP}"
    for k in range(W // P):
        x0 = k * P
        d += f" C {x0 + P*0.25} {TOP - AMP*1.6} {x0 + P*0.75} {TOP - AMP*1.6} {x0 + P} {TOP}"
    top_d = d
    body = top_d + f" L {W} {H} L 0 {H} Z"
    crest_d = top_d + f" L {W} {TOP+10}" + "".join(
        f" C {W - k*P - P*0.25} {TOP + 10 - AMP} {W - k*P - P*0.75} {TOP + 10 - AMP} {W - k*P - P} {TOP+10}" for k in range(W // P)) + " Z"
    glint = ""
    for k in range(W // P):
        x = k * P + (17 * (k * 7 + i * 3)) % 50 + 10
        if (k + i) % 3 == 0:
            y = TOP + 26 + (k * 13 + i * 5) % 30
            colour = "#FFD98A" if (k + i) % 2 == 0 else crest
            glint += f'<path d="M {x} {y} L {x + 18} {y}" stroke="{colour}" stroke-width="4" stroke-linecap="round" opacity="0.75"/>'
    gid = f"arena2_lane{i}_g1"
    defs = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{TOP}" x2="0" y2="{H}">'
            f'<stop offset="0" stop-color="{upper}"/><stop offset="1" stop-color="{lower}"/></linearGradient>')
    sparkle = "".join(f'<circle cx="{k*P + P*0.5 - 12}" cy="{TOP - AMP + 1}" r="2.5" fill="#FFE9A8" opacity="0.9"/>' for k in range(W // P) if (k + i) % 4 == 0)
    svg(A + f"lane_{i}.svg", W, H, f'''
<path d="{body}" fill="url(#{gid})"/>
<path d="{crest_d}" fill="{crest}"/>
{glint}
{sparkle}
<path d="{top_d}" fill="none" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>
''', pivot=(0.5, (H - TOP) / H), defs=defs)
