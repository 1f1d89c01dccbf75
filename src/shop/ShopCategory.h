// SPDX-License-Identifier: MIT
// The shop's three catalogues and what tells them apart: the saved keys of their items,
// their window and announcement names, their highest level and their slot count.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace deckguard {

enum class ShopCategory { Weapons = 0, Explosives = 1, Defences = 2 };

inline constexpr std::array<ShopCategory, 3> kShopCategories{ShopCategory::Weapons, ShopCategory::Explosives,
                                                             ShopCategory::Defences};

// The rules of one catalogue that differ from the others.
struct ShopCategoryRules {
  std::string_view keyPrefix;    // "Weapon" + id + "Unlock"
  std::string_view windowName;   // the tab and window ("Weapons")
  std::string_view unlockTitle;  // the announcement's title ("Weapon")
  int itemCount;                 // ids 1..itemCount
  int slotCount;                 // equip slots
  int firstEntrySprite;          // the id whose entry takes sprite entry 0 (weapon 1 has none)
};

inline constexpr std::array<ShopCategoryRules, 3> kShopCategoryRules{{
    {"Weapon", "Weapons", "Weapon", 8, 3, 2},
    {"Explosive", "Explosives", "Explosive", 10, 4, 1},
    {"Defence", "Defence", "Defense", 6, 2, 1},
}};

constexpr const ShopCategoryRules& rulesOf(ShopCategory c) { return kShopCategoryRules[static_cast<std::size_t>(c)]; }

// Highest level of a weapon or an explosive; a defence's comes from its record.
inline constexpr int kTopLevel = 7;
// The purchase price that marks a defence that only arrives by progress.
inline constexpr int kNotForSale = 5000000;
// An item whose unlock arena is this or more is announced as coming soon and cannot be bought.
inline constexpr int kComingSoonArena = 4;

}  // namespace deckguard
