from mon import *
def bale(G, male):
    F = Fig(G)
    B, BS, BL = ("#3FA2F0", "#2270C4", "#A6DBFF") if male else ("#7FB8F5", "#4F86D0", "#CFE6FF")
    BEL, BEL_S = "#DDF5FF", "#A6DBFF"
    fluke = "M 30 70 C 30 50 26 36 14 24 C 8 18 10 8 18 10 C 28 12 36 22 40 30 C 46 18 56 8 66 6 C 74 6 74 16 68 22 C 56 34 50 50 50 70 Z"
    F.part("tail", "tail", 80, 74, (40, 70), (52, -40), None, 5, f'''
<path d="{fluke}" fill="{B}"/>
<path d="M 44 34 C 50 24 58 14 66 10 C 72 12 72 18 68 22 C 58 32 52 48 50 70 L 44 70 Z" fill="{BS}"/>
{sil(fluke, "none", 4)}
''')
    F.part("fin_back", "fin_back", 44, 30, (38, 8), (22, -36), None, 6, sil("M 40 6 C 30 2 14 4 6 14 C 4 20 8 26 14 24 C 24 22 34 18 40 14 Z", BS, 4))
    body = "M 8 70 C 4 40 22 8 66 8 C 108 8 130 34 130 62 C 130 82 118 96 96 98 L 24 98 C 14 96 8 86 8 70 Z"
    bel = "M 10 72 C 22 78 50 82 70 82 C 70 90 64 96 56 98 L 24 98 C 14 96 10 86 10 72 Z"
    F.part("body", "body", 136, 104, (66, 92), (0, 8), None, 10, f'''
<path d="{body}" fill="{B}"/>
<path d="M 120 36 C 134 60 126 90 96 98 L 80 98 C 112 86 126 64 120 36 Z" fill="{BS}"/>
<path d="{bel}" fill="{BEL}"/>
{line("M 20 86 L 54 88 M 16 78 L 58 82", 2.5, BEL_S)}
{ell(40, 26, 16, 7, BL, rot=-25)}
{ell(30, 66, 8, 5, "#FF7EB3", op=0.6)}
<ellipse cx="76" cy="14" rx="7" ry="3" fill="{BS}"/>
{sil(body, "none", 4)}
''')
    F.part("fin_front", "fin_front", 48, 34, (42, 8), (4, -14), None, 20, f'''
{sil("M 44 6 C 32 2 14 6 6 18 C 4 26 10 30 16 28 C 28 24 38 18 44 14 Z", B, 4)}
{line("M 14 20 C 22 14 30 12 38 10", 2.5, BL)}
''')
    sw = eyes(F, "eye", 11, B, BS)
    F.part("eye", "eye_open", 0, 0, (0, 0), (-34, -56), "body", 30, swaps=sw)
    mw = mouths(F, "mouth", 28)
    F.part("mouth", "mouth_closed", 0, 0, (0, 0), (-52, -34), "body", 31, swaps=mw)
    spout = "M 34 56 C 30 40 34 30 36 24 C 26 24 14 18 10 8 C 22 10 30 14 38 20 C 40 10 46 4 54 2 C 52 12 48 18 44 24 C 52 18 62 16 72 20 C 62 26 50 28 42 28 C 44 36 46 46 44 56 Z"
    F.part("spout", "spout", 80, 60, (40, 56), (10, -84), "body", 8, f'''
<path d="{spout}" fill="#DDF5FF" stroke="#3FA2F0" stroke-width="3" stroke-linejoin="round"/>
{line("M 38 50 C 36 40 38 32 40 26", 3, "#FFFFFF")}
<circle cx="12" cy="22" r="4" fill="#DDF5FF" stroke="#3FA2F0" stroke-width="2"/>
<circle cx="70" cy="8" r="3.5" fill="#DDF5FF" stroke="#3FA2F0" stroke-width="2"/>
''', visible=False)
    if male:
        F.part("mustache", "mustache", 60, 26, (30, 8), (-50, -44), "body", 32, f'''
{sil("M 30 8 C 24 2 14 2 8 8 C 4 12 2 18 6 22 C 10 18 16 16 22 16 C 28 16 30 12 30 8 Z", "#7A4322", 3.5)}
{sil("M 30 8 C 36 2 46 2 52 8 C 56 12 58 18 54 22 C 50 18 44 16 38 16 C 32 16 30 12 30 8 Z", "#7A4322", 3.5)}
{line("M 12 10 C 16 8 20 8 24 10", 2.5, "#A0602A")}
''')
    else:
        F.part("bow", "bow", 64, 40, (32, 20), (-8, -82), "body", 33, f'''
{sil("M 32 20 C 22 4 4 2 4 14 C 4 28 22 30 32 20 Z", "#FF7EB3", 4)}
{sil("M 32 20 C 42 4 60 2 60 14 C 60 28 42 30 32 20 Z", "#FF7EB3", 4)}
<circle cx="32" cy="20" r="7" fill="#DE4F8D" stroke="{INK}" stroke-width="3.5"/>
{line("M 10 12 C 14 8 18 8 22 10", 3, "#FFC1DA")}
''')
        F.part("lashes", "lashes", 30, 16, (15, 14), (-34, -66), "body", 34, line("M 6 14 L 2 6 M 14 12 L 12 2 M 22 13 L 24 4", 3))
    return F
F = bale("monsters/bale_male", True)
F.rig(1.3, note="The male bale (a friendly whale): spits water level at its own height (fx/water_spit); 'spout' shows while it blows.")
F = bale("monsters/bale_female", False)
F.rig(1.3, note="The female bale (a friendly whale) with a bow; 'spout' shows while it blows.")
svg("fx/water_spit.svg", 60, 36, f'''
<path d="M 4 18 C 14 10 26 8 38 8 C 50 8 56 12 56 18 C 56 24 50 28 38 28 C 26 28 14 26 4 18 Z" fill="#8FE3F5" stroke="#1A6DB5" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="42" cy="14" rx="8" ry="3" fill="#FFFFFF"/>
<circle cx="12" cy="10" r="3" fill="#8FE3F5" stroke="#1A6DB5" stroke-width="2"/>
<circle cx="14" cy="28" r="2.5" fill="#8FE3F5" stroke="#1A6DB5" stroke-width="2"/>
''')
