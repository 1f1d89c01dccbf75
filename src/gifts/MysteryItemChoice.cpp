// SPDX-License-Identifier: MIT
#include "gifts/MysteryItemChoice.h"
#include <algorithm>

namespace deckguard {

namespace {

using Choice = MysteryItemChoice::Choice;
using Item = MysteryItemChoice::Item;

// Weapon ids that have an ammunition item: 2 (Uzi) to 8 (RPG).
constexpr std::int32_t kFirstAmmoWeapon = 2;
constexpr std::int32_t kLastAmmoWeapon = 8;

Choice coin(std::string rule, bool remember) {
  Choice c;
  c.item = Item::Coin;
  c.rule = std::move(rule);
  if (remember) c.lastGift = MysteryItemChoice::kCoin;
  return c;
}

// Ammunition for the weapon saved in a slot. A slot that holds no weapon with an ammunition
// item (a damaged save: the shotgun, or an unknown id) gives coins instead, so that a box
// never releases an item that has no template.
Choice ammunition(std::int32_t weaponId, const char* lastGift, std::string rule) {
  if (weaponId < kFirstAmmoWeapon || weaponId > kLastAmmoWeapon) return coin(std::move(rule), true);
  Choice c;
  c.item = Item::Ammunition;
  c.weaponId = weaponId;
  c.lastGift = lastGift;
  c.rule = std::move(rule);
  return c;
}

Choice explosive(std::int32_t templateIndex, std::int32_t target, std::int32_t drawn, std::string rule) {
  Choice c;
  c.item = Item::Explosive;
  c.explosiveTemplate = templateIndex;
  c.explosiveTarget = target;
  c.lastGift = MysteryItemChoice::explosiveGift(drawn);
  c.rule = std::move(rule);
  return c;
}

// A position among the equipped explosive slots: 0 .. count - 1 (0 when none is equipped).
std::int32_t drawSlot(const MysteryItemChoice::Situation& s, const MysteryItemChoice::Draw& draw) {
  const auto count = static_cast<std::int32_t>(s.activePowerups.size());
  return count > 0 ? draw(0, count) : 0;
}

}  // namespace

Choice MysteryItemChoice::choose(const Situation& s, std::int32_t coinGiftProbability, const Draw& draw) {
  // 1. The dynamite tutorial: the first equipped kind, aimed at the first button.
  if (!s.dynamiteTutorialDone) {
    const std::int32_t kind = s.activePowerups.empty() ? 0 : s.activePowerups.front();
    Choice c;
    c.item = Item::Explosive;
    c.explosiveTemplate = kind;
    c.explosiveTarget = 0;
    c.freeCoinFirst = kDynamiteChosen;
    c.rule = "1";
    return c;
  }
  // 2. After the tutorial's dynamite, the next box gives coins ("LastGift" unchanged).
  if (s.freeCoinFirst == kDynamiteArrived) return coin("2", false);

  // 3. A plain coin draw, never twice in a row.
  const std::int32_t r = draw(1, 101);
  if (r <= coinGiftProbability && s.lastGift != kCoin) return coin("3", true);

  // 4. Ammunition first or explosive first.
  const std::int32_t randomGift = draw(1, 3);
  if (randomGift == 1) {
    const std::int32_t randomValue = draw(0, 2);
    const std::int32_t s2 = s.weaponSlot2;
    const std::int32_t s3 = s.weaponSlot3;
    if (s.lastGift != kSlot3OfTwo && s2 >= 1 && s3 >= 1 && randomValue == 0) return ammunition(s3, kSlot3OfTwo, "5a");
    if (s.lastGift != kSlot2OfTwo && s2 >= 1 && s3 >= 1 && randomValue == 1) return ammunition(s2, kSlot2OfTwo, "5b");
    if (s.lastGift != kSlot2Only && s2 >= 1 && s3 == 0) return ammunition(s2, kSlot2Only, "5c");
    if (s.lastGift != kSlot3Only && s2 == 0 && s3 >= 1) return ammunition(s3, kSlot3Only, "5d");
    if (s.lastGift != kCoin) return coin("5e", true);
    // 5f: the drawn number is used as the kind itself.
    const std::int32_t drawn = drawSlot(s, draw);
    if (!s.anyExplosiveSlot || s.lastGift == explosiveGift(drawn)) return coin("5f", true);
    const std::int32_t templateIndex = s.levelNumber < kFirstTemplateFromLevel ? drawn : 0;
    return explosive(templateIndex, drawn, drawn, "5f");
  }
  // 6. The drawn number is a position among the equipped kinds.
  const std::int32_t drawn = drawSlot(s, draw);
  if (!s.anyExplosiveSlot || s.activePowerups.empty() || s.lastGift == explosiveGift(drawn)) return coin("6", true);
  const std::int32_t kind = s.activePowerups[static_cast<std::size_t>(drawn)];
  return explosive(kind, kind, drawn, "6");
}

MysteryItemChoice::Odds MysteryItemChoice::odds(const Situation& situation, std::int32_t coinGiftProbability) {
  // Depth first over the draws: `path` holds the offset taken at each draw of one run and
  // `sizes` how many values that draw had; the next run takes the next offset at the last
  // draw that has one left.
  Odds odds;
  std::vector<std::int32_t> path;
  std::vector<std::int32_t> sizes;
  while (true) {
    std::size_t at = 0;
    double chance = 1.0;
    sizes.resize(path.size());
    const Choice choice = choose(situation, coinGiftProbability, [&](std::int32_t a, std::int32_t b) {
      const std::int32_t size = std::max(b - a, 1);
      if (at == path.size()) {
        path.push_back(0);
        sizes.push_back(size);
      }
      chance /= static_cast<double>(size);
      return a + std::min(path[at++], size - 1);
    });
    (choice.item == Item::Coin ? odds.coin : choice.item == Item::Ammunition ? odds.ammunition : odds.explosive) +=
        chance;
    path.resize(at);
    sizes.resize(at);
    while (!path.empty() && path.back() + 1 >= sizes.back()) {
      path.pop_back();
      sizes.pop_back();
    }
    if (path.empty()) break;
    ++path.back();
  }
  return odds;
}

}  // namespace deckguard
