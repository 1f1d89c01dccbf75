import math, os
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
INK = "#3A2230"
def svg(path, w, h, body, pivot=None, defs=""):
    piv = f' data-pivot="{pivot[0]:g} {pivot[1]:g}"' if pivot else ""
    d = f"<defs>{defs}</defs>\n" if defs else ""
    txt = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" '
           f'viewBox="0 0 {w:g} {h:g}"{piv}>\n{d}{body.strip()}\n</svg>\n')
    full = os.path.join(ART, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    open(full, "w").write(txt)
def f(v): return f"{v:.1f}".rstrip("0").rstrip(".")
def spiral(cx, cy, r0, r1, t0, t1, n=80, sx=1.0):
    pts = []
    for i in range(n + 1):
        t = t0 + (t1 - t0) * i / n
        r = r0 + (r1 - r0) * (t - t0) / (t1 - t0)
        pts.append((cx + sx * r * math.cos(t), cy + r * math.sin(t)))
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts)
def wave(x0, x1, y, amp, period, phase=0.0, step=None):
    step = step or period / 8
    pts = []
    x = x0
    while x <= x1 + 1e-6:
        pts.append((x, y + amp * math.sin((x - x0) / period * 2 * math.pi + phase)))
        x += step
    return pts
def pts_path(pts, start="M"):
    return start + " " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts)
def stroke(d, w=4, extra=""):
    return f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"{extra}/>'
import json
def dump_rig(path, figure, height, parts, facing="left", extras=None, note=None):
    lines = ["{", f'  "figure": "{figure}",', f'  "height": {height},', f'  "facing": "{facing}",']
    if note: lines.append(f'  "note": {json.dumps(note)},')
    lines.append('  "parts": [')
    pl = []
    for p in parts:
        name, sprite, parent, off, order = p[:5]
        opt = p[5] if len(p) > 5 else {}
        d = {"name": name, "sprite": sprite, "parent": parent, "offset": [round(off[0], 3), round(off[1], 3)], "order": order}
        d.update(opt)
        pl.append("    " + json.dumps(d))
    lines.append(",\n".join(pl))
    lines.append("  ]" + ("," if extras else ""))
    if extras: lines.append(f'  "extras": {json.dumps(extras)}')
    lines.append("}")
    txt = "\n".join(lines) + "\n"
    json.loads(txt)
    full = os.path.join(ART, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    open(full, "w").write(txt)
def stitches(x, y, w, h, r, dash=12, gap=9, color="#F2D7A8", width=3):
    """A dashed stitch line along a rounded rectangle's straight edges, drawn as separate
    dashes (the game's rasteriser draws stroke-dasharray on long outlines unreliably)."""
    segs = []
    def run(x0, y0, x1, y1):
        length = math.hypot(x1 - x0, y1 - y0)
        t = 0.0
        while t + dash <= length:
            a, b = t / length, (t + dash) / length
            segs.append(f"M {f(x0 + (x1-x0)*a)} {f(y0 + (y1-y0)*a)} L {f(x0 + (x1-x0)*b)} {f(y0 + (y1-y0)*b)}")
            t += dash + gap
    run(x + r, y, x + w - r, y); run(x + r, y + h, x + w - r, y + h)
    run(x, y + r, x, y + h - r); run(x + w, y + r, x + w, y + h - r)
    return f'<path d="{" ".join(segs)}" fill="none" stroke="{color}" stroke-width="{width:g}" stroke-linecap="round"/>'
