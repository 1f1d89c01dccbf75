// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "panels/ObjectivesPanel.h"
#include "panels/PanelsWorld.h"
#include "platform/store/ProgressStore.h"

using battletest::Types;
using deckguard::ObjectivesPanel;
using panelstest::CurrentLevel;
using panelstest::PanelsWorld;
using platform::ProgressStore;

namespace {

// An entry as the level files give it: the kind's two-digit unique id.
deckguard::Monster kind(Types type, int count) {
  deckguard::Monster m = battletest::entry(type, count, 0.f);
  m.uniqueID = fmt::format("{:02}", static_cast<int>(type));
  return m;
}

// What the panel shows: each shown icon's name and its label.
std::map<std::string, std::string> shownIcons(const std::vector<platform::GameObject*>& icons, int labelChild) {
  std::map<std::string, std::string> out;
  for (platform::GameObject* icon : icons) {
    if (!icon->activeSelf()) continue;
    const auto* label = icon->transform().GetChild(labelChild).gameObject().GetComponent<platform::Label>();
    out[icon->name()] = label->text();
  }
  return out;
}

}  // namespace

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
    CurrentLevel::ArenaNumber = 1;
    w.step(0.5);
    ObjectivesPanel* o = w.panels.objectives;
    ASSERT_TRUE(PanelsWorld::shown(&o->gameObject()));
    EXPECT_EQ(PanelsWorld::text(o->stageNum), "01");
    EXPECT_EQ(PanelsWorld::text(o->levelNum), fmt::format("{:02}", c.level));
    EXPECT_EQ(shownIcons(o->monstersArray, 0), c.icons);
  }
}

TEST(ObjectivesPanel, ShowsTheEquippedWeaponsWithTheirAmmunition) {
  PanelsWorld w;
  ProgressStore::SetInt("Slot2WeaponId", 2);
  ProgressStore::SetInt("Weapon2Ammo", 120);
  ProgressStore::SetInt("Slot3WeaponId", 0);
  w.step(0.5);
  // Slot 1 holds weapon 1 when it was never set; the shotgun counts no ammunition.
  EXPECT_EQ(shownIcons(w.panels.objectives->weaponArray, 1),
            (std::map<std::string, std::string>{{"ShotGun", ""}, {"Uzi", "x120"}}));
}

TEST(ObjectivesPanel, SlidesInWithItsSoundTwice) {
  PanelsWorld w;
  w.step(0.5);
  EXPECT_EQ(w.plays("slide", "GameEffects"), 1);
  w.step(3.0);
  EXPECT_EQ(w.plays("slide", "GameEffects"), 2);
}
