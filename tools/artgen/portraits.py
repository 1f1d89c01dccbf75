#!/usr/bin/env python3
"""The pictures of the new-monster panel and the player's dialogue: every monster kind's rig
(content/monsters.json names it) and the player's head and shoulders, composed from their
parts into one SVG each under ui/portraits/, on a square canvas with the figure centred."""
import json, os, re
from common import ART

ROOT = os.path.join(ART, "..")
SIZE = 300   # the portrait's square, SVG units
MARGIN = 18  # kept clear round the figure


def load(sprite):
    txt = open(os.path.join(ART, sprite + ".svg")).read()
    m = re.search(r"<svg([^>]*)>", txt)
    attrs = m.group(1)
    w = float(re.search(r'\bwidth="([\d.]+)"', attrs).group(1))
    h = float(re.search(r'\bheight="([\d.]+)"', attrs).group(1))
    pv = re.search(r'data-pivot="([\d.]+) ([\d.]+)"', attrs)
    px, py = (float(pv.group(1)), float(pv.group(2))) if pv else (0.5, 0.5)
    return w, h, px, py, txt[m.end():txt.rindex("</svg>")]


def compose(rig_file, name, keep=None, mirror=False):
    rig = json.load(open(os.path.join(ART, rig_file)))
    parts = {p["name"]: p for p in rig["parts"]}
    world = {}

    def wpos(n):
        if n in world:
            return world[n]
        p = parts[n]
        base = (0.0, 0.0) if p.get("parent") is None else wpos(p["parent"])
        world[n] = (base[0] + p["offset"][0], base[1] + p["offset"][1])
        return world[n]

    items = []
    for i, p in enumerate(rig["parts"]):
        if p["sprite"] is None or p.get("visible", True) is False:
            continue
        if keep is not None and p["name"] not in keep:
            continue
        w, h, px, py, inner = load(p["sprite"])
        prefix = f"pt_{name}_{i}_"
        inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
        inner = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', inner)
        wx, wy = wpos(p["name"])
        x, y = wx * 100 - px * w, -wy * 100 - (1 - py) * h
        items.append((p["order"], i, x, y, w, h, inner))
    minx = min(x for _, _, x, _, _, _, _ in items)
    maxx = max(x + w for _, _, x, _, w, _, _ in items)
    miny = min(y for _, _, _, y, _, _, _ in items)
    maxy = max(y + h for _, _, _, y, _, h, _ in items)
    scale = (SIZE - 2 * MARGIN) / max(maxx - minx, maxy - miny)
    ox = SIZE / 2 - scale * (minx + maxx) / 2
    oy = SIZE / 2 - scale * (miny + maxy) / 2
    flip = f"translate({SIZE} 0) scale(-1 1) " if mirror else ""
    body = "".join(f'<g transform="translate({x:.2f} {y:.2f})">{inner}</g>' for _, _, x, y, _, _, inner in sorted(items))
    out = os.path.join(ART, "ui", "portraits", name + ".svg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    open(out, "w").write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
        f'<g transform="{flip}translate({ox:.2f} {oy:.2f}) scale({scale:.4f})">{body}</g>\n</svg>\n')


catalogue = json.load(open(os.path.join(ROOT, "monsters.json")))
for record in catalogue["monsters"]:
    # The monsters face left, toward the ship; on the panel they face the reader's right,
    # toward the text.
    compose(record["rig"] + "/rig.json", record["monsterType"].lower(), mirror=True)
compose("player/rig.json", "player", keep={"body", "head", "eyes", "mouth", "hat"})
