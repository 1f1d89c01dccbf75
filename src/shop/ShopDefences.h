// SPDX-License-Identifier: MIT
// The defence window's manager: the six defences' card, buying (a defence priced 5000000
// only arrives by progress), upgrading up to each defence's own number of levels, the info
// panel, the two defence slots (only helpers sit there; in battle every owned defence acts),
// the defence upgrade hint and the defences' part of an announcement.
//
// Hooks: Awake makes the inventory; OnEnable gives the list entries their looks; Start (the
// window's first frame) shows the upgrade hint when defence 1's next upgrade is affordable,
// refreshes the card and draws the slots; the list refreshes the card every frame it is not
// dragged (ManageInfo), which hides the hint once another defence is shown; OnDisable flushes. The shop screen calls
// UnlockAtStart on its first frame.
#pragma once

#include "platform/core/Component.h"
#include "shop/ShopCatalogWindow.h"

namespace platform {
class GameObject;
class Label;
}  // namespace platform

namespace deckguard {

class ShopDefences : public platform::Component {
 public:
  ShopCatalogWindow view{ShopCategory::Defences};

  // The upgrade hint: a panel with one of two upgrade buttons, each with its price label.
  platform::GameObject* defenceTutPanel = nullptr;
  platform::GameObject* defenceTutFirstUpgradeBtn = nullptr;
  platform::Label* defenceTutFirstPrice = nullptr;
  platform::GameObject* defenceTutSecondUpgradeBtn = nullptr;
  platform::Label* defenceTutSecondPrice = nullptr;

  int DefenceId() const { return view.currentId(); }

  void BuyDefenceButtonFn() { view.buyCurrent(); }
  void UpgradeButtonOnEachDefence();
  void ItemsButtonFn() { view.openInfo(); }
  void ItemCloseBtn();
  void EquipButtonFn() { view.equipCurrent(); }
  void EquipSlotCloseBtn(int id) { view.emptySlot(id); }

  // The card refresh; it also puts the upgrade hint away once the card shows another defence
  // than the bomb shooter, whose upgrade and price the hint offers.
  void ManageInfo();
  bool IsDefenceUnlock(int id) { return view.inventory().ownedOrUnlock(id); }
  void DefenceAutoUnlock() { view.autoUnlock(); }
  void UnlockAtStart();

  void ShowDefenceTut();
  void DisableDefenceTut();

  platform::GameObject* NewEquipSlot() const;
  void DisableSpriteForUnlockItem();
  void EnableSpriteForUnlockItem();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
};

}  // namespace deckguard
