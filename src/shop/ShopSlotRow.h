// SPDX-License-Identifier: MIT
// The drawing of one window's equip slots (EquipSlots holds what is in them): each slot's
// frame (filled or empty look), its icon (the picture of the item in it, opaque; none and
// transparent when empty) and its close control (shown while the slot is filled).
//
// Weapon slot 1, the shotgun slot, has no close control and its frame is not redrawn; its
// icon shows the shotgun in it.
//
// Ownership: the slot objects belong to the window; the row only points at them.
#pragma once

#include <functional>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace deckguard {

class EquipSlots;

struct ShopSlotRow {
  struct Slot {
    platform::GameObject* object = nullptr;  // the slot; its frame is its Image
    platform::Image* frame = nullptr;
    platform::Image* icon = nullptr;               // EquipSlotN_Icon
    platform::GameObject* closeControl = nullptr;  // the slot's close control, a child of the slot
  };
  // The picture the list entry of item `id` shows now.
  using SpriteOf = std::function<const platform::Sprite*(int id)>;

  std::vector<Slot> slots;                        // in slot order, slot 1 first
  const platform::Sprite* equipSprite = nullptr;  // filled frame
  const platform::Sprite* emptySprite = nullptr;
  bool shotgunSlot = false;  // slot 1 is the weapons' shotgun slot

  // SlotsEquipManager's drawing: filled slots show their item, empty ones nothing; the
  // shotgun slot takes its weapon's picture only while its flag is on.
  void redraw(const EquipSlots& state, const SpriteOf& spriteOf) const;
  // AllotEquipSlots: the same at a window's start, except that the shotgun slot always shows
  // its weapon and a filled first defence slot only gets its picture.
  void allot(const EquipSlots& state, const SpriteOf& spriteOf, bool defences) const;
  // SlotEmptySprite: the frames by the flags (weapons: slots 2 and 3 only).
  void frames(const EquipSlots& state) const;
  // Switches the drawing of a slot's icon (1-based) on or off.
  void drawIcon(int slot, bool on) const;
  // Activates or deactivates a slot's icon object.
  void activateIcon(int slot, bool on) const;
  // The slot object (1-based) or nullptr.
  platform::GameObject* object(int slot) const;

 private:
  void drawSlot(const Slot& s, bool filled, const platform::Sprite* picture, bool closeControl) const;
};

}  // namespace deckguard
