from mon import *
G = "monsters/crocodile"
F = Fig(G)
B, BS, BL = "#3DBE8B", "#24875F", "#8FE8C0"
BEL, BEL_S = "#F8E6A0", "#E0C777"
foot = lambda c: sil("M 6 2 L 20 2 L 20 14 C 24 15 26 20 22 22 L 4 22 C 1 22 1 17 5 15 Z", c, 3.5)
F.part("leg_back", "leg_back", 28, 26, (14, 4), (14, -14), None, 4, foot(BS))
tail = "M 4 14 C 20 6 40 14 56 26 C 64 32 70 40 74 48 C 60 44 44 38 30 34 C 20 32 10 30 4 26 Z"
F.part("tail", "tail", 80, 54, (8, 20), (18, -22), None, 5, f'''
<path d="{tail}" fill="{B}"/>
<path d="M 8 26 C 24 30 50 36 74 48 C 56 46 30 40 8 30 Z" fill="{BS}"/>
{sil("M 22 10 L 26 2 L 32 12 Z M 38 16 L 44 8 L 48 20 Z M 52 24 L 58 18 L 60 30 Z", BS, 3)}
{sil(tail, "none", 4)}
''')
F.part("arm_back", "arm_back", 40, 20, (34, 8), (8, -40), None, 6, sil("M 36 4 C 26 4 14 6 6 10 C 2 12 2 18 8 18 C 18 16 28 14 36 14 Z", BS, 3.5))
torso = "M 32 4 C 50 4 60 20 60 38 C 60 56 48 66 32 66 C 16 66 4 56 4 38 C 4 20 14 4 32 4 Z"
F.part("body", "body", 64, 70, (32, 64), (2, -8), None, 10, f'''
<path d="{torso}" fill="{B}"/>
<path d="M 54 22 C 62 40 56 62 34 66 C 48 54 54 40 54 22 Z" fill="{BS}"/>
<path d="M 10 34 C 12 22 22 16 30 18 C 38 22 40 50 34 64 C 18 62 8 50 10 34 Z" fill="{BEL}"/>
{line("M 12 32 L 34 32 M 11 42 L 36 42 M 14 52 L 35 52", 2.5, BEL_S)}
{ell(44, 14, 8, 4, BL, rot=-25)}
{sil(torso, "none", 4)}
''')
F.part("leg_front", "leg_front", 28, 26, (14, 4), (-10, -14), None, 20, foot(B))
head = "M 84 20 C 84 10 76 4 66 6 C 58 2 50 4 46 10 C 34 12 16 14 8 18 C 2 20 2 30 8 32 L 84 34 C 88 30 88 24 84 20 Z"
teeth = "".join(f'<path d="M {x} 32 L {x+3} 38 L {x+6} 32 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>' for x in (12, 24, 36, 48))
F.part("head", "head", 92, 44, (72, 34), (10, -60), "body", 30, f'''
{teeth}
<path d="{head}" fill="{B}"/>
<path d="M 8 30 L 84 32 C 86 30 86 28 86 26 C 60 28 30 28 8 26 Z" fill="{BS}"/>
{ell(26, 18, 12, 3.5, BL, rot=-6)}
{ell(10, 20, 2.5, 2, INK)}{ell(17, 19, 2.5, 2, INK)}
{sil(head, "none", 4)}
''')
jaw = "M 84 4 C 60 6 30 6 10 4 C 6 4 4 8 6 12 C 12 18 30 20 50 20 C 66 20 80 16 86 10 Z"
F.part("jaw", "jaw", 92, 24, (80, 6), (8, -58), "body", 28, f'''
{"".join(f'<path d="M {x} 4 L {x+3} -1 L {x+6} 4 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>' for x in (18, 30, 42, 54))}
<path d="{jaw}" fill="{BEL}"/>
<path d="M 20 14 C 40 18 60 18 80 12 C 72 18 60 20 48 20 C 34 20 24 18 20 14 Z" fill="{BEL_S}"/>
{sil(jaw, "none", 3.5)}
''')
sw = eyes(F, "eye", 9, B, BS)
F.part("eye_back", "eye_open", 0, 0, (0, 0), (8, -84), "head", 26, swaps=sw)
F.part("eye_front", "eye_open", 0, 0, (0, 0), (-6, -82), "head", 32, swaps=sw)
F.part("arm_front", "arm_front", 40, 20, (34, 8), (-4, -36), None, 34, sil("M 36 4 C 26 4 14 6 6 10 C 2 12 2 18 8 18 C 18 16 28 14 36 14 Z", B, 3.5))
F.rig(1.05, note="Walks upright; the jaw turns at its hinge to bite.")
# the tutorial crocodile: the same cut wearing a swim ring
parts = list(F.parts)
RX, RY = 42, 12
segs = ""
for i, a in enumerate(range(0, 360, 45)):
    a0, a1 = math.radians(a), math.radians(a + 45)
    col = "#F5474C" if i % 2 == 0 else "#FFFFFF"
    segs += f'<path d="M {f(50 + RX*math.cos(a0))} {f(20 + RY*math.sin(a0))} A {RX} {RY} 0 0 1 {f(50 + RX*math.cos(a1))} {f(20 + RY*math.sin(a1))}" fill="none" stroke="{col}" stroke-width="11"/>'
F.sprite("swim_ring", 100, 40, (50, 20), f'''
<ellipse cx="50" cy="20" rx="{RX}" ry="{RY}" fill="none" stroke="{INK}" stroke-width="17"/>
{segs}
{line("M 20 26 C 34 32 66 32 80 26", 2.5, "#FFFFFF")}
''')
F.parts.append(("ring", G + "/swim_ring", None, (0.02, 0.26), 25, {}))
F.rig(1.05, note="The tutorial crocodile of the first level: the crocodile wearing a swim ring.", name="../crocodile_tutorial/rig.json")
