#!/usr/bin/env python3
"""Renders the game's two movies from its own SVG art into content/movies/:

  Logo.mp4        2.5 s, the title dropping in over a spinning coin, played at every launch;
  StartStory.mp4  16 s, why the ship sails: the islands at peace, the monsters taking their
                  shores, the little ship setting sail, the first battle on its deck.

Each frame is one SVG document (the art of content/art composed by art.py and scene.py, with
captions in the game's font), rasterised by rsvg-convert; the frames and a synthesised sound
track (sound.py) are encoded by the ffmpeg command line as H.264 and AAC in MP4.

  python3 tools/movies/make_movies.py [--only Logo|StartStory] [--frame NAME T out.png]

Needs python3, rsvg-convert (librsvg2-bin) and ffmpeg (see tools/movies/README.md).
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound  # noqa: E402
from art import ROOT, UNIT, figure, sprite  # noqa: E402
from scene import HORIZON, LANES, at, camera, clouds, sea, ship, sky  # noqa: E402

FPS = 30
WIDTH, HEIGHT = 1280, 720  # the movies' pixels; frames are laid out in 1920 x 1080 design units
OUT = os.path.join(ROOT, "content", "movies")
FONT_DIR = os.path.join(ROOT, "content", "fonts")
INK = "#3A2230"


# ---- easing and timing -------------------------------------------------------------------

def clamp(v, lo=0.0, hi=1.0):
    return max(lo, min(hi, v))


def smooth(t):
    t = clamp(t)
    return t * t * (3 - 2 * t)


def back_out(t, s=1.9):
    t = clamp(t) - 1
    return t * t * ((s + 1) * t + s) + 1


def lerp(a, b, t):
    return a + (b - a) * t


def phase(t, start, length):
    """0 before `start`, 1 after `start + length`, smooth between."""
    return smooth((t - start) / length)


# ---- pieces of a frame -------------------------------------------------------------------

def document(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 1920 1080">'
            '<rect width="1920" height="1080" fill="#000000"/>%s</svg>' % (WIDTH, HEIGHT, body))


def caption(text, t, start, end, y=1000, size=60):
    """A line of text at the bottom, fading in after `start` and out before `end`."""
    o = phase(t, start, 0.35) * (1 - phase(t, end - 0.35, 0.35))
    if o <= 0:
        return ""
    lift = 18 * (1 - phase(t, start, 0.5))
    return ('<text x="960" y="%.1f" font-family="Comfortaa" font-weight="bold" font-size="%d" '
            'text-anchor="middle" fill="#FFF3DC" stroke="%s" stroke-width="14" stroke-linejoin="round" '
            'paint-order="stroke" opacity="%.3f">%s</text>' % (y + lift, size, INK, o, text))


def black(opacity):
    if opacity <= 0:
        return ""
    return '<rect width="1920" height="1080" fill="#000000" opacity="%.3f"/>' % clamp(opacity)


def pop(t, start, length=0.45):
    """Scale of a figure that springs up at `start`."""
    return back_out((t - start) / length) if t > start else 0.0


# ---- the story's shots -------------------------------------------------------------------
# Each shot draws the world for its own local time `u` (seconds since the shot began).

ISLANDS = [(-9.5, 0.45), (-3.2, 0.6), (4.6, 1.0), (11.5, 0.75), (17.0, 0.5)]


def coins_over(x, y, u, count=5):
    """The islands' gold: coins bobbing over an island."""
    out = []
    for i in range(count):
        cx = x - 1.6 + i * 0.8
        cy = y + 0.35 * math.sin(u * 2.4 + i * 1.3) + (0.4 if i % 2 else 0.0)
        turn = abs(math.cos(u * 3.0 + i))
        out.append(sprite("fx/coin", *at(cx, cy), scale=0.55, scale_y=0.55 * 1.0) if turn > 0.35
                   else sprite("fx/coin_edge", *at(cx, cy), scale=0.55))
    return "".join(out)


def shot_peace(u):
    cx = lerp(-2.0, 2.6, smooth(u / 4.2))
    zoom = lerp(1.25, 1.1, smooth(u / 4.2))
    world = (sky(-20, 20) + clouds(-20, 20, u + 3.0) + sea(-20, 20, u, islands=ISLANDS)
             + coins_over(4.6, 1.9, u))
    return camera(cx, 1.0, zoom, world)


MONSTERS_ASHORE = [
    # figure, x, y on the island, when it springs up, scale
    ("monsters/snail", 3.2, 0.62, 0.4, 0.5),
    ("monsters/hedgehog", 5.9, 0.66, 0.8, 0.55),
    ("monsters/mushroom_sleepy", 4.1, 1.12, 1.2, 0.5),
    ("monsters/spider_weber", 5.1, 1.05, 1.55, 0.55),
    ("monsters/scorpion", 2.4, 0.5, 1.9, 0.5),
]


def shot_monsters(u):
    zoom = lerp(1.7, 2.35, smooth(u / 4.2))
    dusk = phase(u, 0.3, 1.8)
    ashore = []
    for name, x, y, start, scale in MONSTERS_ASHORE:
        s = pop(u, start) * scale
        if s <= 0:
            continue
        hop = 0.05 * abs(math.sin((u - start) * 5.0))
        ashore.append(figure(name, *at(x, y + hop), scale=s))
    # the islands' gold is carried off, up and away to the right
    away = phase(u, 0.9, 1.8)
    gold = coins_over(4.6 + 7.0 * away, 1.9 + 2.5 * away, u) if away < 1 else ""
    wasp_x = lerp(9.0, 1.0, (u - 1.4) / 2.8)
    wasp = (figure("monsters/wasp", *at(wasp_x, 2.3 + 0.2 * math.sin(u * 7)), scale=0.55,
                   angles={"wing_front": 18 * math.sin(u * 40), "wing_back": -18 * math.sin(u * 40)})
            if u > 1.4 else "")
    world = (sky(-20, 20, dusk=dusk) + clouds(-20, 20, u + 7.0) + sea(-20, 20, u, islands=ISLANDS)
             + gold + "".join(ashore) + wasp)
    return camera(4.4, 1.35, zoom, world)


def shot_sail(u):
    ship_x = lerp(-7.5, -2.6, smooth(u / 4.2) * 0.6 + u / 4.2 * 0.4)
    cx = ship_x + 4.2
    dusk = 0.6 * (1 - phase(u, 0.4, 2.6))
    # far islands drift by slower than the water: they are drawn where the camera lags
    islands = [(x + 0.75 * (cx - 2.0), s * 0.8) for x, s in ISLANDS]
    world = (sky(-30, 30, dusk=dusk) + clouds(-30, 30, u + 11.0, speed=0.6) + sea(-30, 30, u * 1.6, islands=islands)
             + ship(ship_x, 0.55, u, aim=4.0, bob=1.4))
    return camera(cx, 0.3, 0.9, world)


BATTLE = [
    # figure, lane, x at the shot's start, speed (units/s), scale
    ("monsters/snail", 1, 6.2, 0.55, 1.1),
    ("monsters/mushroom_sleepy", 2, 8.2, 0.45, 1.0),
    ("monsters/hedgehog", 3, 5.0, 0.7, 1.1),
    ("monsters/scorpion", 4, 7.6, 0.6, 1.0),
    ("monsters/snail", 5, 9.4, 0.55, 1.15),
]


def shot_battle(u):
    lanes = {}
    for name, lane, x0, speed, scale in BATTLE:
        x = x0 - speed * u
        y = LANES[lane - 1] + 0.04 * abs(math.sin(u * 4 + lane))
        lanes[lane] = lanes.get(lane, "") + figure(name, *at(x, y), scale=scale)
    wasp = figure("monsters/wasp", *at(7.8 - 0.9 * u, 2.4 + 0.25 * math.sin(u * 5)), scale=1.0,
                  angles={"wing_front": 18 * math.sin(u * 40), "wing_back": -18 * math.sin(u * 40)})
    # the deckhand aims at the nearest snail and fires twice a second
    aim = -9.0 + 3.0 * math.sin(u * 1.5)
    shots = []
    for k in range(8):
        fired = 0.35 + 0.5 * k
        age = u - fired
        if 0 <= age < 0.7:
            # the shotgun's muzzle: the shoulder (on the deck) plus grip and muzzle along the aim
            r = math.radians(aim)
            mx = -7.22 + 1.18 * math.cos(r) - 0.12 * math.sin(r)
            my = 1.23 + 1.18 * math.sin(r) + 0.12 * math.cos(r) + 0.06 * math.sin(u * 2.1)
            bx, by = mx + math.cos(r) * 16 * age, my + math.sin(r) * 16 * age
            shots.append(sprite("fx/bullet", *at(bx, by), scale=1.2, angle=aim))
            if age < 0.08:
                shots.append(sprite("fx/muzzle_flash", *at(mx, my), scale=1.0, angle=aim))
    world = (sky(-12, 12) + clouds(-12, 12, u + 15.0) + sea(-12, 12, u, lanes, islands=[(4.6, 1.0)])
             + wasp + ship(-7.0, 0.55, u, aim=aim, eyes="player/eyes_angry") + "".join(shots))
    zoom = lerp(1.0, 1.06, smooth(u / 4.0))
    return camera(lerp(0.0, -0.4, smooth(u / 4.0)), 0.0, zoom, world)


SHOTS = [  # start, end, draw, caption
    (0.0, 4.0, shot_peace, "The sunny islands lived in peace..."),
    (4.0, 8.0, shot_monsters, "...until the monsters took every shore!"),
    (8.0, 12.0, shot_sail, "One little ship sets sail to win them back."),
    (12.0, 16.0, shot_battle, "Guard the deck. Free the islands, one by one!"),
]
STORY_SECONDS = 16.0
CROSSFADE = 0.4


def story_frame(t):
    body = []
    for i, (start, end, draw, _) in enumerate(SHOTS):
        # a shot shows from its start (blending in over the one before) to its end
        fade_in = 0.0 if i == 0 else start - CROSSFADE / 2
        fade_out = end + (CROSSFADE / 2 if i + 1 < len(SHOTS) else 0.0)
        if fade_in <= t < fade_out:
            o = 1.0 if i == 0 else clamp((t - fade_in) / CROSSFADE)
            layer = draw(t - start)
            body.append(layer if o >= 0.999 else '<g opacity="%.3f">%s</g>' % (o, layer))
    for start, end, _, text in SHOTS:
        body.append(caption(text, t, start + 0.25, end - 0.1))
    body.append(black(1 - phase(t, 0.0, 0.5)))                       # from black
    body.append(black(phase(t, STORY_SECONDS - 0.7, 0.65)))          # to black
    return document("".join(body))


# ---- the logo ----------------------------------------------------------------------------

LOGO_SECONDS = 2.5


def logo_frame(t):
    bg = ('<defs><radialGradient id="logo_bg" gradientUnits="userSpaceOnUse" cx="960" cy="300" r="1200">'
          '<stop offset="0" stop-color="#3FA2F0"/><stop offset="0.55" stop-color="#2270C4"/>'
          '<stop offset="1" stop-color="#124C8C"/></radialGradient></defs>'
          '<rect width="1920" height="1080" fill="url(#logo_bg)"/>')
    # rays turning slowly behind the coin
    rays = []
    for i in range(12):
        a = math.radians(i * 30 + t * 12)
        a2 = a + math.radians(11)
        r = 1400
        rays.append('<path d="M 960 300 L %.1f %.1f L %.1f %.1f Z" fill="#A6DBFF" opacity="%.3f"/>'
                    % (960 + r * math.cos(a), 300 + r * math.sin(a), 960 + r * math.cos(a2), 300 + r * math.sin(a2),
                       0.12 * phase(t, 0.2, 0.6)))
    # the coin spins in, then shines
    spin = back_out((t - 0.05) / 0.6)
    turn = math.cos((1 - clamp((t - 0.05) / 0.7)) * math.pi * 3)
    coin = ""
    if spin > 0:
        coin = sprite("fx/coin", 960, 300, scale=5.0 * spin, scale_y=5.0 * spin)
        coin = '<g transform="translate(960 0) scale(%.4f 1) translate(-960 0)">%s</g>' % (max(0.05, abs(turn)), coin)
    # the title drops in with a bounce
    drop = back_out((t - 0.35) / 0.55, s=2.4)
    title = ""
    if t > 0.35:
        y = lerp(-200, 700, drop)
        title = ('<text x="960" y="%.1f" font-family="Comfortaa" font-weight="bold" font-size="210" '
                 'text-anchor="middle" fill="#FFD23F" stroke="%s" stroke-width="30" stroke-linejoin="round" '
                 'paint-order="stroke">DECKGUARD</text>' % (y, INK))
        # a glint sweeps across the letters
        g = (t - 1.0) / 0.5
        if 0 < g < 1:
            x = lerp(420, 1500, g)
            title += ('<rect x="%.1f" y="530" width="60" height="200" fill="#FFFFFF" opacity="0.55" '
                      'transform="skewX(-20)"/>' % x)
    tagline = caption("guard the deck!", t, 1.05, 9.0, y=860, size=64)
    sparkles = []
    for i, (x, y, at_t) in enumerate([(640, 250, 1.15), (1400, 560, 1.3), (1230, 200, 1.45), (480, 640, 1.6)]):
        k = (t - at_t) / 0.45
        if 0 < k < 1:
            sparkles.append(sprite("fx/coin_sparkle", x, y, scale=5.0 * math.sin(math.pi * k), angle=90 * k))
    return document(bg + "".join(rays) + coin + title + tagline + "".join(sparkles)
                    + black(1 - phase(t, 0.0, 0.25)) + black(phase(t, LOGO_SECONDS - 0.45, 0.42)))


# ---- sound tracks ------------------------------------------------------------------------

def logo_sound(path):
    tr = sound.Track(LOGO_SECONDS)
    tr.add(0.0, sound.noise(0.55, 300, 5000, attack=0.35, release=0.15), 0.25)           # the coin whooshes in
    tr.add(0.55, sound.tone(sound.freq("B5"), 0.12, "square", decay=10), 0.22)            # and rings
    tr.add(0.62, sound.tone(sound.freq("E6"), 0.5, "square", decay=7), 0.22)
    tr.add(0.86, sound.tone(90, 0.35, "sine", decay=9, slide=-1.5), 0.9)                  # the title lands
    for i, n in enumerate(["C6", "E6", "G6", "C7"]):                                      # sparkles
        tr.add(1.12 + 0.09 * i, sound.tone(sound.freq(n), 0.6, "sine", decay=6), 0.2)
    tr.fade(2.05, 2.45)
    tr.write(path)


def story_sound(path):
    tr = sound.Track(STORY_SECONDS)
    tr.add(0.0, sound.surf(STORY_SECONDS), 0.5)
    beat = 60.0 / 96.0 / 2  # eighth notes at 96 beats a minute
    calm = ["E5", "G5", "C6", "G5", "D5", "G5", "B5", "G5"]
    for i in range(14):  # the peaceful islands: a gentle plucked figure
        tr.add(0.3 + i * beat, sound.pluck(sound.freq(calm[i % 8]), 0.9, seed=i), 0.35)
    for i, n in enumerate(["A2", "A2", "F2", "E2"]):  # the monsters: a low, uneasy drone
        tr.add(4.0 + i * 1.0, sound.tone(sound.freq(n), 1.2, "triangle", attack=0.15, decay=1.2), 0.55)
    for i, n in enumerate(["E5", "D#5", "E5", "C5", "B4", "A4"]):
        tr.add(4.4 + i * 0.55, sound.pluck(sound.freq(n), 0.7, seed=20 + i), 0.3)
    tr.add(5.5, sound.noise(0.8, 3000, 400, attack=0.3, release=0.4, seed=9), 0.12)      # the wasp passes
    hope = ["C5", "E5", "G5", "C6", "D5", "F5", "A5", "D6", "E5", "G5", "C6", "E6"]
    for i, n in enumerate(hope):  # setting sail: rising arpeggios
        tr.add(8.2 + i * beat * 1.2, sound.pluck(sound.freq(n), 1.0, seed=40 + i), 0.35)
    tr.add(8.1, sound.tone(sound.freq("C3"), 3.5, "triangle", attack=0.4, decay=0.6), 0.35)
    for i in range(8):  # the battle: a drum on the beat, the deckhand's shots
        tr.add(12.0 + i * 0.5, sound.tone(70, 0.3, "sine", decay=10, slide=-2), 0.7)
        tr.add(12.35 + i * 0.5, sound.noise(0.12, 6000, 800, attack=0.002, release=0.1, seed=60 + i), 0.35)
    for i, n in enumerate(["G5", "C6", "E6", "G6"]):
        tr.add(14.6 + i * 0.12, sound.pluck(sound.freq(n), 1.2, seed=80 + i), 0.35)
    tr.fade(15.2, 15.95)
    tr.write(path)


# ---- rendering ---------------------------------------------------------------------------

MOVIES = {
    "Logo": (logo_frame, LOGO_SECONDS, logo_sound, 26),
    "StartStory": (story_frame, STORY_SECONDS, story_sound, 27),
}


def use_game_font(work):
    """rsvg-convert finds the game's font through a fontconfig file of our own, written once
    into the work folder before any frame is rendered (the workers inherit the setting)."""
    conf = os.path.join(work, "fonts.conf")
    with open(conf, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                "<dir>%s</dir><include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include></fontconfig>" % FONT_DIR)
    os.environ["FONTCONFIG_FILE"] = conf


def render(job):
    name, index, out_dir = job
    draw = MOVIES[name][0]
    svg = os.path.join(out_dir, "f%04d.svg" % index)
    with open(svg, "w", encoding="utf-8") as f:
        f.write(draw(index / FPS))
    subprocess.run(["rsvg-convert", "-w", str(WIDTH), "-h", str(HEIGHT), "-o", svg[:-4] + ".png", svg], check=True)
    os.remove(svg)
    return index


def make(name, jobs):
    draw, seconds, make_sound, crf = MOVIES[name]
    frames = int(round(seconds * FPS))
    work = tempfile.mkdtemp(prefix="deckguard-movie-")
    try:
        use_game_font(work)
        with ProcessPoolExecutor(max_workers=jobs) as pool:
            for done in pool.map(render, [(name, i, work) for i in range(frames)]):
                if done % 30 == 0:
                    print("%s: frame %d of %d" % (name, done, frames), flush=True)
        wav = os.path.join(work, "sound.wav")
        make_sound(wav)
        out = os.path.join(OUT, name + ".mp4")
        os.makedirs(OUT, exist_ok=True)
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                        "-framerate", str(FPS), "-i", os.path.join(work, "f%04d.png"), "-i", wav,
                        "-map", "0:v", "-map", "1:a",
                        "-c:v", "libx264", "-preset", "veryslow", "-tune", "animation", "-crf", str(crf),
                        "-pix_fmt", "yuv420p", "-g", str(FPS * 4),
                        "-c:a", "aac", "-b:a", "64k", "-ac", "1", "-ar", "44100",
                        "-t", "%.3f" % seconds, "-movflags", "+faststart", "-map_metadata", "-1",
                        "-metadata", "title=Deckguard " + name, out], check=True)
        print("%s: %d frames, %.1f s, %d bytes" % (out, frames, seconds, os.path.getsize(out)))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", choices=sorted(MOVIES), help="make one movie")
    parser.add_argument("--frame", nargs=3, metavar=("MOVIE", "T", "PNG"), help="render one frame at T seconds")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1), help="frames rendered at once")
    args = parser.parse_args()
    for tool in ("rsvg-convert", "ffmpeg"):
        if shutil.which(tool) is None:
            sys.exit("make_movies: %s is missing (see tools/movies/README.md)" % tool)
    if args.frame:
        name, t, png = args.frame
        svg = png[:-4] + ".svg"
        with open(svg, "w", encoding="utf-8") as f:
            f.write(MOVIES[name][0](float(t)))
        work = tempfile.mkdtemp(prefix="deckguard-movie-")
        use_game_font(work)
        subprocess.run(["rsvg-convert", "-w", str(WIDTH), "-h", str(HEIGHT), "-o", png, svg], check=True)
        shutil.rmtree(work, ignore_errors=True)
        return
    for name in ([args.only] if args.only else sorted(MOVIES)):
        make(name, args.jobs)


if __name__ == "__main__":
    main()
