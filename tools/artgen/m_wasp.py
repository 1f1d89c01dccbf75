from mon import *
# wasp: a flyer; root pivot at the middle of the body
G = "monsters/wasp"
F = Fig(G)
Y, YS, YL = "#FFD23F", "#EEA11B", "#FFF2A6"
BLK = "#3A2230"
wing = "M 6 40 C 2 22 14 4 30 4 C 44 4 50 16 44 28 C 38 40 20 46 6 40 Z"
def wingsvg(op):
    return f'''
<path d="{wing}" fill="#DDF5FF" fill-opacity="{op}"/>
{line("M 10 38 C 18 26 28 16 40 12 M 14 40 C 24 34 34 28 42 22", 2.5, "#A6DBFF")}
<path d="M 16 14 C 20 10 26 8 30 8" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>
{sil(wing, "none", 3)}
'''
F.part("wing_back", "wing_back", 52, 50, (8, 44), (6, -16), None, 5, wingsvg(0.55))
abd = "M 10 24 C 10 10 26 4 42 6 C 56 8 66 18 66 28 C 66 38 56 46 42 46 C 26 48 10 40 10 24 Z"
F.part("abdomen", "abdomen", 84, 54, (14, 26), (8, 2), None, 8, f'''
<path d="M 64 24 L 82 30 L 64 36 Z" fill="{INK}"/>
<path d="{abd}" fill="{Y}"/>
<path d="M 26 6 C 22 18 22 34 26 46 L 36 47 C 32 34 32 18 36 6 Z M 48 7 C 44 18 44 34 48 46 L 56 43 C 53 32 53 20 56 10 Z" fill="{BLK}"/>
<path d="M 60 18 C 66 28 62 40 50 44 C 56 36 60 28 60 18 Z" fill="{YS}" opacity="0.8"/>
{ell(20, 16, 6, 3.5, YL, rot=-25)}
{sil(abd, "none", 3.5)}
''')
thorax = "M 6 22 C 6 10 14 4 24 4 C 34 4 42 10 42 22 C 42 34 34 40 24 40 C 14 40 6 34 6 22 Z"
F.part("body", "body", 48, 44, (24, 22), (0, 0), None, 10, f'''
<path d="{thorax}" fill="{YS}"/>
<path d="M 10 14 C 14 8 20 6 26 6" fill="none" stroke="{YL}" stroke-width="4" stroke-linecap="round"/>
{sil(thorax, "none", 3.5)}
{line("M 16 38 L 12 50 M 26 40 L 26 52 M 34 36 L 40 48", 5, INK)}
''')
head = "M 6 26 C 6 12 16 4 30 4 C 44 4 52 14 52 26 C 52 40 42 48 28 48 C 14 48 6 40 6 26 Z"
F.part("head", "head", 58, 60, (40, 40), (-14, 0), "body", 20, f'''
{line("M 22 8 C 18 0 10 -2 6 2", 3.5)}
<path d="{head}" fill="{Y}"/>
<path d="M 48 18 C 54 32 46 46 30 48 C 42 40 48 30 48 18 Z" fill="{YS}"/>
{ell(16, 38, 5, 3.5, "#FF7EB3", op=0.7)}
{sil(head, "none", 3.5)}
'''.replace('C 18 0 10 -2 6 2', 'C 20 -2 14 -4 8 0'))
sw = eyes(F, "eye", 9, Y, YS)
F.part("eye", "eye_open", 0, 0, (0, 0), (-32, -18), "head", 22, swaps=sw)
mw = mouths(F, "mouth", 18, fangs=True)
F.part("mouth", "mouth_closed", 0, 0, (0, 0), (-38, -2), "head", 23, swaps=mw)
F.part("wing_front", "wing_front", 52, 50, (8, 44), (-2, -14), None, 30, wingsvg(0.8))
F.rig(0.75, note="A flyer: the root pivot is the middle of the body. The stinger's tip is the spit origin (abdomen part, right end).")
