// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/physics/Physics2D.h"
#include "player/WeaponCatalog.h"
#include "support/TempFolder.h"

using deckguard::AllWeapons;
using deckguard::WeaponCatalog;

namespace {

// Built from the source directory compiled in through DECKGUARD_SOURCE_DIR, so the tests read the
// real weapons file whatever folder they are started from.
const std::filesystem::path kWeapons = std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content" / "weapons.json";

// Parses the file again on each call, so a caller can alter its copy without touching the next
// case's. If the file is absent or malformed, parse throws and the running test fails, rather than
// going on with an empty document.
nlohmann::json gameFile() {
  std::ifstream in(kWeapons);
  return nlohmann::json::parse(in);
}

// Loads `json` from a scratch file and returns the error ("" when it loads).
std::string loadError(const nlohmann::json& json) {
  const testing_support::TempFolder folder("weapons");
  // The name is fixed because the broken-entry test looks for it in the error text.
  const auto file = folder.path() / "deckguard_player_weapons.json";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before load() opens the file.
  std::ofstream(file) << json.dump();
  std::string error;
  const auto catalog = WeaponCatalog::load(file, error);
  std::filesystem::remove(file);
  return catalog ? std::string{} : error;
}

}  // namespace

TEST(WeaponCatalog, GameFileGivesEveryWeaponItsKeysAndRules) {
  std::string error;
  const auto catalog = WeaponCatalog::load(kWeapons, error);
  ASSERT_TRUE(catalog) << error;
  struct Row {
    AllWeapons id;
    const char* damageKey;
    int damage;
    const char* clipKey;
    int clip;
    bool clipFromAmmo;
    const char* ammoKey;
    bool automatic;
  };
  // A weapon has either a clip key or an ammunition key, not both: the two shotguns save the size
  // of their clip, the other six save a count of rounds. The machine gun's clip is 0 here because
  // clipFromAmmo makes its clip follow the ammunition count.
  const Row rows[] = {
      {AllWeapons::ShotGun, "Weapon1Damage", 20, "ShotClipSize", 6, false, "", false},
      {AllWeapons::Uzi, "Weapon2Damage", 5, "", 30, false, "Weapon2Ammo", true},
      {AllWeapons::M16, "Weapon3Damage", 5, "", 28, false, "Weapon3Ammo", true},
      {AllWeapons::MachineGun, "Weapon4Damage", 5, "", 0, true, "Weapon4Ammo", true},
      {AllWeapons::Flamethrower, "Weapon5Damage", 5, "", 50, false, "Weapon5Ammo", true},
      {AllWeapons::DoubleShotGun, "Weapon6Damage", 20, "DoubleShotClipSize", 8, false, "", false},
      {AllWeapons::ElectricShocker, "Weapon7Damage", 5, "", 50, false, "Weapon7Ammo", true},
      {AllWeapons::RPG, "Weapon8Damage", 20, "", 10, false, "Weapon8Ammo", false},
  };
  // Turns the layer into its mask bit, so that it can be tested against whatToTouch, which may
  // hold other layers too.
  const int shootingArea = platform::Physics2D::layerBit(catalog->shootingArea().layer);
  for (const Row& r : rows) {
    const deckguard::WeaponInfo& w = catalog->weapon(r.id);
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.id, r.id);
    EXPECT_EQ(w.damageKey, r.damageKey);
    EXPECT_EQ(w.defaultDamage, r.damage);
    EXPECT_EQ(w.clipKey, r.clipKey);
    EXPECT_EQ(w.clipSize, r.clip);
    EXPECT_EQ(w.clipFromAmmo, r.clipFromAmmo);
    EXPECT_EQ(w.ammoKey, r.ammoKey);
    // Checks both directions: an Uzi without a rate fails, and so does an RPG with one.
    EXPECT_EQ(w.fireRate > 0.f, r.automatic);
    EXPECT_NE(w.whatToTouch & shootingArea, 0);
    EXPECT_EQ(w.magazine.isBar, r.id == AllWeapons::MachineGun || r.id == AllWeapons::Flamethrower ||
                                    r.id == AllWeapons::ElectricShocker);
  }
  EXPECT_EQ(catalog->weapon(AllWeapons::RPG).battleStartAmmo, 1000);
  EXPECT_EQ(catalog->weapon(AllWeapons::MachineGun).magazine.fullAt, 1000);
  EXPECT_EQ(catalog->find(AllWeapons::Default), nullptr);
}

TEST(WeaponCatalog, BrokenEntriesAreNamedByFileEntryAndField) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each works only on
    // the document it is handed.
    void (*breakIt)(nlohmann::json&);
    const char* mentions;
  };
  // Array positions count from 0 while the messages count from 1, so a change to weapons[2] is
  // reported as "weapon 3", and erasing position 7 leaves id 8 missing.
  const Case cases[] = {
      {"a shotgun that fires automatically", [](nlohmann::json& j) { j["weapons"][0]["fireRate"] = 3; },
       "weapon 1: \"fireRate\""},
      {"an automatic gun fired per tap", [](nlohmann::json& j) { j["weapons"][1]["fireRate"] = 0; },
       "weapon 2: \"fireRate\""},
      {"an aiming ray that misses the shooting area",
       [](nlohmann::json& j) { j["weapons"][2]["whatToTouch"] = nlohmann::json::array(); },
       "weapon 3: \"whatToTouch\""},
      {"an unknown layer", [](nlohmann::json& j) { j["weapons"][2]["whatToTouch"] = {"Water"}; }, "\"Water\""},
      {"a missing weapon", [](nlohmann::json& j) { j["weapons"].erase(7); }, "weapon id 8"},
      {"a weapon twice", [](nlohmann::json& j) { j["weapons"][2] = j["weapons"][1]; }, "comes twice"},
      {"a name that is not the id's", [](nlohmann::json& j) { j["weapons"][3]["name"] = "Minigun"; }, "\"MachineGun\""},
      {"a shotgun with ammunition",
       [](nlohmann::json& j) {
         j["weapons"][5]["ammo"] = {{"key", "Weapon6Ammo"}};
       },
       "weapon 6: \"ammo\""},
      {"a misspelt field", [](nlohmann::json& j) { j["weapons"][1]["firerate"] = 3; }, "firerate"},
      {"two clip rules", [](nlohmann::json& j) { j["weapons"][1]["clip"]["key"] = "X"; }, "weapon 2: clip"},
  };
  // The unaltered file has to pass through the same dump and load first; otherwise a case could
  // fail to load for a reason other than its own change.
  ASSERT_EQ(loadError(gameFile()), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy keeps each case down to one fault, so the error can be matched to it.
    nlohmann::json j = gameFile();
    c.breakIt(j);
    const std::string error = loadError(j);
    EXPECT_NE(error.find("deckguard_player_weapons.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}
