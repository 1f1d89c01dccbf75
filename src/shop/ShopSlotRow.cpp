// SPDX-License-Identifier: MIT
#include "shop/ShopSlotRow.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "shop/EquipSlots.h"

namespace deckguard {

namespace {
// Draws the contents of the equip slots onto the window's icons, frames and close controls.
// EquipSlots is the source of what is filled, and the caller's function turns an item id into its
// picture, so the row keeps no state of its own. Both full drawings pass ordinary slots to
// drawSlot and treat the special first slots themselves; frames are drawn by a separate call. Slot
// numbers start at 1, vector positions at 0.
constexpr platform::Color kOpaque{1.f, 1.f, 1.f, 1.f};
constexpr platform::Color kClear{1.f, 1.f, 1.f, 0.f};
}  // namespace

// The colour is written along with the sprite, so an icon made transparent while empty becomes
// opaque again when its slot is filled.
void ShopSlotRow::drawSlot(const Slot& s, bool filled, const platform::Sprite* picture, bool closeControl) const {
  if (s.icon != nullptr) {
    s.icon->color = filled ? kOpaque : kClear;
    s.icon->sprite = filled ? picture : nullptr;
  }
  if (closeControl && s.closeControl != nullptr) s.closeControl->SetActive(filled);
}

void ShopSlotRow::redraw(const EquipSlots& state, const SpriteOf& spriteOf) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const bool filled = state.filled(n);
    if (shotgunSlot && n == EquipSlots::kShotgunSlot) {
      // An unfilled shotgun slot is left untouched here and keeps its last picture.
      if (filled && slots[i].icon != nullptr) slots[i].icon->sprite = spriteOf(state.idIn(n));
      continue;
    }
    // The picture is looked up only for a filled slot, so no id is read from an empty one.
    drawSlot(slots[i], filled, filled ? spriteOf(state.idIn(n)) : nullptr, true);
  }
}

void ShopSlotRow::allot(const EquipSlots& state, const SpriteOf& spriteOf, bool defences) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const bool filled = state.filled(n);
    if (shotgunSlot && n == EquipSlots::kShotgunSlot) {
      if (slots[i].icon != nullptr) {
        // The id is read without testing the filled flag, so `spriteOf` must cope with whatever id
        // the slot holds.
        slots[i].icon->sprite = spriteOf(state.idIn(n));
        slots[i].icon->color = kOpaque;
      }
      continue;
    }
    // An empty first defence slot falls through to drawSlot and is cleared like the others; a
    // filled one keeps its colour and close control as they are.
    if (defences && n == 1 && filled) {
      if (slots[i].icon != nullptr) slots[i].icon->sprite = spriteOf(state.idIn(n));
      continue;
    }
    drawSlot(slots[i], filled, filled ? spriteOf(state.idIn(n)) : nullptr, true);
  }
}

void ShopSlotRow::frames(const EquipSlots& state) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    if (shotgunSlot && n == EquipSlots::kShotgunSlot) continue;
    if (slots[i].frame != nullptr) {
      const platform::Sprite* look = state.filled(n) ? equipSprite : emptySprite;
      if (look != nullptr) slots[i].frame->sprite = look;
    }
  }
}

void ShopSlotRow::drawIcon(int slot, bool on) const {
  // The range is tested before the cast, because slot 0 would otherwise become a huge unsigned
  // index.
  if (slot < 1 || slot > static_cast<int>(slots.size())) return;
  if (platform::Image* icon = slots[static_cast<std::size_t>(slot - 1)].icon) icon->setEnabled(on);
}

void ShopSlotRow::activateIcon(int slot, bool on) const {
  if (slot < 1 || slot > static_cast<int>(slots.size())) return;
  // This switches the icon's whole object, whereas drawIcon switches the image component alone.
  if (platform::Image* icon = slots[static_cast<std::size_t>(slot - 1)].icon) icon->gameObject().SetActive(on);
}

platform::GameObject* ShopSlotRow::object(int slot) const {
  if (slot < 1 || slot > static_cast<int>(slots.size())) return nullptr;
  return slots[static_cast<std::size_t>(slot - 1)].object;
}

}  // namespace deckguard
