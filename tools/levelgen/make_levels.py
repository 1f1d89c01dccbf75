#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Authors the campaign's levels 11-80 as content/levels/level_NN.json.

Levels 1-10 are written by hand (the tutorial and the first kinds); this script writes the rest
from a few design rules, so the curve can be retuned in one place and the files regenerated:

- arena 1 holds levels 1-20, arena 2 levels 21-80;
- every kind has a level from which it may appear, and the newest kinds come more often for a
  few levels after they arrive;
- a boss closes every tenth level (the scorpion, the tree and the spider mother in turn), with
  escorts; level 80 brings all three;
- the number of waves (5, then 6 from level 55), the monsters per entry and the pace rise
  slowly, with a breather level after every boss; every level mixes walkers, pacers and flyers
  once they exist; a wave's entries follow each other closely, so a wave comes as one crowd;
- the kinds that hurt from afar or double when hit (dragons, pacing bales, twin spiders) come
  in capped groups, and a level of the first arena brings at most four dragons;
- a boss's wave has two escorts at half the usual number;
- the finale (levels 56-80) brings more of the kinds that hurt from afar, step by step: more
  flyers and pacers, more monsters per entry, higher caps, within a per-wave budget of
  spitters, at most 20 dragons and a cap on the monsters of a level, so the last levels are
  the hardest without one level being a wall;
- gift boxes grow from 2 to 4.

The numbers were tuned with the autoplay bot's campaign: docs/balance.md.

The output is deterministic (a fixed seed per level), so regenerating changes nothing unless
the rules here change. Run from the project root: tools/levelgen/make_levels.py
"""
import json
import os
import random

# kind template, plural name, first level it may appear, weight class (1 light .. 3 heavy)
KINDS = [
    ("Crocodile", "Crocodiles", 1, 1),
    ("Snail", "Snails", 2, 1),
    ("Hedgehog", "Hedgehogs", 3, 1),
    ("Scorpian", "Scorpions", 4, 2),
    ("Snail_NoShell", "Bare snails", 4, 1),
    ("Wasper", "Wasps", 5, 1),
    ("FemaleBale", "Bales", 6, 2),
    ("MaleBale", "Pacing bales", 6, 2),
    ("MushroomBubbly", "Bubbly mushrooms", 7, 2),
    ("MushroomSleepy", "Sleepy mushrooms", 7, 3),
    ("SpiderTwins", "Twin spiders", 8, 2),
    ("Dragon", "Dragons", 9, 3),
    ("ElectricEye", "Electric eyes", 9, 2),
    ("SpiderWeber", "Web spiders", 9, 2),
    ("SpiderDoctor", "Doctor spiders", 10, 2),
]
# Kinds that fly their paths above the water, for variety in aiming. The electric eye is not
# one: it hovers just above the water line but walks its lane like the walkers.
FLYERS = {"Wasper", "Dragon"}
PACERS = {"MaleBale"}
STANDERS = {"SpiderWeber", "SpiderDoctor"}  # stay where they land: few per wave
BOSSES = ["BossScorpian", "BossMushTree", "BossSpiderMama"]
# The most of one kind in one entry, from level 20 on and before it.
CAPS = {"Dragon": 7, "MaleBale": 6, "SpiderTwins": 8}
EARLY_CAPS = {"Dragon": 2, "MaleBale": 3, "SpiderTwins": 3}
DRAGONS_EARLY = 4
DRAGONS_FINALE = 20
FINALE_FROM = 55  # the finale's levels follow it
FINALE_TOTAL = (170, 215)  # the most monsters in a level at the finale's start and at level 80
# How much the caps grow over the finale, at level 80 in full.
FINALE_CAPS = {"Dragon": 2, "MaleBale": 2}
# The electric eye counts with them: it hovers in over the lane fast and shocks the ship.
RANGED = {"Wasper", "Dragon", "MaleBale", "ElectricEye"}
RANGED_WAVE = (20, 30)  # at the finale's start and at level 80


def boss_for(level):
    if level == 80:
        return BOSSES
    return [BOSSES[(level // 10 - 1) % 3]]


def difficulty(level):
    """0 at level 11, 1 at level 80, with a dip after each boss."""
    d = (level - 11) / 69.0
    if level % 10 == 1:
        d -= 0.06
    return max(0.0, d)


def finale(level):
    """0 up to level 55, rising to 1 at level 80: the last levels bring more of the kinds that
    hurt from afar."""
    return max(0.0, (level - FINALE_FROM) / (80.0 - FINALE_FROM))


def entry(template, plural, count, rate):
    return {"name": plural, "monster": template, "monsterCount": count, "monsterRate": round(rate, 2)}


def make_level(level):
    rng = random.Random(1000 + level)
    d = difficulty(level)
    f = finale(level)
    pool = [k for k in KINDS if k[2] <= level]
    newest = [k for k in pool if k[2] >= level - 4]
    waves_count = 5 if level < 55 else 6
    boss_level = level % 10 == 0
    waves = []
    dragons = 0
    for w in range(waves_count):
        last = w == waves_count - 1
        entries_count = 2 if w == 0 else 3 if d < 0.5 or rng.random() < 0.5 else 4
        chosen = []
        # Most waves after the first bring a flyer, and some a pacer, so aiming keeps changing.
        if w > 0 and rng.random() < 0.65 + 0.35 * f:
            # In the first arena the wasp twice as often as the dragon, whose fire the
            # starting weapons cannot keep off for long.
            flyers = [k for k in pool if k[0] in FLYERS]
            if level < 20:
                flyers += [k for k in flyers if k[0] == "Wasper"]
            chosen.append(rng.choice(flyers))
        if w % 2 == 1 and rng.random() < 0.5:
            chosen.append(rng.choice([k for k in pool if k[0] in PACERS]))
        # In the finale a second flyer or a pacer more often, so the ship is hit from afar.
        if w > 0 and f > 0 and rng.random() < 0.6 * f:
            extra = [k for k in pool if (k[0] in FLYERS or k[0] in PACERS) and k not in chosen]
            if extra:
                chosen.append(rng.choice(extra))
        while len(chosen) < entries_count:
            k = rng.choice(newest) if newest and rng.random() < 0.35 else rng.choice(pool)
            if k in chosen:
                continue
            if k[0] in STANDERS and any(c[0] in STANDERS for c in chosen):
                continue
            chosen.append(k)
        rng.shuffle(chosen)
        wave_entries = []
        ranged = 0  # monsters of the wave that hurt from afar
        for template, plural, _, weight in chosen:
            # In the first arena a level brings at most DRAGONS_EARLY dragons, in the finale
            # DRAGONS_FINALE (their fire burns on from one wave into the next); the rest of
            # the flyers are wasps.
            most_dragons = DRAGONS_EARLY if level < 20 else DRAGONS_FINALE if f > 0 else None
            if template == "Dragon" and most_dragons is not None and dragons >= most_dragons:
                if any(c[0] == "Wasper" for c in chosen):
                    continue
                template, plural, _, weight = next(k for k in KINDS if k[0] == "Wasper")
            base = 2 + round(6 * d + 4 * d ** 3) + w // 2 + round(3 * f)
            if weight == 3:
                base = max(2, base - 2)
            if template in STANDERS:
                base = min(base, 1 + round(2 * d))
            count = max(1 if template in STANDERS else 2, base + rng.randint(-1, 1))
            # The kinds that hurt from afar or double when hit come in smaller groups: the
            # dragon's fire burns on, the pacing bale spits from the far side, the twin spider
            # splits in two.
            cap = CAPS.get(template, count) + round(FINALE_CAPS.get(template, 0) * f)
            count = min(count, cap if level >= 20 else EARLY_CAPS.get(template, count))
            if template == "Dragon" and f > 0:
                count = min(count, DRAGONS_FINALE - dragons)
            # A wave of the finale brings at most RANGED_WAVE monsters that hurt from afar (a
            # budget rising over the finale), so the levels get harder step by step and no
            # level's crowd of spitters is a wall where the levels around it are not.
            if f > 0 and template in RANGED:
                count = min(count, round(RANGED_WAVE[0] + (RANGED_WAVE[1] - RANGED_WAVE[0]) * f) - ranged)
                ranged += count
            if count < (1 if template in STANDERS else 2):
                continue
            rate = 2.4 - 0.9 * d + rng.uniform(-0.2, 0.2)
            if template in STANDERS:
                rate += 1.5
            wave_entries.append(entry(template, plural, count, max(0.9, rate)))
            if template == "Dragon":
                dragons += count
        # The next entry starts while the one before is still coming, so a wave comes as one
        # crowd: a wave whose field is cleared between two entries counts as complete and
        # lets the next wave in on top of the rest of its own.
        type_rate = round(2.5 - 0.8 * d + rng.uniform(-0.3, 0.3), 1)
        if boss_level and last:
            # The boss's wave: the boss and two escorts of half the usual number, so the
            # fight is the boss's and not a crowd's.
            wave_entries = wave_entries[:2]
            for e in wave_entries:
                e["monsterCount"] = max(2, e["monsterCount"] // 2)
            for boss in boss_for(level):
                wave_entries.insert(0, entry(boss, "Boss", 1, 0.0))
            type_rate = max(type_rate, 4.0)
        waves.append({"name": f"Wave {w + 1}", "monsterTypeRate": type_rate, "monstersType": wave_entries})
    # A level of the finale brings at most FINALE_TOTAL monsters (rising over the finale): a
    # level past it has its entries scaled down, so no one level is a wall of numbers.
    if f > 0:
        most = round(FINALE_TOTAL[0] + (FINALE_TOTAL[1] - FINALE_TOTAL[0]) * f)
        total = sum(e["monsterCount"] for wave in waves for e in wave["monstersType"])
        if total > most:
            for wave in waves:
                for e in wave["monstersType"]:
                    if e["monster"] in BOSSES:
                        continue
                    least = 1 if e["monster"] in STANDERS else 2
                    e["monsterCount"] = max(least, round(e["monsterCount"] * most / total))
    return {
        "levelNumber": level,
        "arenaNumber": 1 if level <= 20 else 2,
        "giftsQuantity": 2 if level < 30 else 3 if level < 60 else 4,
        "levelWave": waves,
    }


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels")
    for level in range(11, 81):
        path = os.path.join(root, f"level_{level:02d}.json")
        with open(path, "w", encoding="utf-8") as out:
            json.dump(make_level(level), out, indent=2)
            out.write("\n")
    print("wrote levels 11-80")


if __name__ == "__main__":
    main()
