// SPDX-License-Identifier: MIT
#include "player/WeaponSelection.h"

#include <fmt/format.h>

#include "context/BattleContext.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "player/WeaponManager.h"

namespace deckguard {

namespace {

// The figure's trigger that takes up a weapon; the double shotgun shares the shotgun's.
const char* switchTrigger(AllWeapons w) {
  switch (w) {
    case AllWeapons::Uzi:
      return "Uzi";
    case AllWeapons::M16:
      return "M16";
    case AllWeapons::MachineGun:
      return "MachineGun";
    case AllWeapons::Flamethrower:
      return "Flamethrower";
    case AllWeapons::ElectricShocker:
      return "ElectricShocker";
    case AllWeapons::RPG:
      return "RPG";
    // Any weapon not named above lands here too, so the figure is never given a null trigger name.
    default:
      return "ShotGun";
  }
}

// The look of a button not in hand is its `disabledSprite`, though it can still be tapped. A
// missing sprite leaves the present picture in place.
void setLook(WeaponManager& w, bool pressed) {
  if (w.buttonImage == nullptr || w.button == nullptr) return;
  const platform::Sprite* look = pressed ? w.button->pressedSprite : w.button->disabledSprite;
  if (look != nullptr) w.buttonImage->sprite = look;
}

void showMagazine(WeaponManager& w, bool shown) {
  if (w.weaponMagazine != nullptr) w.weaponMagazine->SetActive(shown);
}

}  // namespace

void WeaponSelection::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->weapons, this);
  for (WeaponManager* w : allPossibleWeapons) {
    if (w == nullptr || w->button == nullptr) continue;
    // Named by the weapon id ("Weapon3"), so that a script can tap the button of a weapon.
    w->button->bind(handlerName(weaponId(w->selectedWeapon)),
                    [self = platform::Ref<WeaponSelection>(this), tapped = platform::Ref<WeaponManager>(w)] {
                      // The handler holds handles, not plain pointers, and tests both, since a tap
                      // could arrive after either object is gone.
                      if (self && tapped) self->CurrentSelectedWeapon(*tapped);
                    });
  }
  // Comes after the binding, so the equipped buttons already answer taps when they become active.
  Init();
}

void WeaponSelection::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->weapons, this);
}

// A slot whose weapon has no button is passed over, and a weapon saved in two slots just has its
// button activated twice.
void WeaponSelection::Init() {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (WeaponManager* w = buttonOf(slotWeapon(slot))) w->gameObject().SetActive(true);
  }
}

AllWeapons WeaponSelection::slotWeapon(int slot) {
  const int id =
      platform::ProgressStore::GetInt(keys::slotWeaponId(slot), slot == 1 ? weaponId(AllWeapons::ShotGun) : 0);
  // Slot 1 never reaches the lookup below: an id of 3 saved there gives the shotgun, without a
  // warning.
  if (slot == 1) return id == weaponId(AllWeapons::DoubleShotGun) ? AllWeapons::DoubleShotGun : AllWeapons::ShotGun;
  const auto weapon = weaponFromId(id);
  if (!weapon) {
    // The shop stores only ids 1..8; anything else names no button.
    platform::Log::warning("weapon slot {} holds weapon id {}, which names no weapon", slot, id);
    return AllWeapons::Default;
  }
  return *weapon;
}

// Both pointers start on the same button, so a first tap on the starting shotgun counts as a tap
// on the weapon in hand, with no switch, trigger or sound. If slot 1 has no button, both are null
// and every button gets the unpressed look.
void WeaponSelection::Start() {
  selectedWeapon = buttonOf(slotWeapon(1));
  currentWeapon = selectedWeapon;
  for (WeaponManager* w : allPossibleWeapons) {
    if (w != nullptr) setLook(*w, w == selectedWeapon);
  }
}

void WeaponSelection::CurrentSelectedWeapon(WeaponManager& tapped) {
  if (selectedWeapon != nullptr) {
    // The old magazine and look are put away even when the same button is tapped again; the last
    // branch then brings them back.
    showMagazine(*selectedWeapon, false);
    setLook(*selectedWeapon, false);
  }
  selectedWeapon = &tapped;
  if (selectedWeapon != currentWeapon) {
    currentWeapon = selectedWeapon;
    if (PlayerController* player = battle_->player) {
      // `selectedWeapon` and `currentWeapon` both name the tapped button by now, so code reached
      // from this call sees the new weapon. The magazine is not shown in this branch.
      player->SwitchWeaponValues();
      if (player->figureAnimator != nullptr) player->figureAnimator->SetTrigger(switchTrigger(tapped.selectedWeapon));
    }
    setLook(tapped, true);
    if (Services::sound() != nullptr) Services::sound()->PlaySoundEffect(switchSound, switchVolume);
  } else {
    showMagazine(tapped, true);
    setLook(tapped, true);
  }
}

WeaponManager* WeaponSelection::buttonOf(AllWeapons w) const {
  const int id = weaponId(w);
  // The range test comes before the subtraction, so the index cannot go below 0 or past the end.
  // Id 3 reads element 2.
  if (id < 1 || id > kWeaponCount) return nullptr;
  return allPossibleWeapons[static_cast<std::size_t>(id - 1)];
}

}  // namespace deckguard
