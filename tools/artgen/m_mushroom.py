from mon import *
STEM, STEM_S, STEM_L = "#FFF3DC", "#F2D7A8", "#FFFFFF"
def mushroom(G, k, cap, cap_s, cap_l, spots, sleepy):
    F = Fig(G)
    w = (4 if k >= 0.9 else 3.5) / k
    def part(name, file, W, H, piv, at, parent, order, body, **kw):
        F.part(name, file, W * k, H * k, (piv[0] * k, piv[1] * k), (at[0] * k, at[1] * k), parent, order,
               f'<g transform="scale({k})">{body}</g>', **kw)
    foot = "M 4 8 C 4 2 24 2 24 8 L 24 12 C 24 18 4 18 4 12 Z"
    part("leg_back", "leg_back", 28, 20, (14, 4), (14, -6), None, 5, sil(foot, STEM_S, w))
    stem = "M 14 60 C 8 40 16 14 24 6 L 50 6 C 58 14 64 40 58 60 C 46 65 26 65 14 60 Z"
    part("body", "body", 72, 66, (36, 60), (0, -4), None, 10, f'''
<path d="{stem}" fill="{STEM}"/>
<path d="M 50 8 C 58 16 64 40 58 60 C 52 62 46 63 42 63 C 52 48 54 24 50 8 Z" fill="{STEM_S}"/>
{ell(22, 46, 6, 4, "#FF7EB3", op=0.6)}
{ell(46, 46, 5, 3.5, "#FF7EB3", op=0.5)}
{line("M 20 20 C 18 28 18 36 20 42", 4 / k, STEM_L)}
{sil(stem, "none", w)}
''')
    part("leg_front", "leg_front", 28, 20, (14, 4), (-12, -6), None, 20, sil(foot, STEM, w))
    capd = "M 8 62 C 4 30 36 6 66 6 C 98 6 128 30 122 62 C 100 72 30 72 8 62 Z"
    gills = "M 14 60 C 40 68 90 68 116 60 C 110 72 20 72 14 60 Z"
    sp = ""
    for x, y, r in spots:
        if sleepy:
            sp += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" stroke="{INK}" stroke-width="{f(w*0.6)}"/>'
        else:
            sp += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{cap_l}" stroke="#FFFFFF" stroke-width="{f(w*0.8)}"/><circle cx="{x - r*0.35:.1f}" cy="{y - r*0.35:.1f}" r="{r*0.28:.1f}" fill="#FFFFFF"/>'
    part("cap", "cap", 130, 80, (65, 66), (2, -52), "body", 30, f'''
<path d="{capd}" fill="{cap}"/>
<path d="M 96 12 C 118 24 128 44 122 62 C 110 66 96 68 84 68 C 104 56 110 34 96 12 Z" fill="{cap_s}"/>
<path d="{gills}" fill="{STEM_S}"/>
{ell(36, 26, 14, 7, cap_l, rot=-28)}
{sp}
{sil(capd, "none", w)}
''' + (f'''{sil("M 82 12 C 96 2 118 0 126 -4 C 124 6 118 14 110 20 Z", "#3FA2F0", w)}<circle cx="127" cy="-5" r="7" fill="#FFFFFF" stroke="{INK}" stroke-width="{f(w*0.8)}"/>''' if False else ""))
    r_eye = 8 * k
    sw = eyes(F, "eye", r_eye, STEM, STEM_S, w=3)
    eo = "eye_closed" if sleepy else "eye_open"
    sws = ["eye_open", "eye_hurt"] if sleepy else sw
    F.part("eye_back", eo, 0, 0, (0, 0), (6 * k, -34 * k), "body", 31, swaps=sws)
    F.part("eye_front", eo, 0, 0, (0, 0), (-14 * k, -34 * k), "body", 32, swaps=sws)
    mw = mouths(F, "mouth", round(20 * k), fangs=False)
    extra = []
    if sleepy:
        F.sprite("mouth_sleep", round(20 * k), round(15 * k), (10 * k, 7.5 * k),
                 f'<ellipse cx="{f(10*k)}" cy="{f(7.5*k)}" rx="{f(4*k)}" ry="{f(5*k)}" fill="{MOUTH}" stroke="{INK}" stroke-width="3"/>')
        extra = ["mouth_closed"]
    F.part("mouth", "mouth_sleep" if sleepy else "mouth_closed", 0, 0, (0, 0), (-6 * k, -20 * k), "body", 33,
           swaps=(extra + mw) if sleepy else mw)
    return F
F = mushroom("monsters/mushroom_sleepy", 1.0, "#F5474C", "#C22B3D", "#FF8F86",
             [(40, 44, 9), (70, 24, 11), (98, 42, 8), (60, 52, 6), (18, 52, 5), (108, 56, 4)], True)
F.rig(1.12, note="Asleep at rest (closed eyes, snoring mouth); 'Awake' swaps in the open eyes and the open mouth.", extras={"zzz": "fx/zzz"})
F = mushroom("monsters/mushroom_bubbly", 0.8, "#9A5CE6", "#6A3BB5", "#CDA8F7",
             [(40, 40, 10), (74, 22, 12), (100, 44, 9), (60, 54, 6), (20, 54, 5)], False)
F.rig(0.9)
svg("fx/zzz.svg", 60, 60, f'''
{sil("M 30 6 L 50 6 L 36 22 L 52 22", "none", 9)}
{line("M 30 6 L 50 6 L 36 22 L 52 22", 4, "#FFFFFF")}
{sil("M 8 30 L 24 30 L 12 44 L 26 44", "none", 8)}
{line("M 8 30 L 24 30 L 12 44 L 26 44", 3.5, "#FFFFFF")}
''')
