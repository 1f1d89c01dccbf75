from common import *
P = "player/"
SK, SK_S, SK_L = "#FFCF9E", "#EBA271", "#FFE7CC"
HAIR, HAIR_L = "#6B3A1E", "#A0602A"
STRIPE, SHIRT_S = "#3FA2F0", "#D3EAFA"
NAVY, NAVY_S = "#2A4F9E", "#1D3775"
RED, RED_S = "#F5474C", "#C22B3D"
BROWN = "#7A4322"
GOLD, GOLD_S, GOLD_L = "#FFD23F", "#EEA11B", "#FFF2A6"
parts = []
def sil(d, fill, w=4):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"/>'

# legs: 26x40, pivot at the hip (top)
leg = "M 6 4 L 20 4 L 19 26 L 6 26 Z"
boot = "M 4 24 L 20 24 C 22 28 23 30 24 34 C 24 37 22 38 19 38 L 6 38 C 4 38 3 37 3 35 Z"
def legsvg(name, shade):
    svg(P + name, 26, 40, f'''
{sil(leg, SK if False else NAVY_S if shade else NAVY)}
<path d="M 7 8 L 7 22" stroke="#5C7FCB" stroke-width="3" stroke-linecap="round" opacity="{0.4 if shade else 0.8}"/>
{sil(boot, "#55301A" if shade else BROWN)}
<path d="M 7 28 L 16 28" stroke="#A0602A" stroke-width="3" stroke-linecap="round"/>
''', pivot=(0.5, 36 / 40))
legsvg("leg_back.svg", True)
legsvg("leg_front.svg", False)

# body: 64x64, pivot at the hips (0.5, 12/64)
torso = "M 14 8 C 20 4 44 4 50 8 C 54 20 56 36 56 46 L 8 46 C 8 36 10 20 14 8 Z"
shorts = "M 8 44 L 56 44 C 57 50 57 54 56 58 L 8 58 C 7 54 7 50 8 44 Z"
stripes = "".join(f'<path d="M {10 + (0 if y > 12 else 4)} {y} L {54 - (0 if y > 12 else 4)} {y}" stroke="{STRIPE}" stroke-width="5"/>' for y in (14, 24, 34))
svg(P + "body.svg", 64, 64, f'''
<path d="{torso}" fill="#FFFFFF"/>
{stripes}
<path d="M 44 8 C 50 8 54 24 56 46 L 44 46 C 46 32 46 18 44 8 Z" fill="{SHIRT_S}" opacity="0.75"/>
<path d="{torso}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
{sil(shorts, NAVY)}
<path d="M 44 46 L 55 46 L 56 56 L 46 56 Z" fill="{NAVY_S}"/>
<rect x="7" y="41" width="50" height="8" rx="3" fill="{BROWN}" stroke="{INK}" stroke-width="3"/>
<rect x="34" y="39" width="12" height="12" rx="2" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>
<path d="M 18 4 L 32 18 L 46 4 Z" fill="{RED}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>
<path d="M 36 12 L 44 26 L 34 22 Z" fill="{RED_S}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<circle cx="35" cy="14" r="4" fill="{RED}" stroke="{INK}" stroke-width="3"/>
''', pivot=(0.5, 12 / 64))

# head: 84x80, pivot at the neck (42, 74)
head = "M 40 8 C 62 8 74 22 74 40 C 74 58 62 70 44 70 C 24 70 10 58 10 40 C 10 22 20 8 40 8 Z"
svg(P + "head.svg", 84, 80, f'''
<rect x="34" y="62" width="16" height="14" rx="4" fill="{SK_S}" stroke="{INK}" stroke-width="3.5"/>
<path d="{head}" fill="{SK}"/>
<path d="M 70 36 C 74 52 64 66 46 68 C 58 60 66 50 70 36 Z" fill="{SK_S}"/>
<ellipse cx="20" cy="44" rx="8" ry="10" fill="{SK}" stroke="{INK}" stroke-width="3.5"/>
<path d="M 20 40 C 17 42 17 47 20 49" fill="none" stroke="{SK_S}" stroke-width="3" stroke-linecap="round"/>
<path d="M 12 34 C 10 22 18 12 30 10 C 24 16 22 22 24 30 C 20 28 16 30 12 34 Z" fill="{HAIR}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="62" cy="52" rx="7" ry="4.5" fill="#FF7EB3" opacity="0.55"/>
<ellipse cx="32" cy="52" rx="5" ry="3.5" fill="#FF7EB3" opacity="0.45"/>
<path d="{head}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
''', pivot=(0.5, 6 / 80))
# eyes (both, in 3/4 view looking right): 44x26 centred
svg(P + "eyes_open.svg", 44, 26, f'''
<ellipse cx="12" cy="14" rx="5" ry="8" fill="{INK}"/>
<ellipse cx="32" cy="14" rx="6" ry="8.5" fill="{INK}"/>
<circle cx="13.5" cy="10.5" r="2.2" fill="#FFFFFF"/>
<circle cx="34" cy="10.5" r="2.6" fill="#FFFFFF"/>
<path d="M 6 3 L 16 4 M 26 3 L 38 3" stroke="{HAIR}" stroke-width="3" stroke-linecap="round"/>
''')
svg(P + "eyes_closed.svg", 44, 26, f'''
<path d="M 7 15 C 9 18 15 18 17 15 M 26 15 C 28 18 36 18 38 15" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
<path d="M 6 3 L 16 4 M 26 3 L 38 3" stroke="{HAIR}" stroke-width="3" stroke-linecap="round"/>
''')
svg(P + "eyes_angry.svg", 44, 26, f'''
<ellipse cx="12" cy="15" rx="5" ry="7" fill="{INK}"/>
<ellipse cx="32" cy="15" rx="6" ry="7.5" fill="{INK}"/>
<circle cx="13.5" cy="12" r="2" fill="#FFFFFF"/>
<circle cx="34" cy="12" r="2.4" fill="#FFFFFF"/>
<path d="M 5 4 L 17 8 M 25 8 L 39 3" stroke="{HAIR}" stroke-width="3.5" stroke-linecap="round"/>
''')
# mouths 26x18 centred
svg(P + "mouth_closed.svg", 26, 18, f'''
<path d="M 6 8 C 10 12 16 12 20 7" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
''')
mo = "M 5 5 C 11 7 17 7 22 4 C 22 12 18 15 13 15 C 8 15 5 11 5 5 Z"
svg(P + "mouth_open.svg", 26, 18, f'''
<path d="{mo}" fill="#6B1F35"/>
<path d="M 8 12 C 10 10 16 10 19 12 C 16 15 11 15 8 12 Z" fill="#FF7E96"/>
<path d="M 7 6 L 20 5.5 L 20 7 C 15 8 11 8 7 7.5 Z" fill="#FFFFFF"/>
{sil(mo, "none", 3)}
''')
svg(P + "mouth_sad.svg", 26, 18, f'''
<path d="M 6 12 C 10 7 16 7 20 12" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
''')
# captain's cap: 96x50, pivot at the middle of its band's bottom
cap_top = "M 14 32 C 8 22 16 8 44 6 C 70 4 88 12 86 24 C 84 30 76 32 70 32 Z"
svg(P + "hat.svg", 96, 50, f'''
{sil(cap_top, "#FFFFFF")}
<path d="M 60 8 C 76 8 88 14 86 24 C 84 30 76 32 70 32 L 62 32 C 70 24 70 14 60 8 Z" fill="#D3EAFA"/>
<path d="M 22 16 C 28 10 38 8 46 8" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>
<rect x="12" y="28" width="62" height="13" rx="4" fill="{NAVY}" stroke="{INK}" stroke-width="3.5"/>
<path d="M 64 40 C 76 36 90 38 94 44 C 86 48 74 48 62 46 Z" fill="{INK}"/>
<circle cx="52" cy="24" r="7" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>
<path d="M 52 19 L 52 29 M 48 26 C 50 29 54 29 56 26" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>
''', pivot=(0.45, 8 / 50))

# arms: pointing right (rest pose of the aim), pivot at the shoulder
def arm(name, length, shade):
    L = length
    sleeve = f"M 4 4 C 14 2 24 4 28 6 L 28 22 C 22 24 12 24 4 22 C 0 18 0 8 4 4 Z"
    fore = f"M 26 8 L {L-10} 9 L {L-10} 19 L 26 20 Z"
    svg(P + name, L + 4, 28, f'''
{sil(fore, SK_S if shade else SK, 3.5)}
{sil(sleeve, SHIRT_S if shade else "#FFFFFF", 3.5)}
<path d="M 8 10 L 24 10" stroke="{STRIPE}" stroke-width="4" opacity="{0.7 if shade else 1}"/>
<path d="M 8 17 L 24 17" stroke="{STRIPE}" stroke-width="4" opacity="{0.7 if shade else 1}"/>
<circle cx="{L-8}" cy="14" r="9.5" fill="{SK_S if shade else SK}" stroke="{INK}" stroke-width="3.5"/>
<path d="M {L-14} 10 C {L-12} 7 {L-8} 6 {L-5} 8" fill="none" stroke="{SK_L}" stroke-width="2.5" stroke-linecap="round" opacity="{0.4 if shade else 1}"/>
''', pivot=(12 / (L + 4), 0.5))
    return (L - 8 - 12) / 100  # hand centre from the pivot
HAND_F = arm("arm_front.svg", 52, False)
HAND_B = arm("arm_back.svg", 76, True)
svg(P + "hand_back.svg", 26, 26, f'''
<circle cx="13" cy="13" r="9.5" fill="{SK}" stroke="{INK}" stroke-width="3.5"/>
<path d="M 7 9 C 9 6 13 5 16 7" fill="none" stroke="{SK_L}" stroke-width="2.5" stroke-linecap="round"/>
<path d="M 9 16 C 12 18 16 18 19 15" fill="none" stroke="{SK_S}" stroke-width="2.5" stroke-linecap="round"/>
''')

parts = [
    ("leg_back", "player/leg_back", None, (-0.08, 0.34), 31),
    ("leg_front", "player/leg_front", None, (0.08, 0.34), 32),
    ("body", "player/body", None, (0.0, 0.30), 34),
    ("head", "player/head", "body", (0.02, 0.44), 36),
    ("eyes", "player/eyes_open", "head", (0.06, 0.38), 37, {"swaps": ["player/eyes_closed", "player/eyes_angry"]}),
    ("mouth", "player/mouth_closed", "head", (0.12, 0.18), 38, {"swaps": ["player/mouth_open", "player/mouth_sad"]}),
    ("hat", "player/hat", "head", (0.0, 0.48), 39),
    ("aim", None, None, (0.08, 0.68), 40),
    ("arm_back", "player/arm_back", "aim", (-0.14, 0.02), 30),
    ("weapon", "player/weapons/shotgun", "aim", (round(HAND_F, 3), 0.0), 41,
     {"swaps": ["player/weapons/pistol", "player/weapons/double_shotgun", "player/weapons/uzi", "player/weapons/m16",
                "player/weapons/machine_gun", "player/weapons/flamethrower", "player/weapons/electric_shocker",
                "player/weapons/rpg", "player/weapons/sniper"]}),
    ("arm_front", "player/arm_front", "aim", (0.0, 0.0), 42),
    ("hand_back", "player/hand_back", "aim", (round(HAND_F + 0.46, 3), 0.04), 43),
]
dump_rig("player/rig.json", "player", 1.5, parts, facing="right",
         note="Origin: the soles of the feet. 'aim' has no picture: it is the front shoulder; rotate it to aim, the arms and the weapon turn with it. The weapon hangs at the front hand by its grip; weapons.json gives each weapon's muzzle and fore-hand point from the grip; put 'hand_back' at the weapon's fore-hand point. Stands on the ship's deck at the ship's origin; orders 30-42 sit inside the ship's 30-49 band.")
