// SPDX-License-Identifier: MIT
// The battle's weapon buttons: activates the equipped ones, picks the starting weapon and
// switches weapons when the player taps a button.
//
// Hooks: Awake (creation) plugs it into the battle context (`weapons`), binds every button's tap (the handler
// "Weapon" + id, calling CurrentSelectedWeapon) and activates the
// buttons of the three saved slots (each then loads itself when it first becomes active);
// Start (first activation) picks the starting shotgun, before the player controller first
// takes over the weapon's values (the controller is created after this manager).
#pragma once

#include <fmt/format.h>

#include <array>
#include <string>

#include "foundation/AllWeapons.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class AudioClip;
}

namespace deckguard {

class BattleContext;

class WeaponManager;

class WeaponSelection : public platform::Component {
 public:
  static constexpr int kSlotCount = 3;

  // The eight weapon buttons in id order: element id - 1 is weapon id.
  std::array<WeaponManager*, kWeaponCount> allPossibleWeapons{};
  WeaponManager* selectedWeapon = nullptr;  // the button in hand
  WeaponManager* currentWeapon = nullptr;   // the button in hand before the last tap
  const platform::AudioClip* switchSound = nullptr;
  float switchVolume = 1.f;

  // The handler name of weapon `id`'s button: "Weapon" + id ("Weapon3").
  static std::string handlerName(int id) { return fmt::format("Weapon{}", id); }

  // Activates the buttons of the weapons in "Slot1WeaponId".."Slot3WeaponId".
  void Init();
  // A tap on `tapped`'s button: switches to its weapon, or shows its magazine again when it
  // is already in hand.
  void CurrentSelectedWeapon(WeaponManager& tapped);
  // The button of weapon `w`, or nullptr.
  WeaponManager* buttonOf(AllWeapons w) const;
  // The weapon saved in slot `slot` (1..3): Default for an empty slot or an id that names no
  // weapon. Slot 1 always holds a shotgun: the double shotgun when its id is 6, else the
  // shotgun.
  static AllWeapons slotWeapon(int slot);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
