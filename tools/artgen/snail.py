from common import *
G = "monsters/snail/"
LIME, LIME_S, LIME_H = "#9BE15D", "#5DB33A", "#D6F7A3"
OR, OR_S, OR_H = "#FF9233", "#DD6418", "#FFC48A"
GOLD, GOLD_S = "#FFD23F", "#EEA11B"

# body: foot + neck, sprite 136x64, pivot at the water line under the foot
body_d = ("M 16 61 C 6 61 3 52 6 44 C 9 36 12 28 16 24 C 22 18 36 17 44 22 "
          "C 50 26 52 32 54 38 C 72 42 98 41 114 44 C 126 46 133 51 134 56 "
          "C 128 61 116 62 104 62 Z")
svg(G + "body.svg", 136, 66, f'''
<path d="{body_d}" fill="{LIME}"/>
<path d="M 8 52 C 30 57 80 56 132 55 C 128 61 116 62 104 62 L 16 61 C 11 61 8 57 8 52 Z" fill="{LIME_S}"/>
<path d="M 60 45 C 76 47 96 46 110 48" fill="none" stroke="{LIME_H}" stroke-width="4" stroke-linecap="round"/>
<path d="M 13 40 C 14 34 17 29 22 26" fill="none" stroke="{LIME_H}" stroke-width="4" stroke-linecap="round"/>
<path d="M 40 58 L 40 61 M 62 58 L 62 61.5 M 84 58 L 84 61.5 M 104 58 L 104 61" fill="none" stroke="#3F8F2A" stroke-width="2" stroke-linecap="round"/>
{stroke(body_d, 4)}
''', pivot=(0.5, 8/66))

# shell: sprite 84x80, pivot at its base where it sits on the back
cx, cy, R = 42, 40, 35
shell_d = f"M {cx-R} {cy} A {R} {R} 0 0 1 {cx+R} {cy} C {cx+R} {cy+22} {cx+22} {cy+36} {cx} {cy+36} C {cx-22} {cy+36} {cx-R} {cy+22} {cx-R} {cy} Z"
sp = spiral(cx + 2, cy, 2, 29, 0, 4.5 * math.pi, 90)
svg(G + "shell.svg", 84, 80, f'''
<path d="{shell_d}" fill="{OR}"/>
<path d="M {cx+R-2} {cy+4} C {cx+R-4} {cy+26} {cx+16} {cy+34} {cx-6} {cy+34} C {cx+14} {cy+28} {cx+26} {cy+18} {cx+R-2} {cy+4} Z" fill="{OR_S}"/>
<path d="{sp}" fill="none" stroke="{GOLD}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
<path d="{sp}" fill="none" stroke="#B0461A" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 4.5)" opacity="0.55"/>
<ellipse cx="{cx-16}" cy="{cy-20}" rx="9" ry="5" transform="rotate(-35 {cx-16} {cy-20})" fill="{OR_H}"/>
<circle cx="{cx-26}" cy="{cy-8}" r="2.6" fill="#FFFFFF" opacity="0.8"/>
{stroke(shell_d, 4)}
''', pivot=(0.5, 6/80))

# head: sprite 56x52, pivot at the neck (bottom middle)
head_d = "M 28 4 C 44 4 53 15 53 27 C 53 39 43 47 28 47 C 13 47 3 39 3 27 C 3 15 12 4 28 4 Z"
svg(G + "head.svg", 56, 52, f'''
<path d="{head_d}" fill="{LIME}"/>
<path d="M 50 22 C 54 36 44 46 28 46 C 40 42 48 34 50 22 Z" fill="{LIME_S}"/>
<ellipse cx="18" cy="14" rx="8" ry="5" transform="rotate(-25 18 14)" fill="{LIME_H}"/>
<ellipse cx="36" cy="33" rx="6" ry="4" fill="#FF7EB3" opacity="0.7"/>
{stroke(head_d, 4)}
''', pivot=(0.5, 6/52))

# eye stalks: 18x36, pivot at the base
def stalk(name, base, shade):
    d = "M 6 34 C 6 24 4 14 6 4 C 7 1 12 1 13 4 C 14 14 13 24 13 34 Z"
    svg(G + name, 18, 36, f'''
<path d="{d}" fill="{base}"/>
<path d="M 11 6 C 12 16 11 25 12 34 L 13 34 C 13 24 14 14 13 4 Z" fill="{shade}"/>
{stroke(d, 3)}
''', pivot=(0.5, 2/36))
stalk("stalk_front.svg", LIME, LIME_S)
stalk("stalk_back.svg", LIME_S, "#4A9A30")

# eyes: 30x30 centred
eo = f'''
<circle cx="15" cy="15" r="12" fill="#FFFFFF"/>
<path d="M 24 9 C 28 16 25 25 16 27 C 22 22 25 16 24 9 Z" fill="#D3EAFA"/>
<circle cx="11.5" cy="15.5" r="6.5" fill="{INK}"/>
<circle cx="9.3" cy="12.8" r="2.3" fill="#FFFFFF"/>
<circle cx="13.6" cy="18.4" r="1" fill="#FFFFFF"/>
<circle cx="15" cy="15" r="12" fill="none" stroke="{INK}" stroke-width="3"/>
'''
svg(G + "eye_open.svg", 30, 30, eo)
svg(G + "eye_closed.svg", 30, 30, f'''
<circle cx="15" cy="15" r="12" fill="{LIME}"/>
<path d="M 22 11 C 27 18 24 25 16 27 C 21 22 23 17 22 11 Z" fill="{LIME_S}"/>
<path d="M 6 15 C 10 20 20 20 24 15" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>
<circle cx="15" cy="15" r="12" fill="none" stroke="{INK}" stroke-width="3"/>
''')
svg(G + "eye_hurt.svg", 30, 30, f'''
<circle cx="15" cy="15" r="12" fill="#FFFFFF"/>
<path d="M 8 10 L 19 15 L 8 20" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="15" cy="15" r="12" fill="none" stroke="{INK}" stroke-width="3"/>
''')

# mouths: 32x24 centred
svg(G + "mouth_closed.svg", 32, 24, f'''
<path d="M 6 10 C 10 16 20 17 26 12" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
<path d="M 5 8 L 7 12" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>
''')
mo = "M 5 7 C 12 9 20 9 27 6 C 27 16 21 21 15 21 C 9 21 5 15 5 7 Z"
svg(G + "mouth_open.svg", 32, 24, f'''
<path d="{mo}" fill="#6B1F35"/>
<path d="M 9 17 C 11 13 19 13 22 17 C 19 21 12 21 9 17 Z" fill="#FF7E96"/>
<path d="M 9 8 L 11 11.5 L 13 8.3 Z M 18 8.3 L 20 11.5 L 22 7.8 Z" fill="#FFFFFF"/>
{stroke(mo, 3)}
''')

# skeleton: the x-ray picture shown for a moment during an electric shock (whole figure)
XR, XR_D, XC = "#2E4FB8", "#1E2F7A", "#7FF6FF"
stalk_d = "M 6 34 C 6 24 4 14 6 4 C 7 1 12 1 13 4 C 14 14 13 24 13 34 Z"
sil = lambda d, t: f'<path d="{d}" transform="translate({t})" fill="{XR}" stroke="{XC}" stroke-width="5" stroke-linejoin="round"/>'
bone = 'fill="none" stroke="#FFFFFF" stroke-linecap="round" stroke-linejoin="round"'
svg(G + "skeleton.svg", 140, 126, f'''
{sil(stalk_d, "37 15")}
<circle cx="46.5" cy="18" r="12" fill="{XR}" stroke="{XC}" stroke-width="5"/>
{sil(body_d, "2 58")}
{sil(shell_d, "44 28")}
{sil(head_d, "6 40")}
{sil(stalk_d, "16 16")}
<circle cx="25.5" cy="19" r="12" fill="{XR}" stroke="{XC}" stroke-width="5"/>
<path d="M 30 100 C 50 96 90 96 128 110" {bone} stroke-width="4"/>
<path d="M 44 97 L 42 108 M 58 96 L 57 108 M 72 96 L 72 108 M 86 97 L 87 109 M 100 99 L 102 110" {bone} stroke-width="3"/>
<path d="{spiral(88, 68, 2, 27, 0, 4.5 * math.pi, 90)}" {bone} stroke-width="4"/>
<path d="M 25 34 L 25 64 M 46 32 L 45 62" {bone} stroke-width="3"/>
<circle cx="25.5" cy="19" r="5" fill="{XR_D}" stroke="#FFFFFF" stroke-width="3"/>
<circle cx="46.5" cy="18" r="5" fill="{XR_D}" stroke="#FFFFFF" stroke-width="3"/>
<path d="M 14 74 C 14 62 22 58 32 58 C 44 58 50 64 50 74 C 50 82 44 84 40 84 L 40 90 L 24 90 L 24 84 C 18 84 14 80 14 74 Z" fill="#FFFFFF"/>
<ellipse cx="25" cy="72" rx="5" ry="6" fill="{XR_D}"/>
<ellipse cx="39" cy="72" rx="5" ry="6" fill="{XR_D}"/>
<path d="M 28 90 L 28 85 M 32 90 L 32 85 M 36 90 L 36 85" fill="none" stroke="{XR_D}" stroke-width="2"/>
''', pivot=(0.5, 10 / 126))
