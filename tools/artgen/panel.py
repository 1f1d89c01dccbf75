from common import *
U = "ui/"
# panel: a blue border band, cream content, gold rivets, bottom shadow band; drawn at the
# size it is shown (900x640 for the small panels), the gradient ids named after the file
def draw_panel(name, W, H):
    g1, g2 = f"ui_{name}_g1", f"ui_{name}_g2"
    defs = (f'<linearGradient id="{g1}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{H}">'
            '<stop offset="0" stop-color="#6FBDF7"/><stop offset="0.5" stop-color="#3FA2F0"/><stop offset="1" stop-color="#2A83D6"/></linearGradient>'
            f'<linearGradient id="{g2}" gradientUnits="userSpaceOnUse" x1="0" y1="40" x2="0" y2="{H-40}">'
            '<stop offset="0" stop-color="#FFFBF0"/><stop offset="1" stop-color="#FFF0D2"/></linearGradient>')
    o = 5
    inner = (34, 34, W - 68, H - 80)
    rivets = "".join(
        f'<circle cx="{x}" cy="{y}" r="8" fill="#FFD23F" stroke="{INK}" stroke-width="3"/><circle cx="{x-2.5}" cy="{y-2.5}" r="2.5" fill="#FFF2A6"/>'
        for x, y in ((20, 20), (W - 20, 20), (20, H - 34), (W - 20, H - 34)))
    svg(U + name + ".svg", W, H, f'''
<rect x="{o}" y="{o+12}" width="{W-2*o}" height="{H-2*o-12}" rx="52" fill="#1F5FA8"/>
<rect x="{o}" y="{o}" width="{W-2*o}" height="{H-2*o-16}" rx="52" fill="url(#{g1})"/>
<path d="M 60 14 L {W-60} 14" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.45"/>
<rect x="{inner[0]}" y="{inner[1]}" width="{inner[2]}" height="{inner[3]}" rx="30" fill="url(#{g2})"/>
<rect x="{inner[0]}" y="{inner[1]+inner[3]-40}" width="{inner[2]}" height="40" rx="20" fill="#F2D7A8" opacity="0.8"/>
{stitches(inner[0]+14, inner[1]+14, inner[2]-28, inner[3]-28, 20, dash=14, gap=10, width=4)}
<rect x="{inner[0]}" y="{inner[1]}" width="{inner[2]}" height="{inner[3]}" rx="30" fill="none" stroke="{INK}" stroke-width="5"/>
<rect x="{o}" y="{o}" width="{W-2*o}" height="{H-2*o}" rx="52" fill="none" stroke="{INK}" stroke-width="6"/>
''', defs=defs)

draw_panel("panel", 900, 640)

# header ribbon: 640x150, overlaps the panel's top edge
W, H = 640, 150
defs = ('<linearGradient id="ui_header_g1" gradientUnits="userSpaceOnUse" x1="0" y1="18" x2="0" y2="112">'
        '<stop offset="0" stop-color="#FFC48A"/><stop offset="0.5" stop-color="#FF9233"/><stop offset="1" stop-color="#F57F22"/></linearGradient>')
tailL = "M 70 52 L 10 52 L 38 88 L 10 124 L 96 124 L 96 100 Z"
tailR = f"M {W-70} 52 L {W-10} 52 L {W-38} 88 L {W-10} 124 L {W-96} 124 L {W-96} 100 Z"
foldL = "M 70 100 L 96 100 L 96 124 Z"
foldR = f"M {W-70} 100 L {W-96} 100 L {W-96} 124 Z"
main = f"M 70 18 L {W-70} 18 C {W-58} 18 {W-56} 24 {W-56} 34 L {W-56} 96 C {W-56} 106 {W-58} 112 {W-70} 112 L 70 112 C 58 112 56 106 56 96 L 56 34 C 56 24 58 18 70 18 Z"
svg(U + "panel_header.svg", W, H, f'''
<path d="{tailL}" fill="#DD6418" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="{tailR}" fill="#DD6418" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="{foldL}" fill="#8E3A10" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="{foldR}" fill="#8E3A10" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="{main}" fill="url(#ui_header_g1)"/>
<path d="M 64 96 L {W-64} 96 L {W-64} 104 C {W-64} 108 {W-66} 110 {W-72} 110 L 72 110 C 66 110 64 108 64 104 Z" fill="#DD6418"/>
<path d="M 84 30 L {W-84} 30" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.55"/>
<path d="M 70 40 L {W-70} 40" stroke="#FFF2A6" stroke-width="2" stroke-dasharray="10 8" opacity="0.7"/>
<path d="M 70 88 L {W-70} 88" stroke="#B04A10" stroke-width="2" stroke-dasharray="10 8" opacity="0.5"/>
<path d="{main}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
''', defs=defs)

# bar frame 420x56 and its fill 404x40 (fill pivot on its left edge)
W, H = 420, 56
svg(U + "bar_frame.svg", W, H, f'''
<rect x="3" y="3" width="{W-6}" height="{H-6}" rx="25" fill="#5A3646"/>
<rect x="8" y="8" width="{W-16}" height="{H-16}" rx="20" fill="#2A1620"/>
<path d="M 14 14 L {W-14} 14" stroke="#000000" stroke-width="5" stroke-linecap="round" opacity="0.25"/>
<rect x="3" y="3" width="{W-6}" height="{H-6}" rx="25" fill="none" stroke="{INK}" stroke-width="6"/>
''')
def fill(name, base, light, shade, w=404, h=40):
    gid = f"ui_{name}_g1"
    defs = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{h}">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.45" stop-color="{base}"/><stop offset="0.75" stop-color="{base}"/><stop offset="0.8" stop-color="{shade}"/><stop offset="1" stop-color="{shade}"/></linearGradient>')
    svg(U + name + ".svg", w, h, f'''
<rect x="0" y="0" width="{w}" height="{h}" rx="{h/2}" fill="url(#{gid})"/>
<rect x="12" y="6" width="{w-24}" height="8" rx="4" fill="#FFFFFF" opacity="0.55"/>
''', pivot=(0, 0.5), defs=defs)
fill("bar_fill", "#5BD13A", "#A8F27C", "#33A02B")
fill("bar_fill_red", "#F5474C", "#FF8F86", "#C22B3D")
fill("bar_fill_blue", "#3FA2F0", "#A6DBFF", "#2270C4")
fill("bar_fill_gold", "#FFD23F", "#FFF2A6", "#EEA11B")
