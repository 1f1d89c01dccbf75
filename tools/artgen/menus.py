# The main menu's and the level map's own pictures: the title ribbon, the tall panel of the
# credits, the scroll bar, the wheel button's badge, the wheel and exit icons, and the gulls
# that cross the sky.
from common import *
from panel import draw_panel
U = "ui/"
I = "ui/icons/"
W5 = 5

def sil(d, fill, w=W5):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"/>'

# ---- the credits' panel, drawn at its own size ----
draw_panel("panel_tall", 1000, 860)

# ---- title ribbon 900x210: a wide orange banner with folded tails and a rope trim ----
W, H = 900, 210
defs = ('<linearGradient id="ui_title_ribbon_g1" gradientUnits="userSpaceOnUse" x1="0" y1="24" x2="0" y2="160">'
        '<stop offset="0" stop-color="#FFC48A"/><stop offset="0.45" stop-color="#FF9233"/><stop offset="1" stop-color="#E8711F"/></linearGradient>')
tailL = "M 110 74 L 14 74 L 56 124 L 14 176 L 150 176 L 150 140 Z"
tailR = f"M {W-110} 74 L {W-14} 74 L {W-56} 124 L {W-14} 176 L {W-150} 176 L {W-150} 140 Z"
foldL = "M 110 140 L 150 140 L 150 176 Z"
foldR = f"M {W-110} 140 L {W-150} 140 L {W-150} 176 Z"
band = (f"M 110 24 C 300 8 600 8 {W-110} 24 C {W-94} 26 {W-86} 34 {W-86} 48 L {W-86} 136 "
        f"C {W-86} 150 {W-96} 158 {W-112} 156 C 600 140 300 140 112 156 C 96 158 86 150 86 136 L 86 48 C 86 34 94 26 110 24 Z")
svg(U + "title_ribbon.svg", W, H, f'''
<path d="{tailL}" fill="#DD6418" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="{tailR}" fill="#DD6418" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M 40 124 L 120 124" stroke="#B04A10" stroke-width="3" stroke-dasharray="10 8" opacity="0.6"/>
<path d="M {W-40} 124 L {W-120} 124" stroke="#B04A10" stroke-width="3" stroke-dasharray="10 8" opacity="0.6"/>
<path d="{foldL}" fill="#8E3A10" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="{foldR}" fill="#8E3A10" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="{band}" fill="url(#ui_title_ribbon_g1)"/>
<path d="M 96 128 C 300 114 600 114 {W-96} 128 L {W-96} 138 C {W-96} 148 {W-104} 150 {W-114} 148 C 600 132 300 132 114 148 C 104 150 96 148 96 138 Z" fill="#DD6418"/>
<path d="M 130 40 C 300 26 600 26 {W-130} 40" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.5"/>
<path d="M 104 54 C 300 38 600 38 {W-104} 54" fill="none" stroke="#FFF2A6" stroke-width="3" stroke-dasharray="12 9" opacity="0.8"/>
<path d="M 104 122 C 300 106 600 106 {W-104} 122" fill="none" stroke="#B04A10" stroke-width="3" stroke-dasharray="12 9" opacity="0.55"/>
<path d="{band}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<circle cx="104" cy="90" r="9" fill="#FFD23F" stroke="{INK}" stroke-width="3"/><circle cx="101" cy="87" r="3" fill="#FFF2A6"/>
<circle cx="{W-104}" cy="90" r="9" fill="#FFD23F" stroke="{INK}" stroke-width="3"/><circle cx="{W-107}" cy="87" r="3" fill="#FFF2A6"/>
''', defs=defs)

# ---- the wheel button's badge 104x52: a red pill ----
W, H = 104, 52
svg(U + "badge_red.svg", W, H, f'''
<rect x="3" y="7" width="{W-6}" height="{H-10}" rx="21" fill="#C22B3D"/>
<rect x="3" y="3" width="{W-6}" height="{H-12}" rx="20" fill="#F5474C"/>
<path d="M 18 12 L {W-18} 12" stroke="#FF8F86" stroke-width="5" stroke-linecap="round"/>
<rect x="3" y="3" width="{W-6}" height="{H-6}" rx="21" fill="none" stroke="{INK}" stroke-width="5"/>
''')

# ---- scroll bar: a trough 28x560 and a handle 28x160 (stretched to its share) ----
svg(U + "scroll_track.svg", 28, 560, f'''
<rect x="3" y="3" width="22" height="554" rx="11" fill="#E3C99A"/>
<rect x="8" y="10" width="6" height="540" rx="3" fill="#C9AB78" opacity="0.7"/>
<rect x="3" y="3" width="22" height="554" rx="11" fill="none" stroke="{INK}" stroke-width="4"/>
''')
svg(U + "scroll_handle.svg", 28, 160, f'''
<rect x="3" y="3" width="22" height="154" rx="11" fill="#3FA2F0"/>
<rect x="15" y="8" width="8" height="144" rx="4" fill="#2270C4"/>
<rect x="7" y="10" width="5" height="60" rx="2.5" fill="#A6DBFF"/>
<rect x="3" y="3" width="22" height="154" rx="11" fill="none" stroke="{INK}" stroke-width="4"/>
''')

# ---- icons ----
# wheel of luck: eight coloured slices in a gold rim, a hub and a red pointer on top
cx, cy, R = 48, 52, 36
cols = ["#F5474C", "#FFD23F", "#3FA2F0", "#5BD13A", "#FF9233", "#9A5CE6", "#2FD1C4", "#FF7EB3"]
sl = ""
for k in range(8):
    a0 = math.radians(-90 + k * 45 - 22.5); a1 = math.radians(-90 + k * 45 + 22.5)
    r = R - 5
    sl += (f'<path d="M {cx} {cy} L {f(cx + r*math.cos(a0))} {f(cy + r*math.sin(a0))} '
           f'A {r} {r} 0 0 1 {f(cx + r*math.cos(a1))} {f(cy + r*math.sin(a1))} Z" fill="{cols[k]}"/>')
pegs = "".join(f'<circle cx="{f(cx + (R-2)*math.cos(math.radians(k*45-22.5)))}" cy="{f(cy + (R-2)*math.sin(math.radians(k*45-22.5)))}" r="2.6" fill="#FFF2A6"/>' for k in range(8))
icon_body = f'''
<circle cx="{cx}" cy="{cy}" r="{R}" fill="#EEA11B"/>
{sl}
<path d="M {cx} {cy} L {cx} {cy-R+5} M {cx} {cy} L {cx+R-5} {cy} M {cx} {cy} L {cx} {cy+R-5} M {cx} {cy} L {cx-R+5} {cy}" stroke="#FFFFFF" stroke-width="2" opacity="0.6"/>
{pegs}
<circle cx="{cx}" cy="{cy}" r="{R}" fill="none" stroke="{INK}" stroke-width="{W5}"/>
<circle cx="{cx}" cy="{cy}" r="{R-5}" fill="none" stroke="{INK}" stroke-width="2.5"/>
<circle cx="{cx}" cy="{cy}" r="9" fill="#FFD23F" stroke="{INK}" stroke-width="4"/>
<circle cx="{cx-2.5}" cy="{cy-2.5}" r="3" fill="#FFF2A6"/>
<path d="M 38 6 L 58 6 L 48 24 Z" fill="#F5474C" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="M 26 30 C 30 24 36 20 42 19" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" opacity="0.8"/>
'''
svg(I + "wheel.svg", 96, 96, icon_body)

# exit: an open wooden door and an arrow leaving through it
door = "M 18 10 L 58 10 L 58 86 L 18 86 Z"
leaf = "M 18 10 L 44 18 L 44 92 L 18 86 Z"
arrow = "M 50 40 L 72 40 L 72 28 L 92 48 L 72 68 L 72 56 L 50 56 Z"
svg(I + "exit.svg", 96, 96, f'''
<path d="{door}" fill="#5A3646"/>
<path d="{door}" fill="none" stroke="{INK}" stroke-width="{W5}" stroke-linejoin="round"/>
<path d="{leaf}" fill="#D08A45"/>
<path d="M 24 22 L 38 26 M 24 40 L 38 43 M 24 58 L 38 61 M 24 76 L 38 78" stroke="#A3612C" stroke-width="3" stroke-linecap="round"/>
<path d="M 22 16 L 24 84" stroke="#EDB678" stroke-width="3" stroke-linecap="round"/>
<circle cx="39" cy="54" r="3.5" fill="#FFD23F" stroke="{INK}" stroke-width="2"/>
{sil(leaf, "none")}
{sil(arrow, "#FFFFFF")}
''')

# ---- gulls: a wing beat of two pictures, 60x34 (0.6 x 0.34 world units), pivot at the body ----
def gull(name, up):
    if up:
        wings = "M 4 8 C 14 4 24 10 30 20 C 36 10 46 4 56 8 C 46 12 38 18 32 26 L 28 26 C 22 18 14 12 4 8 Z"
    else:
        wings = "M 4 26 C 12 20 22 18 29 22 C 38 18 48 20 56 26 C 46 26 38 26 32 28 L 28 28 C 22 26 14 26 4 26 Z"
    svg(f"fx/{name}.svg", 60, 34, f'''
<path d="{wings}" fill="#FFFFFF" stroke="#5A6A80" stroke-width="2.5" stroke-linejoin="round"/>
<ellipse cx="30" cy="25" rx="6" ry="3.5" fill="#FFFFFF" stroke="#5A6A80" stroke-width="2"/>
<path d="M 35 24 L 39 25 L 35 26 Z" fill="#FF9233"/>
''', pivot=(0.5, 0.3))
gull("bird_up", True)
gull("bird_down", False)
