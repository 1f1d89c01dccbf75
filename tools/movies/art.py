"""The game's SVG art placed in a movie scene: sprites by name and whole figures from their
rig.json, each copy with its own gradient ids so that any number of them share a document.

Scene units are design pixels (1920 x 1080 for the whole screen, y down); one world unit of
the game is `UNIT` pixels, as in the battle's camera (10 units high)."""
import json
import math
import os
import re
from functools import lru_cache

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "content", "art")
UNIT = 108.0          # design pixels per world unit
ART_PER_UNIT = 100.0  # SVG units per world unit in content/art
_copies = [0]


@lru_cache(maxsize=None)
def _load(sprite):
    text = open(os.path.join(ART, sprite + ".svg"), encoding="utf-8").read()
    root = re.search(r"<svg([^>]*)>", text)
    attrs = root.group(1)
    w = float(re.search(r'\bwidth="([\d.]+)"', attrs).group(1))
    h = float(re.search(r'\bheight="([\d.]+)"', attrs).group(1))
    pivot = re.search(r'data-pivot="([\d.]+)[ ,]+([\d.]+)"', attrs)
    px, py = (float(pivot.group(1)), float(pivot.group(2))) if pivot else (0.5, 0.5)
    inner = text[root.end():text.rindex("</svg>")]
    return w, h, px, py, inner


def size(sprite):
    """The sprite's size in world units."""
    w, h, _, _, _ = _load(sprite)
    return w / ART_PER_UNIT, h / ART_PER_UNIT


def _fresh_ids(inner):
    _copies[0] += 1
    tag = "c%d_" % _copies[0]
    inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (tag, m.group(1)), inner)
    return re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (tag, m.group(1)), inner)


def _matrix(a, b, c, d, e, f):
    return "matrix(%.5f %.5f %.5f %.5f %.3f %.3f)" % (a, b, c, d, e, f)


def sprite(name, x, y, scale=1.0, angle=0.0, flip=False, opacity=1.0, scale_y=None):
    """The sprite `name` with its pivot at scene point (x, y); `scale` 1 is its battle size;
    `angle` in degrees, counter-clockwise as in the game."""
    w, h, px, py, inner = _load(name)
    k = UNIT / ART_PER_UNIT * scale
    ky = UNIT / ART_PER_UNIT * (scale if scale_y is None else scale_y)
    sx = -k if flip else k
    r = math.radians(-angle)
    cos, sin = math.cos(r), math.sin(r)
    # rotate, then scale about the pivot, which lands on (x, y)
    a, b, c, d = cos * sx, sin * sx, -sin * ky, cos * ky
    ox, oy = -px * w, -(1 - py) * h
    e = x + a * ox + c * oy
    f = y + b * ox + d * oy
    op = ' opacity="%.3f"' % opacity if opacity < 0.999 else ""
    return '<g transform="%s"%s>%s</g>' % (_matrix(a, b, c, d, e, f), op, _fresh_ids(inner))


@lru_cache(maxsize=None)
def _rig(path):
    return json.load(open(os.path.join(ART, path, "rig.json"), encoding="utf-8"))


def figure(path, x, y, scale=1.0, flip=False, opacity=1.0, extra=(), **pose):
    """The rigged figure `path` ("ship", "player", "monsters/snail") with its origin at scene
    point (x, y); `extra` parts [(order, svg)] (another figure's, from `parts`) are sorted in
    among its own. `pose`: see `parts`."""
    body = "".join(s for _, _, s in sorted(parts(path, **pose) + [(o, -1, s) for o, s in extra]))
    sx = -scale if flip else scale
    op = ' opacity="%.3f"' % opacity if opacity < 0.999 else ""
    return '<g transform="translate(%.3f %.3f) scale(%.5f %.5f)"%s>%s</g>' % (x, y, sx, scale, op, body)


def parts(path, dx=0.0, dy=0.0, angles=None, swaps=None, hide=(), show=()):
    """The figure's parts as [(order, index, svg)], its origin at world (dx, dy) of the
    figure's frame. `angles` turns parts (degrees, counter-clockwise, children follow),
    `swaps` replaces a part's sprite, `hide`/`show` override a part's visibility."""
    angles = angles or {}
    swaps = swaps or {}
    rig = _rig(path)
    parts = {p["name"]: p for p in rig["parts"]}
    frames = {}

    def frame(name):  # the part's world frame: origin (wx, wy) and angle, y up
        if name in frames:
            return frames[name]
        p = parts[name]
        if p.get("parent") is None:
            bx, by, ba = 0.0, 0.0, 0.0
        else:
            bx, by, ba = frame(p["parent"])
        ox, oy = p["offset"]
        r = math.radians(ba)
        wx = bx + ox * math.cos(r) - oy * math.sin(r)
        wy = by + ox * math.sin(r) + oy * math.cos(r)
        frames[name] = (wx, wy, ba + angles.get(name, 0.0))
        return frames[name]

    items = []
    for i, p in enumerate(rig["parts"]):
        visible = p.get("visible", True)
        if p["name"] in hide or (not visible and p["name"] not in show):
            continue
        name = swaps.get(p["name"], p.get("sprite"))
        if not name:
            continue
        wx, wy, wa = frame(p["name"])
        items.append((p["order"], i, sprite(name, (wx + dx) * UNIT, -(wy + dy) * UNIT, angle=wa)))
    return items
