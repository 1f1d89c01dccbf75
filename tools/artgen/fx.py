from common import *
X = "fx/"
GOLD, GOLD_S, GOLD_L = "#FFD23F", "#EEA11B", "#FFF2A6"
OR, OR_S, OR_L = "#FF9233", "#DD6418", "#FFC48A"
RED, RED_S, RED_L = "#F5474C", "#C22B3D", "#FF8F86"
EL, EL_S = "#7FF6FF", "#33C6F0"
MET, MET_S, MET_L = "#C3CEDB", "#8595A9", "#F0F5FA"
IRON, IRON_S, IRON_L = "#5D6677", "#3F4656", "#8A94A6"
def sil(d, fill, w=3):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"/>'
def star(cx, cy, R, r, n, rot=-90, jitter=None):
    p = []
    for i in range(2 * n):
        rad = R if i % 2 == 0 else r
        if jitter and i % 2 == 0: rad *= jitter[(i // 2) % len(jitter)]
        a = math.radians(rot + i * 180 / n)
        p.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in p) + " Z"
def blob(cx, cy, R, n, amp, seed=0, rot=0):
    """a round lumpy blob as a smooth closed path of n bumps"""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rot
        rr = R * (1 + amp * math.sin(i * 2.7 + seed))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = ""
    for i in range(n):
        p0 = pts[i]; p1 = pts[(i + 1) % n]
        m0 = ((pts[i - 1][0] + p0[0]) / 2, (pts[i - 1][1] + p0[1]) / 2)
        m1 = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
        if i == 0: d += f"M {f(m0[0])} {f(m0[1])} "
        d += f"Q {f(p0[0])} {f(p0[1])} {f(m1[0])} {f(m1[1])} "
    return d + "Z"

# projectiles (all point right)
svg(X + "bullet.svg", 44, 18, f'''
<path d="M 2 9 L 24 3.5 C 34 3.5 42 6 42 9 C 42 12 34 14.5 24 14.5 Z" fill="{GOLD}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M 12 9 L 36 9" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>
''')
svg(X + "pellet.svg", 20, 20, f'''
<circle cx="10" cy="10" r="7.5" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>
<circle cx="10" cy="10" r="4" fill="{GOLD_L}"/>
<circle cx="8" cy="8" r="2.2" fill="#FFFFFF"/>
''')
# the short streak of light a bullet or a pellet draws behind it (it points right, its head at
# the right edge, where the projectile's pivot is)
svg(X + "tracer.svg", 110, 12, f'''
<path d="M 2 6 C 30 4 80 1.5 104 1.5 C 109 1.5 109 10.5 104 10.5 C 80 10.5 30 8 2 6 Z" fill="url(#fx_tracer_g1)"/>
<path d="M 40 6 L 104 6" stroke="url(#fx_tracer_g2)" stroke-width="3" stroke-linecap="round"/>
''', pivot=(1.0, 0.5), defs=f'''<linearGradient id="fx_tracer_g1" gradientUnits="userSpaceOnUse" x1="2" y1="0" x2="108" y2="0">
<stop offset="0" stop-color="{GOLD}" stop-opacity="0"/><stop offset="0.6" stop-color="{GOLD}" stop-opacity="0.55"/><stop offset="1" stop-color="{GOLD_L}" stop-opacity="0.95"/></linearGradient>
<linearGradient id="fx_tracer_g2" gradientUnits="userSpaceOnUse" x1="40" y1="0" x2="104" y2="0">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0.95"/></linearGradient>''')
svg(X + "muzzle_flash.svg", 70, 56, f'''
<path d="{star(26, 28, 26, 10, 7, 0, [1, 0.7, 0.9, 0.6, 1.0, 0.7, 0.9])}" fill="{OR}" transform="translate(0 0) scale(1.3 1) translate(-6 0)"/>
<path d="{star(26, 28, 17, 7, 7, 10)}" fill="{GOLD}" transform="scale(1.3 1) translate(-6 0)"/>
<ellipse cx="22" cy="28" rx="10" ry="7" fill="#FFFFFF"/>
''', pivot=(0.0, 0.5))
rocket = "M 14 8 L 48 8 C 60 8 68 12 70 15 C 68 18 60 22 48 22 L 14 22 Z"
svg(X + "rocket.svg", 76, 30, f'''
<path d="M 2 15 C 6 9 10 9 14 11 L 14 19 C 10 21 6 21 2 15 Z" fill="{GOLD}"/>
<path d="M 14 4 L 24 8 L 24 22 L 14 26 Z" fill="#7C9A3E" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
{sil(rocket, RED)}
<path d="M 22 12 L 56 12" stroke="{RED_L}" stroke-width="3" stroke-linecap="round"/>
<rect x="40" y="8" width="5" height="14" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>
''')
bolt_pts = [(0, 15), (14, 6), (26, 20), (40, 4), (54, 22), (68, 8), (82, 20), (100, 15)]
bd = "M " + " L ".join(f"{x} {y}" for x, y in bolt_pts)
svg(X + "bolt_segment.svg", 100, 28, f'''
<path d="{bd}" fill="none" stroke="{EL_S}" stroke-width="9" stroke-linejoin="round" stroke-linecap="round" opacity="0.45"/>
<path d="{bd}" fill="none" stroke="{EL}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>
<path d="{bd}" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round" stroke-linecap="round"/>
''', pivot=(0.0, 13 / 28))
svg(X + "bolt_spark.svg", 50, 50, f'''
<path d="{star(25, 25, 23, 6, 4, 0)}" fill="{EL}" stroke="{EL_S}" stroke-width="2" stroke-linejoin="round"/>
<path d="{star(25, 25, 13, 4, 4, 45)}" fill="#FFFFFF"/>
''')
# flame puffs (flamethrower) and burning
def flame(cx, base, w, h):
    return (f"M {cx} {base} C {cx - w} {base} {cx - w} {base - h*0.45} {cx - w*0.55} {base - h*0.7} "
            f"C {cx - w*0.4} {base - h*0.55} {cx - w*0.2} {base - h*0.6} {cx - w*0.15} {base - h*0.75} "
            f"C {cx - w*0.1} {base - h*0.9} {cx} {base - h} {cx} {base - h} "
            f"C {cx + w*0.3} {base - h*0.8} {cx + w*0.2} {base - h*0.6} {cx + w*0.45} {base - h*0.55} "
            f"C {cx + w*0.6} {base - h*0.5} {cx + w} {base - h*0.3} {cx + w*0.8} {base - h*0.12} "
            f"C {cx + w*0.7} {base} {cx + w*0.3} {base} {cx} {base} Z")
svg(X + "flame_puff.svg", 64, 64, f'''
<path d="{blob(32, 32, 26, 9, 0.12, 1)}" fill="{RED}" opacity="0.85"/>
<path d="{blob(30, 31, 19, 8, 0.14, 2)}" fill="{OR}"/>
<path d="{blob(28, 30, 11, 7, 0.15, 3)}" fill="{GOLD}"/>
<circle cx="26" cy="28" r="4.5" fill="#FFF8D6"/>
''')
svg(X + "flame_puff_2.svg", 64, 64, f'''
<path d="{blob(32, 32, 26, 8, 0.15, 4)}" fill="{OR_S}" opacity="0.8"/>
<path d="{blob(31, 32, 18, 7, 0.16, 5)}" fill="{OR}"/>
<path d="{blob(29, 31, 10, 6, 0.15, 6)}" fill="{GOLD}"/>
''')
def fire(name, seed):
    svg(X + name, 90, 110, f'''
<path d="{flame(45, 104, 42, 100 - seed * 6)}" fill="{RED}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="{flame(46, 102, 30, 74 + seed * 5)}" fill="{OR}"/>
<path d="{flame(45, 100, 17, 46 - seed * 3)}" fill="{GOLD}"/>
<ellipse cx="44" cy="92" rx="9" ry="6" fill="#FFF8D6"/>
''', pivot=(0.5, 0.06))
fire("fire_1.svg", 0)
fire("fire_2.svg", 1)
# smoke and explosions
svg(X + "smoke_puff.svg", 80, 70, f'''
<path d="{blob(40, 38, 30, 8, 0.12, 2)}" fill="#8D8794" opacity="0.9"/>
<path d="{blob(37, 34, 28, 8, 0.12, 2)}" fill="#E4E0E8"/>
<path d="{blob(31, 28, 12, 6, 0.1, 1)}" fill="#FFFFFF" opacity="0.9"/>
<path d="{blob(40, 38, 30, 8, 0.12, 2)}" fill="none" stroke="#8D8794" stroke-width="3"/>
''')
svg(X + "explosion_burst.svg", 220, 220, f'''
<path d="{star(110, 110, 104, 62, 11, -90, [1, 0.82, 0.95, 0.78, 1.0, 0.86, 0.92, 0.8, 0.98, 0.84, 0.9])}" fill="{RED}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
<path d="{star(110, 110, 82, 50, 11, -74, [1, 0.85, 0.95, 0.8, 1.0, 0.9])}" fill="{OR}"/>
<path d="{star(110, 110, 58, 36, 9, -60, [1, 0.8, 0.95, 0.85])}" fill="{GOLD}"/>
<circle cx="104" cy="104" r="24" fill="#FFF8D6"/>
<circle cx="96" cy="96" r="8" fill="#FFFFFF"/>
''')
svg(X + "spark.svg", 36, 36, f'''
<path d="{star(18, 18, 17, 4.5, 4, -90)}" fill="{GOLD}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>
<circle cx="18" cy="18" r="3.5" fill="#FFFFFF"/>
''')
svg(X + "hit_star.svg", 60, 60, f'''
<path d="{star(30, 30, 28, 12, 6, -90, [1, 0.75])}" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="{star(30, 30, 16, 8, 6, -60)}" fill="{GOLD}"/>
''')
# water
# a droplet of a death's splash (the palette's foam, outlined in the splash's blue)
svg(X + "droplet.svg", 24, 30, f'''
<path d="M 12 2 C 16 10 21 15 21 20 C 21 25 17 28 12 28 C 7 28 3 25 3 20 C 3 15 8 10 12 2 Z" fill="#F2FDFF" stroke="#1A6DB5" stroke-width="2.5" stroke-linejoin="round"/>
<ellipse cx="9" cy="19" rx="2.5" ry="3.5" fill="#FFFFFF"/>
''')
svg(X + "splash.svg", 140, 100, f'''
<path d="M 18 96 C 22 70 36 62 44 40 C 48 60 56 68 60 20 C 66 50 72 56 80 16 C 84 52 92 62 98 36 C 104 62 116 70 122 96 Z" fill="#8FE3F5" stroke="#1A6DB5" stroke-width="3" stroke-linejoin="round"/>
<path d="M 34 94 C 40 78 48 72 52 58 C 58 76 64 78 70 48 C 74 74 82 80 88 64 C 94 80 100 84 106 94 Z" fill="#F2FDFF"/>
<circle cx="30" cy="34" r="6" fill="#8FE3F5" stroke="#1A6DB5" stroke-width="2.5"/>
<circle cx="112" cy="22" r="5" fill="#8FE3F5" stroke="#1A6DB5" stroke-width="2.5"/>
<circle cx="70" cy="6" r="4" fill="#8FE3F5" stroke="#1A6DB5" stroke-width="2.5"/>
<ellipse cx="70" cy="95" rx="62" ry="5" fill="#F2FDFF" opacity="0.9"/>
''', pivot=(0.5, 0.05))
svg(X + "ripple_back.svg", 180, 30, f'''
<path d="M 8 26 C 20 6 160 6 172 26" fill="none" stroke="#F2FDFF" stroke-width="5" stroke-linecap="round" opacity="0.9"/>
<path d="M 40 26 C 52 14 128 14 140 26" fill="none" stroke="#F2FDFF" stroke-width="3.5" stroke-linecap="round" opacity="0.6"/>
''', pivot=(0.5, 0.1))
svg(X + "ripple_front.svg", 180, 30, f'''
<path d="M 8 4 C 20 24 160 24 172 4" fill="none" stroke="#F2FDFF" stroke-width="5" stroke-linecap="round" opacity="0.9"/>
<path d="M 40 4 C 52 16 128 16 140 4" fill="none" stroke="#F2FDFF" stroke-width="3.5" stroke-linecap="round" opacity="0.6"/>
''', pivot=(0.5, 0.9))
svg(X + "wake.svg", 160, 36, f'''
<path d="M 4 22 C 20 10 36 30 52 18 C 68 8 84 28 100 18 C 116 8 132 26 156 16" fill="none" stroke="#F2FDFF" stroke-width="5" stroke-linecap="round" opacity="0.85"/>
<circle cx="30" cy="30" r="3" fill="#F2FDFF" opacity="0.8"/><circle cx="90" cy="8" r="2.5" fill="#F2FDFF" opacity="0.8"/>
''', pivot=(0.0, 0.4))

# coins and gifts
def coin(name, sx):
    g = f'''
<ellipse cx="28" cy="28" rx="{24*sx:.1f}" ry="24" fill="{GOLD_S}"/>
<ellipse cx="{28 - 1.5*sx:.1f}" cy="26.5" rx="{22*sx:.1f}" ry="22" fill="{GOLD}"/>
<ellipse cx="{28 - 1.5*sx:.1f}" cy="26.5" rx="{15*sx:.1f}" ry="15" fill="none" stroke="{GOLD_S}" stroke-width="3.5"/>
'''
    if sx > 0.5:
        g += f'<path d="{star(28 - 1.5*sx, 27, 9, 4, 5)}" fill="{GOLD_S}" transform="translate({(28-1.5*sx)*(1-sx):.1f} 0) scale({sx} 1)"/>'
    g += f'''<path d="M {28 - 16*sx:.1f} 16 C {28 - 12*sx:.1f} 10 {28 - 6*sx:.1f} 7 {28:.1f} 6" fill="none" stroke="{GOLD_L}" stroke-width="4" stroke-linecap="round"/>
<ellipse cx="28" cy="28" rx="{24*sx:.1f}" ry="24" fill="none" stroke="{INK}" stroke-width="3.5"/>'''
    svg(X + name, 56, 56, g)
coin("coin.svg", 1.0)
coin("coin_turn.svg", 0.55)
svg(X + "coin_edge.svg", 56, 56, f'''
<rect x="22" y="4" width="12" height="48" rx="6" fill="{GOLD_S}" stroke="{INK}" stroke-width="3.5"/>
<path d="M 27 10 L 27 40" stroke="{GOLD_L}" stroke-width="3" stroke-linecap="round"/>
''')
svg(X + "coin_sparkle.svg", 40, 40, f'''
<path d="{star(20, 20, 19, 4, 4, -90)}" fill="#FFFFFF"/>
<path d="{star(20, 20, 9, 3, 4, -45)}" fill="{GOLD_L}"/>
''')
# gift box: base and lid are separate so the lid can pop off
box = "M 10 40 L 90 40 L 86 96 C 86 99 84 100 81 100 L 19 100 C 16 100 14 99 14 96 Z"
svg(X + "gift/box.svg", 100, 104, f'''
<path d="{box}" fill="{RED}"/>
<path d="M 66 40 L 90 40 L 86 96 C 86 99 84 100 81 100 L 66 100 Z" fill="{RED_S}"/>
<rect x="42" y="40" width="16" height="60" fill="{GOLD}"/>
<path d="M 54 40 L 58 40 L 58 100 L 54 100 Z" fill="{GOLD_S}"/>
<path d="M 20 50 L 20 88" stroke="{RED_L}" stroke-width="4" stroke-linecap="round"/>
{sil(box, "none", 4)}
<path d="M 42 40 L 42 100 M 58 40 L 58 100" stroke="{INK}" stroke-width="3"/>
''', pivot=(0.5, 0.04))
lid = "M 4 20 L 96 20 C 98 20 99 22 99 24 L 99 38 C 99 40 98 42 96 42 L 4 42 C 2 42 1 40 1 38 L 1 24 C 1 22 2 20 4 20 Z"
bow_l = "M 50 22 C 40 4 22 2 22 12 C 22 20 36 22 50 22 Z"
bow_r = "M 50 22 C 60 4 78 2 78 12 C 78 20 64 22 50 22 Z"
svg(X + "gift/lid.svg", 100, 46, f'''
{sil(bow_l, GOLD, 3.5)}
{sil(bow_r, GOLD, 3.5)}
<path d="{lid}" fill="{RED}"/>
<path d="M 1 34 L 99 34 L 99 38 C 99 40 98 42 96 42 L 4 42 C 2 42 1 40 1 38 Z" fill="{RED_S}"/>
<rect x="40" y="20" width="20" height="22" fill="{GOLD}"/>
<path d="M 8 26 L 36 26" stroke="{RED_L}" stroke-width="4" stroke-linecap="round"/>
{sil(lid, "none", 4)}
<path d="M 40 20 L 40 42 M 60 20 L 60 42" stroke="{INK}" stroke-width="3"/>
<circle cx="50" cy="21" r="6" fill="{GOLD_S}" stroke="{INK}" stroke-width="3"/>
''', pivot=(0.5, 0.1))
svg(X + "bubble.svg", 110, 110, f'''
<circle cx="55" cy="55" r="50" fill="url(#fx_bubble_g1)"/>
<circle cx="55" cy="55" r="50" fill="none" stroke="#A6DBFF" stroke-width="4"/>
<path d="M 24 40 C 28 28 38 18 52 14" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.9"/>
<circle cx="22" cy="54" r="4" fill="#FFFFFF" opacity="0.9"/>
<path d="M 84 80 C 78 88 70 94 60 97" fill="none" stroke="#FFC1DA" stroke-width="4" stroke-linecap="round" opacity="0.7"/>
''', defs='''<radialGradient id="fx_bubble_g1" gradientUnits="userSpaceOnUse" cx="50" cy="48" r="52">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.05"/><stop offset="0.7" stop-color="#BDEFFB" stop-opacity="0.2"/><stop offset="0.92" stop-color="#CDA8F7" stop-opacity="0.45"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0.8"/></radialGradient>''')
svg(X + "bubble_pop.svg", 120, 120, "".join(
    f'<path d="M {60 + 34*math.cos(math.radians(a)):.1f} {60 + 34*math.sin(math.radians(a)):.1f} L {60 + 52*math.cos(math.radians(a)):.1f} {60 + 52*math.sin(math.radians(a)):.1f}" stroke="#A6DBFF" stroke-width="5" stroke-linecap="round"/>'
    for a in range(0, 360, 45)) + "".join(
    f'<circle cx="{60 + 44*math.cos(math.radians(a)):.1f}" cy="{60 + 44*math.sin(math.radians(a)):.1f}" r="3.5" fill="#FFFFFF"/>' for a in range(22, 360, 45)))

# status overlays
ice = "M 14 112 L 6 58 L 22 18 L 62 4 L 104 14 L 122 52 L 116 112 Z"
svg(X + "ice_block.svg", 128, 118, f'''
<path d="{ice}" fill="#BDEFFB" fill-opacity="0.55"/>
<path d="M 22 18 L 62 4 L 104 14 L 70 30 Z" fill="#FFFFFF" fill-opacity="0.6"/>
<path d="M 104 14 L 122 52 L 116 112 L 92 112 L 90 40 Z" fill="#7FD0FA" fill-opacity="0.4"/>
<path d="M 70 30 L 90 40 M 70 30 L 50 70 M 90 40 L 88 80" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
<path d="M 18 40 L 28 88" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.8"/>
<path d="{ice}" fill="none" stroke="#3FA2F0" stroke-width="4" stroke-linejoin="round"/>
''', pivot=(0.5, 0.05))
def snowflake(cx, cy, r):
    s = ""
    for a in range(0, 180, 60):
        x1, y1 = cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
        x2, y2 = cx - r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))
        s += f'<path d="M {x1:.1f} {y1:.1f} L {x2:.1f} {y2:.1f}" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>'
    return s
svg(X + "freeze_sparkle.svg", 40, 40, f'''
{snowflake(20, 20, 16)}
<circle cx="20" cy="20" r="4" fill="#BDEFFB"/>
''')
gas = blob(130, 78, 62, 11, 0.12, 3)
svg(X + "mustard_gas.svg", 260, 150, f'''
<path d="{blob(130, 80, 118, 13, 0.08, 1)}" fill="#C9D84A" opacity="0.35" transform="translate(130 80) scale(1 0.55) translate(-130 -80)"/>
<path d="{blob(90, 82, 46, 8, 0.1, 2)}" fill="#B5CC3A" opacity="0.75"/>
<path d="{blob(160, 70, 54, 9, 0.1, 4)}" fill="#C9D84A" opacity="0.75"/>
<path d="{blob(125, 92, 40, 8, 0.1, 6)}" fill="#D7E36A" opacity="0.8"/>
<path d="{blob(140, 58, 20, 7, 0.1, 6)}" fill="#EEF5A8" opacity="0.8"/>
<circle cx="70" cy="50" r="8" fill="none" stroke="#9EB32C" stroke-width="3" opacity="0.8"/>
<circle cx="206" cy="40" r="6" fill="none" stroke="#9EB32C" stroke-width="3" opacity="0.8"/>
<circle cx="186" cy="110" r="5" fill="#B5CC3A" opacity="0.8"/>
<path d="M 104 80 L 112 88 M 112 80 L 104 88 M 146 76 L 154 84 M 154 76 L 146 84" stroke="#6E7E1E" stroke-width="3" stroke-linecap="round" opacity="0.7"/>
''')
# webs: the web shot in flight, and the net it leaves on a flyer
web_ball = "".join(f'<path d="M 30 30 L {30 + 24*math.cos(math.radians(a)):.1f} {30 + 24*math.sin(math.radians(a)):.1f}" stroke="#FFFFFF" stroke-width="2.5"/>' for a in range(0, 360, 45))
svg(X + "web_shot.svg", 60, 60, f'''
<circle cx="30" cy="30" r="26" fill="#FFFFFF" fill-opacity="0.25"/>
{web_ball}
<circle cx="30" cy="30" r="20" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-dasharray="6 3"/>
<circle cx="30" cy="30" r="11" fill="none" stroke="#FFFFFF" stroke-width="2.5"/>
<circle cx="30" cy="30" r="26" fill="none" stroke="#CDA8F7" stroke-width="3"/>
''')
spokes = "".join(f'<path d="M 70 60 L {70 + 64*math.cos(math.radians(a)):.1f} {60 + 54*math.sin(math.radians(a)):.1f}" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>' for a in range(0, 360, 30))
rings = ""
for r in (16, 30, 44):
    pts = [(70 + r * 1.15 * math.cos(math.radians(a)), 60 + r * math.sin(math.radians(a))) for a in range(0, 361, 30)]
    d = "M " + " ".join(f"{'Q' if False else 'L'} {x:.1f} {y:.1f}" if i else f"{x:.1f} {y:.1f}" for i, (x, y) in enumerate(pts))
    rings += f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linejoin="round"/>'
svg(X + "web_net.svg", 140, 120, f'''
{spokes}
{rings}
<path d="M 70 60 L 70 60" stroke="#FFFFFF" stroke-width="3"/>
''')
# monster spits
def spit(name, base, light, dark, tail=True):
    svg(X + name, 60, 40, f'''
<path d="M 4 20 C 14 12 24 10 34 10 C 48 10 56 14 56 20 C 56 26 48 30 34 30 C 24 30 14 28 4 20 Z" fill="{base}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="40" cy="16" rx="7" ry="3.5" fill="{light}"/>
<circle cx="14" cy="11" r="3" fill="{base}" stroke="{INK}" stroke-width="2"/>
<circle cx="10" cy="30" r="2.5" fill="{base}" stroke="{INK}" stroke-width="2"/>
<path d="M 30 26 C 40 27 48 25 52 22" fill="none" stroke="{dark}" stroke-width="3" stroke-linecap="round"/>
''')
spit("spit_green.svg", "#9BE15D", "#D6F7A3", "#5DB33A")
spit("spit_purple.svg", "#9A5CE6", "#CDA8F7", "#6A3BB5")
svg(X + "fireball.svg", 70, 44, f'''
<path d="M 2 22 C 10 12 22 8 34 10 C 20 4 30 2 42 6 C 58 8 66 14 66 22 C 66 32 56 38 42 38 C 30 40 20 36 34 34 C 22 36 10 32 2 22 Z" fill="{RED}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<circle cx="46" cy="22" r="12" fill="{OR}"/>
<circle cx="48" cy="21" r="6" fill="{GOLD}"/>
<circle cx="50" cy="19" r="2.5" fill="#FFFFFF"/>
''', pivot=(0.66, 0.5))
# the ship's bomb (bomb shooter) and the tar slick on the water
svg(X + "bomb.svg", 60, 64, f'''
<path d="M 38 14 C 42 6 50 4 54 8" fill="none" stroke="#A3612C" stroke-width="4" stroke-linecap="round"/>
<path d="{star(55, 7, 7, 2.5, 5)}" fill="{GOLD}"/>
<rect x="28" y="12" width="14" height="10" rx="2" fill="{IRON}" stroke="{INK}" stroke-width="3" transform="rotate(20 35 17)"/>
<circle cx="28" cy="38" r="22" fill="#3F4656"/>
<path d="M 44 30 C 50 44 42 58 26 60 C 38 54 44 44 44 30 Z" fill="#2B2F3A"/>
<ellipse cx="20" cy="30" rx="7" ry="5" transform="rotate(-35 20 30)" fill="{IRON_L}"/>
<circle cx="28" cy="38" r="22" fill="none" stroke="{INK}" stroke-width="3.5"/>
''')
svg(X + "tar_slick.svg", 320, 60, f'''
<path d="{blob(160, 30, 140, 14, 0.06, 2)}" fill="#2B2233" opacity="0.85" transform="translate(160 30) scale(1 0.18) translate(-160 -30)"/>
<ellipse cx="120" cy="26" rx="40" ry="5" fill="#5A4C6B" opacity="0.8"/>
<ellipse cx="210" cy="32" rx="22" ry="3.5" fill="#5A4C6B" opacity="0.7"/>
<circle cx="90" cy="22" r="5" fill="#2B2233" stroke="#5A4C6B" stroke-width="2"/>
<circle cx="240" cy="24" r="4" fill="#2B2233" stroke="#5A4C6B" stroke-width="2"/>
''', pivot=(0.5, 0.5))

dump_rig("fx/gift/rig.json", "fx/gift", 0.95, [
    ("box", "fx/gift/box", None, (0, 0), 10),
    ("lid", "fx/gift/lid", "box", (0.0, 0.58), 20),
], facing="none", note="A gift box; the lid pops off when the box is tapped.")
