// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "foundation/Services.h"
#include "panels/ObjectivesPanel.h"
#include "panels/PanelsWorld.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

using battletest::Types;
using deckguard::ObjectivesPanel;
using deckguard::Services;
using panelstest::PanelsWorld;
using platform::ProgressStore;

namespace {

// An entry as the level files give it: the kind's two-digit unique id.
deckguard::Monster kind(Types type, int count) {
  // The zero start delay does not matter here; what the panel tests need is the id set below,
  // whose two digits are also the name of the kind's icon. A type of value 3 becomes "03", the
  // name under which the snail is looked up.
  deckguard::Monster m = battletest::entry(type, count, 0.f);
  m.uniqueID = fmt::format("{:02}", static_cast<int>(type));
  return m;
}

// What the panel shows: each shown icon's name and its label.
std::map<std::string, std::string> shownIcons(const std::vector<platform::GameObject*>& icons,
                                              const std::vector<platform::Label*>& labels) {
  // The two lists run in parallel: the label at index i belongs to the icon at index i. The at()
  // call throws when a shown icon has no label, while hidden icons are skipped before their label
  // is touched. Being keyed by name, the map would keep only the last of two shown icons with the
  // same name.
  std::map<std::string, std::string> out;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    if (!icons[i]->activeSelf()) continue;
    out[icons[i]->name()] = labels.at(i)->text();
  }
  return out;
}

}  // namespace

// Both cases play the same two waves, so only the level number can account for the extra icon. The
// snail comes twice in the first wave and once in the second, and one icon has to carry the sum,
// "x3".
TEST(ObjectivesPanel, ShowsTheLevelsMonstersWithTheirCountsAndTheTwoWalkingBossesAsBoss) {
  struct Case {
    int level;
    std::map<std::string, std::string> icons;
  };
  const Case cases[] = {
      {3, {{"03", "x3"}, {"08", "BOSS"}, {"19", "x1"}}},
      // Some levels show the icon at index 5 as well, whether or not its kind comes.
      {13, {{"03", "x3"}, {"05", "x1"}, {"08", "BOSS"}, {"19", "x1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PanelsWorld w(c.level, {battletest::wave(0.f, {kind(Types::Snail, 2), kind(Types::BossScorpian, 1)}),
                            battletest::wave(0.f, {kind(Types::Snail, 1), kind(Types::BossSpiderMama, 1)})});
    Services::get().level.arenaNumber = 1;
    w.step(0.5);
    ObjectivesPanel* o = w.panels.objectives;
    ASSERT_TRUE(PanelsWorld::shown(&o->gameObject()));
    EXPECT_EQ(PanelsWorld::text(o->stageNum), "01");
    EXPECT_EQ(PanelsWorld::text(o->levelNum), fmt::format("{:02}", c.level));
    EXPECT_EQ(shownIcons(o->monstersArray, o->monsterCounts), c.icons);
  }
}

TEST(ObjectivesPanel, ShowsTheEquippedWeaponsWithTheirAmmunition) {
  // The slots are filled before the first step, so the panel finds them when it comes up. Slot 3
  // holds 0 and must give no icon, which leaves two entries in the expected map.
  PanelsWorld w;
  ProgressStore::SetInt("Slot2WeaponId", 2);
  ProgressStore::SetInt("Weapon2Ammo", 120);
  ProgressStore::SetInt("Slot3WeaponId", 0);
  w.step(0.5);
  // Slot 1 holds weapon 1 when it was never set; the shotgun counts no ammunition.
  EXPECT_EQ(shownIcons(w.panels.objectives->weaponArray, w.panels.objectives->weaponAmmo),
            (std::map<std::string, std::string>{{"ShotGun", ""}, {"Uzi", "x120"}}));
}

TEST(ObjectivesPanel, SlidesInWithItsSoundTwice) {
  PanelsWorld w;
  w.step(0.5);
  // The play count is cumulative: one after half a second, two after 3.5 seconds in total.
  EXPECT_EQ(w.plays("slide", "GameEffects"), 1);
  w.step(3.0);
  EXPECT_EQ(w.plays("slide", "GameEffects"), 2);
}

namespace {

// The rectangle every picture and label of an icon covers, in canvas units.
platform::Rect coverOf(const platform::GameObject& object) {
  // Starts from the object's own rectangle and grows it by what each active child covers, found
  // recursively. A span of 0 to 10 with a child from 8 to 14 gives 0 to 14. An inactive child
  // drops out with its whole subtree.
  platform::Rect r = platform::UIRect::placementOf(object).rect();
  for (const platform::Transform* child : object.transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    const platform::Rect c = coverOf(child->gameObject());
    // An empty rectangle still has corners, and the min and max below would stretch the result
    // towards them.
    if (c.empty()) continue;
    r = {{std::min(r.min.x, c.min.x), std::min(r.min.y, c.min.y)},
         {std::max(r.max.x, c.max.x), std::max(r.max.y, c.max.y)}};
  }
  return r;
}

// Shared edges count as inside.
bool inside(const platform::Rect& inner, const platform::Rect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

}  // namespace

// However many kinds a level brings, their icons stay inside the panel's frame, clear of each
// other and of the weapons below them.
TEST(ObjectivesPanel, EveryLevelsKindsFitInsideTheFrame) {
  for (const int kinds : {3, 12, 20}) {
    SCOPED_TRACE(testing::Message() << kinds << " kinds");
    std::vector<deckguard::Monster> entries;
    // Each number below the count is cast to a different kind, so no two entries merge into one
    // icon; 20 kinds use the ids "00" to "19".
    for (int k = 0; k < kinds; ++k) entries.push_back(kind(static_cast<Types>(k), 2));
    PanelsWorld w(4, {battletest::wave(0.f, entries)});
    ProgressStore::SetInt("Slot2WeaponId", 2);
    w.step(0.5);
    ObjectivesPanel* o = w.panels.objectives;
    ASSERT_TRUE(PanelsWorld::shown(&o->gameObject()));
    const platform::Rect frame = platform::UIRect::placementOf(o->gameObject()).rect();
    std::vector<platform::Rect> placed;
    for (platform::GameObject* icon : o->monstersArray) {
      if (!icon->activeSelf()) continue;
      const platform::Rect r = coverOf(*icon);
      EXPECT_TRUE(inside(r, frame)) << icon->name() << " spills out of the frame";
      // Each icon is compared with those placed before it, so every pair is checked once.
      for (const platform::Rect& other : placed) EXPECT_TRUE(r.intersect(other).empty()) << icon->name() << " overlaps";
      placed.push_back(r);
    }
    // Without this count the loop above would also pass with icons missing or none shown at all.
    EXPECT_EQ(static_cast<int>(placed.size()), kinds);
    for (platform::GameObject* weapon : o->weaponArray) {
      if (!weapon->activeSelf()) continue;
      for (const platform::Rect& r : placed) EXPECT_TRUE(coverOf(*weapon).intersect(r).empty()) << weapon->name();
    }
  }
}

// Each kind is drawn whole, as on the field: every visible part of its figure, not one part.
TEST(ObjectivesPanel, EachKindsPortraitIsItsWholeFigure) {
  PanelsWorld w(4, {battletest::wave(0.f, {kind(Types::Snail, 1), kind(Types::Crocodile, 1)})});
  w.step(0.5);
  ObjectivesPanel* o = w.panels.objectives;
  // Collects the names of the portrait's direct children that have a sprite. A missing icon or
  // portrait gives an empty set, which fails the expectations below.
  const auto partsOf = [&](std::string_view id) {
    std::set<std::string> names;
    for (platform::GameObject* icon : o->monstersArray) {
      if (icon->name() != id) continue;
      platform::GameObject* portrait = icon->find("Portrait");
      if (portrait == nullptr) return names;
      for (const platform::Transform* part : portrait->transform().children()) {
        if (part->gameObject().GetComponent<platform::Image>()->sprite != nullptr)
          names.insert(part->gameObject().name());
      }
    }
    return names;
  };
  const std::set<std::string> snail = partsOf("03");
  for (const char* part : {"body", "shell", "head", "eye_front", "eye_back"}) EXPECT_TRUE(snail.count(part)) << part;
  const std::set<std::string> crocodile = partsOf("02");
  // Names in a set are distinct, so this asks for five differently named parts.
  EXPECT_GE(crocodile.size(), 5u);
  EXPECT_TRUE(crocodile.count("body"));
}
