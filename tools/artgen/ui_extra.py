from common import *
# the small health bar over a monster (world units: 1.0 x 0.16); the fill shrinks from its left edge
svg("ui/monster_bar_frame.svg", 100, 18, f'''
<rect x="2" y="2" width="96" height="14" rx="7" fill="#2A1620" stroke="{INK}" stroke-width="3"/>
''')
svg("ui/monster_bar_fill.svg", 92, 10, f'''
<rect x="0" y="0" width="92" height="10" rx="5" fill="#F5474C"/>
<rect x="0" y="6" width="92" height="4" rx="2" fill="#C22B3D"/>
<rect x="5" y="2" width="82" height="2.5" rx="1.2" fill="#FF8F86"/>
''', pivot=(0, 0.5))
svg("ui/shield_bar_fill.svg", 404, 40, '''
<rect x="0" y="0" width="404" height="40" rx="20" fill="url(#ui_shield_bar_fill_g1)"/>
<rect x="12" y="6" width="380" height="8" rx="4" fill="#FFFFFF" opacity="0.6"/>
''', pivot=(0, 0.5), defs='''<linearGradient id="ui_shield_bar_fill_g1" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="40">
<stop offset="0" stop-color="#F0F5FA"/><stop offset="0.5" stop-color="#C3CEDB"/><stop offset="0.75" stop-color="#C3CEDB"/><stop offset="0.8" stop-color="#8595A9"/><stop offset="1" stop-color="#8595A9"/></linearGradient>''')
def star_d(cx, cy, R, r, n=5, rot=-90):
    p = []
    for i in range(2 * n):
        rad = R if i % 2 == 0 else r
        a = math.radians(rot + i * 180 / n)
        p.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in p) + " Z"
sd = star_d(48, 52, 42, 20)
svg("ui/icons/star_empty.svg", 96, 96, f'''
<path d="{sd}" fill="#8D8794"/>
<path d="{star_d(48, 54, 26, 12)}" fill="#6F6877"/>
<path d="{sd}" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
''')
