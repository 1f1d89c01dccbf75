// SPDX-License-Identifier: MIT
// The weapon ids of the battle and of the saved progress ("Weapon" + id + "Ammo",
// "Slot" + n + "WeaponId"), and their names, which are also the weapon-name texts with which
// the player controller and the projectiles dispatch ("Uzi", "RPG", ...).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace deckguard {

enum class AllWeapons : int {
  Default = 0,  // no weapon
  ShotGun = 1,
  Uzi = 2,
  M16 = 3,
  MachineGun = 4,
  Flamethrower = 5,
  DoubleShotGun = 6,
  ElectricShocker = 7,
  RPG = 8,
};

inline constexpr int kWeaponCount = 8;  // ids 1..8

inline constexpr std::array<std::string_view, kWeaponCount + 1> kWeaponNames = {
    "Default", "ShotGun", "Uzi", "M16", "MachineGun", "Flamethrower", "DoubleShotGun", "ElectricShocker", "RPG",
};

constexpr std::string_view weaponName(AllWeapons w) {
  const auto i = static_cast<std::size_t>(w);
  return i < kWeaponNames.size() ? kWeaponNames[i] : kWeaponNames[0];
}

constexpr std::optional<AllWeapons> weaponFromId(int id) {
  if (id < 0 || id > kWeaponCount) return std::nullopt;
  return static_cast<AllWeapons>(id);
}

constexpr std::optional<AllWeapons> weaponFromName(std::string_view name) {
  for (std::size_t i = 0; i < kWeaponNames.size(); ++i) {
    if (kWeaponNames[i] == name) return static_cast<AllWeapons>(i);
  }
  return std::nullopt;
}

constexpr int weaponId(AllWeapons w) { return static_cast<int>(w); }

// The two shotguns: one shot per tap, no ammunition, only the clip.
constexpr bool isShotgun(AllWeapons w) { return w == AllWeapons::ShotGun || w == AllWeapons::DoubleShotGun; }
// One shot per tap: the shotguns and the RPG. Every other weapon fires automatically.
constexpr bool firesPerTap(AllWeapons w) { return isShotgun(w) || w == AllWeapons::RPG; }

}  // namespace deckguard
