from mon import *
G = "monsters/hedgehog"
F = Fig(G)
BR, BR_S, BR_L = "#A86A3F", "#7A4727", "#D49B68"
TAN, TAN_S = "#F8D9A8", "#E0B27A"
PINK = "#FF7EB3"
cx, cy, rx, ry = 58, 46, 38, 32
pts = []
n = 13
a0, a1 = -160, 55
for i in range(2 * n + 1):
    a = math.radians(a0 + (a1 - a0) * i / (2 * n))
    k = 1.42 if i % 2 == 1 else 1.0
    pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
spikes = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts) + f" L {cx} {cy} Z"
face = "M 42 28 C 26 28 14 40 8 50 C 3 58 8 66 18 65 C 28 72 46 76 58 68 C 66 58 60 30 42 28 Z"
body = f'''
<path d="{spikes}" fill="{BR_S}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
''' + "".join(line(f"M {f(cx + rx*1.0*math.cos(math.radians(a)))} {f(cy + ry*1.0*math.sin(math.radians(a)))} L {f(cx + rx*1.25*math.cos(math.radians(a)))} {f(cy + ry*1.25*math.sin(math.radians(a)))}", 3, BR_L)
              for a in range(-140, 50, 24)) + f'''
{ell(cx, cy, rx, ry, BR)}
<path d="M {cx+rx-4} {cy+2} C {cx+rx-2} {cy+22} {cx+14} {cy+ry} {cx-4} {cy+ry-1} C {cx+16} {cy+22} {cx+28} {cy+14} {cx+rx-4} {cy+2} Z" fill="{BR_S}"/>
{ell(cx + 8, cy - 18, 12, 6, BR_L, rot=-15)}
{ell(cx, cy, rx, ry, "none", 4)}
<path d="{face}" fill="{TAN}"/>
<path d="M 56 44 C 62 58 56 68 44 72 C 52 64 56 56 56 44 Z" fill="{TAN_S}"/>
{ell(44, 60, 6, 4, PINK, op=0.7)}
{sil(face, "none", 4)}
{ell(8, 53, 7, 6, "#3A2230")}
{ell(6, 51, 2.5, 2, "#FFFFFF")}
'''
F.part("leg_back", "leg_back", 26, 22, (13, 4), (16, -10), None, 5, sil("M 6 2 L 20 2 L 20 12 C 24 13 25 18 22 20 L 6 20 C 3 20 3 16 6 14 Z", BR_S, 3.5))
F.part("body", "body", 112, 86, (58, 78), (0, -4), None, 10, body)
F.part("leg_front", "leg_front", 26, 22, (13, 4), (-18, -10), None, 20, sil("M 6 2 L 20 2 L 20 14 C 23 16 23 20 20 20 L 4 20 C 1 20 1 15 6 13 Z", BR, 3.5))
sw = eyes(F, "eye", 9, BR, BR_S)
F.part("eye", "eye_open", 0, 0, (0, 0), (58 - 84, 44 - 82), "body", 30, swaps=sw)
mw = mouths(F, "mouth", 22)
F.part("mouth", "mouth_closed", 0, 0, (0, 0), (20 - 58, 64 - 82), "body", 31, swaps=mw)
F.rig(0.8, extras={"skeleton": f"{G}/skeleton"})
# skeleton: the x-ray silhouette for the electric shock
XR, XC = "#2E4FB8", "#7FF6FF"
F.sprite("skeleton", 120, 96, (62, 86), f'''
<g transform="translate(4 4)">
<path d="{spikes}" fill="{XR}" stroke="{XC}" stroke-width="5" stroke-linejoin="round"/>
{ell(cx, cy, rx, ry, XR)}
<path d="{face}" fill="{XR}" stroke="{XC}" stroke-width="5"/>
<path d="M 30 36 C 30 26 44 24 50 32 C 54 40 48 50 42 52 L 42 58 L 30 58 L 30 52 C 24 50 24 40 30 36 Z" fill="#FFFFFF"/>
{ell(35, 40, 4, 5, "#1E2F7A")}{ell(45, 40, 4, 5, "#1E2F7A")}
{line("M 52 56 C 64 52 80 50 90 44 M 62 54 L 60 66 M 72 52 L 72 64 M 82 48 L 84 60", 4, "#FFFFFF")}
</g>
''')
