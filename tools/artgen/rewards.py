# The rewards' art: the calendar panel and its day cards, the wheel of luck (disc, slice glow,
# hub, pointer, pegs, rim glow, message looks), the bonus arrow's dial and arrow, and the
# application icon the reminders show. UI art in reference pixels (content/ART.md, part 9).
import math, os, shutil
from common import *
R = "ui/rewards/"

def panel(name, W, H):
    """The game's panel (blue band, cream content, stitch, rivets) at another size."""
    g1, g2 = f"ui_{name}_g1", f"ui_{name}_g2"
    defs = (f'<linearGradient id="{g1}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{H}">'
            '<stop offset="0" stop-color="#6FBDF7"/><stop offset="0.5" stop-color="#3FA2F0"/><stop offset="1" stop-color="#2A83D6"/></linearGradient>'
            f'<linearGradient id="{g2}" gradientUnits="userSpaceOnUse" x1="0" y1="40" x2="0" y2="{H-40}">'
            '<stop offset="0" stop-color="#FFFBF0"/><stop offset="1" stop-color="#FFF0D2"/></linearGradient>')
    o = 5
    ix, iy, iw, ih = 34, 34, W - 68, H - 80
    rivets = "".join(
        f'<circle cx="{x}" cy="{y}" r="8" fill="#FFD23F" stroke="{INK}" stroke-width="3"/>'
        f'<circle cx="{x-2.5}" cy="{y-2.5}" r="2.5" fill="#FFF2A6"/>'
        for x, y in ((20, 20), (W - 20, 20), (20, H - 34), (W - 20, H - 34)))
    svg(R + name + ".svg", W, H, f'''
<rect x="{o}" y="{o+12}" width="{W-2*o}" height="{H-2*o-12}" rx="52" fill="#1F5FA8"/>
<rect x="{o}" y="{o}" width="{W-2*o}" height="{H-2*o-16}" rx="52" fill="url(#{g1})"/>
<path d="M 60 14 L {W-60} 14" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.45"/>
<rect x="{ix}" y="{iy}" width="{iw}" height="{ih}" rx="30" fill="url(#{g2})"/>
<rect x="{ix}" y="{iy+ih-40}" width="{iw}" height="40" rx="20" fill="#F2D7A8" opacity="0.8"/>
{stitches(ix+14, iy+14, iw-28, ih-28, 20, dash=14, gap=10, width=4)}
<rect x="{ix}" y="{iy}" width="{iw}" height="{ih}" rx="30" fill="none" stroke="{INK}" stroke-width="5"/>
<rect x="{o}" y="{o}" width="{W-2*o}" height="{H-2*o}" rx="52" fill="none" stroke="{INK}" stroke-width="6"/>
{rivets}
''', defs=defs)

panel("calendar_panel", 1640, 860)
panel("wheel_panel", 1720, 940)

# ---- Calendar day cards: 200x290, a band on top for "DAY n", a round slot for the reward ----
def day_card(name, band, band_l, band_d, face, face_d, slot):
    W, H = 200, 290
    g = f"ui_{name}_g1"
    defs = (f'<linearGradient id="{g}" gradientUnits="userSpaceOnUse" x1="0" y1="8" x2="0" y2="70">'
            f'<stop offset="0" stop-color="{band_l}"/><stop offset="1" stop-color="{band}"/></linearGradient>')
    svg(R + name + ".svg", W, H, f'''
<rect x="6" y="14" width="188" height="270" rx="28" fill="{face_d}"/>
<rect x="6" y="6" width="188" height="264" rx="28" fill="{face}"/>
<path d="M 6 34 C 6 18 18 6 34 6 L 166 6 C 182 6 194 18 194 34 L 194 66 L 6 66 Z" fill="url(#{g})"/>
<path d="M 6 60 L 194 60 L 194 66 L 6 66 Z" fill="{band_d}"/>
<path d="M 30 18 L 170 18" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.45"/>
<circle cx="100" cy="158" r="66" fill="{slot}"/>
<circle cx="100" cy="158" r="66" fill="none" stroke="{face_d}" stroke-width="4"/>
<ellipse cx="78" cy="128" rx="18" ry="10" fill="#FFFFFF" opacity="0.5"/>
<path d="M 26 244 L 174 244" stroke="{face_d}" stroke-width="3" stroke-dasharray="10 8"/>
<rect x="6" y="6" width="188" height="278" rx="28" fill="none" stroke="{INK}" stroke-width="6"/>
<path d="M 6 66 L 194 66" stroke="{INK}" stroke-width="4"/>
''', defs=defs)

day_card("day_card", "#3FA2F0", "#A6DBFF", "#2270C4", "#FFF3DC", "#F2D7A8", "#FFFBF0")
day_card("day_card_prize", "#FF9233", "#FFC48A", "#DD6418", "#FFF2A6", "#EEA11B", "#FFFBF0")

# the glow around today's card: soft gold, no ink line
W, H = 250, 340
svg(R + "day_glow.svg", W, H, f'''
<rect x="4" y="4" width="{W-8}" height="{H-8}" rx="48" fill="#FFD23F" opacity="0.25"/>
<rect x="12" y="12" width="{W-24}" height="{H-24}" rx="42" fill="#FFD23F" opacity="0.35"/>
<rect x="20" y="20" width="{W-40}" height="{H-40}" rx="36" fill="none" stroke="#FFF2A6" stroke-width="8" opacity="0.9"/>
''')

# a tick for a day already taken
svg(R + "day_taken.svg", 96, 96, f'''
<circle cx="48" cy="48" r="40" fill="#5BD13A"/>
<path d="M 64 28 C 74 36 80 48 78 60" fill="none" stroke="#33A02B" stroke-width="6" stroke-linecap="round"/>
<path d="M 28 50 L 43 64 L 70 34" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="48" cy="48" r="40" fill="none" stroke="{INK}" stroke-width="5"/>
''')

# ---- The wheel: 720x720, slice 1 at the top and the others clockwise ----
C, RIM, FACE = 360, 352, 312
colours = [("#F5474C", "#C22B3D"), ("#FFD23F", "#EEA11B"), ("#3FA2F0", "#2270C4"), ("#5BD13A", "#33A02B"),
           ("#9A5CE6", "#6A3BB5"), ("#FF9233", "#DD6418"), ("#2FD1C4", "#1C9E9A"), ("#FF7EB3", "#DE4F8D")]
def polar(a_deg, r):  # SVG angles: 0 = right, clockwise
    a = math.radians(a_deg)
    return C + r * math.cos(a), C + r * math.sin(a)
def wedge(i, r0, r1):
    a0, a1 = -90 + 45 * i - 22.5, -90 + 45 * i + 22.5
    p0, p1 = polar(a0, r1), polar(a1, r1)
    q1, q0 = polar(a1, r0), polar(a0, r0)
    return (f"M {f(q0[0])} {f(q0[1])} L {f(p0[0])} {f(p0[1])} A {r1} {r1} 0 0 1 {f(p1[0])} {f(p1[1])} "
            f"L {f(q1[0])} {f(q1[1])} A {r0} {r0} 0 0 0 {f(q0[0])} {f(q0[1])} Z")
body = [f'<circle cx="{C}" cy="{C+8}" r="{RIM}" fill="#7A4322"/>',
        f'<circle cx="{C}" cy="{C}" r="{RIM}" fill="#D08A45"/>',
        f'<circle cx="{C}" cy="{C}" r="{RIM-10}" fill="none" stroke="#EDB678" stroke-width="6" opacity="0.8"/>']
for i, (base, shade) in enumerate(colours):
    body.append(f'<path d="{wedge(i, 0, FACE)}" fill="{base}"/>')
    body.append(f'<path d="{wedge(i, FACE - 40, FACE)}" fill="{shade}" opacity="0.55"/>')
    a = -90 + 45 * i - 10
    hx, hy = polar(a, FACE - 70)
    body.append(f'<ellipse cx="{f(hx)}" cy="{f(hy)}" rx="26" ry="12" fill="#FFFFFF" opacity="0.25" '
                f'transform="rotate({f(a + 90)} {f(hx)} {f(hy)})"/>')
for i in range(8):
    a = -90 + 45 * i + 22.5
    x0, y0 = polar(a, 40)
    x1, y1 = polar(a, FACE)
    body.append(f'<path d="M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
for i in range(8):  # bulbs on the rim, one over each slice; the pegs stand between them
    bx, by = polar(-90 + 45 * i, (RIM + FACE) / 2 + 2)
    body.append(f'<circle cx="{f(bx)}" cy="{f(by)}" r="8" fill="#FFF2A6" stroke="#A3612C" stroke-width="3"/>')
body.append(f'<circle cx="{C}" cy="{C}" r="{FACE}" fill="none" stroke="{INK}" stroke-width="5"/>')
body.append(f'<circle cx="{C}" cy="{C}" r="{RIM}" fill="none" stroke="{INK}" stroke-width="6"/>')
svg(R + "wheel_disc.svg", 720, 720, "\n".join(body))

# the glow of the slice under the pointer: the top wedge, soft white, drawn turned per slice
svg(R + "wheel_slice_glow.svg", 720, 720, f'''
<path d="{wedge(0, 60, FACE - 4)}" fill="#FFFFFF" opacity="0.45"/>
<path d="{wedge(0, FACE - 30, FACE - 4)}" fill="#FFF2A6" opacity="0.7"/>
''')

# the rim's glow, shown while the wheel waits and as it settles
svg(R + "wheel_glow.svg", 800, 800, f'''
<circle cx="400" cy="400" r="392" fill="#FFD23F" opacity="0.18"/>
<circle cx="400" cy="400" r="382" fill="none" stroke="#FFF2A6" stroke-width="16" opacity="0.55"/>
<circle cx="400" cy="400" r="370" fill="none" stroke="#FFD23F" stroke-width="10" opacity="0.6"/>
''')

# the hub: a gold cap; the slice under the pointer is written on it
svg(R + "wheel_hub.svg", 150, 150, f'''
<circle cx="75" cy="80" r="66" fill="#A3612C"/>
<circle cx="75" cy="75" r="66" fill="#FFD23F"/>
<circle cx="75" cy="75" r="52" fill="#EEA11B"/>
<circle cx="75" cy="75" r="40" fill="#FFD23F" stroke="#C6861A" stroke-width="4"/>
<ellipse cx="52" cy="44" rx="16" ry="8" fill="#FFFFFF" opacity="0.6"/>
<circle cx="75" cy="75" r="66" fill="none" stroke="{INK}" stroke-width="6"/>
''')

# the pointer: hangs from its pin (the pivot), its tip pointing down into the rim
W, H = 100, 170
drop = "M 50 160 C 40 130 14 96 14 62 C 14 36 30 18 50 18 C 70 18 86 36 86 62 C 86 96 60 130 50 160 Z"
svg(R + "wheel_pointer.svg", W, H, f'''
<path d="{drop}" fill="#F5474C"/>
<path d="M 66 30 C 80 44 82 70 72 96 C 66 112 58 128 50 150 C 62 120 80 96 80 62 C 80 48 74 36 66 30 Z" fill="#C22B3D"/>
<path d="M 30 40 C 26 52 26 66 30 78" fill="none" stroke="#FF8F86" stroke-width="7" stroke-linecap="round"/>
<path d="{drop}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<circle cx="50" cy="52" r="16" fill="#FFD23F" stroke="{INK}" stroke-width="5"/>
<circle cx="45" cy="47" r="4" fill="#FFF2A6"/>
''', pivot=(0.5, (H - 52) / H))

# pegs: brass studs, yellow at rest, blue while the pointer touches them
def peg(name, base, light, shade):
    svg(R + name + ".svg", 30, 30, f'''
<circle cx="15" cy="16" r="11" fill="{shade}"/>
<circle cx="15" cy="14" r="11" fill="{base}"/>
<circle cx="12" cy="11" r="3" fill="{light}"/>
<circle cx="15" cy="15" r="11" fill="none" stroke="{INK}" stroke-width="3"/>
''')
peg("wheel_peg", "#FFD23F", "#FFF2A6", "#EEA11B")
peg("wheel_peg_lit", "#3FA2F0", "#A6DBFF", "#2270C4")

# the message window's three looks: quiet (blue), won (gold), a problem (red)
def message(name, base, light, shade):
    W, H = 780, 170
    g = f"ui_{name}_g1"
    defs = (f'<linearGradient id="{g}" gradientUnits="userSpaceOnUse" x1="0" y1="6" x2="0" y2="{H-16}">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.6" stop-color="{base}"/><stop offset="1" stop-color="{base}"/></linearGradient>')
    svg(R + name + ".svg", W, H, f'''
<rect x="6" y="16" width="{W-12}" height="{H-22}" rx="40" fill="{shade}"/>
<rect x="6" y="6" width="{W-12}" height="{H-22}" rx="40" fill="url(#{g})"/>
<rect x="22" y="22" width="{W-44}" height="{H-54}" rx="28" fill="#FFFFFF" opacity="0.18"/>
<path d="M 50 18 L {W-50} 18" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.5"/>
<rect x="6" y="6" width="{W-12}" height="{H-12}" rx="40" fill="none" stroke="{INK}" stroke-width="6"/>
''', defs=defs)
message("message_quiet", "#3FA2F0", "#A6DBFF", "#1F5FA8")
message("message_won", "#FFD23F", "#FFF2A6", "#C6861A")
message("message_problem", "#F5474C", "#FF8F86", "#A3233A")

# ---- The bonus arrow: a dial of four slots and an arrow that turns about the dial's middle ----
S = 360
parts = [f'<circle cx="180" cy="186" r="172" fill="#7A4322"/>', f'<circle cx="180" cy="180" r="172" fill="#D08A45"/>']
dial = [("#FFD23F", "#EEA11B"), ("#5BD13A", "#33A02B"), ("#3FA2F0", "#2270C4"), ("#F5474C", "#C22B3D")]
def dpolar(a, r): return 180 + r * math.cos(math.radians(a)), 180 + r * math.sin(math.radians(a))
for k, (base, shade) in enumerate(dial):
    # slot k centred at 90 * k degrees counter-clockwise from up
    mid = -90 - 90 * k
    a0, a1 = mid - 45, mid + 45
    p0, p1 = dpolar(a0, 150), dpolar(a1, 150)
    parts.append(f'<path d="M 180 180 L {f(p0[0])} {f(p0[1])} A 150 150 0 0 1 {f(p1[0])} {f(p1[1])} Z" fill="{base}"/>')
    q0, q1 = dpolar(a0, 150), dpolar(a1, 150)
    parts.append(f'<path d="M {f(q0[0])} {f(q0[1])} A 150 150 0 0 1 {f(q1[0])} {f(q1[1])}" fill="none" stroke="{shade}" stroke-width="18" opacity="0.6"/>')
    for n in range(k + 1):  # dots: the slot's number
        dx, dy = dpolar(mid + (n - k / 2) * 12, 112)
        parts.append(f'<circle cx="{f(dx)}" cy="{f(dy)}" r="9" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>')
for k in range(4):
    x0, y0 = dpolar(-45 + 90 * k, 20)
    x1, y1 = dpolar(-45 + 90 * k, 150)
    parts.append(f'<path d="M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
parts.append(f'<circle cx="180" cy="180" r="150" fill="none" stroke="{INK}" stroke-width="5"/>')
parts.append(f'<circle cx="180" cy="180" r="172" fill="none" stroke="{INK}" stroke-width="6"/>')
svg(R + "bonus_dial.svg", S, S, "\n".join(parts))

W, H = 64, 300
arrow = "M 32 10 L 56 62 L 40 58 L 40 150 L 24 150 L 24 58 L 8 62 Z"
svg(R + "bonus_arrow.svg", W, H, f'''
<path d="{arrow}" fill="#FFFFFF"/>
<path d="M 32 18 L 48 56 L 40 54 L 40 146 L 36 146 L 36 40 Z" fill="#D3EAFA"/>
<path d="{arrow}" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
<circle cx="32" cy="150" r="22" fill="#FFD23F" stroke="{INK}" stroke-width="5"/>
<circle cx="27" cy="145" r="5" fill="#FFF2A6"/>
''', pivot=(0.5, 0.5))

# the application's icon for reminders: the packaged icon, under the name the game asks for
src = os.path.join(ART, "..", "..", "packaging", "icons", "deckguard.svg")
shutil.copyfile(src, os.path.join(ART, "ui", "app_icon.svg"))
