#!/usr/bin/env python3
"""Compose a rig.json into one SVG (for previewing rig alignment) and render it."""
import json, re, sys, subprocess, os
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")

def load(sprite):
    txt = open(os.path.join(ART, sprite + ".svg")).read()
    m = re.search(r"<svg([^>]*)>", txt)
    attrs = m.group(1)
    w = float(re.search(r'\bwidth="([\d.]+)"', attrs).group(1))
    h = float(re.search(r'\bheight="([\d.]+)"', attrs).group(1))
    pv = re.search(r'data-pivot="([\d.]+) ([\d.]+)"', attrs)
    px, py = (float(pv.group(1)), float(pv.group(2))) if pv else (0.5, 0.5)
    inner = txt[m.end():txt.rindex("</svg>")]
    return w, h, px, py, inner

def compose(rigpath, overrides=None, hide=(), rot=None, out="/tmp/rig.svg", guides=True):
    overrides = overrides or {}
    rot = rot or {}
    rig = json.load(open(rigpath))
    parts = {p["name"]: p for p in rig["parts"]}
    world = {}
    def wpos(name):
        if name in world: return world[name]
        p = parts[name]
        base = (0.0, 0.0) if p.get("parent") is None else wpos(p["parent"])
        world[name] = (base[0] + p["offset"][0], base[1] + p["offset"][1])
        return world[name]
    items = []
    for i, p in enumerate(rig["parts"]):
        if p["name"] in hide or p.get("visible", True) is False and p["name"] not in overrides: continue
        spr = overrides.get(p["name"], p["sprite"])
        w, h, px, py, inner = load(spr)
        inner = re.sub(r'id="([^"]+)"', lambda m: f'id="p{i}_{m.group(1)}"', inner)
        inner = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#p{i}_{m.group(1)})', inner)
        wx, wy = wpos(p["name"])
        items.append((p["order"], i, wx, wy, w, h, px, py, inner, rot.get(p["name"], 0)))
    xs = []; ys = []
    for o, i, wx, wy, w, h, px, py, inner, r in items:
        X = wx * 100 - px * w; Y = -wy * 100 - (1 - py) * h
        xs += [X, X + w]; ys += [Y, Y + h]
    pad = 20
    minx, maxx, miny, maxy = min(xs) - pad, max(xs) + pad, min(ys) - pad, max(ys) + pad
    W, H = maxx - minx, maxy - miny
    body = []
    if guides:
        body.append(f'<rect x="{minx}" y="{miny}" width="{W}" height="{H}" fill="#8fd3f5"/>')
        body.append(f'<rect x="{minx}" y="0" width="{W}" height="{maxy}" fill="#2B9BD8" opacity="0.6"/>')
    for o, i, wx, wy, w, h, px, py, inner, r in sorted(items):
        X = wx * 100 - px * w; Y = -wy * 100 - (1 - py) * h
        body.append(f'<g transform="rotate({-r} {wx*100} {-wy*100}) translate({X} {Y})">{inner}</g>')
    if guides:
        body.append(f'<line x1="{minx}" y1="0" x2="{maxx}" y2="0" stroke="#ff0000" stroke-width="1"/>')
        body.append(f'<circle cx="0" cy="0" r="3" fill="#ff0000"/>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'viewBox="{minx} {miny} {W} {H}">' + "".join(body) + "</svg>")
    open(out, "w").write(svg)
    subprocess.run(["rsvg-convert", "-z", "2", "-o", out.replace(".svg", ".png"), out], check=True)
    return out.replace(".svg", ".png")

if __name__ == "__main__":
    rig = sys.argv[1]; out = sys.argv[2] if len(sys.argv) > 2 else "/tmp/rig.svg"
    ov = {}; hide = []; rot = {}
    for a in sys.argv[3:]:
        if a.startswith("-"): hide.append(a[1:])
        elif "@" in a: k, v = a.split("@"); rot[k] = float(v)
        elif "=" in a: k, v = a.split("="); ov[k] = v
    print(compose(rig, ov, hide, rot, out))
