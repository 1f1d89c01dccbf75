from mon import *
G = "monsters/electric_eye"
F = Fig(G)
P, PS, PL = "#9A5CE6", "#6A3BB5", "#CDA8F7"
EL, EL_S = "#7FF6FF", "#33C6F0"
wing = "M 6 40 C 14 20 30 6 50 4 Q 46 16 54 24 Q 40 26 40 38 Q 26 34 20 44 Q 12 38 6 40 Z"
def wsvg(c, cs, flip):
    t = ' transform="translate(60 0) scale(-1 1)"' if flip else ""
    return f'<g{t}><path d="{wing}" fill="{c}"/>{line("M 8 40 C 18 22 32 10 50 4", 4)}{sil(wing, "none", 3.5)}</g>'
F.part("wing_back", "wing_back", 60, 48, (6, 40), (26, -10), None, 4, wsvg(PS, PS, False))
F.part("tail", "tail", 40, 60, (20, 4), (4, 34), None, 5, f'''
<path d="M 20 2 L 12 20 L 24 26 L 14 46 L 30 24 L 18 18 L 26 2 Z" fill="{EL}" stroke="{EL_S}" stroke-width="3" stroke-linejoin="round"/>
''')
ball = "M 44 4 C 66 4 84 22 84 44 C 84 66 66 84 44 84 C 22 84 4 66 4 44 C 4 22 22 4 44 4 Z"
F.part("body", "body", 88, 88, (44, 44), (0, 0), None, 10, f'''
<path d="{ball}" fill="#FFFFFF"/>
<path d="M 74 22 C 88 44 80 74 52 82 C 68 70 76 48 74 22 Z" fill="#D3EAFA"/>
{line("M 72 54 C 66 58 64 64 66 70 M 70 36 C 64 38 60 36 58 32", 2, "#FF8F86")}
{line("M 16 60 C 20 62 22 66 22 70", 2, "#FF8F86")}
{ell(24, 22, 9, 5, "#FFFFFF", rot=-35)}
{sil(ball, "none", 4)}
''')
F.part("antenna", "antenna", 40, 50, (20, 46), (4, -40), "body", 8, f'''
{line("M 20 46 C 20 36 16 28 20 18", 5)}
<circle cx="20" cy="14" r="10" fill="{EL}" stroke="{INK}" stroke-width="3.5"/>
<circle cx="17" cy="11" r="3.5" fill="#FFFFFF"/>
''')
F.part("iris", "iris", 48, 48, (24, 24), (-10, 2), "body", 20, f'''
<circle cx="24" cy="24" r="20" fill="{P}" stroke="{INK}" stroke-width="3.5"/>
<circle cx="24" cy="24" r="13" fill="none" stroke="{PL}" stroke-width="3"/>
<circle cx="24" cy="24" r="9" fill="{INK}"/>
<circle cx="18" cy="18" r="5" fill="#FFFFFF"/>
<circle cx="30" cy="30" r="2" fill="#FFFFFF"/>
''')
lid = "M 4 44 C 4 22 22 4 44 4 C 66 4 84 22 84 44 C 70 36 58 32 44 32 C 30 32 18 36 4 44 Z"
F.sprite("lid_open", 88, 88, (44, 44), f'''
<path d="M 8 32 C 14 16 28 6 44 6 C 60 6 74 16 80 32 C 70 26 58 22 44 22 C 30 22 18 26 8 32 Z" fill="{P}"/>
{sil("M 8 32 C 14 16 28 6 44 6 C 60 6 74 16 80 32 C 70 26 58 22 44 22 C 30 22 18 26 8 32 Z", "none", 3.5)}
{line("M 20 14 C 26 10 32 8 38 8", 3, PL)}
''')
lc = "M 4 48 C 4 22 22 4 44 4 C 66 4 84 22 84 48 C 74 64 60 70 44 70 C 28 70 14 64 4 48 Z"
F.sprite("lid_closed", 88, 88, (44, 44), f'''
<path d="{lc}" fill="{P}"/>
<path d="M 60 8 C 76 16 84 30 84 48 C 80 56 74 62 66 66 C 72 50 70 24 60 8 Z" fill="{PS}"/>
{sil(lc, "none", 4)}
{line("M 16 20 C 24 12 32 9 40 8", 3, PL)}
''')
F.sprite("lid_angry", 88, 88, (44, 44), f'''
<path d="M 6 36 C 10 16 28 4 44 4 C 62 4 78 18 82 40 C 66 28 50 24 30 28 C 20 30 12 34 6 36 Z" fill="{P}"/>
{sil("M 6 36 C 10 16 28 4 44 4 C 62 4 78 18 82 40 C 66 28 50 24 30 28 C 20 30 12 34 6 36 Z", "none", 3.5)}
''')
F.part("lid", "lid_open", 0, 0, (0, 0), (0, 0), "body", 22, swaps=["lid_closed", "lid_angry"])
F.part("wing_front", "wing_front", 60, 48, (54, 40), (-26, -10), None, 30, wsvg(P, PS, True))
F.rig(0.95, note="A floating eye: the root pivot is the middle of the eyeball; the iris moves on its own, the lid swaps to blink.")
