"""The movies' sound tracks, synthesised: a few plain voices (sine, square, plucked string,
filtered noise) mixed into one mono track and written as a 16-bit WAV file."""
import math
import random
import struct
import wave

RATE = 44100

NOTES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def freq(note):
    """'A4' = 440 Hz, 'C#5', ..."""
    name, octave = note[:-1], int(note[-1])
    return 440.0 * 2 ** ((NOTES[name] + 12 * (octave - 4) - 9) / 12.0)


class Track:
    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def add(self, start, voice, gain=1.0):
        i0 = int(start * RATE)
        for k, v in enumerate(voice):
            i = i0 + k
            if 0 <= i < len(self.samples):
                self.samples[i] += v * gain

    def fade(self, start, end):
        """Fades to silence from `start` to `end` seconds (and keeps it silent after)."""
        for i in range(int(start * RATE), len(self.samples)):
            t = i / RATE
            self.samples[i] *= max(0.0, (end - t) / (end - start)) if t < end else 0.0

    def write(self, path, peak=0.8):
        top = max(1e-9, max(abs(s) for s in self.samples))
        k = min(1.0, peak / top)
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * k)) * 32767)) for s in self.samples))


def envelope(n, attack, decay_rate):
    a = max(1, int(attack * RATE))
    return [(k / a if k < a else math.exp(-(k - a) / RATE * decay_rate)) for k in range(n)]


def tone(f, seconds, wave_kind="sine", attack=0.005, decay=6.0, slide=0.0):
    """A struck tone: a quick attack and an exponential decay (`decay` per second); `slide`
    bends the pitch in octaves per second."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    out, phase = [], 0.0
    for k in range(n):
        phase += f * 2 ** (slide * k / RATE) / RATE
        p = phase % 1.0
        if wave_kind == "sine":
            v = math.sin(2 * math.pi * p)
        elif wave_kind == "square":
            v = 0.6 if p < 0.5 else -0.6
        else:  # triangle
            v = 4 * abs(p - 0.5) - 1
        out.append(v * env[k])
    # a few milliseconds of release, so no tone ends in a click
    r = min(n, int(0.004 * RATE))
    for k in range(r):
        out[n - 1 - k] *= k / r
    return out


def pluck(f, seconds, brightness=0.5, seed=1):
    """A plucked string (Karplus-Strong)."""
    rnd = random.Random(seed)
    period = max(2, int(RATE / f))
    buf = [rnd.uniform(-1, 1) for _ in range(period)]
    out = []
    for k in range(int(seconds * RATE)):
        i = k % period
        v = buf[i]
        buf[i] = (v + buf[(i + 1) % period]) * 0.5 * (0.996 if brightness > 0.4 else 0.99)
        out.append(v)
    r = min(len(out), int(0.01 * RATE))
    for k in range(r):
        out[-1 - k] *= k / r
    return out


def noise(seconds, cutoff_from, cutoff_to, attack=0.05, release=0.2, seed=3):
    """Noise through a sweeping one-pole low-pass: whooshes, surf."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out, y = [], 0.0
    for k in range(n):
        c = cutoff_from + (cutoff_to - cutoff_from) * k / max(1, n - 1)
        a = 1 - math.exp(-2 * math.pi * c / RATE)
        y += a * (rnd.uniform(-1, 1) - y)
        t = k / RATE
        env = min(1.0, t / attack) * min(1.0, (seconds - t) / release)
        out.append(y * env)
    return out


def surf(seconds, period=3.2, seed=5):
    """The sea: low rumbling noise that swells and falls like waves."""
    rnd = random.Random(seed)
    out, y1, y2 = [], 0.0, 0.0
    for k in range(int(seconds * RATE)):
        t = k / RATE
        y1 += 0.02 * (rnd.uniform(-1, 1) - y1)
        y2 += 0.2 * (y1 - y2)
        swell = 0.35 + 0.65 * (0.5 - 0.5 * math.cos(2 * math.pi * t / period)) ** 2
        out.append(y2 * swell * 6.0)
    return out
