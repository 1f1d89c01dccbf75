from mon import *
def spider(G, k, pal, outline=4, kind="twins"):
    F = Fig(G)
    B, BS, BL = pal["base"], pal["shade"], pal["light"]
    w = outline / k
    def part(name, file, W, H, piv, at, parent, order, body, **kw):
        F.part(name, file, W * k, H * k, (piv[0] * k, piv[1] * k), (at[0] * k, at[1] * k), parent, order,
               f'<g transform="scale({k})">{body}</g>', **kw)
    def legs(col, spread, lift):
        # sprite 210x74; pivot (105, 40) sits low on the body; knees up at the body's middle, feet at y 72 (the water)
        s = ""
        for dx in (-92, -58, 58, 92):
            sx, sy = 105 + dx * 0.18, 40
            kx, ky = 105 + dx * 0.62, 8 + lift + (10 if abs(dx) < 60 else 0)
            ex, ey = 105 + dx * spread, 72
            d = f"M {f(sx)} {sy} Q {f(sx + dx * 0.25)} {f(ky - 4)} {f(kx)} {f(ky)} Q {f(kx + dx * 0.3)} {f(ky + 10)} {f(ex)} {ey}"
            s += line(d, 5 + 2 * w, INK) + line(d, 5, col)
        return s
    part("legs_back", "legs_back", 210, 74, (105, 40), (14, -32), None, 5, legs(BS, 0.86, -4))
    abd = "M 40 40 C 40 18 56 6 76 6 C 98 6 112 22 112 42 C 112 62 96 74 76 74 C 56 74 40 62 40 40 Z"
    head = "M 8 50 C 8 36 18 28 32 28 C 46 28 56 38 56 52 C 56 66 46 74 32 74 C 18 74 8 64 8 50 Z"
    pattern = ""
    if kind == "twins":
        pattern = line("M 76 8 C 70 28 82 50 76 72", w * 0.8, pal["mark"], ' stroke-dasharray="6 5"')
    elif kind == "weber":
        pattern = (f'<circle cx="100" cy="52" r="10" fill="#FFFFFF" stroke="{INK}" stroke-width="{f(w*0.7)}"/>'
                   + line("M 92 52 L 108 52 M 100 44 L 100 60 M 94 46 L 106 58 M 106 46 L 94 58", w * 0.35, "#BFD3E6"))
    elif kind == "doctor":
        pattern = sil("M 70 24 L 82 24 L 82 34 L 92 34 L 92 46 L 82 46 L 82 56 L 70 56 L 70 46 L 60 46 L 60 34 L 70 34 Z", "#FFFFFF", w * 0.7) + \
                  f'<path d="M 72 26 L 80 26 L 80 36 L 90 36 L 90 44 L 80 44 L 80 54 L 72 54 L 72 44 L 62 44 L 62 36 L 72 36 Z" fill="#F5474C"/>'
    elif kind == "mama":
        pattern = sil("M 76 18 C 66 26 62 34 66 42 C 70 50 82 50 86 42 C 90 34 86 26 76 18 Z M 76 48 C 70 54 70 62 76 66 C 82 62 82 54 76 48 Z", pal["mark"], w * 0.7)
    part("body", "body", 120, 80, (60, 72), (0, 4 - 6), None, 10, f'''
<path d="{abd}" fill="{B}"/>
<path d="M 104 26 C 116 44 108 66 88 72 C 76 74 62 70 56 64 C 80 70 104 56 104 26 Z" fill="{BS}"/>
{ell(62, 20, 12, 6, BL, rot=-25)}
{pattern}
{sil(abd, "none", w)}
<path d="{head}" fill="{B}"/>
<path d="M 52 42 C 58 56 52 70 36 74 C 46 66 52 56 52 42 Z" fill="{BS}"/>
{ell(22, 38, 7, 4, BL, rot=-30)}
{sil(head, "none", w)}
''')
    part("legs_front", "legs_front", 210, 74, (105, 40), (0, -28), None, 20, legs(B, 1.0, 6))
    # eyes: a set of four on the head
    W, H = 48 * k, 30 * k
    def eyeset(state):
        s = ""
        for cx, cy, r in ((14, 16, 8), (32, 15, 9), (8, 5, 3.5), (24, 3.5, 3.5)):
            cx, cy, r = cx * k, cy * k + 4 * k, r * k
            sw = 3 if r > 5 else 2
            if state == "open":
                s += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="#FFFFFF" stroke="{INK}" stroke-width="{sw}"/>'
                s += f'<circle cx="{f(cx - r*0.25)}" cy="{f(cy + r*0.1)}" r="{f(r*0.55)}" fill="{INK}"/>'
                s += f'<circle cx="{f(cx - r*0.4)}" cy="{f(cy - r*0.2)}" r="{f(r*0.2)}" fill="#FFFFFF"/>'
            elif state == "closed":
                s += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{B}" stroke="{INK}" stroke-width="{sw}"/>'
                s += line(f"M {f(cx - r*0.7)} {f(cy)} C {f(cx - r*0.3)} {f(cy + r*0.5)} {f(cx + r*0.3)} {f(cy + r*0.5)} {f(cx + r*0.7)} {f(cy)}", sw * 0.8)
            else:
                s += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="#FFFFFF" stroke="{INK}" stroke-width="{sw}"/>'
                s += line(f"M {f(cx - r*0.45)} {f(cy - r*0.4)} L {f(cx + r*0.3)} {f(cy)} L {f(cx - r*0.45)} {f(cy + r*0.4)}", sw * 0.8)
        return s
    for st in ("open", "closed", "hurt"):
        F.sprite(f"eyes_{st}", W, H + 4 * k, (W / 2, (H + 4 * k) / 2), eyeset(st))
    F.part("eyes", "eyes_open", 0, 0, (0, 0), (-32 * k, -42 * k), "body", 30, swaps=["eyes_closed", "eyes_hurt"])
    # fangs
    fw, fh = 30 * k, 22 * k
    def fang(x, y, l):
        return sil(f"M {f((x-3)*k)} {f(y*k)} L {f(x*k)} {f((y+l)*k)} L {f((x+3)*k)} {f(y*k)} Z", "#FFFFFF", 2.5)
    F.sprite("mouth_closed", fw, fh, (fw / 2, fh / 2), line(f"M {f(7*k)} {f(6*k)} C {f(11*k)} {f(10*k)} {f(19*k)} {f(10*k)} {f(23*k)} {f(6*k)}", 3) + fang(10, 8, 7) + fang(20, 8, 7))
    mo = f"M {f(5*k)} {f(4*k)} C {f(12*k)} {f(6*k)} {f(18*k)} {f(6*k)} {f(25*k)} {f(4*k)} C {f(25*k)} {f(14*k)} {f(20*k)} {f(19*k)} {f(15*k)} {f(19*k)} C {f(10*k)} {f(19*k)} {f(5*k)} {f(14*k)} {f(5*k)} {f(4*k)} Z"
    F.sprite("mouth_open", fw, fh, (fw / 2, fh / 2), f'<path d="{mo}" fill="{MOUTH}"/>' + fang(10, 5, 7) + fang(20, 5, 7) + sil(mo, "none", 3))
    F.part("mouth", "mouth_closed", 0, 0, (0, 0), (-34 * k, -26 * k), "body", 31, swaps=["mouth_open"])
    return F

F = spider("monsters/spider_twins", 0.85, {"base": "#9A5CE6", "shade": "#6A3BB5", "light": "#CDA8F7", "mark": "#FFC1DA"}, 4, "twins")
F.rig(0.75, note="Splits in two below a share of its health: the copy uses the same rig at a smaller scale.")
F = spider("monsters/spider_weber", 0.85, {"base": "#5BD13A", "shade": "#33A02B", "light": "#A8F27C"}, 4, "weber")
F.rig(0.75, note="Sits at a spider point, jumps and throws webs (fx/web_shot).")
F = spider("monsters/spider_doctor", 1.1, {"base": "#3FA2F0", "shade": "#2270C4", "light": "#A6DBFF"}, 4, "doctor")
# a doctor's head mirror
F.part("head_mirror", "head_mirror", 34, 40, (17, 36), (-30 * 1.1, -62 * 1.1), "body", 34, f'''
{line("M 17 36 L 17 26", 5)}
<circle cx="17" cy="16" r="13" fill="#C3CEDB" stroke="{INK}" stroke-width="3.5"/>
<circle cx="17" cy="16" r="7" fill="#F0F5FA" stroke="#8595A9" stroke-width="2"/>
<circle cx="13" cy="12" r="2.5" fill="#FFFFFF"/>
''')
F.rig(0.95, note="Sits at a spider point and heals; the head mirror is its own part so it can glint.")
F = spider("monsters/boss_spider_mama", 3.2, {"base": "#6A3BB5", "shade": "#4A2585", "light": "#9A5CE6", "mark": "#FF7EB3"}, 6, "mama")
K = 3.2
F.part("crown", "crown", 130, 80, (65, 74), (-24 * K, -52 * K), "body", 35, f'''
{sil("M 8 72 L 4 16 L 34 40 L 64 6 L 94 40 L 124 16 L 120 72 Z", "#FFD23F", 6)}
<path d="M 12 60 L 118 60 L 120 72 L 8 72 Z" fill="#EEA11B"/>
<circle cx="64" cy="46" r="9" fill="#F5474C" stroke="{INK}" stroke-width="4"/>
<circle cx="34" cy="54" r="6" fill="#2FD1C4" stroke="{INK}" stroke-width="4"/>
<circle cx="94" cy="54" r="6" fill="#2FD1C4" stroke="{INK}" stroke-width="4"/>
{line("M 16 24 L 20 56", 5, "#FFF2A6")}
{sil("M 8 72 L 4 16 L 34 40 L 64 6 L 94 40 L 124 16 L 120 72 Z", "none", 6)}
''')
F.part("bow", "bow", 100, 60, (50, 30), (30 * K, -66 * K), "body", 36, f'''
{sil("M 50 30 C 36 8 6 4 6 22 C 6 40 34 44 50 30 Z", "#FF7EB3", 6)}
{sil("M 50 30 C 64 8 94 4 94 22 C 94 40 66 44 50 30 Z", "#FF7EB3", 6)}
<circle cx="50" cy="30" r="10" fill="#DE4F8D" stroke="{INK}" stroke-width="5"/>
{line("M 18 16 C 24 12 30 12 36 16", 4, "#FFC1DA")}
''')
F.rig(3.0, note="The spider boss: stands at its stop; its attacks come from its animation (spits fx/spit_purple).")
