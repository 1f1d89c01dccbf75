// SPDX-License-Identifier: MIT
#include "panels/ObjectivesPanel.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "foundation/AllWeapons.h"
#include "foundation/CurrentLevel.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Label.h"
#include "player/PlayerController.h"

namespace deckguard {

using platform::GameObject;
using platform::NumberFormat;
using platform::ProgressStore;

namespace {

// The two walking bosses show "BOSS" instead of their count.
constexpr std::array<std::string_view, 2> kBossIcons{"08", "13"};
// Levels whose objectives also show the icon at index 5, whether or not its kind comes.
constexpr std::array kExtraIconLevels{13, 14, 17, 18, 19};
constexpr std::size_t kExtraIconIndex = 5;
constexpr int kWeaponSlots = 3;
constexpr std::string_view kBoss = "BOSS";

// The label of element `index` of `labels`, or null when the builder gave none.
platform::Label* labelAt(const std::vector<platform::Label*>& labels, std::size_t index) {
  return index < labels.size() ? labels[index] : nullptr;
}

// The ammunition the player starts this battle with: the player's own count when it
// exists, else the count it reads from the saved progress.
std::optional<int> ammunitionOf(const PlayerController* p, AllWeapons weapon) {
  switch (weapon) {
    case AllWeapons::Uzi:
      return p ? p->uziAmmo : ProgressStore::GetInt(keys::weaponAmmo(weaponId(weapon)));
    case AllWeapons::M16:
      return p ? p->m16Ammo : ProgressStore::GetInt(keys::weaponAmmo(weaponId(weapon)));
    case AllWeapons::MachineGun:
      return p ? p->machineGunAmmo : ProgressStore::GetInt(keys::weaponAmmo(weaponId(weapon)));
    case AllWeapons::Flamethrower:
      return p ? p->flamethrowerAmmo : ProgressStore::GetInt(keys::weaponAmmo(weaponId(weapon)));
    case AllWeapons::ElectricShocker:
      return p ? p->electricShockerAmmo : ProgressStore::GetInt(keys::weaponAmmo(weaponId(weapon)));
    case AllWeapons::RPG:
      return p ? p->rocketAmmo : PlayerController::kBattleRockets;
    default:
      return std::nullopt;
  }
}

// Spreads the shown icons of a row evenly about the row's centre.
void spread(const std::vector<GameObject*>& icons, float spacing) {
  if (spacing <= 0.f) return;
  std::vector<GameObject*> shown;
  for (GameObject* icon : icons) {
    if (icon != nullptr && icon->activeSelf()) shown.push_back(icon);
  }
  const float first = -0.5f * spacing * static_cast<float>(shown.size() > 0 ? shown.size() - 1 : 0);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    platform::Transform& t = shown[i]->transform();
    const platform::Vec3 p = t.localPosition();
    t.setLocalPosition({first + spacing * static_cast<float>(i), p.y, p.z});
  }
}

// Lays the shown icons out in rows inside `area`, each row centred: the number of rows that
// lets them be largest, shrunk (never grown) to fit.
void layOutInRows(const std::vector<GameObject*>& icons, float spacing, float rowSpacing, platform::Vec2 area) {
  if (spacing <= 0.f || rowSpacing <= 0.f || area.x <= 0.f || area.y <= 0.f) {
    spread(icons, spacing);
    return;
  }
  std::vector<GameObject*> shown;
  for (GameObject* icon : icons) {
    if (icon != nullptr && icon->activeSelf()) shown.push_back(icon);
  }
  const int n = static_cast<int>(shown.size());
  if (n == 0) return;
  int rows = 1;
  float scale = 0.f;
  for (int r = 1; r <= n; ++r) {
    const int perRow = (n + r - 1) / r;
    const float s =
        std::min({1.f, area.x / (static_cast<float>(perRow) * spacing), area.y / (static_cast<float>(r) * rowSpacing)});
    if (s > scale + 1e-6f) {
      scale = s;
      rows = r;
    }
  }
  const int perRow = (n + rows - 1) / rows;
  for (int i = 0; i < n; ++i) {
    const int row = i / perRow;
    const int inRow = std::min(perRow, n - row * perRow);
    const float x = (static_cast<float>(i % perRow) - 0.5f * static_cast<float>(inRow - 1)) * spacing * scale;
    const float y = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * rowSpacing * scale;
    platform::Transform& t = shown[static_cast<std::size_t>(i)]->transform();
    t.setLocalPosition({x, y, t.localPosition().z});
    t.setLocalScale({scale, scale, 1.f});
  }
}

}  // namespace

void ObjectivesPanel::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->objectives, this);
  if (monsterDict == nullptr && battle_->waveSpawner != nullptr) {
    monsterDict = &battle_->waveSpawner->allMonsterOfWave;
  }
  battle_->anyPanel = true;
}

void ObjectivesPanel::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->objectives, this);
}

void ObjectivesPanel::ObjectPanel_Close() { battle_->anyPanel = false; }

void ObjectivesPanel::Start() {
  // The spawner may wake after the panel on the same screen.
  if (monsterDict == nullptr && battle_->waveSpawner != nullptr) {
    monsterDict = &battle_->waveSpawner->allMonsterOfWave;
  }
  StartRoutine(slideSounds());
  if (stageNum != nullptr) stageNum->setText(NumberFormat::twoDigits(battle_->level().arenaNumber));
  if (levelNum != nullptr) levelNum->setText(NumberFormat::twoDigits(battle_->level().levelNumber));
  showMonsters();
  showWeapons();
}

platform::Routine ObjectivesPanel::slideSounds() {
  if (SoundManager* s = Services::sound()) s->play(SoundManager::Cue::SlideForward);
  secondSlideDue_ = true;
  co_await platform::WaitForSeconds{kSecondSlideSeconds};
  playSecondSlide();
}

void ObjectivesPanel::playSecondSlide() {
  if (!secondSlideDue_) return;
  secondSlideDue_ = false;
  if (SoundManager* s = Services::sound()) s->play(SoundManager::Cue::SlideForward);
}

void ObjectivesPanel::OnDisable() {
  // The panel closes as the battle is released, before its second slide's time: the slide
  // goes with the panel instead of being lost with its routine.
  playSecondSlide();
}

void ObjectivesPanel::showMonsters() {
  for (std::size_t i = 0; i < monstersArray.size(); ++i) {
    GameObject* icon = monstersArray[i];
    if (icon == nullptr) continue;
    std::optional<std::int32_t> count;
    if (monsterDict != nullptr) {
      if (const auto found = monsterDict->find(icon->name()); found != monsterDict->end()) count = found->second;
    }
    icon->SetActive(count.has_value());
    if (!count) continue;
    if (platform::Label* label = labelAt(monsterCounts, i)) {
      const bool boss = std::ranges::find(kBossIcons, icon->name()) != kBossIcons.end();
      label->setText(boss ? std::string(kBoss) : NumberFormat::times(*count));
    }
  }
  const bool extra = std::ranges::find(kExtraIconLevels, battle_->level().levelNumber) != kExtraIconLevels.end();
  if (extra && monstersArray.size() > kExtraIconIndex && monstersArray[kExtraIconIndex] != nullptr) {
    monstersArray[kExtraIconIndex]->SetActive(true);
  }
  layOutInRows(monstersArray, monsterSpacing, monsterRowSpacing, monsterArea);
}

void ObjectivesPanel::showWeapons() {
  for (GameObject* icon : weaponArray) {
    if (icon != nullptr) icon->SetActive(false);
  }
  for (int slot = 1; slot <= kWeaponSlots; ++slot) {
    const int id = ProgressStore::GetInt(keys::slotWeaponId(slot), slot == 1 ? 1 : 0);
    if (id <= 0 || id > static_cast<int>(weaponArray.size())) continue;
    if (GameObject* icon = weaponArray[static_cast<std::size_t>(id - 1)]) icon->SetActive(true);
  }
  for (int id = 1; id <= static_cast<int>(weaponArray.size()); ++id) {
    GameObject* icon = weaponArray[static_cast<std::size_t>(id - 1)];
    const auto weapon = weaponFromId(id);
    if (icon == nullptr || !weapon) continue;
    if (const auto ammo = ammunitionOf(battle_->player, *weapon)) {
      if (platform::Label* label = labelAt(weaponAmmo, static_cast<std::size_t>(id - 1)))
        label->setText(NumberFormat::times(*ammo));
    }
  }
  spread(weaponArray, weaponSpacing);
}

}  // namespace deckguard
