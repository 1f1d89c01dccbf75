from mon import *
G = "monsters/dragon"
F = Fig(G)
B, BS, BL = "#7ED957", "#3FA946", "#C4F59A"
BEL, BEL_S = "#FBD98A", "#E3AE5B"
WG, WG_S = "#FF9233", "#DD6418"
HORN = "#FFF3DC"
wing = "M 8 86 C 18 56 28 28 44 10 C 64 4 86 10 96 22 Q 80 34 84 52 Q 66 48 60 64 Q 44 60 38 78 Q 24 74 8 86 Z"
def wingsvg(c, cs):
    return f'''
<path d="{wing}" fill="{c}"/>
<path d="M 44 10 L 84 52 Q 66 48 60 64 Q 44 60 38 78 Q 24 74 8 86 C 20 60 30 36 44 10 Z" fill="{cs}" opacity="0.6"/>
{line("M 44 10 L 96 22 M 44 10 L 84 52 M 44 10 L 60 64 M 44 10 L 38 78", 3, INK)}
{line("M 10 82 C 20 54 30 30 44 10", 6, INK)}
{sil(wing, "none", 4)}
'''
F.part("wing_back", "wing_back", 100, 92, (8, 86), (14, -22), None, 4, wingsvg(WG_S, "#B04A10"))
tail = "M 4 10 C 20 8 36 18 52 14 C 62 12 66 4 66 -2 L 66 -2"
F.part("tail", "tail", 100, 60, (6, 30), (24, 10), None, 6, f'''
<path d="M 6 24 C 24 30 44 36 62 28 C 72 24 76 16 78 10" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>
<path d="M 6 24 C 24 30 44 36 62 28 C 72 24 76 16 78 10" fill="none" stroke="{B}" stroke-width="14" stroke-linecap="round"/>
<path d="M 12 30 C 28 36 44 38 60 32" fill="none" stroke="{BS}" stroke-width="4" stroke-linecap="round"/>
{sil("M 72 12 C 74 -2 90 -6 98 2 C 98 12 90 22 78 20 Z", WG)}
''')
F.part("leg_back", "leg_back", 28, 24, (14, 6), (14, 22), None, 7, sil("M 6 2 L 22 2 L 22 14 C 26 16 26 22 22 22 L 6 22 C 3 22 3 16 6 14 Z", BS, 3.5))
body = "M 4 36 C 4 16 20 4 40 4 C 60 4 76 16 76 36 C 76 56 60 68 40 68 C 20 68 4 56 4 36 Z"
bel = "M 8 40 C 10 24 22 18 34 22 C 42 28 42 52 36 64 C 20 62 8 54 8 40 Z"
F.part("body", "body", 80, 72, (40, 36), (0, 0), None, 10, f'''
<path d="{body}" fill="{B}"/>
<path d="M 70 20 C 80 38 72 62 48 68 C 62 56 70 40 70 20 Z" fill="{BS}"/>
<path d="{bel}" fill="{BEL}"/>
{line("M 12 34 L 34 34 M 11 44 L 36 44 M 14 54 L 36 54", 2.5, BEL_S)}
{ell(52, 16, 10, 5, BL, rot=-20)}
{sil(body, "none", 4)}
{sil("M 52 4 L 58 -6 L 64 8 Z M 66 12 L 76 6 L 74 20 Z", WG, 3.5)}
''')
F.part("leg_front", "leg_front", 28, 24, (14, 6), (-12, 24), None, 12, sil("M 6 2 L 22 2 L 22 14 C 25 16 25 22 22 22 L 4 22 C 1 22 1 16 5 14 Z", B, 3.5))
head = "M 40 14 C 56 12 70 22 72 38 C 74 54 62 64 46 64 L 20 64 C 8 64 2 58 2 50 C 2 42 8 36 16 34 C 20 22 28 16 40 14 Z"
F.part("head", "head", 80, 72, (60, 56), (-20, -12), "body", 20, f'''
{sil("M 48 16 C 52 4 60 -2 70 -2 C 66 6 62 14 60 20 Z", HORN, 3.5)}
{sil("M 34 16 C 34 6 38 0 46 -4 C 46 6 44 12 44 18 Z", HORN, 3.5)}
<path d="{head}" fill="{B}"/>
<path d="M 68 30 C 74 46 66 62 46 64 C 58 54 66 44 68 30 Z" fill="{BS}"/>
{ell(10, 46, 3, 2.5, INK)}{ell(18, 44, 3, 2.5, INK)}
{ell(40, 54, 7, 4, "#FF7EB3", op=0.6)}
{ell(30, 24, 9, 4.5, BL, rot=-15)}
{sil(head, "none", 4)}
''')
sw = eyes(F, "eye", 10, B, BS)
F.part("eye", "eye_open", 0, 0, (0, 0), (-42, -52), "head", 22, swaps=sw)
# mouth: closed grin, or open and breathing fire
F.sprite("mouth_closed", 40, 24, (20, 12), line("M 6 10 C 14 16 26 16 34 10", 3) + sil("M 26 13 L 28 19 L 31 12 Z", "#FFFFFF", 2))
mo = "M 4 6 C 14 10 26 10 36 6 C 36 18 28 22 20 22 C 12 22 4 18 4 6 Z"
F.sprite("mouth_open", 40, 24, (20, 12), f'<path d="{mo}" fill="{MOUTH}"/><ellipse cx="18" cy="15" rx="8" ry="4" fill="#FF9233"/>' + sil(mo, "none", 3))
F.part("mouth", "mouth_closed", 0, 0, (0, 0), (-58, -20), "head", 23, swaps=["mouth_open"])
F.part("wing_front", "wing_front", 100, 92, (8, 86), (2, -16), None, 30, wingsvg(WG, WG_S))
F.rig(1.3, note="A flyer: root pivot at the middle of the body. Its spit (fx/fireball) leaves from the mouth.")
