// SPDX-License-Identifier: MIT
#include "shop/ShopCatalogWindow.h"

#include "platform/core/GameObject.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shop/Shop.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopSounds.h"
#include "shop/ShopWindows.h"
#include "shop/SnappingList.h"

namespace deckguard {

namespace {

// Runs one category's shop window: it turns presses on the current list item into purchases,
// upgrades, refills and slot changes, then updates the pictures. bind must succeed first, as it
// creates the inventory that most actions need; unbound, they return early. An action takes the id
// from the list, lets the inventory or the slots change the saved state, and redraws from that
// state. Slot pictures are copied from the list entries, so an entry's look has to be updated
// before the slots are redrawn.
const platform::Sprite* at(const std::vector<const platform::Sprite*>& looks, int id) {
  if (id < 1 || id > static_cast<int>(looks.size())) return nullptr;
  return looks[static_cast<std::size_t>(id - 1)];
}

}  // namespace

bool ShopCatalogWindow::bind() {
  if (shop == nullptr || shop->catalog == nullptr) return false;
  inventory_.emplace(category(), *shop->catalog);
  return true;
}

// Without a list the window acts on item 1.
int ShopCatalogWindow::currentId() const { return list != nullptr ? list->ItemId_Calculator() : 1; }

// Prefers the picture the list entry shows at the moment, which may be the locked one; the owned
// look is used when the entry has no image.
const platform::Sprite* ShopCatalogWindow::entrySprite(int id) const {
  if (id >= 1 && id <= static_cast<int>(entryImages.size())) {
    if (const platform::Image* image = entryImages[static_cast<std::size_t>(id - 1)]) return image->sprite;
  }
  return at(ownedLook, id);
}

// When the look is missing, the entry keeps its present picture instead of going blank.
void ShopCatalogWindow::setEntryLook(int id) {
  if (!bound() || id < 1 || id > static_cast<int>(entryImages.size())) return;
  platform::Image* image = entryImages[static_cast<std::size_t>(id - 1)];
  const platform::Sprite* look = inventory_->isOwned(id) ? at(ownedLook, id) : at(lockedLook, id);
  if (image != nullptr && look != nullptr) image->sprite = look;
}

void ShopCatalogWindow::showEntryLooks(int firstId) {
  for (int id = firstId; id <= static_cast<int>(entryImages.size()); ++id) setEntryLook(id);
}

void ShopCatalogWindow::manageInfo() {
  if (!bound()) return;
  const int id = currentId();
  const int coins = shop != nullptr ? shop->wallet.coins : 0;
  // With no state for the id, the card stays as it was, but the slot frames are still refreshed.
  if (const auto state = inventory_->card(id, coins, slots_)) {
    card.apply(*state);
    setEntryLook(id);
  }
  slotRow.frames(slots_);
}

ShopOutcome ShopCatalogWindow::buyCurrent() {
  if (!bound() || shop == nullptr) return ShopOutcome::Refused;
  const int id = currentId();
  const ShopOutcome outcome = inventory_->buy(id, shop->wallet);
  if (outcome == ShopOutcome::NotEnoughCoins) shopsounds::error();
  if (outcome != ShopOutcome::Done) return outcome;
  shopsounds::success();
  // Must precede redrawSlots, which reads this entry's picture; otherwise the slot would show the
  // locked look of the item just bought.
  setEntryLook(id);
  const ShopItem* it = inventory_->item(id);
  slots_.placeAfterBuying(id, it != nullptr && it->isHelper);
  redrawSlots();
  // Comes after the placement because the card's state is worked out from the slots too.
  manageInfo();
  return outcome;
}

// NotEnoughCoins makes no sound here and is left to the caller, as is redrawing the card after a
// success.
ShopOutcome ShopCatalogWindow::upgradeCurrent(bool errorWhenRefused) {
  if (!bound() || shop == nullptr) return ShopOutcome::Refused;
  const ShopOutcome outcome = inventory_->upgrade(currentId(), shop->wallet);
  if (outcome == ShopOutcome::Refused && errorWhenRefused) shopsounds::error();
  if (outcome == ShopOutcome::Done) shopsounds::success();
  return outcome;
}

ShopOutcome ShopCatalogWindow::refillCurrent() {
  if (!bound() || shop == nullptr) return ShopOutcome::Refused;
  const ShopOutcome outcome = inventory_->refill(currentId(), shop->wallet);
  if (outcome == ShopOutcome::Done) shopsounds::success();
  return outcome;
}

void ShopCatalogWindow::openInfo() {
  shopsounds::button();
  if (!bound()) return;
  const int id = currentId();
  const ShopItem* it = inventory_->item(id);
  if (info.itemInfoPanel != nullptr) info.itemInfoPanel->SetActive(true);
  if (info.panelBg != nullptr) info.panelBg->SetActive(true);
  if (it == nullptr) return;
  if (info.itemNameInfoPanelText != nullptr) info.itemNameInfoPanelText->setText(it->name);
  if (info.itemIcon != nullptr) info.itemIcon->sprite = entrySprite(id);
  const std::vector<std::string> lines = ShopInfoPanel::wrap(it->description, info.lineLength);
  for (std::size_t i = 0; i < info.itemDescriptionText.size(); ++i) {
    // Labels past the last line are emptied, or they would keep text from the item shown before.
    // With 2 lines and 4 labels, the last two are cleared; lines beyond the labels are dropped.
    if (platform::Label* l = info.itemDescriptionText[i]) l->setText(i < lines.size() ? lines[i] : std::string());
  }
}

void ShopCatalogWindow::equipCurrent() {
  shopsounds::button();
  if (!bound()) return;
  const int id = currentId();
  const ShopItem* it = inventory_->item(id);
  if (it == nullptr || !inventory_->isOwned(id)) return;
  // A result of 0 means that no slot changed, for instance because the item was already equipped,
  // so nothing is redrawn.
  if (slots_.equip(id, it->isHelper) != 0) redrawSlots();
}

void ShopCatalogWindow::emptySlot(int control) {
  shopsounds::button();
  slots_.emptyByControl(control);
  redrawSlots();
}

void ShopCatalogWindow::redrawSlots() {
  slotRow.redraw(slots_, [this](int id) { return entrySprite(id); });
  slotRow.frames(slots_);
  platform::ProgressStore::Flush();
}

void ShopCatalogWindow::allotSlots() {
  slotRow.allot(
      slots_, [this](int id) { return entrySprite(id); }, category() == ShopCategory::Defences);
  slotRow.frames(slots_);
}

void ShopCatalogWindow::placeFirstTime() {
  if (!bound()) return;
  const std::vector<int> placed = slots_.placeFirstTime(*inventory_);
  // Entry looks come first so that redrawSlots picks up the owned pictures.
  for (const int id : placed) setEntryLook(id);
  if (!placed.empty()) redrawSlots();
}

void ShopCatalogWindow::autoUnlock(int silentId) {
  if (!bound()) return;
  const ShopCategoryRules& rules = rulesOf(category());
  for (const int id : inventory_->dueForUnlock()) {
    // This one item becomes owned without moving the list or showing an announcement.
    if (id == silentId) {
      inventory_->setOwned(id);
      continue;
    }
    if (windows != nullptr) windows->WindowSelection(rules.windowName);
    // List positions start at 0, so item 3 is at position 2.
    if (list != nullptr) list->ManualLerpToItem(id - 1);
    const ShopItem* it = inventory_->item(id);
    if (windows != nullptr && it != nullptr)
      windows->ItemUnlockModule(it->name, at(ownedLook, id), std::string(rules.unlockTitle));
    // Runs even when there is no window manager or list, so a missing announcement does not hold
    // back the unlock.
    inventory_->setOwned(id);
  }
}

}  // namespace deckguard
