// SPDX-License-Identifier: MIT
#include "shop/ShopItemCard.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shop/ShopCardState.h"

namespace deckguard {

namespace {

using platform::NumberFormat;

// Draws a ShopCardState onto the controls of one item card. The apply method splits the state into
// a locked and an owned half, so each flag counts only together with the matching ownership, and a
// stale flag of the other half shows nothing. The two helpers skip missing controls and compare
// before they write, which makes repeated calls with the same state cheap. Nothing is remembered
// between calls: the controls themselves hold what was drawn last.
void show(platform::GameObject* o, bool on) {
  if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
}

void write(platform::Label* l, const std::string& text) {
  if (l != nullptr && l->text() != text) l->setText(text);
}

}  // namespace

void ShopItemCard::apply(const ShopCardState& s) const {
  write(itemNameText, s.name);
  const bool locked = !s.owned;
  show(lockImage, locked);
  show(lockGrungeBg, locked);
  show(unlockGrungeBg, s.owned);
  // The button follows `buy` alone, while its caption, coin and price also need the item to be for
  // sale. With `buy` and `notForSale` both set, the button stays visible without a price, shows
  // the not-for-sale label and does not answer presses.
  show(buyButton, locked && s.buy);
  const bool forSale = locked && s.buy && !s.notForSale;
  show(buyCaption, forSale);
  show(buyCoin, forSale);
  show(buyText != nullptr ? &buyText->gameObject() : nullptr, forSale);
  show(notForSaleLabel, locked && s.notForSale);
  // The wanted value is the opposite of `notForSale`, so equality here means that the control is
  // in the wrong state.
  if (buyControl != nullptr && buyControl->interactable() == s.notForSale) buyControl->setInteractable(!s.notForSale);
  show(comingSoonButton, locked && s.comingSoon);
  show(objectUnlockDescription, locked && s.unlockDescription);
  write(buyText, NumberFormat::count(s.buyPrice));
  // The formats are fields that can change at run time, hence fmt::runtime; a malformed one throws
  // when the card is drawn.
  write(unlockStageNoText, fmt::format(fmt::runtime(arenaFormat), s.unlockArena));
  write(unlockLevelNoStage, fmt::format(fmt::runtime(unlockLevelFormat), s.unlockLevel));

  show(ammoCountBg, s.owned && s.ammoRows);
  if (s.ammoRows) write(ammoCountText, NumberFormat::count(s.ammoCount));
  for (const LevelBar& bar : levelBars) {
    // The match is exact: a top level of 5 shows the bars made for 5 levels, and without such a
    // bar none appears. A state without a fill leaves the bar's last amount.
    const bool on = s.owned && bar.levels == s.topLevel;
    show(bar.background, on);
    if (on && bar.fill != nullptr && s.fill) bar.fill->fillAmount = *s.fill;
  }
  show(levelText != nullptr ? &levelText->gameObject() : nullptr, s.owned);
  if (s.owned) write(levelText, fmt::format(fmt::runtime(levelFormat), s.level, s.topLevel));

  show(upgradeButton, s.owned && s.upgrade);
  show(noEnoughCoinsUpgradeButton, s.owned && s.noCoinsUpgrade);
  show(maxUpgradeButton, s.owned && s.maxUpgrade);
  const std::string upgradePrice = NumberFormat::count(s.upgradePrice);
  write(upgradeText, upgradePrice);
  write(noEnoughCoinsUpgradeText, upgradePrice);

  const std::string refillPrice = NumberFormat::count(s.refillPrice);
  show(buyAmmoButton, s.owned && s.buyAmmo);
  show(noEnoughCoinsAmmoButton, s.owned && s.noCoinsAmmo);
  show(maxAmmoButton, s.owned && s.maxAmmo);
  write(buyAmmoText, refillPrice);
  if (s.ammoRows) {
    const std::string caption = fmt::format(fmt::runtime(ammoFormat), s.packSize);
    for (platform::Label* l : ammoCaptions) write(l, caption);
  }
  write(noEnoughCoinsAmmoText, refillPrice);
  show(biggerClipButton, s.owned && s.biggerClip);
  show(noEnoughCoinsBiggerClipButton, s.owned && s.noCoinsClip);
  show(maxClipButton, s.owned && s.maxClip);
  write(biggerClipText, refillPrice);
  write(noEnoughCoinsBiggerClipText, refillPrice);

  show(equipButton, s.owned && s.equip);
  show(mountedButton, s.owned && s.mounted);
  show(tickImage, s.owned && s.mounted);
  if (mapBg != nullptr) {
    const platform::Sprite* look = s.highlight ? mapHighlightBg : mapSimpleBg;
    if (look != nullptr) mapBg->sprite = look;
  }
}

}  // namespace deckguard
