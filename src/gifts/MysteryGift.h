// SPDX-License-Identifier: MIT
// The item a gift box releases: a coin item, the ammunition of a weapon or an explosive,
// with the amount it credits shown under it.
//
// Hooks: OnEnable, the first time (the item is made inside the opening box), settles the
// amount (the first coin gift of level 2 for a player fresh from the dynamite tutorial is
// worth 500) and writes it into the label.
//
// Ownership: `picture` and `countTxt` are parts of the item's own tree (the template).
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace platform {
class SpriteRenderer;
class TextRenderer;
}  // namespace platform

namespace deckguard {

class MysteryGift : public platform::Component {
 public:
  std::int32_t mysteryGift = 0;                 // 0: a coin item; otherwise ammunition or an explosive
  platform::SpriteRenderer* picture = nullptr;  // the item's picture (its glow and gun hang under it)
  platform::TextRenderer* countTxt = nullptr;
  std::int32_t countValue = 1;  // the amount credited

  static constexpr std::int32_t kBigCoinGift = 500;
  static constexpr int kBigCoinGiftLevel = 2;

  void OnEnable() override;

 private:
  bool settled_ = false;
};

}  // namespace deckguard
