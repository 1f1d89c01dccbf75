// SPDX-License-Identifier: MIT
// The controls of one window's item card, set by the screen builder, and the drawing of a
// ShopCardState onto them. Any control may be missing (nullptr): it is skipped. The card is
// drawn every frame, so only what changed is touched.
//
// Ownership: the controls are objects of the window; the card only points at them.
#pragma once

#include <array>
#include <string>

#include "platform/render/Sprite.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace platform

namespace deckguard {

struct ShopCardState;

struct ShopItemCard {
  // One level bar: its background and fill, for items with `levels` levels.
  struct LevelBar {
    int levels = 0;
    platform::GameObject* background = nullptr;  // UpgradeBgImage (UpgradeBgImageFor3..5)
    platform::Image* fill = nullptr;             // UpgradeFillImage
  };

  platform::Label* itemNameText = nullptr;
  platform::Label* levelText = nullptr;  // "Level 3 / 7"
  // The locked card.
  platform::GameObject* buyButton = nullptr;
  platform::Button* buyControl = nullptr;      // answers presses only when the item is for sale
  platform::GameObject* buyCaption = nullptr;  // "BUY", the coin and the price: shown when for sale
  platform::GameObject* buyCoin = nullptr;
  platform::Label* buyText = nullptr;
  platform::GameObject* notForSaleLabel = nullptr;  // "Auto Unlock After Level 2"
  platform::GameObject* comingSoonButton = nullptr;
  platform::GameObject* objectUnlockDescription = nullptr;
  platform::Label* unlockStageNoText = nullptr;
  platform::Label* unlockLevelNoStage = nullptr;
  platform::GameObject* lockImage = nullptr;
  platform::GameObject* lockGrungeBg = nullptr;
  platform::GameObject* unlockGrungeBg = nullptr;
  // The owned card.
  platform::GameObject* ammoCountBg = nullptr;
  platform::Label* ammoCountText = nullptr;
  std::array<LevelBar, 3> levelBars{};
  platform::GameObject* upgradeButton = nullptr;
  platform::Label* upgradeText = nullptr;
  platform::GameObject* noEnoughCoinsUpgradeButton = nullptr;
  platform::Label* noEnoughCoinsUpgradeText = nullptr;
  platform::GameObject* maxUpgradeButton = nullptr;
  platform::GameObject* buyAmmoButton = nullptr;
  platform::Label* buyAmmoText = nullptr;
  std::array<platform::Label*, 2> ammoCaptions{};  // the refill controls' "AMMO +60"
  platform::GameObject* noEnoughCoinsAmmoButton = nullptr;
  platform::Label* noEnoughCoinsAmmoText = nullptr;
  platform::GameObject* maxAmmoButton = nullptr;
  platform::GameObject* biggerClipButton = nullptr;
  platform::Label* biggerClipText = nullptr;
  platform::GameObject* noEnoughCoinsBiggerClipButton = nullptr;
  platform::Label* noEnoughCoinsBiggerClipText = nullptr;
  platform::GameObject* maxClipButton = nullptr;
  platform::GameObject* equipButton = nullptr;
  platform::GameObject* mountedButton = nullptr;
  platform::GameObject* tickImage = nullptr;
  platform::Image* mapBg = nullptr;
  const platform::Sprite* mapHighlightBg = nullptr;
  const platform::Sprite* mapSimpleBg = nullptr;

  // Words: "Level {} / {}", "Arena {}", "Level {}".
  std::string levelFormat = "Level {} / {}";
  std::string ammoFormat = "AMMO +{}";
  std::string arenaFormat = "Arena {}";
  std::string unlockLevelFormat = "Level {}";

  void apply(const ShopCardState& state) const;
};

}  // namespace deckguard
