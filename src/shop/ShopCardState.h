// SPDX-License-Identifier: MIT
// What the item card of a window shows for its current item, worked out from the saved
// progress and the wallet (ShopInventory::card) and put on the card's controls by
// ShopItemCard. Each flag is one control's visibility, named after the control.
#pragma once

#include <optional>
#include <string>

namespace deckguard {

struct ShopCardState {
  std::string name;    // ItemNameText
  bool owned = false;  // the owned card; else the locked card (LockImage, LockGrungBg)

  // The locked card.
  bool buy = false;                // BuyWeaponButton and its twins
  bool notForSale = false;         // the buy control reads "Auto Unlock After Level 2" and ignores presses
  bool comingSoon = false;         // CommingSoonButton
  bool unlockDescription = false;  // ObjectUnlockDescription
  int buyPrice = 0;
  int unlockArena = 0;  // UnlockStageNoText
  int unlockLevel = 0;  // UnlockLevelNoStage

  // The owned card: the upgrade.
  bool upgrade = false;         // UpgradeButton
  bool noCoinsUpgrade = false;  // NoEnoughCoinsUpgradeButton
  bool maxUpgrade = false;      // MaxUpgradeButton
  int upgradePrice = 0;         // UpgradeText, NoEnoughCoinsUpgradeText
  int level = 0;
  int topLevel = 0;
  std::optional<float> fill;  // UpgradeFillImage; empty leaves the bar as it was

  // The owned card: the count and the refill (weapons and explosives).
  bool ammoRows = false;  // AmmoCountBg
  int ammoCount = 0;      // AmmoCountText
  bool buyAmmo = false;   // BuyAmmoButton
  bool noCoinsAmmo = false;
  bool maxAmmo = false;
  bool biggerClip = false;  // the shotguns' clip controls
  bool noCoinsClip = false;
  bool maxClip = false;
  int refillPrice = 0;
  int packSize = 0;

  // Equip state (EquipButton; MapBg takes MapHighlightBg when `highlight`).
  bool equip = false;
  bool highlight = false;
  bool mounted = false;  // defences: MountedButton and TickImage
};

}  // namespace deckguard
