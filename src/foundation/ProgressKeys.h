// SPDX-License-Identifier: MIT
// Every key of the saved progress (platform::ProgressStore), named once. Fixed keys are
// constants; per-item keys are built from a prefix, the decimal id and a suffix
// ("Weapon" + 3 + "Unlock"). Readers pass their own absent-key defaults where the game's
// rules give one; the defaults that several readers share are named here too.
#pragma once

#include <string>
#include <string_view>

#include "platform/store/ProgressStore.h"
#include "platform/store/StoreKey.h"

namespace deckguard::keys {

// Player account and first run.
inline constexpr std::string_view TuT = "TuT";
inline constexpr std::string_view NewUser = "NewUser";
inline constexpr std::string_view Once = "Once";
inline constexpr std::string_view FirstTime = "FirstTime";
inline constexpr std::string_view RateUs = "RateUs";

// Wallet and consumables.
inline constexpr std::string_view TotalCoins = "TotalCoins";
inline constexpr std::string_view TotalPotions = "TotalPotions";
inline constexpr std::string_view TotalBoost = "TotalBoost";

// Level progress and battle carry-over.
inline constexpr std::string_view Stage1ClearLevel = "Stage1ClearLevel";
inline constexpr std::string_view Stage_Arena = "Stage_Arena";
inline constexpr std::string_view BossHealthDamage = "BossHealthDamage";

// Settings.
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";

// Tutorials and one-time events.
inline constexpr std::string_view DynamiteTutorial = "DynamiteTutorial";
inline constexpr std::string_view BoostTutorial = "BoostTutorial";
inline constexpr std::string_view FreeCoinFirst = "FreeCoinFirst";
inline constexpr std::string_view LastGift = "LastGift";
inline constexpr std::string_view Tut_2nd = "Tut_2nd";
inline constexpr std::string_view Tut_Second = "Tut_Second";
inline constexpr std::string_view ShopTutorial = "ShopTutorial";
inline constexpr std::string_view MachineTut = "MachineTut";
inline constexpr std::string_view MachineGunTutorial_1 = "MachineGunTutorial_1";

// Weapon clips that stand in for ammunition keys.
inline constexpr std::string_view ShotClipSize = "ShotClipSize";
inline constexpr std::string_view DoubleShotClipSize = "DoubleShotClipSize";

// Reward calendar, wheel of luck.
inline constexpr std::string_view Week = "Week";
inline constexpr std::string_view WeekDay = "WeekDay";
inline constexpr std::string_view Time = "Time";
inline constexpr std::string_view Date = "Date";
inline constexpr std::string_view SpinTime = "SpinTime";
inline constexpr std::string_view SpinTimeBinary = "SpinTimeBinary";
inline constexpr std::string_view WheelTimer = "WheelTimer";
inline constexpr std::string_view ButtonClick = "ButtonClick";

// Text values that readers compare with.
inline constexpr std::string_view Yes = "Yes";
inline constexpr std::string_view No = "No";
inline constexpr std::string_view Done = "Done";
inline constexpr std::string_view Close = "Close";
inline constexpr std::string_view Open = "Open";
inline constexpr std::string_view On = "ON";
inline constexpr std::string_view Off = "OFF";

// "ShopTutorial_1" .. "ShopTutorial_5".
inline std::string shopTutorialStep(int n) { return platform::storeKey("ShopTutorial_", n); }

// Items (ids from 1).
inline std::string weaponUnlock(int id) { return platform::storeKey("Weapon", id, "Unlock"); }
inline std::string weaponUplevel(int id) { return platform::storeKey("Weapon", id, "Uplevel"); }
inline std::string weaponDamage(int id) { return platform::storeKey("Weapon", id, "Damage"); }
inline std::string weaponAmmo(int id) { return platform::storeKey("Weapon", id, "Ammo"); }
inline std::string explosiveUnlock(int id) { return platform::storeKey("Explosive", id, "Unlock"); }
inline std::string explosiveUplevel(int id) { return platform::storeKey("Explosive", id, "Uplevel"); }
inline std::string explosiveDamage(int id) { return platform::storeKey("Explosive", id, "Damage"); }
inline std::string explosiveAmmo(int id) { return platform::storeKey("Explosive", id, "Ammo"); }
inline std::string defenceUnlock(int id) { return platform::storeKey("Defence", id, "Unlock"); }
inline std::string defenceUplevel(int id) { return platform::storeKey("Defence", id, "Uplevel"); }
inline std::string defenceDamage(int id) { return platform::storeKey("Defence", id, "Damage"); }

// The same keys for any item family by its prefix ("Weapon", "Explosive", "Defence"), for the
// code that treats the three shop catalogues alike.
inline std::string itemUnlock(std::string_view prefix, int id) { return platform::storeKey(prefix, id, "Unlock"); }
inline std::string itemUplevel(std::string_view prefix, int id) { return platform::storeKey(prefix, id, "Uplevel"); }
inline std::string itemDamage(std::string_view prefix, int id) { return platform::storeKey(prefix, id, "Damage"); }
inline std::string itemAmmo(std::string_view prefix, int id) { return platform::storeKey(prefix, id, "Ammo"); }
// prefix + "Slot" + n + "Equip" and "Slot" + n + prefix + "Id".
inline std::string itemSlotEquip(std::string_view prefix, int n) {
  std::string slot{prefix};
  slot.append("Slot");
  return platform::storeKey(slot, n, "Equip");
}
inline std::string slotItemId(std::string_view prefix, int n) {
  std::string suffix{prefix};
  suffix.append("Id");
  return platform::storeKey("Slot", n, suffix);
}

// Slots (numbered from 1).
inline std::string weaponSlotEquip(int n) { return platform::storeKey("WeaponSlot", n, "Equip"); }
inline std::string slotWeaponId(int n) { return platform::storeKey("Slot", n, "WeaponId"); }
inline std::string explosiveSlotEquip(int n) { return platform::storeKey("ExplosiveSlot", n, "Equip"); }
inline std::string slotExplosiveId(int n) { return platform::storeKey("Slot", n, "ExplosiveId"); }
inline std::string defenceSlotEquip(int n) { return platform::storeKey("DefenceSlot", n, "Equip"); }
inline std::string slotDefenceId(int n) { return platform::storeKey("Slot", n, "DefenceId"); }
// "wOnce1".."wOnce3", "eOnce1".."eOnce4".
inline std::string weaponOnce(int n) { return platform::storeKey("wOnce", n); }
inline std::string explosiveOnce(int n) { return platform::storeKey("eOnce", n); }

// "IsNewMonster" + the kind's two-digit unique id ("IsNewMonster08").
inline std::string isNewMonster(std::string_view uniqueID) {
  std::string key{"IsNewMonster"};
  key.append(uniqueID);
  return key;
}

// Calendar date fields written one by one.
inline constexpr std::string_view Year = "Year";
inline constexpr std::string_view Month = "Month";
inline constexpr std::string_view Day = "Day";
inline constexpr std::string_view Hour = "Hour";
inline constexpr std::string_view Minute = "Minute";
inline constexpr std::string_view Seconds = "Seconds";

// Absent-key defaults that belong to a particular reader.
inline constexpr int kBattleDefaultPotions = 5;  // revive panel, wheel
inline constexpr int kBattleDefaultBoosts = 10;  // boost, wheel
inline constexpr int kBattleShotClipSize = 6;
inline constexpr int kBattleDoubleShotClipSize = 8;
inline constexpr int kSkullDamageDefault = 10;   // "Explosive8Damage" in battle
inline constexpr int kTarViscosityDefault = 80;  // "Defence5Damage" in battle
inline constexpr int kArenaTwoFromLevel = 20;    // "Stage1ClearLevel" that opens arena 2

// A saved integer as a rule may use it: the value (`fallback` when absent) clamped to
// [lo, hi]. A damaged or hand-edited save thus cannot give an item a size or an amount its
// rules do not survive (a clip of two billion shells, a clip of none, a negative damage).
inline int clampedInt(std::string_view key, int fallback, int lo, int hi) {
  const int v = platform::ProgressStore::GetInt(key, fallback);
  return v < lo ? lo : (v > hi ? hi : v);
}
// The same with only a lower bound (amounts and damages that may grow with upgrades).
inline int atLeast(std::string_view key, int fallback, int lo) {
  const int v = platform::ProgressStore::GetInt(key, fallback);
  return v < lo ? lo : v;
}

// True when a text key holds exactly `value` (an absent key never does).
inline bool textIs(std::string_view key, std::string_view value) {
  const auto text = platform::ProgressStore::GetString(key);
  return text && *text == value;
}

}  // namespace deckguard::keys
