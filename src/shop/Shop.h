// SPDX-License-Identifier: MIT
// The shop object of the shop screen: the catalogues, the slot and item counts, the coin
// wallet that every purchase pays through, and the saved progress's first-run defaults.
//
// Hooks: Awake writes the first-run defaults (once per save: "FirstTime") and reports the
// screen visit "Shop"; Start (the screen's first frame) sets the game clock to speed 1,
// loads the wallet into the header counters, raises every item's damage to its catalogue
// default and flushes; OnDestroy flushes, so leaving the shop or quitting the game while
// it is open keeps everything.
//
// Ownership: the catalogue belongs to the screen builder and outlives the screen; the
// counters are labels of the screen, set by the builder.
#pragma once

#include "platform/core/Component.h"
#include "shop/ShopWallet.h"

namespace platform {
class Label;
}

namespace deckguard {

class ShopCatalog;

class Shop : public platform::Component {
 public:
  // The slot counts the slot rules are written for.
  static constexpr int numberOfWeaponSlots = 3;
  static constexpr int numberOfExplosiveSlots = 4;
  static constexpr int numberOfDefenceSlots = 2;
  static constexpr int kStartingPotions = 2;  // the first-run defaults
  static constexpr const char* kScreenVisit = "Shop";

  const ShopCatalog* catalog = nullptr;
  // Developer switch: each shop start replaces the stored coins with `testingCoins`.
  bool isTesting = false;
  int testingCoins = 0;
  // The wallet as loaded at the shop's start; `wallet.coins` is the working balance.
  ShopWallet wallet;
  int TotalPotions = 0;
  int TotalBoosts = 0;
  platform::Label* totalCoinsText = nullptr;
  platform::Label* totalBoostText = nullptr;
  platform::Label* totalPotionsText = nullptr;

  // The first-run defaults of a catalogue (also run by the autoplay's shopping).
  static void SetFirstRunDefaults(const ShopCatalog& catalog);

  // Pays `price` from the working balance; false, changing nothing, when it is short.
  bool CheckRequiredCoins(int price) { return wallet.pay(price); }
  void SaveTotalCoins() { wallet.save(); }
  void SaveProgress();
  // Bound to the controls that leave the shop: flushes.
  void ShopExitButton() { SaveProgress(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void showCounters() const;
};

}  // namespace deckguard
