from common import *
U = "ui/"

def button(name, face, face_l, lip, gloss=True, pressed=False):
    W, H = 320, 132
    x, w, r = 6, 308, 52
    top = 16 if pressed else 6
    lip_h = 4 if pressed else 14
    bottom = H - 6
    face_h = bottom - lip_h - top
    gid = f"ui_{name}_g1"
    defs = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{top}" x2="0" y2="{top+face_h}">'
            f'<stop offset="0" stop-color="{face_l}"/><stop offset="0.55" stop-color="{face}"/><stop offset="1" stop-color="{face}"/></linearGradient>')
    sil = f'<rect x="{x}" y="{top}" width="{w}" height="{bottom-top}" rx="{r}" ry="{r}"'
    body = f'''
{sil} fill="{lip}"/>
<rect x="{x}" y="{top}" width="{w}" height="{face_h}" rx="{r}" ry="{r}" fill="url(#{gid})"/>
<rect x="{x+10}" y="{top+face_h-16}" width="{w-20}" height="10" rx="5" fill="{lip}" opacity="0.35"/>
'''
    if gloss:
        op = 0.28 if pressed else 0.5
        body += f'''<path d="M {x+30} {top+12} L {x+w-30} {top+12} C {x+w-16} {top+12} {x+w-14} {top+30} {x+w-30} {top+38} C {x+w-90} {top+50} {x+90} {top+50} {x+30} {top+38} C {x+14} {top+30} {x+16} {top+12} {x+30} {top+12} Z" fill="#FFFFFF" opacity="{op}"/>
<ellipse cx="{x+34}" cy="{top+26}" rx="9" ry="6" fill="#FFFFFF" opacity="{min(1, op+0.35):.2f}"/>
'''
    body += f'''<rect x="{x}" y="{top}" width="{w}" height="{face_h}" rx="{r}" ry="{r}" fill="none" stroke="{INK}" stroke-width="3" opacity="0.35"/>
{sil} fill="none" stroke="{INK}" stroke-width="6"/>'''
    svg(U + name + ".svg", W, H, body, defs=defs)

button("button_green", "#5BD13A", "#A8F27C", "#2F8F27")
button("button_green_pressed", "#4EC230", "#8EE368", "#2F8F27", pressed=True)
button("button_disabled", "#B9B4BD", "#D8D4DC", "#8D8794", gloss=False)
# a few more colours, same shape, for secondary actions
button("button_blue", "#3FA2F0", "#A6DBFF", "#1F5FA8")
button("button_blue_pressed", "#3596E4", "#8CCBF7", "#1F5FA8", pressed=True)
button("button_orange", "#FF9233", "#FFC48A", "#C6561A")
button("button_orange_pressed", "#F2852A", "#FFB572", "#C6561A", pressed=True)

# round icon button (for pause/settings in the corner)
def round_button(name, face, face_l, lip, pressed=False):
    W = H = 132
    cx = 66; r = 58
    cy = 66 + (4 if pressed else 0)
    lipd = 3 if pressed else 8
    gid = f"ui_{name}_g1"
    defs = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{cy-r}" x2="0" y2="{cy+r}">'
            f'<stop offset="0" stop-color="{face_l}"/><stop offset="0.6" stop-color="{face}"/></linearGradient>')
    body = f'''
<circle cx="{cx}" cy="{cy}" r="{r}" fill="{lip}"/>
<circle cx="{cx}" cy="{cy-lipd}" r="{r-lipd+1}" fill="url(#{gid})"/>
<path d="M {cx-38} {cy-22} C {cx-30} {cy-50} {cx+30} {cy-50} {cx+38} {cy-22} C {cx+20} {cy-30} {cx-20} {cy-30} {cx-38} {cy-22} Z" fill="#FFFFFF" opacity="{0.3 if pressed else 0.55}"/>
<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{INK}" stroke-width="6"/>'''
    svg(U + name + ".svg", W, H, body, defs=defs)
round_button("button_round_blue", "#3FA2F0", "#A6DBFF", "#1F5FA8")
round_button("button_round_blue_pressed", "#3596E4", "#8CCBF7", "#1F5FA8", pressed=True)
round_button("button_round_green", "#5BD13A", "#A8F27C", "#2F8F27")
round_button("button_round_disabled", "#B9B4BD", "#D8D4DC", "#8D8794")
