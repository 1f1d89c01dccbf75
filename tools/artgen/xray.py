"""Electrocuted x-ray pictures for monster rigs that have none: the rest pose recoloured, a skull and a spine."""
import json, os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import svg, f, ART
XR, XR_D, XC = "#2E4FB8", "#1E2F7A", "#7FF6FF"
def load(sprite):
    t = open(os.path.join(ART, sprite + ".svg")).read()
    m = re.search(r"<svg([^>]*)>", t); a = m.group(1)
    w = float(re.search(r'\bwidth="([\d.]+)"', a).group(1)); h = float(re.search(r'\bheight="([\d.]+)"', a).group(1))
    pv = re.search(r'data-pivot="([\d.]+) ([\d.]+)"', a)
    px, py = (float(pv.group(1)), float(pv.group(2))) if pv else (0.5, 0.5)
    inner = t[m.end():t.rindex("</svg>")]
    inner = re.sub(r"<defs>.*?</defs>", "", inner, flags=re.S)
    inner = re.sub(r'\s(opacity|fill-opacity|stroke-opacity)="[^"]*"', "", inner)
    inner = re.sub(r'fill="(#[0-9A-Fa-f]{3,6}|url\([^)]*\))"', f'fill="{XR}"', inner)
    inner = re.sub(r'stroke="#[0-9A-Fa-f]{3,6}"', f'stroke="{XC}"', inner)
    return w, h, px, py, inner
def xray(folder):
    rp = os.path.join(ART, folder, "rig.json")
    r = json.load(open(rp))
    parts = {p["name"]: p for p in r["parts"]}
    pos = {}
    def wp(n):
        if n in pos: return pos[n]
        p = parts[n]; b = (0, 0) if p["parent"] is None else wp(p["parent"])
        pos[n] = (b[0] + p["offset"][0], b[1] + p["offset"][1]); return pos[n]
    items = []; xs = []; ys = []
    for p in r["parts"]:
        if p["sprite"] is None or p.get("visible", True) is False: continue
        w, h, px, py, inner = load(p["sprite"])
        x, y = wp(p["name"])
        X = x * 100 - px * w; Y = -y * 100 - (1 - py) * h
        xs += [X, X + w]; ys += [Y, Y + h]
        items.append((p["order"], f'<g transform="translate({f(X)} {f(Y)})">{inner}</g>'))
    pad = 6
    minx, maxx, miny, maxy = min(xs) - pad, max(xs) + pad, min(ys) - pad, max(ys) + pad
    W, H = round(maxx - minx), round(maxy - miny)
    eyes = [wp(n) for n in parts if n.startswith("eye") or n == "iris"]
    ex = sum(e[0] for e in eyes) / len(eyes) * 100; ey = -sum(e[1] for e in eyes) / len(eyes) * 100
    root = [p for p in r["parts"] if p["parent"] is None and p["sprite"]]
    body = wp("body" if "body" in parts else ("trunk" if "trunk" in parts else root[0]["name"]))
    bx, by = body[0] * 100, -body[1] * 100 - 0.18 * r["height"] * 100
    s = r["height"] * 100 * 0.22 / 30  # skull scale
    skull = (f'<g transform="translate({f(ex)} {f(ey + 4*s)}) scale({f(s)})">'
             f'<path d="M -14 -2 C -14 -14 -6 -18 0 -18 C 8 -18 14 -12 14 -2 C 14 6 10 8 7 8 L 7 14 L -7 14 L -7 8 C -12 8 -14 4 -14 -2 Z" fill="#FFFFFF"/>'
             f'<ellipse cx="-6" cy="-3" rx="4" ry="5" fill="{XR_D}"/><ellipse cx="6" cy="-3" rx="4" ry="5" fill="{XR_D}"/>'
             f'<path d="M -3 14 L -3 9 M 1 14 L 1 9 M 5 14 L 5 9" stroke="{XR_D}" stroke-width="1.8"/></g>')
    lw = max(3, r["height"] * 100 * 0.035)
    spine = (f'<path d="M {f(ex)} {f(ey + 20*s)} C {f((ex + bx) / 2)} {f(ey + 30*s)} {f(bx)} {f(by - 10)} {f(bx + 0.15*r["height"]*100)} {f(by)}" '
             f'fill="none" stroke="#FFFFFF" stroke-width="{f(lw)}" stroke-linecap="round"/>')
    ribs = ""
    for k in range(3):
        t = 0.45 + 0.18 * k
        rx = ex + (bx + 0.15 * r["height"] * 100 - ex) * t; ry = ey + 20 * s + (by - ey - 20 * s) * t
        L = r["height"] * 100 * 0.09
        ribs += f'<path d="M {f(rx - L*0.3)} {f(ry - L)} L {f(rx)} {f(ry)} L {f(rx + L*0.3)} {f(ry + L)}" fill="none" stroke="#FFFFFF" stroke-width="{f(lw*0.8)}" stroke-linecap="round" stroke-linejoin="round"/>'
    body_svg = "".join(s for o, s in sorted(items, key=lambda t: t[0]))
    content = f'<g transform="translate({f(-minx)} {f(-miny)})">{body_svg}{spine}{ribs}{skull}</g>'
    name = f"{folder}/skeleton.svg"
    svg(name, W, H, content, pivot=(round(-minx / W, 4), round((maxy) / H, 4)))
    r.setdefault("extras", {})["skeleton"] = f"{folder}/skeleton"
    # rewrite the rig with the extras, keeping one part per line
    txt = open(rp).read()
    if '"extras"' not in txt:
        txt = txt.rstrip().rstrip("}").rstrip()
        txt = txt + f',\n  "extras": {json.dumps(r["extras"])}\n}}\n'
    else:
        txt = re.sub(r'"extras": \{[^}]*\}', '"extras": ' + json.dumps(r["extras"]), txt)
    json.loads(txt)
    open(rp, "w").write(txt)
    return name
for folder in sys.argv[1:]:
    print(xray(folder))
