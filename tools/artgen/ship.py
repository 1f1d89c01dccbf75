from common import *
S = "ship/"
WOOD, WOOD_S, WOOD_L, WOOD_D, WOOD_DD = "#D08A45", "#A3612C", "#EDB678", "#7A4322", "#55301A"
MET, MET_S, MET_L = "#C3CEDB", "#8595A9", "#F0F5FA"
IRON, IRON_S, IRON_L = "#5D6677", "#3F4656", "#8A94A6"
RED, RED_S, RED_L = "#F5474C", "#C22B3D", "#FF8F86"
GOLD, GOLD_S, GOLD_L = "#FFD23F", "#EEA11B", "#FFF2A6"
# hull frame: X = (wx + 9.3) * 100, Y = (1.15 - wy) * 100; ship origin (deck under the player) at world (-7, 0.40)
HW, HH = 460, 640
PIV = (230, 60)
def bx(Y):
    return 438 - 120 * max(0.0, (Y - 30) / 610) ** 1.7
def place(X0, Y0, w, h, px, py):
    """offset (world units) of a part drawn at hull coords (X0, Y0) with size (w, h) and pivot (px, py)"""
    return ((X0 + px * w - PIV[0]) / 100, (PIV[1] - (Y0 + (1 - py) * h)) / 100)
def gun_top(X):
    # top edge of the bulwark at hull x X (flat, then rising to the bow tip)
    if X <= 250: return 52
    t = (X - 250) / 200
    return 52 - 42 * t ** 1.8

bow_pts = [(bx(Y), Y) for Y in range(30, HH + 1, 10)]
bow = " ".join(f"L {f(x)} {f(y)}" for x, y in bow_pts)
hull_d = f"M 0 52 L 250 52 C 340 52 420 44 450 10 C 456 16 446 24 {f(bx(30))} 30 {bow} L 0 {HH} Z"
def band(y0, y1):
    """a horizontal band of the hull between y0 and y1, ending at the bow"""
    pts_r = [(bx(y) - 0.5, y) for y in range(int(y0), int(y1) + 1, 5)]
    return f"M 0 {y0} " + " ".join(f"L {f(x)} {f(y)}" for x, y in pts_r) + f" L 0 {y1} Z"
planks = ""
for Y in range(112, 420, 46):
    planks += f'<path d="M 0 {Y} L {f(bx(Y)-2)} {Y}" stroke="{WOOD_DD}" stroke-width="3" opacity="0.55"/>'
    planks += f'<path d="M 8 {Y+6} L {f(bx(Y)-30)} {Y+6}" stroke="{WOOD_L}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
    for k, X in enumerate(range(60 + (Y // 46 % 2) * 70, int(bx(Y)) - 40, 150)):
        planks += f'<path d="M {X} {Y+3} L {X} {Y+43}" stroke="{WOOD_DD}" stroke-width="2.5" opacity="0.45"/>'
        planks += f'<circle cx="{X-7}" cy="{Y+10}" r="2.5" fill="{WOOD_DD}" opacity="0.6"/><circle cx="{X-7}" cy="{Y+36}" r="2.5" fill="{WOOD_DD}" opacity="0.6"/>'
bow_shadow = "M {0} 40 ".format(f(bx(40) - 26)) + " ".join(f"L {f(bx(y)-1)} {y}" for y in range(40, HH + 1, 10)) + \
    " " + " ".join(f"L {f(bx(y)-30)} {y}" for y in range(HH, 39, -10)) + " Z"
portholes = ""
for X in (70, 190, 310):
    portholes += (f'<circle cx="{X}" cy="226" r="25" fill="{MET}" stroke="{INK}" stroke-width="4"/>'
                  f'<circle cx="{X}" cy="226" r="16" fill="#7FD0FA" stroke="{INK}" stroke-width="3"/>'
                  f'<path d="M {X-9} {226+2} A 10 10 0 0 1 {X+1} {226-9}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
                  f'<circle cx="{X+15}" cy="{226+15}" r="2.5" fill="{MET_S}"/><circle cx="{X-17}" cy="{226-12}" r="2.5" fill="{MET_L}"/>')
top_band = f"M 0 52 L 250 52 C 340 52 420 44 450 10 C 456 16 446 24 {f(bx(30))} 30 L {f(bx(84))} 84 L 0 84 Z"
svg(S + "hull.svg", HW, HH, f'''
<path d="{hull_d}" fill="{WOOD}"/>
{planks}
<path d="{band(420, 446)}" fill="#FFFFFF"/>
<path d="{band(446, HH)}" fill="{RED}"/>
<path d="M 0 452 L {f(bx(452)-20)} 452" stroke="{RED_L}" stroke-width="5" stroke-linecap="round"/>
<path d="{band(540, HH)}" fill="{RED_S}"/>
<path d="{bow_shadow}" fill="#000000" opacity="0.14"/>
<path d="{top_band}" fill="{WOOD_D}"/>
<path d="M 0 60 L 250 60 C 330 60 400 52 432 30" fill="none" stroke="{WOOD_S}" stroke-width="4" opacity="0.8"/>
<path d="M 0 84 L {f(bx(84))} 84" stroke="{GOLD}" stroke-width="8"/>
<path d="M 0 80 L {f(bx(80))} 80 M 0 88 L {f(bx(88))} 88" stroke="{INK}" stroke-width="2.5"/>
<path d="M 0 420 L {f(bx(420))} 420 M 0 446 L {f(bx(446))} 446" stroke="{INK}" stroke-width="3"/>
{portholes}
<path d="M 2 56 L 246 56" stroke="{WOOD_L}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>
<path d="{hull_d}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
''', pivot=(PIV[0] / HW, (HH - PIV[1]) / HH))

# the rail on the bulwark, in front of the player's legs
RW, RH = 330, 36
posts = "".join(f'<rect x="{x-5}" y="8" width="10" height="28" rx="3" fill="{WOOD_D}" stroke="{INK}" stroke-width="3"/>' for x in range(14, RW - 10, 52))
svg(S + "rail.svg", RW, RH, f'''
{posts}
<rect x="2" y="3" width="{RW-4}" height="13" rx="6" fill="{WOOD}" stroke="{INK}" stroke-width="4"/>
<path d="M 10 7.5 L {RW-12} 7.5" stroke="{WOOD_L}" stroke-width="3" stroke-linecap="round"/>
''', pivot=(0, 0))
RAIL_OFF = place(0, 52 + 4 - RH, RW, RH, 0, 0)

# flag pole and pennant at the stern
svg(S + "mast.svg", 24, 230, f'''
<rect x="7" y="12" width="10" height="216" rx="4" fill="{WOOD_D}" stroke="{INK}" stroke-width="4"/>
<path d="M 10 20 L 10 220" stroke="{WOOD_S}" stroke-width="2.5"/>
<circle cx="12" cy="10" r="8" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>
<circle cx="10" cy="8" r="2.5" fill="{GOLD_L}"/>
''', pivot=(0.5, 0.02))
flag_d = "M 4 6 C 40 0 80 14 128 10 C 116 26 116 40 128 56 C 84 60 40 46 4 56 Z"
def star_d(cx, cy, R, r, n=5, rot=-90):
    p = []
    for i in range(2 * n):
        rad = R if i % 2 == 0 else r
        a = math.radians(rot + i * 180 / n)
        p.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in p) + " Z"
svg(S + "flag.svg", 134, 64, f'''
<path d="{flag_d}" fill="{RED}"/>
<path d="M 4 40 C 40 34 84 46 120 44 C 118 48 120 52 128 56 C 84 60 40 46 4 56 Z" fill="{RED_S}"/>
<path d="{star_d(52, 30, 15, 7)}" fill="{GOLD}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M 14 14 C 40 10 70 18 100 16" fill="none" stroke="{RED_L}" stroke-width="4" stroke-linecap="round"/>
<path d="{flag_d}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
''', pivot=(0.02, 0.9))

# bomb shooter: a mortar on the deck; its barrel turns at the trunnion
svg(S + "cannon_base.svg", 110, 70, f'''
<path d="M 8 66 L 20 22 L 90 22 L 102 66 Z" fill="{WOOD}"/>
<path d="M 70 22 L 90 22 L 102 66 L 80 66 Z" fill="{WOOD_S}"/>
<path d="M 20 34 L 86 34" stroke="{WOOD_L}" stroke-width="3" stroke-linecap="round"/>
<path d="M 8 66 L 20 22 L 90 22 L 102 66 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<rect x="14" y="44" width="82" height="9" rx="3" fill="{IRON}" stroke="{INK}" stroke-width="3"/>
<circle cx="55" cy="24" r="13" fill="{IRON}" stroke="{INK}" stroke-width="4"/>
<circle cx="51" cy="20" r="4" fill="{IRON_L}"/>
''', pivot=(0.5, 46 / 70))
barrel_d = "M -14 -16 L 50 -22 C 58 -22 60 -18 60 -14 L 60 14 C 60 18 58 22 50 22 L -14 16 C -22 16 -24 10 -24 0 C -24 -10 -22 -16 -14 -16 Z"
svg(S + "cannon_barrel.svg", 110, 110, f'''
<g transform="translate(34 74) rotate(-45)">
<path d="{barrel_d}" fill="{IRON}"/>
<path d="M -20 8 C -14 14 30 18 58 14 L 58 14 C 58 18 56 22 50 22 L -14 16 C -20 16 -22 12 -20 8 Z" fill="{IRON_S}"/>
<path d="M -12 -9 L 40 -14" stroke="{IRON_L}" stroke-width="5" stroke-linecap="round"/>
<path d="{barrel_d}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<rect x="44" y="-26" width="20" height="52" rx="6" fill="{IRON}" stroke="{INK}" stroke-width="4"/>
<rect x="48" y="-20" width="5" height="30" rx="2.5" fill="{IRON_L}"/>
<ellipse cx="64" cy="0" rx="5" ry="17" fill="{INK}"/>
<rect x="8" y="-20" width="10" height="38" rx="3" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>
</g>
''', pivot=(34 / 110, 36 / 110))

# web shooter: a spool turret on the bow; the gun turns toward flyers
svg(S + "webo_base.svg", 90, 60, f'''
<path d="M 10 56 C 10 30 24 16 45 16 C 66 16 80 30 80 56 Z" fill="{MET}"/>
<path d="M 56 20 C 72 26 80 40 80 56 L 62 56 C 64 40 62 28 56 20 Z" fill="{MET_S}"/>
<path d="M 22 36 C 26 28 32 24 40 22" fill="none" stroke="{MET_L}" stroke-width="5" stroke-linecap="round"/>
<path d="M 10 56 C 10 30 24 16 45 16 C 66 16 80 30 80 56 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<rect x="4" y="50" width="82" height="9" rx="4" fill="{IRON}" stroke="{INK}" stroke-width="3"/>
<circle cx="26" cy="44" r="3" fill="{MET_S}"/><circle cx="64" cy="44" r="3" fill="{MET_S}"/>
''', pivot=(0.5, 0.08))
svg(S + "webo_gun.svg", 120, 70, f'''
<rect x="30" y="22" width="80" height="24" rx="10" fill="{IRON}" stroke="{INK}" stroke-width="4"/>
<path d="M 36 28 L 100 28" stroke="{IRON_L}" stroke-width="4" stroke-linecap="round"/>
<path d="M 100 16 L 116 12 L 116 56 L 100 52 Z" fill="{MET}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<circle cx="34" cy="34" r="26" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>
<circle cx="34" cy="34" r="17" fill="none" stroke="#D3EAFA" stroke-width="3"/>
<circle cx="34" cy="34" r="9" fill="none" stroke="#D3EAFA" stroke-width="3"/>
<path d="M 34 8 L 34 60 M 8 34 L 60 34 M 16 16 L 52 52 M 52 16 L 16 52" stroke="#BFD3E6" stroke-width="2"/>
<circle cx="34" cy="34" r="7" fill="#9A5CE6" stroke="{INK}" stroke-width="3"/>
<circle cx="24" cy="20" r="4" fill="#FFFFFF"/>
''', pivot=(34 / 120, 36 / 70))

# spikes along the bow
SPX0, SPY0, SPW, SPH = 360, 60, 150, 420
lane_Y = [115, 191, 255, 325, 388]
sp = ""
strip_pts_l = [(bx(y) - 10 - SPX0, y - SPY0) for y in range(SPY0 + 10, SPY0 + SPH - 9, 10)]
strip_pts_r = [(bx(y) + 6 - SPX0, y - SPY0) for y in range(SPY0 + SPH - 10, SPY0 + 9, -10)]
strip = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in strip_pts_l + strip_pts_r) + " Z"
for Y in [90, 150, 210, 270, 330, 390, 450][:7]:
    x = bx(Y) - SPX0; y = Y - SPY0
    if y > SPH - 20: continue
    L = 58
    d = f"M {f(x)} {f(y-19)} L {f(x+L)} {f(y)} L {f(x)} {f(y+19)} Z"
    sp += f'<path d="{d}" fill="{MET}"/><path d="M {f(x)} {f(y)} L {f(x+L)} {f(y)} L {f(x)} {f(y+16)} Z" fill="{MET_S}"/>'
    sp += f'<path d="M {f(x+4)} {f(y-8)} L {f(x+24)} {f(y-3)}" stroke="{MET_L}" stroke-width="3" stroke-linecap="round"/>'
    sp += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
svg(S + "spikes.svg", SPW, SPH, f'''
{sp}
<path d="{strip}" fill="{IRON}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
''' + "".join(f'<circle cx="{f(bx(Y)-SPX0-2)}" cy="{Y-SPY0}" r="3.5" fill="{IRON_L}"/>' for Y in range(110, 470, 60)), pivot=(0, 1))
SPIKES_OFF = place(SPX0, SPY0, SPW, SPH, 0, 1)

# metal guard: riveted plates over the bow
MGX0, MGY0, MGW, MGH = 330, 20, 130, 600
gl = [(bx(y) - 78 - MGX0, y - MGY0) for y in range(MGY0 + 10, MGY0 + MGH + 1, 10)]
gr = [(bx(y) + 6 - MGX0, y - MGY0) for y in range(MGY0 + MGH, MGY0 + 9, -10)]
guard = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in gl + gr) + " Z"
seams = ""; rivets = ""
for Y in range(130, 620, 110):
    y = Y - MGY0
    seams += f'<path d="M {f(bx(Y)-78-MGX0)} {y} L {f(bx(Y)+6-MGX0)} {y}" stroke="{INK}" stroke-width="3"/>'
    seams += f'<path d="M {f(bx(Y)-74-MGX0)} {y+5} L {f(bx(Y)-MGX0)} {y+5}" stroke="{MET_L}" stroke-width="3" stroke-linecap="round"/>'
for Y in range(50, 620, 55):
    for dx in (-66, -16):
        rivets += f'<circle cx="{f(bx(Y)+dx-MGX0)}" cy="{Y-MGY0}" r="4" fill="{MET_L}" stroke="{MET_S}" stroke-width="2"/>'
shade = "M " + " L ".join(f"{f(bx(y)-20-MGX0)} {y-MGY0}" for y in range(MGY0 + 10, MGY0 + MGH + 1, 10)) + " " + \
        " L ".join(f"{f(bx(y)+4-MGX0)} {y-MGY0}" for y in range(MGY0 + MGH, MGY0 + 9, -10)) + " Z"
svg(S + "metal_guard.svg", MGW, MGH, f'''
<path d="{guard}" fill="{MET}"/>
<path d="{shade}" fill="{MET_S}"/>
{seams}
{rivets}
<path d="{guard}" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
''', pivot=(0, 1))
GUARD_OFF = place(MGX0, MGY0, MGW, MGH, 0, 1)

# tar barrel on the bow, tipping its tar down the hull
TAR, TAR_L = "#2B2233", "#5A4C6B"
bar = "M 18 14 C 30 8 70 8 82 14 C 88 40 88 70 82 96 C 70 102 30 102 18 96 C 12 70 12 40 18 14 Z"
svg(S + "tar_barrel.svg", 100, 150, f'''
<path d="M 60 96 C 62 112 58 126 62 140 C 64 148 74 148 74 138 C 72 124 78 108 76 94 Z" fill="{TAR}" stroke="{INK}" stroke-width="3"/>
<path d="{bar}" fill="{WOOD}"/>
<path d="M 64 10 C 74 10 80 12 82 14 C 88 40 88 70 82 96 C 78 98 72 100 64 100 C 70 70 70 40 64 10 Z" fill="{WOOD_S}"/>
<path d="M 28 20 C 24 40 24 60 28 80" fill="none" stroke="{WOOD_L}" stroke-width="5" stroke-linecap="round"/>
<path d="M 15 32 C 40 38 60 38 85 32 M 15 78 C 40 84 60 84 85 78" fill="none" stroke="{IRON}" stroke-width="8"/>
<path d="M 15 32 C 40 38 60 38 85 32 M 15 78 C 40 84 60 84 85 78" fill="none" stroke="{INK}" stroke-width="2" transform="translate(0 4)" opacity="0.5"/>
<path d="{bar}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<ellipse cx="50" cy="13" rx="32" ry="7" fill="{TAR}" stroke="{INK}" stroke-width="4"/>
<ellipse cx="42" cy="11" rx="10" ry="2.5" fill="{TAR_L}"/>
<path d="M 26 16 C 26 24 32 26 32 18 Z M 66 16 C 68 28 76 28 74 15 Z" fill="{TAR}" stroke="{INK}" stroke-width="2.5"/>
<path d="M 36 52 L 64 52 M 40 60 L 44 66 L 50 60 L 56 66 L 60 60" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round" opacity="0"/>
''', pivot=(0.5, 50 / 150))

# lifebuoy hanging on the hull side, with its rope
lb = ""
for k in range(4):
    a0 = math.radians(k * 90 - 45 + 0); a1 = math.radians(k * 90 + 45)
    col = RED if k % 2 == 0 else "#FFFFFF"
    R, r = 40, 22; cx = cy = 48
    p = lambda a, rr: (cx + rr * math.cos(a), cy + rr * math.sin(a))
    o0, o1, i1, i0 = p(a0, R), p(a1, R), p(a1, r), p(a0, r)
    lb += f'<path d="M {f(o0[0])} {f(o0[1])} A {R} {R} 0 0 1 {f(o1[0])} {f(o1[1])} L {f(i1[0])} {f(i1[1])} A {r} {r} 0 0 0 {f(i0[0])} {f(i0[1])} Z" fill="{col}"/>'
svg(S + "lifebuoy.svg", 96, 110, f'''
{lb}
<path d="M 18 66 A 33 33 0 0 0 80 66" fill="none" stroke="#000000" stroke-width="10" opacity="0.12"/>
<path d="M 20 34 A 31 31 0 0 1 46 16" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.7"/>
<circle cx="48" cy="48" r="40" fill="none" stroke="{INK}" stroke-width="4"/>
<circle cx="48" cy="48" r="22" fill="none" stroke="{INK}" stroke-width="4"/>
<path d="M 14 30 C 30 20 66 20 82 30 M 14 66 C 30 78 66 78 82 66" fill="none" stroke="#F2D7A8" stroke-width="4" stroke-dasharray="8 6"/>
<path d="M 48 8 L 48 0" stroke="#F2D7A8" stroke-width="4"/>
''', pivot=(0.5, 1.0))

# shield bubble: glassy dome in front of the bow while the guard holds
svg(S + "shield_bubble.svg", 300, 700, f'''
<ellipse cx="150" cy="350" rx="140" ry="340" fill="url(#ship_shield_g1)"/>
<ellipse cx="150" cy="350" rx="140" ry="340" fill="none" stroke="#A6DBFF" stroke-width="6" opacity="0.9"/>
<path d="M 60 120 C 80 70 120 36 160 22" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" opacity="0.75"/>
<path d="M 40 200 C 38 180 42 160 48 146" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.6"/>
<path d="M 250 520 C 240 580 214 630 180 662" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.4"/>
''', defs='''<radialGradient id="ship_shield_g1" gradientUnits="userSpaceOnUse" cx="130" cy="330" r="340">
<stop offset="0" stop-color="#A6DBFF" stop-opacity="0.05"/><stop offset="0.75" stop-color="#7FD0FA" stop-opacity="0.18"/><stop offset="1" stop-color="#DDF5FF" stop-opacity="0.6"/></radialGradient>''')

# bow foam at each lane's waterline
svg(S + "bow_foam.svg", 120, 44, f'''
<path d="M 6 32 C 4 22 16 16 26 20 C 30 8 50 6 58 16 C 66 6 86 8 90 20 C 100 14 116 20 114 32 C 114 38 106 40 98 40 L 18 40 C 10 40 6 38 6 32 Z" fill="#F2FDFF" stroke="#6FB8E0" stroke-width="3" stroke-linejoin="round"/>
<path d="M 18 34 L 102 34" stroke="#BDEFFB" stroke-width="5" stroke-linecap="round"/>
''', pivot=(0.5, 0.2))

# rig
parts = [
    ("hull", "ship/hull", None, (0, 0), 50),
    ("mast", "ship/mast", "hull", place(60 - 12, 52 - 230 + 4, 24, 230, 0.5, 0.02), 2),
    ("flag", "ship/flag", "mast", (0.02, 2.06), 3),
    ("cannon_base", "ship/cannon_base", "hull", (-1.05, 0.21), 22, {"visible": False}),
    ("cannon_barrel", "ship/cannon_barrel", "cannon_base", (0.0, 0.22), 21, {"visible": False}),
    ("rail", "ship/rail", "hull", RAIL_OFF, 60),
    ("lifebuoy", "ship/lifebuoy", "hull", place(170 - 48, 92, 96, 110, 0.5, 1.0), 56, {"visible": False}),
    ("metal_guard", "ship/metal_guard", "hull", GUARD_OFF, 62, {"visible": False}),
    ("spikes", "ship/spikes", "hull", SPIKES_OFF, 64, {"visible": False}),
    ("tar_barrel", "ship/tar_barrel", "hull", (1.42, 0.18), 66, {"visible": False}),
    ("webo_base", "ship/webo_base", "hull", (2.06, 0.45), 70, {"visible": False}),
    ("webo_gun", "ship/webo_gun", "webo_base", (0.0, 0.32), 71, {"visible": False}),
    ("shield_bubble", "ship/shield_bubble", "hull", (bx(300) / 100 - 2.3 + 0.1, (PIV[1] - 300) / 100), 90, {"visible": False}),
]
for i, Y in enumerate(lane_Y, start=1):
    parts.append((f"foam_{i}", "ship/bow_foam", "hull", ((bx(Y) + 6 - PIV[0]) / 100, (PIV[1] - Y) / 100 - 0.02), 80 + i))
dump_rig("ship/rig.json", "ship", 6.4, parts, facing="right",
         note="Origin: the deck, at world (-7, 0.55); the player stands on it at x -7.3. Defences are hidden at rest; each is shown when owned. The player figure is drawn between orders 30 and 49 (behind the hull and rail), the cannon and mast behind it.")
