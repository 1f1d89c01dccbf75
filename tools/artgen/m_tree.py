from mon import *
G = "monsters/boss_mush_tree"
F = Fig(G)
BK, BK_S, BK_L, BK_D = "#A86A3F", "#7A4727", "#D49B68", "#55301A"
W6 = 6
def root(c):
    d = "M 20 6 L 70 6 C 72 22 78 34 88 44 C 92 50 86 56 78 54 C 70 52 62 46 58 40 C 56 48 52 56 44 56 C 36 56 34 48 36 40 C 30 48 20 54 10 52 C 2 50 2 44 8 40 C 16 32 20 20 20 6 Z"
    return sil(d, c, W6) + line("M 40 14 L 44 40 M 56 14 L 60 34", 3, BK_D)
F.part("root_back", "root_back", 96, 60, (46, 10), (44, -24), None, 4, root(BK_S))
F.part("arm_back", "arm_back", 150, 140, (20, 120), (50, -120), None, 5, f'''
{sil("M 10 118 C 30 90 54 60 84 40 L 96 20 C 98 14 106 14 108 20 L 104 36 L 124 22 C 130 18 136 24 132 30 L 112 46 L 136 50 C 142 52 142 60 136 60 L 100 58 C 74 74 52 100 34 130 Z", BK_S, W6)}
{line("M 30 112 C 46 90 62 72 80 58", 3, BK_D)}
''')
trunk = "M 40 232 C 50 190 52 140 50 100 C 48 60 56 20 100 14 C 144 20 152 60 150 100 C 148 140 150 190 162 232 Z"
grain = line("M 118 40 C 126 80 124 140 132 210 M 96 120 C 92 150 94 190 90 226 M 62 150 C 60 180 58 200 56 226", 4, BK_D)
F.part("trunk", "trunk", 200, 240, (100, 232), (0, -12), None, 10, f'''
<path d="{trunk}" fill="{BK}"/>
<path d="M 130 30 C 148 60 148 140 150 190 C 152 210 156 222 162 232 L 130 232 C 140 170 140 90 130 30 Z" fill="{BK_S}"/>
{grain}
{line("M 64 60 C 60 80 60 100 62 120", 7, BK_L)}
<ellipse cx="120" cy="150" rx="12" ry="16" fill="{BK_D}" stroke="{INK}" stroke-width="4"/>
<path d="M 40 232 C 60 226 140 226 162 232" fill="none" stroke="#7ED957" stroke-width="10" stroke-linecap="round"/>
{sil(trunk, "none", W6)}
{ell(70, 168, 12, 7, "#FF7EB3", op=0.5)}
''')
def cap(cx, cy, rx, ry, c, cs, cl, spots):
    d = f"M {cx-rx} {cy} C {cx-rx} {cy-ry*1.3} {cx+rx} {cy-ry*1.3} {cx+rx} {cy} C {cx+rx*0.6} {cy+ry*0.3} {cx-rx*0.6} {cy+ry*0.3} {cx-rx} {cy} Z"
    s = f'<path d="{d}" fill="{c}"/>'
    s += f'<path d="M {cx+rx*0.5} {cy-ry*0.9} C {cx+rx} {cy-ry*0.6} {cx+rx} {cy-ry*0.1} {cx+rx} {cy} C {cx+rx*0.8} {cy+ry*0.15} {cx+rx*0.6} {cy+ry*0.22} {cx+rx*0.4} {cy+ry*0.24} C {cx+rx*0.7} {cy-ry*0.3} {cx+rx*0.7} {cy-ry*0.6} {cx+rx*0.5} {cy-ry*0.9} Z" fill="{cs}"/>'
    s += f'<path d="M {cx-rx*0.9} {cy+ry*0.05} C {cx-rx*0.4} {cy+ry*0.3} {cx+rx*0.4} {cy+ry*0.3} {cx+rx*0.9} {cy+ry*0.05}" fill="none" stroke="#F2D7A8" stroke-width="8"/>'
    s += ell(cx - rx * 0.45, cy - ry * 0.65, rx * 0.18, ry * 0.12, cl, rot=-25)
    for sx, sy, r in spots:
        s += f'<circle cx="{cx + sx*rx:.1f}" cy="{cy + sy*ry:.1f}" r="{r}" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>'
    return s + sil(d, "none", W6)
def canopy(bare):
    s = ""
    s += cap(72, 140, 66, 56, "#9A5CE6", "#6A3BB5", "#CDA8F7", [(-0.3, -0.5, 9), (0.2, -0.75, 7), (0.4, -0.2, 6)])
    if not bare:
        s += cap(252, 146, 62, 52, "#FF9233", "#DD6418", "#FFC48A", [(-0.2, -0.6, 8), (0.35, -0.35, 6), (-0.5, -0.1, 5)])
        s += cap(160, 110, 100, 86, "#F5474C", "#C22B3D", "#FF8F86", [(-0.4, -0.5, 14), (0.1, -0.85, 11), (0.45, -0.45, 12), (-0.05, -0.2, 8), (-0.7, -0.05, 6)])
    else:
        s += sil("M 100 170 L 120 130 L 136 160 L 160 118 L 182 156 L 204 126 L 220 170 Z", BK_S, W6)
        s += line("M 120 150 L 128 138 M 170 150 L 178 140", 3, BK_D)
    return s
F.part("canopy", "canopy", 320, 200, (160, 180), (10, -192), "trunk", 20, canopy(False), swaps=["canopy_bare"])
F.sprite("canopy_bare", 320, 200, (160, 180), canopy(True))
F.part("root_front", "root_front", 96, 60, (46, 10), (-44, -22), None, 30, root(BK))
sw = eyes(F, "eye", 20, BK, BK_S, w=5)
F.part("eye_back", "eye_open", 0, 0, (0, 0), (-4, -148), "trunk", 31, swaps=sw)
F.part("eye_front", "eye_open", 0, 0, (0, 0), (-46, -146), "trunk", 32, swaps=sw)
F.part("brows", "brows", 110, 40, (55, 20), (-25, -178), "trunk", 34,
       sil("M 4 10 L 46 24 L 44 34 L 2 20 Z M 60 24 L 104 8 L 106 20 L 62 34 Z", BK_D, 5))
F.sprite("mouth_closed", 80, 44, (40, 22), sil("M 8 26 C 20 14 60 14 72 26 L 66 32 C 56 24 24 24 14 32 Z", BK_D, 5)
         + sil("M 24 22 L 28 30 L 34 21 Z M 46 21 L 52 30 L 56 22 Z", "#FFFFFF", 3))
mo = "M 6 10 C 26 16 54 16 74 10 C 74 30 60 42 40 42 C 20 42 6 30 6 10 Z"
F.sprite("mouth_open", 80, 44, (40, 22), f'<path d="{mo}" fill="{MOUTH}"/>'
         + f'<path d="M 20 34 C 26 28 50 28 58 34 C 50 42 28 42 20 34 Z" fill="{TONGUE}"/>'
         + sil("M 16 12 L 22 22 L 28 14 Z M 50 14 L 56 22 L 62 12 Z", "#FFFFFF", 3) + sil(mo, "none", 5))
F.part("mouth", "mouth_closed", 0, 0, (0, 0), (-30, -104), "trunk", 33, swaps=["mouth_open"])
F.part("arm_front", "arm_front", 160, 120, (140, 20), (-26, -76), None, 40, f'''
{sil("M 150 12 C 120 20 90 40 64 64 L 44 62 C 36 60 32 68 38 72 L 52 78 L 30 90 C 24 94 28 102 36 100 L 60 88 L 56 108 C 56 114 64 116 66 110 L 72 88 C 100 62 126 44 156 34 Z", BK, W6)}
{line("M 140 24 C 116 34 96 48 78 64", 3, BK_D)}
{line("M 132 20 C 118 26 108 32 98 40", 5, BK_L)}
''')
F.rig(3.0, note="The boss mushroom tree: branches slam the ship, the mouth spits and blows bubbles; 'canopy' swaps to 'canopy_bare' in its later phases.")
