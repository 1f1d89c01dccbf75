"""The sea of the battle as a movie backdrop, in world units: sky, sun, clouds, the far sea,
islands on the horizon and the five lanes of water, with room for figures between the lanes.
Everything is drawn for one moment `t` (seconds), so clouds drift and the water rolls."""
import math

from art import UNIT, figure, parts, sprite

LANES = [0.0, -0.76, -1.4, -2.1, -2.73]  # the battle's water lines, back to front
HORIZON = 0.45                            # the far sea's top edge


def at(wx, wy):
    """World units (y up) to scene pixels (y down), before the camera."""
    return wx * UNIT, -wy * UNIT


def camera(cx, cy, zoom, body):
    """Shows `body` (world content) with (cx, cy) at the screen's centre, `zoom` 1 showing
    10 world units of height."""
    return '<g transform="translate(960 540) scale(%.5f) translate(%.3f %.3f)">%s</g>' % (
        zoom, -cx * UNIT, cy * UNIT, body)


def sky(x0, x1, dusk=0.0, sun=(-5.5, 3.9)):
    """The sky from x0 to x1 with the sun; `dusk` 0..1 turns it toward a stormy purple."""
    top, bottom = 9.0 * UNIT, 0.3 * UNIT
    X0, X1 = x0 * UNIT, x1 * UNIT
    sx, sy = at(*sun)
    parts = [
        '<defs><linearGradient id="movie_sky" gradientUnits="userSpaceOnUse" x1="0" y1="%.1f" x2="0" y2="%.1f">'
        '<stop offset="0" stop-color="#3BA9F0"/><stop offset="0.6" stop-color="#7FD0FA"/>'
        '<stop offset="1" stop-color="#DDF5FF"/></linearGradient>'
        '<radialGradient id="movie_sun" gradientUnits="userSpaceOnUse" cx="%.1f" cy="%.1f" r="%.1f">'
        '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.75"/>'
        '<stop offset="0.25" stop-color="#FFF8D6" stop-opacity="0.35"/>'
        '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>'
        % (-5.0 * UNIT, -0.2 * UNIT, sx, sy, 4.5 * UNIT),
        '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="url(#movie_sky)"/>' % (X0, -top, X1 - X0, top + bottom),
        '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#movie_sun)"/>' % (sx, sy, 4.5 * UNIT),
        '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFF8D6" opacity="0.9"/>' % (sx, sy, 0.75 * UNIT),
        '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF"/>' % (sx, sy, 0.58 * UNIT),
        '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#FFFFFF" opacity="0.18"/>'
        % (X0, -1.2 * UNIT, X1 - X0, 1.5 * UNIT),
    ]
    if dusk > 0:
        parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#3B2466" opacity="%.3f"/>'
                     % (X0, -top, X1 - X0, top + bottom, 0.55 * dusk))
    return "".join(parts)


def clouds(x0, x1, t, speed=0.25):
    """Clouds across x0..x1, drifting left."""
    shapes = ["arena1/cloud_1", "arena1/cloud_2", "arena1/cloud_3"]
    heights = [3.6, 4.1, 3.2, 3.9, 3.4]
    out = []
    span = 5.3
    first = int(math.floor((x0 - 4) / span))
    for i in range(first, int(math.ceil((x1 + 4) / span)) + 1):
        x = i * span - speed * t
        out.append(sprite(shapes[i % 3], *at(x + 0.7 * math.sin(i * 1.7), heights[i % 5])))
    return "".join(out)


def tiled(name, x0, x1, y, shift=0.0, width=20.0):
    """A 20-unit-wide strip of the battle (the far sea, a lane) repeated over x0..x1."""
    out = []
    first = int(math.floor((x0 - shift) / width)) - 1
    for i in range(first, int(math.ceil((x1 - shift) / width)) + 2):
        out.append(sprite(name, *at(i * width + shift, y)))
    return "".join(out)


def sea(x0, x1, t, figures_in_lane=None, islands=()):
    """The far sea with `islands` [(x, scale)], then each lane of water, back to front, with
    the figures of `figures_in_lane` {lane number 1..5: svg} drawn just in front of it."""
    figures_in_lane = figures_in_lane or {}
    # the deep below the nearest lane, for cameras that look lower than the battle's
    out = ['<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#124C8C"/>'
           % (x0 * UNIT, 4.0 * UNIT, (x1 - x0) * UNIT, 6.0 * UNIT),
           tiled("arena1/sea_back", x0, x1, HORIZON)]
    for x, scale in islands:
        out.append(sprite("arena1/island", *at(x, HORIZON), scale=scale))
    for lane, y in enumerate(LANES, start=1):
        # each lane rolls a little, the near ones more
        roll = 0.12 * lane * math.sin(t * 1.3 + lane)
        out.append(tiled("arena1/lane_%d" % lane, x0, x1, y, shift=roll))
        out.append(figures_in_lane.get(lane, ""))
    return "".join(out)


def ship(x, y, t, aim=0.0, bob=1.0, eyes=None):
    """The ship with the player on its deck (0.3 units behind its origin, drawn between the
    hull's bands as in the battle), its deck origin at world (x, y), bobbing on the waves."""
    dy = 0.06 * bob * math.sin(t * 2.1)
    tilt = 1.2 * bob * math.sin(t * 1.6)
    swaps = {"eyes": eyes} if eyes else {}
    player = [(o, s) for o, _, s in parts("player", dx=-0.3, angles={"aim": aim}, swaps=swaps)]
    sx, sy = at(x, y + dy)
    return '<g transform="rotate(%.3f %.2f %.2f)">%s</g>' % (-tilt, sx, sy, figure("ship", sx, sy, extra=player))
