// SPDX-License-Identifier: MIT
// The shop screen as the game builds it, run headless: windows, the list, the card's
// handlers with their sounds, the announcement and its flight, the tour, leaving.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ProgressKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "screens/Screens.h"
#include "screens/ShopMenuScreen.h"
#include "shop/Shop.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopDefences.h"
#include "shop/ShopExplosives.h"
#include "shop/ShopTour.h"
#include "shop/ShopWeapons.h"
#include "shop/ShopWindows.h"
#include "shop/SnappingList.h"
#include "shop/UiPosition.h"

namespace {

namespace keys = deckguard::keys;
using deckguard::ShopTour;
using deckguard::ShopWindows;
using deckguard::SnappingList;
using platform::ProgressStore;

// Loads the shop on a prepared store and drives it as a player would, through windows, lists, card
// handlers and the tour, then checks the store, the scene and the sounds. ShopScreen attaches the
// store, records trace events in its vectors and keeps pointers to the managers found in the
// loaded scene. Time passes only when a test calls run, so the seconds given there follow the
// shop's timed sequences. What the shop announces or teaches depends on progress stored
// beforehand, so each test sets its unlocks, coins or level before the scene loads.
constexpr double kFrame = 1.0 / 60.0;

// The game's engine on a store prepared by `prepare`, showing the shop.
struct ShopScreen {
  // The preparation runs after the defaults, so it can replace them, as when a test sets arena 2
  // over arena 1, and before the scene loads and reads the store. The sink is set first of all so
  // that sounds made while opening are counted too.
  explicit ShopScreen(const std::function<void()>& prepare = {}, bool tourDone = true) {
    ProgressStore::attach(&store);
    platform::EventTrace::setSink([this](std::string_view kind, const nlohmann::json& f) {
      if (kind == "sound") sounds.push_back(f.value("clip", ""));
      if (kind == "analytics" && f.value("event", "") == "screen_visit") visits.push_back(f.value("name", ""));
    });
    ProgressStore::SetInt(keys::Stage_Arena, 1);
    if (tourDone) {
      // Step 0 stands for the key of the tour as a whole and 1 to 5 for its single steps. With all
      // six marked done, the tour stays out of the other tests' way.
      for (int step = 0; step <= 5; ++step)
        ProgressStore::SetString(step == 0 ? std::string(keys::ShopTutorial) : keys::shopTutorialStep(step),
                                 keys::Done);
    }
    if (prepare) prepare();
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    engine.loadSceneNow("ShopMenu");
    platform::GameObject* managers = engine.scene().find("ShopManagers");
    EXPECT_NE(managers, nullptr);
    windows = managers->GetComponent<ShopWindows>();
    tour = managers->GetComponent<ShopTour>();
    shop = managers->GetComponent<deckguard::Shop>();
    // Records the requested screen instead of loading it, so the shop stays up and can be used
    // further. It can be set only now because the windows exist once the scene has loaded.
    windows->loadScreen = [this](std::string_view name) { loads.emplace_back(name); };
  }
  ~ShopScreen() {
    // The store and the sink are still attached at this point, so a flush made while the engine
    // shuts down is written and seen. Detaching first would lose it.
    engineOwner.reset();  // the engine goes first, as when the application quits
    platform::EventTrace::setSink(nullptr);
    ProgressStore::attach(nullptr);
  }
  ShopScreen(const ShopScreen&) = delete;
  ShopScreen& operator=(const ShopScreen&) = delete;

  void run(double seconds) { engine.run(seconds, kFrame); }
  // How often a clip played; "click" counts every button sound (one of several is drawn).
  int played(std::string_view clip) const {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [clip](const std::string& s) {
      return clip == "click" ? s.starts_with("click") : s == clip;
    }));
  }
  deckguard::ShopWeapons& weapons() const { return *windows->weapons; }
  // Takes the tab's index: 0 for weapons, 1 for explosives, 2 for defences.
  SnappingList& list(int window) const { return *windows->tabs[static_cast<std::size_t>(window)].list; }
  // A path that does not exist counts as not shown, as does an object under an inactive parent.
  bool shown(const char* path) {
    const platform::GameObject* o = engine.scene().find(path);
    return o != nullptr && o->activeInHierarchy();
  }

  platform::KeyValueStore store;
  // Held by pointer so that the destructor can end the engine early. The reference below is bound
  // to it and has to be declared after it, since members are initialised in the order of their
  // declaration.
  std::unique_ptr<platform::Engine> engineOwner = std::make_unique<platform::Engine>();
  platform::Engine& engine = *engineOwner;
  ShopWindows* windows = nullptr;
  ShopTour* tour = nullptr;
  deckguard::Shop* shop = nullptr;
  std::vector<std::string> sounds, visits, loads;
};

constexpr const char* kClick = "click";
constexpr const char* kError = "error";
constexpr const char* kUpgrade = "upgrade";
constexpr const char* kUnlock = "special_power";

TEST(ShopMenuScreen, OpensOnTheWeaponsWindowSilentlyAndTabsClick) {
  ShopScreen s;
  s.run(0.5);
  EXPECT_TRUE(s.windows->isShown("Weapons"));
  EXPECT_FALSE(s.windows->isShown("Explosives"));
  // Opening the first window makes no sound, while choosing a tab does, though both end with a
  // window shown.
  EXPECT_EQ(s.played(kClick), 0);
  EXPECT_EQ(s.visits, (std::vector<std::string>{"Shop"}));
  s.windows->WindowSelection("Defence");
  EXPECT_EQ(s.played(kClick), 1);
  EXPECT_TRUE(s.windows->isShown("Defence"));
  EXPECT_FALSE(s.windows->isShown("Weapons"));
  // An unknown name still closes the open window, which leaves all four hidden.
  s.windows->WindowSelection("Nowhere");
  for (const char* name : {"Weapons", "Explosives", "Defence", "Essentials"}) EXPECT_FALSE(s.windows->isShown(name));
}

TEST(ShopMenuScreen, EntriesAre500ApartAndTheIdFollowsTheNearestEntry) {
  ShopScreen s;
  s.run(0.2);
  SnappingList& weapons = s.list(0);
  EXPECT_EQ(weapons.itemDistance, SnappingList::kEntrySpacing);
  EXPECT_EQ(weapons.ItemId_Calculator(), 1);
  s.windows->WindowSelection("Explosives");
  s.run(0.2);
  SnappingList& explosives = s.list(1);
  // Positions count from 0 and ids from 1, so position 9 is item 10.
  explosives.minItemNum = 9;
  EXPECT_EQ(explosives.ItemId_Calculator(), 10);
  explosives.minItemNum = 4;
  EXPECT_EQ(explosives.ItemId_Calculator(), 5);
  // A release halfway between two entries settles on the later one.
  explosives.StartDragging();
  // Entry n rests at x = -500 * n. -750 is exactly between entry 1 at -500 and entry 2 at -1000,
  // and the list must come to rest at -1000.
  explosives.mainScrollPanel->setAnchoredPosition({-750.f, 0.f});
  // One frame with the drag still on, so the list has seen the new position before it is let go.
  s.run(kFrame);
  explosives.EndDragging();
  s.run(1.0);
  EXPECT_EQ(explosives.minItemNum, 2);
  EXPECT_NEAR(explosives.mainScrollPanel->anchoredPosition().x, -1000.f, 1.f);
}

TEST(ShopMenuScreen, DuringADragTheCardKeepsItsItem) {
  ShopScreen s;
  s.run(0.3);
  const auto* name =
      s.engine.scene().find("Shop_Canvas/WeaponsWindow/Card/ItemNameText")->GetComponent<platform::Label>();
  EXPECT_EQ(name->text(), "Shotgun");
  SnappingList& list = s.list(0);
  list.StartDragging();
  // -1000 is the place of the third entry. The card must go on showing the first one until the
  // drag ends, however long it is held there.
  list.mainScrollPanel->setAnchoredPosition({-1000.f, 0.f});
  s.run(0.2);
  EXPECT_EQ(name->text(), "Shotgun");
  list.EndDragging();
  s.run(0.2);
  EXPECT_EQ(name->text(), "M16");
}

TEST(ShopMenuScreen, TheListsArrowsAnswerOnlyWhereAnEntryLiesTheirWay) {
  ShopScreen s;
  s.run(0.3);
  const auto arrow = [&](const char* name) {
    return s.engine.scene().find(std::string("Shop_Canvas/WeaponsWindow/") + name)->GetComponent<platform::Button>();
  };
  EXPECT_FALSE(arrow("Weapons_Previous")->interactable());
  EXPECT_TRUE(arrow("Weapons_Next")->interactable());
  arrow("Weapons_Next")->click();
  s.run(1.0);
  EXPECT_EQ(s.weapons().WeaponId(), 2);
  EXPECT_TRUE(arrow("Weapons_Previous")->interactable());
  EXPECT_TRUE(arrow("Weapons_Next")->interactable());
  const int last = static_cast<int>(s.list(0).totalItems.size()) - 1;
  // Gets a longer run than the single step before, as the list has to travel to its far end.
  s.list(0).GlideTo(last);
  s.run(1.5);
  EXPECT_EQ(s.list(0).minItemNum, last);
  EXPECT_TRUE(arrow("Weapons_Previous")->interactable());
  EXPECT_FALSE(arrow("Weapons_Next")->interactable());
}

TEST(ShopMenuScreen, AnUpgradeAtTheTopPlaysTheErrorSoundAndChangesNothing) {
  ShopScreen s([] {
    ProgressStore::SetInt(keys::TotalCoins, 5000);
    ProgressStore::SetInt(keys::FirstTime, 1);
    ProgressStore::SetBool(keys::weaponUnlock(2), true);
    // Level 7 is the top: the card shows its maximum button in place of the upgrade button.
    ProgressStore::SetInt(keys::weaponUplevel(2), 7);
  });
  s.run(0.3);
  s.list(0).GlideTo(1);
  s.run(1.0);
  EXPECT_EQ(s.weapons().WeaponId(), 2);
  EXPECT_TRUE(s.shown("Shop_Canvas/WeaponsWindow/Card/MaxUpgradeButton"));
  EXPECT_FALSE(s.shown("Shop_Canvas/WeaponsWindow/Card/UpgradeButton"));
  // Called directly because the upgrade button is hidden at the top level. The handler itself has
  // to refuse, with one error sound and no coins taken.
  s.weapons().UpgradeButtonOnEachWeapon();
  EXPECT_EQ(s.played(kError), 1);
  EXPECT_EQ(s.played(kUpgrade), 0);
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 5000);
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponUplevel(2)), 7);
}

TEST(ShopMenuScreen, BuyingPaysShowsTheCoinsAndPutsTheWeaponInASlot) {
  ShopScreen s([] { ProgressStore::SetInt(keys::TotalCoins, 1000); });
  s.run(0.3);
  s.list(0).GlideTo(1);
  s.run(1.0);
  platform::Button* buy = platform::Button::findByHandler("BuyWeaponButtonFn");
  ASSERT_NE(buy, nullptr);
  buy->click();
  EXPECT_EQ(s.played(kUpgrade), 1);
  // The weapon costs 600, so 400 of the 1000 coins remain, in the store and on the counter alike.
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 400);
  EXPECT_EQ(s.engine.scene().find("Shop_Canvas/Counter/TotalCoinsText")->GetComponent<platform::Label>()->text(),
            "400");
  EXPECT_EQ(ProgressStore::GetInt(keys::slotWeaponId(2)), 2);
  const auto* icon =
      s.engine.scene().find("Shop_Canvas/WeaponsWindow/WeaponSlot2/EquipSlot2_Icon")->GetComponent<platform::Image>();
  EXPECT_NE(icon->sprite, nullptr);
  EXPECT_FLOAT_EQ(icon->color.a, 1.f);
  // Short of coins for the next one: the error sound, nothing bought.
  s.list(0).GlideTo(2);
  s.run(1.0);
  // The remaining 400 coins do not cover weapon 3, so its unlock must stay unset.
  s.weapons().BuyWeaponButtonFn();
  EXPECT_EQ(s.played(kError), 1);
  EXPECT_FALSE(ProgressStore::GetBool(keys::weaponUnlock(3)));
}

TEST(ShopMenuScreen, ArenaTwoAndLevelTwentyAnnounceOneItemEach) {
  ShopScreen s([] {
    ProgressStore::SetInt(keys::Stage_Arena, 2);
    ProgressStore::SetInt(keys::Stage1ClearLevel, 20);
  });
  s.run(1.0);
  const auto* catalog = s.shop->catalog;
  // Counted from the catalog rather than written as a number, so the test follows the catalog when
  // items or their limits change.
  int expected = 0;
  for (const auto category : deckguard::kShopCategories) {
    for (const auto& it : catalog->items(category)) {
      // An item is due only when both the arena and the level are reached.
      const bool due = it.unlockArena <= 2 && it.unlockLevel <= 20;
      // The first weapon and the first explosive are there from the start and make no unlock
      // sound, so they do not add to the expected count.
      const bool silent =
          (category == deckguard::ShopCategory::Weapons || category == deckguard::ShopCategory::Explosives) &&
          it.id == 1;
      if (due && !silent) ++expected;
      // Weapon 1 is left out of the check of stored unlocks. Explosive 1 is not: it is silent, but
      // its unlock must still be stored.
      if (due && !(category == deckguard::ShopCategory::Weapons && it.id == 1)) {
        EXPECT_TRUE(ProgressStore::GetBool(keys::itemUnlock(deckguard::rulesOf(category).keyPrefix, it.id))) << it.name;
      }
    }
  }
  EXPECT_EQ(s.played(kUnlock), expected);
}

TEST(ShopMenuScreen, AnUnlockedWeaponFliesIntoTheLastFilledSlot) {
  // The other unlocks are stored beforehand, which leaves the M16 as the item announced. Slots 2
  // and 3 are both filled, so slot 3 is the last filled one and the target of the flight.
  ShopScreen s([] {
    ProgressStore::SetInt(keys::FirstTime, 1);
    ProgressStore::SetInt(keys::Stage1ClearLevel, 6);
    for (int id : {2, 5}) ProgressStore::SetBool(keys::weaponUnlock(id), true);
    for (int id : {1, 2}) ProgressStore::SetBool(keys::defenceUnlock(id), true);
    for (int id : {1, 2, 3}) ProgressStore::SetBool(keys::explosiveUnlock(id), true);
    ProgressStore::SetInt(keys::weaponOnce(1), 1);
    ProgressStore::SetInt(keys::slotWeaponId(2), 2);
    ProgressStore::SetBool(keys::weaponSlotEquip(2), true);
    ProgressStore::SetInt(keys::slotWeaponId(3), 5);
    ProgressStore::SetBool(keys::weaponSlotEquip(3), true);
  });
  s.run(3.0);
  EXPECT_TRUE(s.windows->itemUnlockPanel->activeSelf());
  EXPECT_EQ(s.windows->itemUnlockTitle->text(), "New Weapon Unlocked");
  EXPECT_EQ(s.windows->itemUnlockName->text(), "M16");
  const auto* slot3Icon =
      s.engine.scene().find("Shop_Canvas/WeaponsWindow/WeaponSlot3/EquipSlot3_Icon")->GetComponent<platform::Image>();
  EXPECT_FALSE(slot3Icon->enabled());  // hidden while the picture flies to it
  s.run(1.2);
  // By 4.2 seconds the target slot is chosen, and by 4.8 the picture has landed and the slot's own
  // icon is back.
  EXPECT_EQ(s.windows->currentSlot, s.engine.scene().find("Shop_Canvas/WeaponsWindow/WeaponSlot3"));
  s.run(0.6);
  EXPECT_FALSE(s.windows->iUP->activeSelf());  // landed
  EXPECT_FALSE(s.windows->startClosing);
  EXPECT_TRUE(slot3Icon->enabled());
  EXPECT_EQ(s.played("swoosh"), 1);
}

TEST(ShopMenuScreen, TheMachineGunsAnnouncementEndsWithItsEquipStep) {
  ShopScreen s([] {
    ProgressStore::SetInt(keys::FirstTime, 1);
    ProgressStore::SetInt(keys::Stage1ClearLevel, 10);
    // Weapon 4 is left locked in the store, so reaching level 10 announces it during this visit.
    for (int id : {2, 3}) ProgressStore::SetBool(keys::weaponUnlock(id), true);
    for (int id = 1; id <= 3; ++id) ProgressStore::SetBool(keys::defenceUnlock(id), true);
    for (int id = 1; id <= 4; ++id) ProgressStore::SetBool(keys::explosiveUnlock(id), true);
  });
  s.run(2.0);
  // The key moves through three values: Yes while the announcement runs, No once the equip step is
  // up, and Done after the weapon is equipped.
  EXPECT_TRUE(keys::textIs(keys::MachineTut, keys::Yes));
  s.run(4.5);
  EXPECT_TRUE(keys::textIs(keys::MachineTut, keys::No));
  EXPECT_TRUE(s.tour->tutorials[ShopTour::EquipStep]->activeSelf());
  EXPECT_FALSE(s.windows->itemUnlockPanel->activeSelf());
  s.weapons().EquipButtonFn();
  EXPECT_FALSE(s.tour->tutorialPanel->activeSelf());
  EXPECT_TRUE(keys::textIs(keys::MachineTut, keys::Done));
  EXPECT_EQ(ProgressStore::GetInt(keys::slotWeaponId(3)), 4);
}

TEST(ShopMenuScreen, TheEquipStepStartedOverAnotherWindowOpensTheMachineGunsCard) {
  ShopScreen s([] {
    ProgressStore::SetInt(keys::FirstTime, 1);
    ProgressStore::SetInt(keys::Stage1ClearLevel, 12);
    // Weapon 4 is already unlocked here, so no announcement leads to the equip step and the test
    // starts it by hand.
    for (int id : {2, 3, 4}) ProgressStore::SetBool(keys::weaponUnlock(id), true);
    for (int id = 1; id <= 3; ++id) ProgressStore::SetBool(keys::defenceUnlock(id), true);
    for (int id = 1; id <= 4; ++id) ProgressStore::SetBool(keys::explosiveUnlock(id), true);
  });
  s.run(1.0);
  s.windows->WindowSelection("Defence");  // as when a defence's announcement closes the visit
  s.tour->StartTutorialForEquip_MachineGun();
  s.run(1.5);
  ASSERT_TRUE(s.tour->tutorials[ShopTour::EquipStep]->activeSelf());
  EXPECT_TRUE(s.windows->isShown("Weapons"));
  EXPECT_FALSE(s.windows->isShown("Defence"));
  // The step has to change the window and also move the list to weapon 4, because EquipButtonFn
  // acts on the weapon whose card is showing.
  EXPECT_EQ(s.weapons().WeaponId(), 4);
  s.weapons().EquipButtonFn();
  EXPECT_FALSE(s.tour->tutorialPanel->activeSelf());
  // Either free slot will do; what matters is that weapon 4 has landed in one of them.
  EXPECT_TRUE(ProgressStore::GetInt(keys::slotWeaponId(2)) == 4 || ProgressStore::GetInt(keys::slotWeaponId(3)) == 4);
}

TEST(ShopMenuScreen, TheTourWith250CoinsSkipsTheUpgradeAndShowsTheDefenceTab) {
  // The false keeps the tour unfinished, so it starts when the shop opens.
  ShopScreen s([] { ProgressStore::SetInt(keys::TotalCoins, 250); }, false);
  s.run(1.0);
  EXPECT_TRUE(s.tour->defaultInstruction->activeSelf());
  s.run(4.5);
  EXPECT_TRUE(ShopTour::done(0));
  // 250 coins are too few for the upgrade lesson, which the next test gets with 300. The tour goes
  // straight to the defence tab and marks step 3 done as it shows it.
  EXPECT_FALSE(s.tour->tutorials[ShopTour::UpgradeStep]->activeSelf());
  EXPECT_TRUE(s.tour->tutorials[ShopTour::DefenceTabStep]->activeSelf());
  EXPECT_TRUE(ShopTour::done(3));
  // The Explosives tab starts the ammunition step at once.
  s.windows->WindowSelection("Explosives");
  s.run(1.2);
  EXPECT_TRUE(s.tour->tutorials[ShopTour::BuyAmmoStep]->activeSelf());
  // Showing the ammunition step is not enough to finish it.
  EXPECT_FALSE(ShopTour::done(2));
}

TEST(ShopMenuScreen, TheTourWith300CoinsTeachesTheUpgradeAndGoesOnToTheExplosives) {
  ShopScreen s([] { ProgressStore::SetInt(keys::TotalCoins, 300); }, false);
  s.run(5.5);
  ASSERT_TRUE(s.tour->tutorials[ShopTour::UpgradeStep]->activeSelf());
  // The presented copy of the upgrade control answers as the control does.
  platform::GameObject* copy = s.engine.scene().find("Shop_Tour/TutorialPanel/Tutorial0/UpgradeButton_Presented");
  ASSERT_NE(copy, nullptr);
  copy->GetComponent<platform::Button>()->click();
  // The click must raise the real weapon from level 1 to 2, since the copy stands in front of the
  // original control during the lesson.
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponUplevel(1)), 2);
  EXPECT_TRUE(ShopTour::done(1));
  s.run(0.5);
  EXPECT_EQ(s.tour->instructionText->text(), "Great Start!");
  s.run(3.0);
  // After an upgrade the tour continues with the explosives tab, not with the defence tab as it
  // does with 250 coins.
  EXPECT_TRUE(s.tour->tutorials[ShopTour::ExplosivesTabStep]->activeSelf());
}

TEST(ShopMenuScreen, TheDefenceHintOffersTheBombShootersUpgradeOnlyOverItsCard) {
  ShopScreen s([] {
    ProgressStore::SetInt(keys::TotalCoins, 5000);
    ProgressStore::SetInt(keys::FirstTime, 1);
    ProgressStore::SetInt(keys::Stage1ClearLevel, 3);
    for (int id : {1, 2}) {
      ProgressStore::SetBool(keys::defenceUnlock(id), true);
      ProgressStore::SetInt(keys::defenceUplevel(id), 2);
    }
  });
  s.run(0.3);
  s.windows->WindowSelection("Defence");
  s.run(0.3);
  // The first card showing is defence 1, the one the hint belongs to.
  ASSERT_TRUE(s.shown("Shop_Canvas/DefenceWindow/DefenceTutPanel"));
  EXPECT_EQ(s.windows->defences->defenceTutSecondPrice->text(), "1040");
  // The web shooter's card: the hint would sell its upgrade at the bomb shooter's price.
  s.list(2).GlideTo(1);
  s.run(1.0);
  ASSERT_EQ(s.windows->defences->DefenceId(), 2);
  EXPECT_FALSE(s.shown("Shop_Canvas/DefenceWindow/DefenceTutPanel"));
  s.list(2).GlideTo(0);
  s.run(1.0);
  // Returning to the first card does not bring the hint back: once withdrawn it stays away for the
  // visit. The coins are compared at the end to show that scrolling sold nothing.
  EXPECT_FALSE(s.shown("Shop_Canvas/DefenceWindow/DefenceTutPanel"));
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 5000);
}

TEST(ShopMenuScreen, LeavingGoesThroughTheLoaderAndFlushes) {
  ShopScreen s;
  s.run(0.3);
  int flushes = 0;
  // Takes the place of the fixture's own sink, so sounds are no longer recorded from here on. It
  // is set after the opening run, so only flushes made on leaving are counted.
  platform::EventTrace::setSink([&](std::string_view kind, const nlohmann::json&) { flushes += kind == "flush"; });
  platform::Button::findByHandler("GotoLevelSelection")->click();
  EXPECT_EQ(s.loads, (std::vector<std::string>{"LevelSelection"}));
  EXPECT_GE(flushes, 1);
  // Still clickable because loadScreen only records the name and the shop has not really been
  // left.
  platform::Button::findByHandler("MainMenuButtonFn")->click();
  EXPECT_EQ(s.loads.back(), "MainMenu");
}

TEST(ShopMenuScreen, QuittingWhileTheShopIsOpenFlushes) {
  // Declared outside the block because the flush is expected while ShopScreen is being destroyed,
  // and the sink still writes to this counter then. The destructor clears the sink before the
  // counter goes.
  int flushes = 0;
  {
    ShopScreen s;
    s.run(0.3);
    platform::EventTrace::setSink([&](std::string_view kind, const nlohmann::json&) { flushes += kind == "flush"; });
    ProgressStore::SetInt(keys::weaponAmmo(2), 42);  // a refill's count waits for the next flush
  }                                                  // the engine goes as the application quits
  EXPECT_GE(flushes, 1);
}

}  // namespace
