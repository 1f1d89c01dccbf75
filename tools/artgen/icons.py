from common import *
I = "ui/icons/"
W = 5  # icon outline
def icon(name, body, defs=""):
    svg(I + name + ".svg", 96, 96, body, defs=defs)
def sil(d, fill, w=W):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"/>'

icon("pause", f'''
<rect x="22" y="18" width="19" height="60" rx="7" fill="#FFFFFF" stroke="{INK}" stroke-width="{W}"/>
<rect x="55" y="18" width="19" height="60" rx="7" fill="#FFFFFF" stroke="{INK}" stroke-width="{W}"/>
<rect x="27" y="24" width="5" height="30" rx="2.5" fill="#D3EAFA"/>
<rect x="60" y="24" width="5" height="30" rx="2.5" fill="#D3EAFA"/>
''')
play = "M 30 18 C 30 12 35 10 40 13 L 78 42 C 82 45 82 51 78 54 L 40 83 C 35 86 30 84 30 78 Z"
icon("play", f'''
{sil(play, "#FFFFFF")}
<path d="M 37 28 L 37 52" stroke="#D3EAFA" stroke-width="5" stroke-linecap="round"/>
''')
# restart: a thick circular arrow, clockwise, its head at the top
cx, cy, R, r = 48, 52, 32, 18
def pt(a, rad): return (cx + rad * math.cos(math.radians(a)), cy + rad * math.sin(math.radians(a)))
a1, a2 = -50, 215
o1, o2, i2, i1 = pt(a1, R), pt(a2, R), pt(a2, r), pt(a1, r)
arc = (f"M {f(o1[0])} {f(o1[1])} A {R} {R} 0 1 1 {f(o2[0])} {f(o2[1])} "
       f"L {f(i2[0])} {f(i2[1])} A {r} {r} 0 1 0 {f(i1[0])} {f(i1[1])} Z")
ta = math.radians(a2)
tx, ty = -math.sin(ta), math.cos(ta)
m = pt(a2, (R + r) / 2)
h1, h2 = pt(a2, R + 11), pt(a2, r - 11)
tip = (m[0] + tx * 26, m[1] + ty * 26)
head = f"M {f(h1[0])} {f(h1[1])} L {f(tip[0])} {f(tip[1])} L {f(h2[0])} {f(h2[1])} Z"
icon("restart", f'''
<path d="{arc}" fill="#FFFFFF" stroke="{INK}" stroke-width="{W}" stroke-linejoin="round"/>
<path d="{head}" fill="#FFFFFF" stroke="{INK}" stroke-width="{W}" stroke-linejoin="round"/>
<path d="M {f(pt(a2, R-1)[0])} {f(pt(a2, R-1)[1])} L {f(pt(a2, r+1)[0])} {f(pt(a2, r+1)[1])}" stroke="#FFFFFF" stroke-width="6"/>
<path d="M 26 62 C 29 70 35 76 43 79" fill="none" stroke="#D3EAFA" stroke-width="4" stroke-linecap="round"/>
''')
house = "M 48 12 L 86 44 C 88 46 87 50 84 50 L 76 50 L 76 80 C 76 83 74 85 71 85 L 25 85 C 22 85 20 83 20 80 L 20 50 L 12 50 C 9 50 8 46 10 44 Z"
icon("home", f'''
{sil(house, "#FFFFFF")}
<path d="M 40 85 L 40 64 C 40 59 56 59 56 64 L 56 85 Z" fill="#5A3646"/>
<path d="M 26 52 L 26 76" stroke="#D3EAFA" stroke-width="5" stroke-linecap="round"/>
''')
mapd = "M 10 22 L 34 14 L 62 22 L 86 14 L 86 74 L 62 82 L 34 74 L 10 82 Z"
icon("map", f'''
<path d="{mapd}" fill="#FFF3DC"/>
<path d="M 34 14 L 62 22 L 62 82 L 34 74 Z" fill="#F2D7A8"/>
<path d="M 62 22 L 86 14 L 86 74 L 62 82 Z" fill="#C4F59A"/>
<path d="M 18 66 C 26 52 34 62 42 50 C 50 38 58 52 66 40" fill="none" stroke="#F5474C" stroke-width="4" stroke-linecap="round" stroke-dasharray="6 6"/>
<path d="M 68 28 L 80 40 M 80 28 L 68 40" stroke="#F5474C" stroke-width="5" stroke-linecap="round"/>
{sil(mapd, "none")}
<path d="M 34 14 L 34 74 M 62 22 L 62 82" stroke="{INK}" stroke-width="3"/>
''')
def star_d(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        rad = R if i % 2 == 0 else r
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts) + " Z"
icon("coin", f'''
<circle cx="48" cy="48" r="38" fill="#EEA11B"/>
<circle cx="46" cy="46" r="35" fill="#FFD23F"/>
<circle cx="47" cy="47" r="25" fill="none" stroke="#EEA11B" stroke-width="5"/>
<path d="{star_d(47, 48, 15, 7)}" fill="#EEA11B"/>
<path d="M 22 36 C 26 24 36 17 48 16" fill="none" stroke="#FFF2A6" stroke-width="6" stroke-linecap="round"/>
<circle cx="48" cy="48" r="38" fill="none" stroke="{INK}" stroke-width="{W}"/>
''')
sd = star_d(48, 52, 42, 20)
icon("star", f'''
<path d="{sd}" fill="#FFD23F"/>
<path d="M 48 58 L 80 41 L 83 42 L 57 64 L 67 85 L 48 70 Z" fill="#EEA11B"/>
<path d="M 45 22 L 39 40 L 21 41" fill="none" stroke="#FFF2A6" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
<path d="{sd}" fill="none" stroke="{INK}" stroke-width="{W}" stroke-linejoin="round"/>
''')
heart = "M 48 84 C 30 70 10 56 10 36 C 10 22 21 13 32 13 C 40 13 45 18 48 24 C 51 18 56 13 64 13 C 75 13 86 22 86 36 C 86 56 66 70 48 84 Z"
icon("heart", f'''
<path d="{heart}" fill="#F5474C"/>
<path d="M 80 40 C 76 58 62 68 48 79 C 60 66 74 56 80 40 Z" fill="#C22B3D"/>
<ellipse cx="29" cy="32" rx="9" ry="6" transform="rotate(-35 29 32)" fill="#FF8F86"/>
<circle cx="22" cy="44" r="3" fill="#FFFFFF" opacity="0.8"/>
{sil(heart, "none")}
''')
icon("lock", f'''
<path d="M 28 46 L 28 32 C 28 18 37 10 48 10 C 59 10 68 18 68 32 L 68 46" fill="none" stroke="{INK}" stroke-width="19" stroke-linecap="round"/>
<path d="M 28 46 L 28 32 C 28 18 37 10 48 10 C 59 10 68 18 68 32 L 68 46" fill="none" stroke="#C3CEDB" stroke-width="9" stroke-linecap="round"/>
<path d="M 31 30 C 32 22 37 17 44 16" fill="none" stroke="#F0F5FA" stroke-width="3" stroke-linecap="round"/>
<rect x="16" y="42" width="64" height="46" rx="10" fill="#FFD23F"/>
<rect x="16" y="72" width="64" height="16" rx="8" fill="#EEA11B"/>
<path d="M 24 50 L 40 50" stroke="#FFF2A6" stroke-width="5" stroke-linecap="round"/>
<path d="M 48 56 C 54 56 56 62 52 66 L 54 76 L 42 76 L 44 66 C 40 62 42 56 48 56 Z" fill="{INK}"/>
<rect x="16" y="42" width="64" height="46" rx="10" fill="none" stroke="{INK}" stroke-width="{W}"/>
''')
# extras used by the pause panel, the revive panel and the HUD
xd = "M 22 30 L 30 22 L 48 40 L 66 22 L 74 30 L 56 48 L 74 66 L 66 74 L 48 56 L 30 74 L 22 66 L 40 48 Z"
icon("close", f'{sil(xd, "#FFFFFF")}')
chk = "M 12 50 L 24 38 L 40 54 L 74 18 L 86 30 L 40 78 Z"
icon("check", f'{sil(chk, "#FFFFFF")}')
arrow = "M 14 38 L 50 38 L 50 18 L 84 48 L 50 78 L 50 58 L 14 58 Z"
icon("arrow_right", f'{sil(arrow, "#FFFFFF")}')
spk = "M 12 36 L 28 36 L 48 18 L 48 78 L 28 60 L 12 60 Z"
icon("sound_on", f'''
{sil(spk, "#FFFFFF")}
<path d="M 60 36 C 66 42 66 54 60 60 M 70 26 C 82 38 82 58 70 70" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>
<path d="M 60 36 C 66 42 66 54 60 60 M 70 26 C 82 38 82 58 70 70" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>
''')
icon("sound_off", f'''
{sil(spk, "#FFFFFF")}
<path d="M 60 34 L 84 62 M 84 34 L 60 62" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>
<path d="M 60 34 L 84 62 M 84 34 L 60 62" stroke="#F5474C" stroke-width="6" stroke-linecap="round"/>
''')
note = "M 34 70 L 34 22 L 78 12 L 78 62"
def music(off):
    b = f'''
<path d="{note}" fill="none" stroke="{INK}" stroke-width="13" stroke-linejoin="round"/>
<path d="{note}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>
<ellipse cx="25" cy="72" rx="13" ry="10" fill="#FFFFFF" stroke="{INK}" stroke-width="{W}"/>
<ellipse cx="69" cy="64" rx="13" ry="10" fill="#FFFFFF" stroke="{INK}" stroke-width="{W}"/>
'''
    if off:
        b += f'''<path d="M 14 16 L 84 84" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>
<path d="M 14 16 L 84 84" stroke="#F5474C" stroke-width="6" stroke-linecap="round"/>'''
    return b
icon("music_on", music(False))
icon("music_off", music(True))
flask = "M 38 10 L 58 10 L 58 16 L 56 16 L 56 34 C 72 40 80 52 80 64 C 80 78 66 88 48 88 C 30 88 16 78 16 64 C 16 52 24 40 40 34 L 40 16 L 38 16 Z"
icon("potion", f'''
<path d="{flask}" fill="#DDF5FF"/>
<path d="M 19 60 C 30 54 66 54 77 60 C 79 76 66 85 48 85 C 30 85 17 76 19 60 Z" fill="#F5474C"/>
<path d="M 70 62 C 74 74 64 83 50 84 C 62 78 70 72 70 62 Z" fill="#C22B3D"/>
<circle cx="34" cy="68" r="4" fill="#FF8F86"/><circle cx="44" cy="74" r="2.5" fill="#FF8F86"/>
<path d="M 26 50 C 30 44 36 40 40 39" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>
<rect x="35" y="4" width="26" height="12" rx="4" fill="#D08A45" stroke="{INK}" stroke-width="4"/>
{sil(flask, "none")}
''')
bolt = "M 56 6 L 20 54 L 44 54 L 36 90 L 78 38 L 52 38 Z"
icon("boost", f'''
<path d="{bolt}" fill="#FFD23F"/>
<path d="M 52 38 L 78 38 L 36 90 L 46 50 Z" fill="#EEA11B"/>
<path d="M 50 16 L 30 46" stroke="#FFF2A6" stroke-width="5" stroke-linecap="round"/>
{sil(bolt, "none")}
''')
gear_pts = []
for i in range(16):
    a = math.radians(i * 22.5 - 90 + 11.25)
    rad = 40 if (i // 2) % 2 == 0 else 30
    gear_pts.append((48 + rad * math.cos(a), 48 + rad * math.sin(a)))
# eight teeth: alternate outer pairs and inner pairs
gp = []
for k in range(8):
    a0 = math.radians(k * 45 - 90)
    for da, rad in ((-14, 30), (-9, 41), (9, 41), (14, 30)):
        a = a0 + math.radians(da)
        gp.append((48 + rad * math.cos(a), 48 + rad * math.sin(a)))
gear = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in gp) + " Z"
icon("settings", f'''
<path d="{gear}" fill="#FFFFFF" stroke="{INK}" stroke-width="{W}" stroke-linejoin="round"/>
<circle cx="48" cy="48" r="12" fill="#5A3646" stroke="{INK}" stroke-width="{W}"/>
''')
# shield: the ship's metal guard beside its bar in the HUD, the bar's own blue with steel rivets
shield = "M 48 10 C 60 16 72 18 82 18 C 82 50 72 72 48 86 C 24 72 14 50 14 18 C 24 18 36 16 48 10 Z"
icon("shield", f'''
<path d="{shield}" fill="#3D8FE0"/>
<path d="M 48 10 C 60 16 72 18 82 18 C 82 50 72 72 48 86 Z" fill="#2A6CB8"/>
<path d="M 48 22 C 56 26 64 28 71 28 C 70 50 62 65 48 75 C 34 65 26 50 25 28 C 32 28 40 26 48 22 Z" fill="none" stroke="#A9D4FA" stroke-width="4" stroke-linejoin="round"/>
<path d="M 28 26 C 30 40 34 50 40 58" fill="none" stroke="#D3EAFA" stroke-width="5" stroke-linecap="round"/>
<circle cx="48" cy="46" r="7" fill="#C3CEDB" stroke="{INK}" stroke-width="3"/>
{sil(shield, "none")}
''')
# wait: an hourglass on an explosive button whose kind cannot be used again yet (the ice while
# a freeze runs), so the moment reads as "not yet", never as the padlock of a slot not bought
icon("wait", f'''
<path d="M 26 12 L 70 12 M 26 84 L 70 84" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>
<path d="M 26 12 L 70 12 M 26 84 L 70 84" stroke="#B07A4A" stroke-width="6" stroke-linecap="round"/>
<path d="M 31 16 C 31 34 44 42 44 48 C 44 54 31 62 31 80 L 65 80 C 65 62 52 54 52 48 C 52 42 65 34 65 16 Z" fill="#E8F4FF" stroke="{INK}" stroke-width="{W}" stroke-linejoin="round"/>
<path d="M 38 28 L 58 28 C 56 36 50 40 48 44 C 46 40 40 36 38 28 Z" fill="#FFD23F"/>
<path d="M 48 52 L 48 66" stroke="#FFD23F" stroke-width="3" stroke-linecap="round"/>
<path d="M 35 78 C 38 70 44 66 48 66 C 52 66 58 70 61 78 Z" fill="#FFD23F" stroke="#EEA11B" stroke-width="2"/>
<path d="M 36 20 C 37 28 40 32 42 35" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>
''')
