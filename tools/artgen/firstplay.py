#!/usr/bin/env python3
"""The art of a new player's first battles: the gift box's balloons and the mystery items'
glow, the ammunition crate and the coin pile, the shooting-practice target, the hints'
pointer hand, arrow and spotlight ring, the dialogue's speech bubble and the boost button's
countdown badge."""
from common import *

GOLD, GOLD_S, GOLD_L = "#FFD23F", "#EEA11B", "#FFF2A6"
RED, RED_S, RED_L = "#F5474C", "#C22B3D", "#FF8F86"
BLUE, BLUE_S, BLUE_L = "#3FA2F0", "#2270C4", "#A6DBFF"
GREEN, GREEN_S, GREEN_L = "#5BD13A", "#33A02B", "#A8F27C"
OLIVE, OLIVE_S, OLIVE_L = "#7C9A3E", "#56702A", "#AFCB6A"
WOOD, WOOD_S, WOOD_L = "#D08A45", "#A3612C", "#EDB678"
SKIN, SKIN_S, SKIN_L = "#FFCF9E", "#EBA271", "#FFE7CC"
CREAM, CREAM_S = "#FFF3DC", "#F2D7A8"
MET, MET_S, MET_L = "#C3CEDB", "#8595A9", "#F0F5FA"
PURPLE, PURPLE_S, PURPLE_L = "#9A5CE6", "#6A3BB5", "#CDA8F7"


def sil(d, fill, w=3):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"/>'


# ---- Gift box: three balloons that carry it in -----------------------------------------------
def balloon(cx, cy, rx, ry, base, shade, light):
    d = (f"M {f(cx)} {f(cy + ry)} C {f(cx - rx * 1.35)} {f(cy + ry * 0.6)} {f(cx - rx * 1.1)} {f(cy - ry)} {f(cx)} {f(cy - ry)} "
         f"C {f(cx + rx * 1.1)} {f(cy - ry)} {f(cx + rx * 1.35)} {f(cy + ry * 0.6)} {f(cx)} {f(cy + ry)} Z")
    knot = f"M {f(cx - 5)} {f(cy + ry + 7)} L {f(cx)} {f(cy + ry - 1)} L {f(cx + 5)} {f(cy + ry + 7)} Z"
    return f'''
<path d="{d}" fill="{base}"/>
<path d="M {f(cx + rx * 0.35)} {f(cy - ry * 0.8)} C {f(cx + rx * 1.1)} {f(cy - ry * 0.4)} {f(cx + rx * 1.0)} {f(cy + ry * 0.5)} {f(cx)} {f(cy + ry)} C {f(cx + rx * 0.7)} {f(cy + ry * 0.2)} {f(cx + rx * 0.8)} {f(cy - ry * 0.3)} {f(cx + rx * 0.35)} {f(cy - ry * 0.8)} Z" fill="{shade}"/>
<ellipse cx="{f(cx - rx * 0.4)}" cy="{f(cy - ry * 0.45)}" rx="{f(rx * 0.18)}" ry="{f(ry * 0.28)}" fill="{light}" opacity="0.85" transform="rotate(20 {f(cx - rx * 0.4)} {f(cy - ry * 0.45)})"/>
{sil(d, "none", 4)}
{sil(knot, base, 3)}'''


strings = (f'<path d="M 100 236 C 96 200 52 176 56 132 M 100 236 C 100 200 100 160 100 112 '
           f'M 100 236 C 104 200 148 180 144 136" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>')
svg("fx/gift/balloons.svg", 200, 240, strings
    + balloon(56, 76, 38, 48, RED, RED_S, RED_L)
    + balloon(144, 80, 38, 48, BLUE, BLUE_S, BLUE_L)
    + balloon(100, 56, 42, 52, GOLD, GOLD_S, GOLD_L),
    pivot=(0.5, 0.0))

# ---- The glow behind a mystery item ---------------------------------------------------------
rays = []
for i in range(12):
    a0 = math.radians(i * 30 - 6)
    a1 = math.radians(i * 30 + 6)
    rays.append(f'<path d="M 100 100 L {f(100 + 96 * math.cos(a0))} {f(100 + 96 * math.sin(a0))} '
                f'L {f(100 + 96 * math.cos(a1))} {f(100 + 96 * math.sin(a1))} Z" fill="#FFF2A6" fill-opacity="0.55"/>')
svg("fx/gift/glow.svg", 200, 200,
    '<circle cx="100" cy="100" r="70" fill="url(#fx_gift_glow_g1)"/>' + "".join(rays),
    defs='''<radialGradient id="fx_gift_glow_g1" gradientUnits="userSpaceOnUse" cx="100" cy="100" r="70">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.95"/><stop offset="0.45" stop-color="#FFF2A6" stop-opacity="0.7"/>
<stop offset="1" stop-color="#FFD23F" stop-opacity="0"/></radialGradient>''')

# ---- Ammunition crate (the weapon's gun is drawn in front of it) ----------------------------
crate = "M 8 30 L 112 30 L 112 88 C 112 92 110 94 106 94 L 14 94 C 10 94 8 92 8 88 Z"
lid = "M 4 16 L 116 16 C 118 16 120 18 120 20 L 120 30 L 0 30 L 0 20 C 0 18 2 16 4 16 Z"
shells = "".join(
    f'<rect x="{24 + i * 18}" y="2" width="12" height="22" rx="5" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
    f'<rect x="{24 + i * 18}" y="14" width="12" height="10" fill="{GOLD_S}" stroke="{INK}" stroke-width="3"/>'
    for i in range(5))
svg("fx/gift/ammo.svg", 120, 98, f'''
{shells}
<path d="{crate}" fill="{OLIVE}"/>
<path d="M 80 30 L 112 30 L 112 88 C 112 92 110 94 106 94 L 80 94 Z" fill="{OLIVE_S}"/>
<path d="M 16 40 L 16 84" stroke="{OLIVE_L}" stroke-width="5" stroke-linecap="round"/>
<rect x="36" y="48" width="48" height="26" rx="6" fill="{CREAM}" stroke="{INK}" stroke-width="3"/>
<path d="M 44 55 L 66 55 C 72 55 78 58 80 61 C 78 64 72 67 66 67 L 44 67 Z" fill="{GOLD}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M 52 55 L 52 67" stroke="{INK}" stroke-width="3"/>
{sil(crate, "none", 4)}
<path d="{lid}" fill="{OLIVE_L}"/>
{sil(lid, "none", 4)}
''', pivot=(0.5, 0.1))

# ---- A pile of coins ----------------------------------------------------------------------------
def coin_face(cx, cy, r):
    return f'''
<ellipse cx="{f(cx)}" cy="{f(cy + 4)}" rx="{f(r)}" ry="{f(r * 0.42)}" fill="{GOLD_S}" stroke="{INK}" stroke-width="3"/>
<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(r)}" ry="{f(r * 0.42)}" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>
<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(r * 0.62)}" ry="{f(r * 0.25)}" fill="none" stroke="{GOLD_S}" stroke-width="3"/>'''


pile = "".join(coin_face(60, 84 - i * 10, 42) for i in range(4))
svg("fx/gift/coins.svg", 120, 110, pile + f'''
<path d="M 30 48 C 40 42 52 40 62 40" fill="none" stroke="{GOLD_L}" stroke-width="4" stroke-linecap="round"/>
<circle cx="100" cy="28" r="14" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>
<circle cx="100" cy="28" r="8" fill="none" stroke="{GOLD_S}" stroke-width="3"/>
<circle cx="22" cy="24" r="10" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>
''', pivot=(0.5, 0.1))

# ---- Shooting practice: a bull's-eye on a floating barrel ------------------------------------
board = "".join([
    f'<circle cx="60" cy="56" r="50" fill="#FFFFFF"/>',
    f'<circle cx="60" cy="56" r="40" fill="{RED}"/>',
    f'<circle cx="60" cy="56" r="30" fill="#FFFFFF"/>',
    f'<circle cx="60" cy="56" r="20" fill="{RED}"/>',
    f'<circle cx="60" cy="56" r="9" fill="#FFFFFF"/>',
    f'<path d="M 60 16 A 40 40 0 0 1 100 56 L 90 56 A 30 30 0 0 0 60 26 Z" fill="{RED_S}" opacity="0.35"/>',
    f'<path d="M 26 36 C 32 24 42 16 54 13" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.8"/>',
    f'<circle cx="60" cy="56" r="50" fill="none" stroke="{INK}" stroke-width="4"/>',
])
barrel = "M 36 118 L 84 118 C 90 130 90 150 84 162 L 36 162 C 30 150 30 130 36 118 Z"
svg("fx/target.svg", 120, 176, f'''
<rect x="55" y="98" width="10" height="26" fill="{WOOD_S}" stroke="{INK}" stroke-width="3"/>
{board}
<path d="{barrel}" fill="{WOOD}"/>
<path d="M 66 118 L 84 118 C 90 130 90 150 84 162 L 66 162 Z" fill="{WOOD_S}"/>
<path d="M 33 130 L 87 130 M 33 150 L 87 150" stroke="{MET_S}" stroke-width="5"/>
{sil(barrel, "none", 4)}
<path d="M 14 166 C 30 158 44 172 60 164 C 76 156 90 172 106 164" fill="none" stroke="#F2FDFF" stroke-width="6" stroke-linecap="round"/>
''', pivot=(0.5, 0.06))
# the target's splinters when a shot hits it
svg("fx/target_hit.svg", 140, 140, "".join(
    f'<path d="M {f(70 + 20 * math.cos(math.radians(a)))} {f(70 + 20 * math.sin(math.radians(a)))} '
    f'L {f(70 + 62 * math.cos(math.radians(a + 8)))} {f(70 + 62 * math.sin(math.radians(a + 8)))} '
    f'L {f(70 + 50 * math.cos(math.radians(a - 10)))} {f(70 + 50 * math.sin(math.radians(a - 10)))} Z" '
    f'fill="{RED if i % 2 else "#FFFFFF"}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    for i, a in enumerate(range(0, 360, 40))))

# ---- Hints -----------------------------------------------------------------------------------
# A pointing hand: the index finger points up and to the left; the pivot is the fingertip.
finger = "M 26 8 C 20 8 16 13 16 20 L 18 78"
hand = ("M 18 78 L 16 20 C 16 10 34 10 34 20 L 36 62 C 36 54 52 54 52 62 L 52 68 C 52 60 68 60 68 68 L 68 74 "
        "C 68 66 84 66 84 74 L 84 104 C 84 124 74 136 54 136 L 46 136 C 30 136 20 128 14 116 L 2 92 "
        "C -2 84 8 76 16 84 Z")
svg("ui/hint/hand.svg", 96, 168, f'''
<g transform="translate(6 4)">
<path d="{hand}" fill="{SKIN}"/>
<path d="M 60 74 C 70 90 72 112 60 132 C 74 130 84 118 84 104 L 84 74 C 84 68 76 66 70 70 Z" fill="{SKIN_S}"/>
<path d="M 22 24 L 24 58" stroke="{SKIN_L}" stroke-width="5" stroke-linecap="round"/>
{sil(hand, "none", 5)}
<path d="M 36 62 L 36 82 M 52 66 L 52 84 M 68 72 L 68 86" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
<rect x="22" y="134" width="58" height="24" rx="7" fill="{BLUE}" stroke="{INK}" stroke-width="5"/>
<path d="M 30 142 L 62 142" stroke="{BLUE_L}" stroke-width="4" stroke-linecap="round"/>
</g>''', pivot=(0.3, 0.97))

# A fat arrow pointing down; the pivot is its tip.
arrow = "M 36 4 L 84 4 C 88 4 90 6 90 10 L 90 62 L 112 62 C 118 62 120 68 116 72 L 66 124 C 62 128 58 128 54 124 L 4 72 C 0 68 2 62 8 62 L 30 62 L 30 10 C 30 6 32 4 36 4 Z"
svg("ui/hint/arrow.svg", 120, 132, f'''
<path d="{arrow}" fill="{GOLD}"/>
<path d="M 68 4 L 84 4 C 88 4 90 6 90 10 L 90 62 L 112 62 C 118 62 120 68 116 72 L 66 124 C 66 100 80 80 68 4 Z" fill="{GOLD_S}"/>
<path d="M 42 14 L 42 60" stroke="{GOLD_L}" stroke-width="6" stroke-linecap="round"/>
{sil(arrow, "none", 6)}
''', pivot=(0.5, 0.02))

# The ring round what a hint points at.
svg("ui/hint/ring.svg", 200, 200, f'''
<circle cx="100" cy="100" r="88" fill="none" stroke="#FFF2A6" stroke-width="14" stroke-opacity="0.45"/>
<circle cx="100" cy="100" r="84" fill="none" stroke="{GOLD}" stroke-width="7"/>
<circle cx="100" cy="100" r="84" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-dasharray="18 22"/>
''')

# The hole of a hint's dimming: white where the dimming goes on (tinted with the dimming's own
# colour by the game), clear in a round middle with a soft rim, so the spotlight is a soft
# circle instead of a square cut.
svg("ui/hint/hole.svg", 256, 256, '''
<rect x="0" y="0" width="256" height="256" fill="url(#firstplay_hint_hole_1)"/>
''', defs='''<radialGradient id="firstplay_hint_hole_1" gradientUnits="userSpaceOnUse" cx="128" cy="128" r="128">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/>
<stop offset="0.78" stop-color="#FFFFFF" stop-opacity="0"/>
<stop offset="0.9" stop-color="#FFFFFF" stop-opacity="0.75"/>
<stop offset="1" stop-color="#FFFFFF" stop-opacity="1"/>
</radialGradient>''')

# The dashed path of a drag, a plain dot repeated along it.
svg("ui/hint/dot.svg", 32, 32, f'<circle cx="16" cy="16" r="11" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>')

# The caption plate of a hint.
plate = "M 30 6 L 890 6 C 906 6 914 14 914 30 L 914 130 C 914 146 906 154 890 154 L 30 154 C 14 154 6 146 6 130 L 6 30 C 6 14 14 6 30 6 Z"
svg("ui/hint/caption.svg", 920, 160, f'''
<path d="{plate}" fill="{CREAM}"/>
<path d="M 6 112 L 914 112 L 914 130 C 914 146 906 154 890 154 L 30 154 C 14 154 6 146 6 130 Z" fill="{CREAM_S}"/>
<path d="M 34 26 L 300 26" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>
<path d="{plate}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
''')

# ---- Dialogue --------------------------------------------------------------------------------
# The speech bubble, its tail at the lower left toward the speaker's picture.
bubble = ("M 60 10 L 840 10 C 872 10 890 28 890 60 L 890 230 C 890 262 872 280 840 280 L 150 280 "
          "L 70 330 L 96 280 L 60 280 C 28 280 10 262 10 230 L 10 60 C 10 28 28 10 60 10 Z")
svg("ui/dialogue/bubble.svg", 900, 340, f'''
<path d="{bubble}" fill="#FFFFFF"/>
<path d="M 10 220 L 890 220 L 890 230 C 890 262 872 280 840 280 L 150 280 L 70 330 L 96 280 L 60 280 C 28 280 10 262 10 230 Z" fill="#EAF4FB"/>
<path d="M 40 40 L 260 40" stroke="#D3EAFA" stroke-width="8" stroke-linecap="round"/>
<path d="{bubble}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
''')
# The frame the speaker's picture stands in.
svg("ui/dialogue/portrait_frame.svg", 300, 300, f'''
<circle cx="150" cy="150" r="140" fill="url(#ui_dialogue_frame_g1)"/>
<circle cx="150" cy="150" r="140" fill="none" stroke="{INK}" stroke-width="6"/>
<circle cx="150" cy="150" r="128" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.6"/>
''', defs='''<radialGradient id="ui_dialogue_frame_g1" gradientUnits="userSpaceOnUse" cx="120" cy="110" r="170">
<stop offset="0" stop-color="#DDF5FF"/><stop offset="0.7" stop-color="#7FD0FA"/><stop offset="1" stop-color="#3BA9F0"/></radialGradient>''')
# The "NEW!" ribbon of a monster met for the first time.
ribbon = "M 8 14 L 212 14 L 196 44 L 212 74 L 8 74 L 24 44 Z"
svg("ui/dialogue/ribbon.svg", 220, 88, f'''
<path d="{ribbon}" fill="{RED}"/>
<path d="M 8 56 L 212 56 L 212 74 L 8 74 L 14 62 Z" fill="{RED_S}"/>
<path d="M 34 26 L 150 26" stroke="{RED_L}" stroke-width="5" stroke-linecap="round"/>
<path d="{ribbon}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
''')

# ---- Boost ------------------------------------------------------------------------------------
# The round badge that counts a boost down (its label is drawn over it).
svg("ui/boost_badge.svg", 120, 120, f'''
<circle cx="60" cy="60" r="54" fill="{PURPLE}"/>
<path d="M 60 6 A 54 54 0 0 1 60 114 A 40 54 0 0 0 60 6 Z" fill="{PURPLE_S}"/>
<path d="M 26 36 C 32 24 42 16 54 13" fill="none" stroke="{PURPLE_L}" stroke-width="6" stroke-linecap="round"/>
<circle cx="60" cy="60" r="54" fill="none" stroke="{INK}" stroke-width="6"/>
''')
