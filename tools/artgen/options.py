# The pictures of the player's options: the battle's speed button (one arrow at 1x, two at
# 2x) and the shape cues, a badge whose outline tells a kind apart without its colour:
# status effects on monsters (burning: triangle, frozen: hexagon, gassed: diamond) and
# pickups (coins: circle, ammunition: square, explosives: star).
from common import *

W = 5
def sil(d, fill, w=W):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"/>'
def poly(points):
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in points) + " Z"
def regular(cx, cy, r, n, rot):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
            for i in range(n)]
def star(cx, cy, R, r, n=5, rot=-90):
    return [(cx + (R if i % 2 == 0 else r) * math.cos(math.radians(rot + i * 180 / n)),
             cy + (R if i % 2 == 0 else r) * math.sin(math.radians(rot + i * 180 / n))) for i in range(2 * n)]

# ---- the speed button's icons (96x96, as ui/icons) ----
def arrow(x0, w):
    return f"M {f(x0)} 22 C {f(x0)} 17 {f(x0 + 5)} 15 {f(x0 + 9)} 18 L {f(x0 + w)} 44 C {f(x0 + w + 4)} 47 {f(x0 + w + 4)} 49 {f(x0 + w)} 52 L {f(x0 + 9)} 78 C {f(x0 + 5)} 81 {f(x0)} 79 {f(x0)} 74 Z"
svg("ui/icons/speed_normal.svg", 96, 96, f'''
{sil(arrow(30, 40), "#FFFFFF")}
<path d="M 37 30 L 37 50" stroke="#D3EAFA" stroke-width="5" stroke-linecap="round"/>
''')
svg("ui/icons/speed_fast.svg", 96, 96, f'''
{sil(arrow(12, 34), "#FFE27A")}
{sil(arrow(46, 34), "#FFE27A")}
<path d="M 19 30 L 19 48 M 53 30 L 53 48" stroke="#FFF5C8" stroke-width="5" stroke-linecap="round"/>
''')

# ---- shape cues (64x64; drawn 0.42 world units wide over monsters and pickups) ----
C = 32
def cue(name, outline, fill, inner):
    svg(f"fx/cue_{name}.svg", 64, 64, f'''
{sil(outline, fill, 4)}
{inner}
''')
white = 'fill="#FFFFFF" stroke="none"'
# burning: an upward triangle, flame orange, a white flame in it
tri = poly([(C, 5), (59, 56), (5, 56)])
cue("burning", tri, "#FF7A2F",
    f'<path d="M 32 24 C 38 32 41 37 40 43 C 39 48 35 51 32 51 C 28 51 24 48 24 43 C 24 38 28 35 30 30 C 31 33 33 35 34 36 C 35 32 34 28 32 24 Z" {white}/>')
# frozen: a hexagon, ice blue, a white snowflake
hexa = poly(regular(C, C, 28, 6, -90))
flake = " ".join(f"M {f(C)} {f(C)} L {f(C + 17 * math.cos(math.radians(a)))} {f(C + 17 * math.sin(math.radians(a)))}"
                 for a in range(-90, 270, 60))
cue("frozen", hexa, "#4FB8F0", f'<path d="{flake}" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>')
# gassed: a diamond, mustard green, a white drop
diamond = poly([(C, 3), (61, C), (C, 61), (3, C)])
cue("gassed", diamond, "#B5C93A",
    f'<path d="M 32 17 C 37 25 42 31 42 37 C 42 43 37 47 32 47 C 27 47 22 43 22 37 C 22 31 27 25 32 17 Z" {white}/>')
# coins: a circle, gold, a white ring
cue("coin", f"M {C} 4 A 28 28 0 1 1 {C} 60 A 28 28 0 1 1 {C} 4 Z", "#FFC93C",
    f'<circle cx="{C}" cy="{C}" r="13" fill="none" stroke="#FFFFFF" stroke-width="6"/>')
# ammunition: a square, steel blue, two white bullets
cue("ammo", "M 8 6 L 56 6 C 58 6 58 6 58 8 L 58 56 C 58 58 58 58 56 58 L 8 58 C 6 58 6 58 6 56 L 6 8 C 6 6 6 6 8 6 Z",
    "#6C8FB8",
    "".join(f'<path d="M {x} 47 L {x} 28 L {x + 5} 16 L {x + 10} 28 L {x + 10} 47 Z" {white}/>'
            f'<path d="M {x - 1} 41 L {x + 11} 41" stroke="#6C8FB8" stroke-width="3"/>' for x in (14, 27, 40)))
# explosives: a five-pointed star, red, a white spark
cue("explosive", poly(star(C, 34, 30, 13)), "#F5474C", f'<circle cx="{C}" cy="35" r="7" {white}/>')
