from mon import *
E = "explosives/"
RED, RED_S, RED_L = "#F5474C", "#C22B3D", "#FF8F86"
GOLD, GOLD_S, GOLD_L = "#FFD23F", "#EEA11B", "#FFF2A6"
WOOD, WOOD_S, WOOD_L = "#D08A45", "#A3612C", "#EDB678"
IRON, IRON_S, IRON_L = "#5D6677", "#3F4656", "#8A94A6"
MET, MET_S, MET_L = "#C3CEDB", "#8595A9", "#F0F5FA"
def spark(x, y, r=7):
    return f'<path d="{star_d(x, y, r, r*0.4, 5)}" fill="{GOLD}" stroke="{RED}" stroke-width="1.5" stroke-linejoin="round"/>'
# dynamite: three red sticks with a lit fuse
sticks = ""
for x in (20, 40, 60):
    d = f"M {x} 34 L {x+18} 34 L {x+18} 92 C {x+18} 96 {x+14} 98 {x+9} 98 C {x+4} 98 {x} 96 {x} 92 Z"
    sticks += sil(d, RED, 3.5) + line(f"M {x+5} 40 L {x+5} 88", 3, RED_L)
svg(E + "dynamite.svg", 100, 104, f'''
{line("M 49 34 C 48 20 56 14 66 12", 4, "#7A4322")}
{spark(68, 11, 9)}
{sticks}
<rect x="16" y="56" width="66" height="12" rx="3" fill="{GOLD}" stroke="{INK}" stroke-width="3.5"/>
<path d="M 16 62 L 82 62" stroke="{GOLD_S}" stroke-width="3"/>
''', pivot=(0.5, 0.1))
# molotov: a green bottle with a burning rag
bottle = "M 40 30 L 60 30 L 60 44 C 76 50 80 62 80 74 L 80 92 C 80 98 76 100 70 100 L 30 100 C 24 100 20 98 20 92 L 20 74 C 20 62 24 50 40 44 Z"
svg(E + "molotov.svg", 100, 104, f'''
<path d="{bottle}" fill="#7ED957"/>
<path d="M 22 72 C 40 66 60 66 78 72 L 78 92 C 78 96 74 98 70 98 L 30 98 C 26 98 22 96 22 92 Z" fill="#FF9233" opacity="0.85"/>
<path d="M 64 48 C 76 56 78 66 78 80 L 70 98 C 72 80 72 62 64 48 Z" fill="#3FA946" opacity="0.7"/>
{line("M 30 60 L 30 88", 5, "#FFFFFF", ' opacity="0.7"')}
{sil(bottle, "none", 4)}
{sil("M 42 30 C 38 20 46 18 50 22 C 54 16 62 20 58 30 Z", "#FFF3DC", 3)}
{sil("M 50 20 C 40 18 38 6 46 2 C 46 8 52 8 52 2 C 62 6 62 16 50 20 Z", "#FF9233", 3)}
<path d="M 50 16 C 46 14 46 10 48 8 C 50 11 54 10 53 14 Z" fill="{GOLD}"/>
''', pivot=(0.5, 0.05))
# iceberg: a falling chunk of ice
berg = "M 10 92 L 4 60 L 22 30 L 44 8 L 62 22 L 80 16 L 96 48 L 92 92 Z"
svg(E + "iceberg.svg", 100, 100, f'''
<path d="{berg}" fill="#BDEFFB"/>
<path d="M 44 8 L 62 22 L 56 52 L 22 30 Z" fill="#FFFFFF"/>
<path d="M 80 16 L 96 48 L 92 92 L 66 92 L 62 22 Z" fill="#7FD0FA"/>
{line("M 22 30 L 56 52 L 62 22 M 56 52 L 66 92 M 56 52 L 30 92", 2.5, "#3FA2F0")}
<path d="M 4 78 L 96 78 L 92 92 L 10 92 Z" fill="#3FA2F0" opacity="0.35"/>
{sil(berg, "none", 4)}
''', pivot=(0.5, 0.08))
# gasoline can (lies on the field until shot)
can = "M 18 30 L 70 30 L 82 42 L 82 92 C 82 96 80 98 76 98 L 18 98 C 14 98 12 96 12 92 L 12 36 C 12 32 14 30 18 30 Z"
svg(E + "gasoline.svg", 100, 104, f'''
{sil("M 64 30 L 72 14 L 84 14 L 84 22 L 76 22 L 72 32 Z", IRON, 3.5)}
<path d="{can}" fill="{RED}"/>
<path d="M 66 32 L 80 44 L 80 92 C 80 96 78 96 74 96 L 66 96 Z" fill="{RED_S}"/>
{sil("M 24 46 L 60 46 L 60 84 L 24 84 Z", RED_S, 3)}
{line("M 28 50 L 56 80 M 56 50 L 28 80", 4, GOLD)}
{line("M 18 40 L 18 88", 4, RED_L)}
{sil(can, "none", 4)}
{sil("M 24 30 C 24 18 30 14 42 14 C 54 14 58 18 58 30 L 50 30 C 50 22 48 20 42 20 C 36 20 32 22 32 30 Z", IRON_S, 3.5)}
''', pivot=(0.5, 0.06))
# mustard gas canister
cyl = "M 26 26 C 26 18 74 18 74 26 L 74 90 C 74 98 26 98 26 90 Z"
svg(E + "mustard.svg", 100, 104, f'''
<path d="{cyl}" fill="#D7E36A"/>
<path d="M 58 22 C 68 22 74 24 74 26 L 74 90 C 74 94 68 96 58 96 Z" fill="#9EB32C"/>
<rect x="26" y="46" width="48" height="20" fill="{INK}" opacity="0.85"/>
{sil(star_d(50, 56, 8, 3.5, 3), GOLD, 2)}
{line("M 32 30 L 32 40 M 32 72 L 32 88", 4, "#EEF5A8")}
{sil(cyl, "none", 4)}
{sil("M 40 20 L 40 10 L 60 10 L 60 20 Z", IRON, 3.5)}
{sil("M 44 10 L 44 4 L 56 4 L 56 10 Z", RED, 3)}
<circle cx="78" cy="8" r="5" fill="#C9D84A" opacity="0.8"/><circle cx="88" cy="16" r="3.5" fill="#C9D84A" opacity="0.8"/>
''', pivot=(0.5, 0.06))
# anchor (monsters stop to attack it)
anc = ("M 46 26 L 54 26 L 54 40 L 68 40 L 68 48 L 54 48 L 54 84 C 66 82 76 74 80 62 L 74 60 L 88 50 L 92 68 L 86 66 "
       "C 80 84 66 94 50 94 C 34 94 20 84 14 66 L 8 68 L 12 50 L 26 60 L 20 62 C 24 74 34 82 46 84 L 46 48 L 32 48 L 32 40 L 46 40 Z")
svg(E + "anchor.svg", 100, 100, f'''
{sil(anc, IRON, 4)}
{line("M 50 50 L 50 80", 3, IRON_L)}
<circle cx="50" cy="16" r="11" fill="none" stroke="{INK}" stroke-width="10"/>
<circle cx="50" cy="16" r="11" fill="none" stroke="{IRON}" stroke-width="4"/>
''', pivot=(0.5, 0.06))
# bombastic: a big round bomb with a skull band
svg(E + "bombastic.svg", 104, 110, f'''
{line("M 62 24 C 66 12 76 8 84 12", 5, "#7A4322")}
{spark(86, 12, 11)}
<rect x="46" y="18" width="22" height="16" rx="3" fill="{IRON}" stroke="{INK}" stroke-width="3.5" transform="rotate(18 57 26)"/>
<circle cx="50" cy="66" r="40" fill="#3F4656"/>
<path d="M 80 44 C 94 70 80 100 52 106 C 72 94 84 72 80 44 Z" fill="#2B2F3A"/>
<path d="M 12 62 C 30 70 70 70 88 62 L 90 74 C 70 82 30 82 10 74 Z" fill="{RED}"/>
{ell(34, 44, 12, 8, IRON_L, rot=-35)}
<circle cx="50" cy="66" r="40" fill="none" stroke="{INK}" stroke-width="4"/>
{line("M 12 62 C 30 70 70 70 88 62 M 10 74 C 30 82 70 82 90 74", 3)}
<path d="M 44 62 C 44 56 56 56 56 62 C 56 66 54 67 53 67 L 53 70 L 47 70 L 47 67 C 46 67 44 66 44 62 Z" fill="#FFFFFF"/>
''', pivot=(0.5, 0.06))
# skull: a grinning skull that hurts what touches it
sk = "M 50 10 C 74 10 88 26 88 46 C 88 60 80 66 74 68 L 74 82 C 74 88 70 90 64 90 L 36 90 C 30 90 26 88 26 82 L 26 68 C 20 66 12 60 12 46 C 12 26 26 10 50 10 Z"
svg(E + "skull.svg", 100, 100, f'''
<path d="{sk}" fill="#FFF3DC"/>
<path d="M 74 20 C 88 32 90 56 74 68 L 74 84 C 74 88 70 90 64 90 L 60 90 C 66 70 80 50 74 20 Z" fill="#F2D7A8"/>
{ell(34, 46, 11, 12, INK)}{ell(66, 46, 11, 12, INK)}
<circle cx="37" cy="42" r="4" fill="#F5474C"/><circle cx="69" cy="42" r="4" fill="#F5474C"/>
{sil("M 50 58 L 44 68 L 56 68 Z", INK, 2)}
{line("M 38 76 L 38 90 M 50 76 L 50 90 M 62 76 L 62 90", 3.5)}
{ell(30, 24, 8, 4, "#FFFFFF", rot=-30)}
{sil(sk, "none", 4)}
''', pivot=(0.5, 0.1))
# air strike: a missile nose down
mis = "M 38 8 L 62 8 L 62 70 C 62 84 56 94 50 98 C 44 94 38 84 38 70 Z"
svg(E + "air_strike.svg", 100, 104, f'''
{sil("M 38 10 L 22 2 L 22 30 L 38 34 Z M 62 10 L 78 2 L 78 30 L 62 34 Z", "#7C9A3E", 3.5)}
<path d="{mis}" fill="{MET}"/>
<path d="M 54 8 L 62 8 L 62 70 C 62 84 56 94 50 98 C 54 86 56 76 54 8 Z" fill="{MET_S}"/>
<path d="M 38 64 L 62 64 L 62 70 C 62 84 56 94 50 98 C 44 94 38 84 38 70 Z" fill="{RED}"/>
<rect x="38" y="40" width="24" height="6" fill="{GOLD}"/>
{line("M 44 14 L 44 58", 3.5, MET_L)}
{sil(mis, "none", 4)}
{sil("M 38 8 L 30 0 L 70 0 L 62 8 Z", "#7C9A3E", 3)}
''', pivot=(0.5, 0.04))
# chest: a treasure chest that bursts
lid = "M 12 44 C 12 20 30 10 50 10 C 70 10 88 20 88 44 Z"
svg(E + "chest.svg", 100, 100, f'''
<rect x="12" y="44" width="76" height="48" rx="4" fill="{WOOD}"/>
<rect x="62" y="44" width="26" height="48" rx="4" fill="{WOOD_S}"/>
{line("M 14 66 L 86 66", 3, "#7A4322")}
<rect x="12" y="44" width="76" height="48" rx="4" fill="none" stroke="{INK}" stroke-width="4"/>
<path d="{lid}" fill="{WOOD}"/>
<path d="M 64 14 C 80 20 88 30 88 44 L 70 44 C 70 32 68 22 64 14 Z" fill="{WOOD_S}"/>
{line("M 24 34 C 30 24 38 18 48 16", 4, WOOD_L)}
{sil(lid, "none", 4)}
<path d="M 22 12 L 22 92 M 78 12 L 78 92" stroke="{INK}" stroke-width="13"/>
<path d="M 22 16 L 22 92 M 78 16 L 78 92" stroke="{GOLD}" stroke-width="7"/>
{sil("M 40 38 L 60 38 L 60 58 C 60 62 58 64 50 66 C 42 64 40 62 40 58 Z", GOLD, 3.5)}
<circle cx="50" cy="48" r="4" fill="{INK}"/><path d="M 50 50 L 50 57" stroke="{INK}" stroke-width="3"/>
''', pivot=(0.5, 0.08))
