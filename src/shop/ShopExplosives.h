// SPDX-License-Identifier: MIT
// The explosives window's manager: the ten explosives' card, buying, upgrading (levels 1 to
// 7), packs (refused at the cap, added whole below it), the info panel, the four explosive
// slots and the explosives' part of an announcement. Explosive 1 (the dynamite) unlocks by
// progress without an announcement.
//
// Hooks: Awake makes the inventory; OnEnable gives the list entries their looks; Start (the
// window's first frame) refreshes the card, draws the slots and runs the first placement;
// OnDisable flushes. The shop screen calls UnlockAtStart on its first frame, so explosives
// unlock and are announced before the player opens their window.
#pragma once

#include "platform/core/Component.h"
#include "shop/ShopCatalogWindow.h"

namespace deckguard {

class ShopExplosives : public platform::Component {
 public:
  static constexpr int kSilentUnlock = 1;           // the dynamite arrives unannounced
  static constexpr float kIconReturnDelay = 4.76f;  // seconds until a hidden slot icon returns

  ShopCatalogWindow view{ShopCategory::Explosives};

  int ExplosiveId() const { return view.currentId(); }

  void BuyExplosiveButtonFn() { view.buyCurrent(); }
  void UpgradeButtonOnEachExplosive() { view.upgradeCurrent(false); }
  void BuyAmmoButtonOnEachExplosives();
  void ItemsButtonFn() { view.openInfo(); }
  void ItemsCloseBtn();
  void EquipButtonFn() { view.equipCurrent(); }
  void EquipSlotCloseBtn(int id) { view.emptySlot(id); }

  void ManageInfo() { view.manageInfo(); }
  bool IsExplosiveUnlock(int id) { return view.inventory().ownedOrUnlock(id); }
  void ExplosiveAutoUnlock() { view.autoUnlock(kSilentUnlock); }
  // The shop screen's start: the unlock scan, the slot pictures and the first placement.
  void UnlockAtStart();

  platform::GameObject* NewEquipSlot() const;
  void DisableSpriteForUnlockItem();
  void EnableSpriteForUnlockItem();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
};

}  // namespace deckguard
