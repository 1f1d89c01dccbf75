from common import *
import json
Wd = "player/weapons/"
IRON, IRON_S, IRON_L = "#5D6677", "#3F4656", "#8A94A6"
MET, MET_S, MET_L = "#C3CEDB", "#8595A9", "#F0F5FA"
WOOD, WOOD_S, WOOD_L = "#D08A45", "#A3612C", "#EDB678"
GOLD, GOLD_S = "#FFD23F", "#EEA11B"
OLIVE, OLIVE_S, OLIVE_L = "#7C9A3E", "#56702A", "#AFCB6A"
RED, RED_S = "#F5474C", "#C22B3D"
OR, OR_S, OR_L = "#FF9233", "#DD6418", "#FFC48A"
PUR, PUR_S, PUR_L = "#9A5CE6", "#6A3BB5", "#CDA8F7"
EL = "#7FF6FF"
def sil(d, fill, w=3.5):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"/>'
def rr(x, y, w, h, r, fill, sw=3.5):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{INK}" stroke-width="{sw}"/>'
def hl(x0, y0, x1, y1, col, w=3):
    return f'<path d="M {x0} {y0} L {x1} {y1}" stroke="{col}" stroke-width="{w}" stroke-linecap="round"/>'
meta = {}
def weapon(name, ids, W, H, grip, muzzle, fore, body):
    svg(Wd + name + ".svg", W, H, body, pivot=(grip[0] / W, (H - grip[1]) / H))
    meta[name] = {"weapons": ids, "sprite": "player/weapons/" + name,
                  "muzzle": [round((muzzle[0] - grip[0]) / 100, 3), round((grip[1] - muzzle[1]) / 100, 3)],
                  "fore_hand": [round((fore[0] - grip[0]) / 100, 3), round((grip[1] - fore[1]) / 100, 3)]}

weapon("pistol", ["Default"], 60, 40, (16, 28), (58, 12), (24, 26), f'''
{sil("M 10 20 L 24 20 L 22 36 C 22 38 20 39 18 39 L 8 39 C 6 39 5 37 6 35 Z", "#55301A")}
{rr(4, 6, 52, 15, 4, IRON)}
{hl(9, 10, 46, 10, IRON_L)}
<rect x="50" y="9" width="6" height="9" rx="2" fill="{INK}"/>
{sil("M 22 20 C 22 26 26 28 32 26 L 32 21", "none", 3)}
''')
weapon("shotgun", ["ShotGun"], 124, 38, (36, 24), (122, 12), (82, 20), f'''
{sil("M 4 14 L 30 14 L 40 22 L 40 28 L 10 34 C 6 35 3 33 3 30 Z", WOOD)}
{sil("M 6 28 L 36 24 L 38 27 L 10 34 C 7 34 5 32 6 28 Z", WOOD_S, 0)}
{rr(28, 8, 94, 9, 3, IRON)}
{rr(28, 16, 70, 8, 3, IRON_S)}
{hl(34, 11, 110, 11, IRON_L, 2.5)}
{rr(66, 14, 30, 13, 5, WOOD)}
{hl(70, 17, 90, 17, WOOD_L, 2.5)}
{sil("M 30 22 L 42 22 L 38 34 L 30 34 Z", WOOD_S, 3)}
<rect x="116" y="6" width="6" height="13" rx="2" fill="{IRON_S}" stroke="{INK}" stroke-width="3"/>
<rect x="50" y="10" width="7" height="5" rx="1" fill="{RED}"/>
''')
weapon("double_shotgun", ["DoubleShotGun"], 128, 42, (36, 28), (126, 13), (80, 24), f'''
{sil("M 4 16 L 30 16 L 42 26 L 42 32 L 10 38 C 6 39 3 37 3 34 Z", WOOD)}
{sil("M 30 24 L 42 24 L 38 38 L 30 38 Z", WOOD_S, 3)}
{rr(30, 6, 96, 10, 4, MET)}
{rr(30, 15, 96, 10, 4, MET_S)}
{hl(36, 9, 118, 9, "#FFFFFF", 2.5)}
{rr(60, 16, 36, 14, 5, WOOD)}
{hl(64, 19, 90, 19, WOOD_L, 2.5)}
<path d="M 32 7 L 46 7 L 46 24 L 32 24 Z" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>
<circle cx="39" cy="15.5" r="3" fill="{GOLD_S}"/>
''')
weapon("uzi", ["Uzi"], 70, 52, (26, 32), (68, 14), (44, 24), f'''
{sil("M 18 26 L 32 26 L 32 50 L 20 50 Z", "#2E3440")}
{sil("M 40 26 L 50 26 L 48 48 L 38 48 Z", IRON_S)}
{rr(6, 6, 50, 20, 5, IRON)}
{hl(11, 11, 48, 11, IRON_L)}
{rr(54, 10, 14, 9, 2, IRON_S)}
<rect x="10" y="17" width="22" height="5" rx="2" fill="#2FD1C4"/>
{sil("M 6 10 L 0 12 L 0 20 L 6 22", "none", 3)}
''')
weapon("m16", ["M16"], 130, 50, (42, 30), (128, 17), (86, 24), f'''
{sil("M 2 14 L 28 16 L 30 28 L 6 34 C 3 34 2 32 2 30 Z", "#2E3440")}
{sil("M 56 26 C 60 34 62 40 60 48 L 50 48 C 52 40 50 34 48 28 Z", IRON_S)}
{sil("M 34 26 L 44 26 L 42 44 L 34 44 Z", "#2E3440")}
{rr(26, 12, 56, 16, 4, IRON)}
{rr(80, 16, 30, 11, 4, "#2E3440")}
{rr(108, 15, 20, 5, 2, IRON_S)}
{sil("M 36 12 L 40 4 L 66 4 L 70 12", "none", 3.5)}
{hl(30, 16, 74, 16, IRON_L)}
<rect x="84" y="19" width="22" height="3" rx="1.5" fill="{IRON_L}"/>
''')
weapon("machine_gun", ["MachineGun"], 146, 56, (46, 34), (144, 21), (96, 30), f'''
{sil("M 2 16 L 30 18 L 32 34 L 6 40 C 3 40 2 38 2 36 Z", OLIVE_S)}
{sil("M 36 30 L 48 30 L 46 50 L 36 50 Z", "#2E3440")}
{rr(52, 30, 26, 22, 4, OLIVE)}
{hl(56, 34, 72, 34, OLIVE_L)}
{rr(26, 12, 44, 22, 5, OLIVE)}
{hl(31, 17, 62, 17, OLIVE_L)}
{rr(68, 14, 60, 15, 6, IRON)}
''' + "".join(f'<circle cx="{x}" cy="21.5" r="3" fill="{INK}"/>' for x in range(78, 124, 10)) + f'''
{rr(126, 17, 18, 9, 2, IRON_S)}
{sil("M 80 29 L 100 48 L 104 44 L 86 29", GOLD, 3)}
''')
weapon("flamethrower", ["Flamethrower"], 136, 60, (48, 38), (134, 18), (92, 28), f'''
{rr(4, 14, 40, 30, 14, OR)}
<path d="M 10 22 L 36 22" stroke="{OR_L}" stroke-width="4" stroke-linecap="round"/>
<rect x="4" y="30" width="40" height="6" fill="{RED}"/>
{rr(4, 14, 40, 30, 14, "none")}
{sil("M 40 34 L 52 34 L 50 54 L 40 54 Z", "#2E3440")}
{rr(38, 16, 56, 18, 6, IRON)}
{hl(44, 21, 86, 21, IRON_L)}
{rr(90, 13, 34, 10, 4, MET)}
{sil("M 122 8 L 134 12 L 134 24 L 122 28 Z", MET_S)}
{sil("M 94 24 L 114 24 L 112 34 L 96 34 Z", RED)}
<path d="M 136 18 C 140 14 140 10 138 6 C 134 10 132 14 136 18 Z" fill="{OR}"/>
''')
weapon("electric_shocker", ["ElectricShocker"], 120, 56, (40, 36), (116, 22), (80, 30), f'''
{sil("M 32 30 L 44 30 L 42 52 L 32 52 Z", PUR_S)}
{sil("M 4 18 C 4 12 10 10 16 12 L 36 16 L 36 32 L 14 34 C 8 34 4 30 4 24 Z", PUR)}
{rr(30, 12, 56, 22, 8, PUR)}
{hl(36, 17, 78, 17, PUR_L)}
''' + "".join(f'{rr(x, 10, 8, 26, 3, GOLD, 3)}' for x in (84, 94)) + f'''
{rr(82, 18, 24, 9, 3, MET)}
<circle cx="110" cy="22" r="9" fill="{EL}" stroke="{INK}" stroke-width="3.5"/>
<circle cx="107" cy="19" r="3" fill="#FFFFFF"/>
<path d="M 46 24 L 54 20 L 58 27 L 66 22 L 72 26" fill="none" stroke="{EL}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
''')
weapon("rpg", ["RPG"], 156, 56, (62, 38), (154, 22), (96, 32), f'''
{sil("M 56 30 L 68 30 L 66 52 L 56 52 Z", "#2E3440")}
{sil("M 90 30 L 100 30 L 98 48 L 90 48 Z", "#2E3440")}
{rr(10, 12, 110, 20, 6, OLIVE)}
{hl(16, 17, 110, 17, OLIVE_L)}
{rr(2, 9, 14, 26, 4, OLIVE_S)}
{rr(70, 6, 16, 8, 2, IRON)}
{sil("M 118 14 L 134 12 C 146 12 154 18 154 22 C 154 26 146 32 134 32 L 118 30 Z", RED)}
<path d="M 130 16 C 140 15 148 18 150 21" fill="none" stroke="#FF8F86" stroke-width="3" stroke-linecap="round"/>
<rect x="116" y="12" width="6" height="20" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>
''')
weapon("sniper", [], 160, 42, (46, 28), (158, 17), (98, 22), f'''
{sil("M 2 12 L 30 16 L 34 28 L 8 36 C 4 36 2 34 2 32 Z", WOOD)}
{sil("M 36 24 L 48 24 L 46 40 L 36 40 Z", WOOD_S)}
{rr(28, 14, 60, 12, 4, WOOD)}
{rr(84, 14, 74, 6, 2, IRON)}
{rr(146, 12, 12, 10, 2, IRON_S)}
{hl(32, 17, 82, 17, WOOD_L)}
{rr(40, 2, 40, 10, 4, "#2E3440")}
<circle cx="78" cy="7" r="4" fill="#7FD0FA" stroke="{INK}" stroke-width="2"/>
{sil("M 54 12 L 54 14 M 66 12 L 66 14", "none", 3)}
''')
txt = "{\n" + ",\n".join(f'  "{k}": ' + json.dumps(v) for k, v in meta.items()) + "\n}\n"
json.loads(txt)
open(ART + "/player/weapons.json", "w").write(txt)
