from mon import *
def scorpion(G, k, pal, outline, boss=False):
    F = Fig(G)
    B, BS, BL, CL = pal["base"], pal["shade"], pal["light"], pal["sting"]
    w = outline / k  # stroke width before the part's scale
    def part(name, file, W, H, piv, at, parent, order, body, **kw):
        F.part(name, file, W * k, H * k, (piv[0] * k, piv[1] * k), (at[0] * k, at[1] * k), parent, order,
               f'<g transform="scale({k})">{body}</g>', **kw)
    def S(d, fill, ww=None):
        return sil(d, fill, (ww or outline) / k)
    # legs: three per side, drawn as outlined strokes; sprite 110x40, pivot at the middle of the top
    def legs(col, dx):
        s = ""
        for x in (-28 + dx, 0 + dx, 28 + dx):
            d = f"M {55 + x} 4 C {46 + x} 4 {40 + x} 10 {38 + x} 16 L {35 + x} 24"
            s += line(d, 9 / k * k if False else 10, INK) + line(d, 5, col)
        return s.replace('stroke-width="10"', f'stroke-width="{f(5 + 2 * w)}"')
    part("legs_back", "legs_back", 110, 40, (55, 6), (16, -18), None, 5, legs(BS, 8))
    # body: 110x60, pivot under the middle (55, 52)
    body = "M 18 30 C 18 14 36 8 56 8 C 80 8 102 14 104 30 C 104 44 84 52 58 52 C 34 52 18 46 18 30 Z"
    part("body", "body", 110, 60, (55, 52), (10, -8), None, 10, f'''
<path d="{body}" fill="{B}"/>
<path d="M 100 34 C 96 46 80 52 58 52 C 40 52 26 48 20 40 C 40 46 80 46 100 34 Z" fill="{BS}"/>
{line("M 44 10 C 40 22 40 38 44 50 M 64 9 C 60 22 60 38 64 51 M 84 12 C 80 24 80 38 84 48", 2.5 / k * 1.0 if False else w * 0.6, BS)}
{ell(52, 18, 16, 5, BL, rot=-4)}
{S(body, "none")}
''' + (f'''{S("M 38 10 L 46 -10 L 54 9 Z M 58 8 L 67 -14 L 76 8 Z M 80 10 L 89 -8 L 96 13 Z", pal["crown"])}''' if boss else ""))
    # tail: segments curling up over the back; pivot at its base
    segs = [(8, 56, 11), (18, 44, 12), (24, 28, 12), (20, 13, 11), (8, 6, 10)]
    tail = ""
    for x, y, r in reversed(segs):
        tail += f'<circle cx="{x+30}" cy="{y+40}" r="{r}" fill="{B}" stroke="{INK}" stroke-width="{f(w)}"/>'
        tail += f'<path d="M {x+30-r*0.5} {y+40-r*0.5} A {r*0.6} {r*0.6} 0 0 1 {x+30+r*0.2} {y+40-r*0.7}" fill="none" stroke="{BL}" stroke-width="{f(w*0.8)}" stroke-linecap="round"/>'
    part("tail", "tail", 70, 110, (36, 100), (50, -30), "body", 6, tail)
    # stinger at the tail tip; pivot at its base
    st = "M 26 6 C 34 10 34 24 24 28 C 18 30 12 30 8 34 L 2 40 C 4 30 6 24 10 18 C 12 8 18 4 26 6 Z"
    part("stinger", "stinger", 36, 44, (26, 16), (47, -86), "tail", 7, f'''
{S(st, CL)}
{ell(22, 13, 4, 3, "#FFFFFF", op=0.8)}
''')
    # claws: arm and pincer reaching left; pivot at the shoulder (right end)
    def claw(col, shade):
        arm = "M 70 24 C 58 20 46 22 36 26 L 38 36 C 48 32 60 32 72 34 Z"
        pin = "M 40 30 C 40 14 28 6 16 8 C 6 10 2 16 4 22 L 22 22 C 26 22 26 28 22 28 L 6 30 C 4 38 12 46 24 46 C 36 46 42 40 40 30 Z"
        return f'''
{S(arm, col)}
{S(pin, col)}
<path d="M 36 36 C 34 42 28 44 22 44 C 30 40 34 36 36 36 Z" fill="{shade}"/>
{ell(18, 13, 6, 3, BL, rot=-10)}
'''
    part("claw_back", "claw_back", 76, 50, (70, 29), (-20, -34), "body", 4, claw(BS, "#8E1F2E" if not boss else pal["shade2"]))
    part("claw_front", "claw_front", 76, 50, (70, 29), (-24, -22), "body", 30, claw(B, BS))
    part("legs_front", "legs_front", 110, 40, (55, 6), (4, -14), None, 20, legs(B, 0))
    sw = eyes(F, "eye", 8 if not boss else 8 * k * 1.1, B, BS, w=3 if not boss else 5)
    F.part("eye_back", "eye_open", 0, 0, (0, 0), (-10 * k, -50 * k), "body", 31 if boss else 8, swaps=sw)
    F.part("eye_front", "eye_open", 0, 0, (0, 0), (-26 * k, -47 * k), "body", 32, swaps=sw)
    mw = mouths(F, "mouth", 20 if not boss else round(20 * k * 1.1), fangs=True, w=3 if not boss else 5)
    F.part("mouth", "mouth_closed", 0, 0, (0, 0), (-38 * k, -22 * k), "body", 33, swaps=mw)
    return F
F = scorpion("monsters/scorpion", 1.0, {"base": "#F5474C", "shade": "#C22B3D", "light": "#FF8F86", "sting": "#FFD23F"}, 4)
F.rig(1.05)

F = scorpion("monsters/boss_scorpion", 2.6, {"base": "#C22B3D", "shade": "#8E1F2E", "shade2": "#5E1420", "light": "#FF6B6F", "sting": "#FFD23F", "crown": "#FFD23F"}, 6, boss=True)
# angry brows over the eyes
F.part("brows", "brows", 104, 40, (52, 20), (-47, -160), "body", 34, sil("M 4 8 L 48 20 L 46 32 L 2 20 Z M 56 20 L 100 10 L 102 22 L 58 32 Z", "#5E1420", 5))
F.rig(2.9, note="The boss scorpion: the scorpion's cut at 2.6 times the size, darker, with a gold crest and brows.")
