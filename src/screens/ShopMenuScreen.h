// SPDX-License-Identifier: MIT
// The shop screen ("ShopMenu"), laid out from content/: the catalogues (content/shop/), the
// words (content/texts/shop.json) and the art (content/art/ui/shop/). It builds the header
// (home, title, the coin, boost and potion counters), the four tabs, the three catalogue
// windows (a snapping list of the items 500 units apart, the item card, the equip slots) and
// the Essentials window, the map button, the info panels, the unlock announcement and the
// tour's overlay, and wires the shop's components to each other.
//
// Use: ShopMenuScreen::registerWith(engine, error) once, with the other screens; the loader
// then opens it by name.
#pragma once

#include <string>

#include "shop/ShopCatalog.h"

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace deckguard::screens {

class ShopMenuScreen {
 public:
  static constexpr const char* kName = "ShopMenu";
  // The handler of the list entries (click them by their names "Weapons_Entry3"); the arrows.
  static constexpr const char* kEntryHandler = "ShopEntry";
  static constexpr const char* kPreviousHandler = "ShopListPrevious";
  static constexpr const char* kNextHandler = "ShopListNext";

  // The battle's values the catalogue shares (weapon damage, lifebuoy, bomb and web levels).
  static ShopCatalog::BattleValues battleValues();
  // The catalogue, read on first use; nullptr with `error` set when it is broken.
  static const ShopCatalog* catalog(std::string& error);
  static bool registerWith(platform::Engine& engine, std::string& error);
  // Lays the shop out in `scene` (the screen builder).
  static void build(platform::Scene& scene, const ShopCatalog& catalog);
};

}  // namespace deckguard::screens
