// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "defences/Bomb.h"
#include "defences/Ship.h"
#include "defences/WebShooter.h"
#include "foundation/ProgressKeys.h"
#include "player/WeaponCatalog.h"
#include "screens/ShopMenuScreen.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopFixtures.h"

using deckguard::ShopCatalog;
using deckguard::ShopCategory;
using shoptest::CatalogCopy;

// Checks that the game's own catalogue loads complete, that damaged copies are refused with an
// error a content editor can act on, and that its default values agree with the battle's. The good
// cases read the content folder directly; the broken ones write an edited copy to a temporary
// folder and load that. Loading also takes a set of battle values, which supply some defaults and
// limit how many levels certain defences may have, so the same files can pass or fail depending on
// them.
TEST(ShopCatalog, TheGameCatalogueHasEveryItemWithItsTablesAndPictures) {
  const ShopCatalog c = shoptest::gameCatalog();
  EXPECT_EQ(c.count(ShopCategory::Weapons), 8);
  EXPECT_EQ(c.count(ShopCategory::Explosives), 10);
  EXPECT_EQ(c.count(ShopCategory::Defences), 6);
  const auto art = deckguard::contentRoot() / "art";
  for (const ShopCategory category : deckguard::kShopCategories) {
    for (const auto& item : c.items(category)) {
      SCOPED_TRACE(item.name);
      // Level 1 comes with the item, so a table has one entry fewer than there are levels. Weapons
      // and explosives have 7 levels and need 6 entries; a defence with 3 levels needs 2.
      const std::size_t entries = category == ShopCategory::Defences ? item.numberOfUpgrades - 1 : 6;
      EXPECT_EQ(item.upgradePrices.size(), entries);
      EXPECT_EQ(item.upgradeDamage.size(), entries);
      EXPECT_FALSE(item.description.empty());
      EXPECT_TRUE(std::filesystem::exists(art / (item.picture + ".svg"))) << item.picture;
      EXPECT_TRUE(std::filesystem::exists(art / (item.lockedPicture + ".svg"))) << item.lockedPicture;
    }
  }
}

TEST(ShopCatalog, TakesTheBattlesValuesForWhatMeansTheSame) {
  ShopCatalog::BattleValues battle;
  // The array is indexed by weapon id, so entry 2 belongs to weapon 2 and must come back from the
  // lookup below.
  battle.weaponDefaultDamage[2] = 4;
  battle.lifebuoyBonus = 140;
  // The edit does nothing, so the files match the game's and the expected numbers are put in
  // through the battle values alone.
  CatalogCopy copy([](const std::string&, nlohmann::json&) {});
  std::string error;
  const auto c = copy.load(error, battle);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->find(ShopCategory::Weapons, 2)->defaultDamage, 4);
  EXPECT_EQ(c->find(ShopCategory::Defences, 6)->defaultDamage, 140);
}

// One way to spoil the catalogue: the edit is applied to the named file only, and the load must
// then fail with the expected text.
struct BrokenCatalogue {
  const char* what;
  const char* file;
  std::function<void(nlohmann::json&)> edit;
  const char* expected;  // a part of the error
};

class ShopCatalogErrors : public ::testing::TestWithParam<BrokenCatalogue> {};

TEST_P(ShopCatalogErrors, NameTheFileTheItemAndTheField) {
  const BrokenCatalogue& b = GetParam();
  // The copy calls this once for each of the three files while it is being built, so the files not
  // named stay intact and the error can be pinned to one change.
  CatalogCopy copy([&](const std::string& file, nlohmann::json& json) {
    if (file == b.file) b.edit(json);
  });
  std::string error;
  EXPECT_FALSE(copy.load(error)) << b.what;
  EXPECT_NE(error.find(b.file), std::string::npos) << error;
  EXPECT_NE(error.find(b.expected), std::string::npos) << error;
}

// JSON positions count from 0 but the messages count items from 1, so an edit of entry 2 is
// reported as item 3. Some edits break a rule between fields: raising defence 3 to 4 levels makes
// its two prices one too few, and a first upgrade of 90 falls below explosive 1's default of 100.
// The last case writes a bare JSON string, which parses but is not an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopCatalogErrors,
    ::testing::Values(
        BrokenCatalogue{"a missing price", "weapons.json", [](nlohmann::json& j) { j["weapons"][2].erase("buyPrice"); },
                        "weapons 3: \"buyPrice\" is missing"},
        BrokenCatalogue{"a misspelt field", "explosives.json",
                        [](nlohmann::json& j) { j["explosives"][0]["packsize"] = 3; }, "explosives 1: \"packsize\""},
        BrokenCatalogue{"a short damage table", "weapons.json",
                        [](nlohmann::json& j) { j["weapons"][1]["upgradeDamage"].erase(5); },
                        "weapons 2: \"upgradeDamage\" must hold 6 entries"},
        BrokenCatalogue{"an upgrade that weakens", "explosives.json",
                        [](nlohmann::json& j) { j["explosives"][0]["upgradeDamage"][0] = 90; },
                        "explosives 1: \"upgradeDamage\" must rise"},
        BrokenCatalogue{"a weapon with its own default damage", "weapons.json",
                        [](nlohmann::json& j) { j["weapons"][0]["defaultDamage"] = 20; },
                        "weapons 1: \"defaultDamage\""},
        BrokenCatalogue{"a shotgun clip cap past 13", "weapons.json",
                        [](nlohmann::json& j) { j["weapons"][0]["maxAmmo"] = 14; },
                        "weapons 1: \"maxAmmo\" must not pass 13"},
        BrokenCatalogue{"a bomb shooter with more levels than bombs", "defences.json",
                        [](nlohmann::json& j) { j["defences"][0]["numberOfUpgrades"] = 6; },
                        "defences 1: \"numberOfUpgrades\" must be from 3 to 5"},
        BrokenCatalogue{"a defence table that does not match its levels", "defences.json",
                        [](nlohmann::json& j) { j["defences"][2]["numberOfUpgrades"] = 4; },
                        "defences 3: \"upgradePrices\" must hold 3 entries"},
        BrokenCatalogue{"items out of order", "defences.json",
                        [](nlohmann::json& j) { std::swap(j["defences"][0], j["defences"][1]); },
                        "defences 1: \"id\" must be 1"},
        BrokenCatalogue{"a missing item", "explosives.json", [](nlohmann::json& j) { j["explosives"].erase(9); },
                        "\"explosives\" must list 10 items, not 9"},
        BrokenCatalogue{"not JSON", "defences.json", [](nlohmann::json& j) { j = "just text"; }, "must be an object"}));

TEST(ShopCatalog, RefusesDefenceLevelsTheBattleDoesNotKnow) {
  CatalogCopy copy([](const std::string&, nlohmann::json&) {});
  std::string error;
  ShopCatalog::BattleValues fewBombs;
  // The files stay as they are and only the battle's limit drops. The catalogue gives the bomb
  // shooter 5 levels, so a limit of 4 makes it fail.
  fewBombs.bombShooterLevels = 4;
  EXPECT_FALSE(copy.load(error, fewBombs));
  EXPECT_NE(error.find("defences 1: \"numberOfUpgrades\" must not pass the 4 bombs"), std::string::npos) << error;
  // A new set of values, so the bomb limit is back at its default and the check gets past defence
  // 1 to reach defence 2.
  ShopCatalog::BattleValues fewReaches;
  fewReaches.webShooterLevels = 3;
  EXPECT_FALSE(copy.load(error, fewReaches));
  EXPECT_NE(error.find("defences 2: \"numberOfUpgrades\" must not pass the 3 reaches"), std::string::npos) << error;
}

TEST(ShopCatalog, AMissingFolderIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(ShopCatalog::load("/nonexistent/shop", {}, error));
  // The weapons file is the one named, although none of the three exists.
  EXPECT_NE(error.find("weapons.json: cannot be read"), std::string::npos) << error;
}

// A value the battle reads with a default and the shop raises to its own default must be the
// same number, or a player's first shop visit would change the battle without a purchase.
TEST(ShopCatalog, ItsDefaultsAreTheBattlesDefaults) {
  const ShopCatalog c = shoptest::gameCatalog();
  struct Case {
    ShopCategory category;
    int id;
    int battleDefault;
  };
  // These items have their battle default as a constant in code, so each can be compared with the
  // catalogue directly. If one side changes alone, this loop names the item.
  for (const Case& k : {Case{ShopCategory::Defences, 1, deckguard::Bomb::kDamageDefault},
                        Case{ShopCategory::Defences, 2, deckguard::WebShooter::kDamageDefault},
                        Case{ShopCategory::Defences, 4, deckguard::Ship::kShieldHealthDefault},
                        Case{ShopCategory::Defences, 5, deckguard::keys::kTarViscosityDefault},
                        Case{ShopCategory::Explosives, 8, deckguard::keys::kSkullDamageDefault}}) {
    EXPECT_EQ(c.find(k.category, k.id)->defaultDamage, k.battleDefault) << c.find(k.category, k.id)->name;
  }
  // The weapons' come from content/weapons.json itself.
  const ShopCatalog::BattleValues battle = deckguard::screens::ShopMenuScreen::battleValues();
  // Ids run from 1 to 8 and index the array directly, so entry 0 is not compared.
  for (int id = 1; id <= 8; ++id)
    EXPECT_EQ(battle.weaponDefaultDamage[static_cast<std::size_t>(id)],
              deckguard::WeaponCatalog::get()->weapon(static_cast<deckguard::AllWeapons>(id)).defaultDamage);
}
