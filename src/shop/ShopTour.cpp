// SPDX-License-Identifier: MIT
#include "shop/ShopTour.h"

#include "foundation/ProgressKeys.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopSounds.h"
#include "shop/ShopWeapons.h"
#include "shop/ShopWindows.h"
#include "shop/SnappingList.h"

namespace deckguard {

namespace {

using platform::ProgressStore;
using platform::WaitForSeconds;

// Leads the player through the shop with timed routines that open the tour panel, wait, and then
// show a message or a built pointer. Saved flags for steps 0 to 5 record what is finished, and
// chooseAtStart picks the entry point from them and from the coins. After that the chain moves on
// in three ways: a routine starts the next one, a CloseTut call ends a hint, or a window selection
// answers a tab hint. The machine gun step and the defence hint in After stand beside this chain.
constexpr int kDefenceHintId = 1;  // the hint is about the bomb shooter's first upgrades
constexpr const char* kMapButtonTrigger = "FirstTime";

void show(platform::GameObject* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

// Step 0 is saved under a key of its own; the later steps build theirs from the number. Reading
// and marking both go through here, so they agree on the key.
std::string stepKey(int step) { return step == 0 ? std::string(keys::ShopTutorial) : keys::shopTutorialStep(step); }

}  // namespace

bool ShopTour::done(int step) { return keys::textIs(stepKey(step), keys::Done); }

void ShopTour::markDone(int step) {
  ProgressStore::SetString(stepKey(step), keys::Done);
  // The flush follows each mark at once, so a finished step does not wait for some later save.
  ProgressStore::Flush();
}

int ShopTour::coins() { return ProgressStore::GetInt(keys::TotalCoins); }

void ShopTour::say(const std::string& text) {
  if (instructionText != nullptr) instructionText->setText(text);
  show(defaultInstruction, true);
  shopsounds::message();
}

// Builds the step's pointer under its holder, replacing an earlier copy so that repeated hints do
// not pile up. The step indexes the holder and presenter arrays without a range check, so callers
// must pass a valid one. Without a holder or a presenter nothing is built.
void ShopTour::present(int step) {
  platform::GameObject* holder = tutorials[static_cast<std::size_t>(step)];
  const auto& build = presenters[static_cast<std::size_t>(step)];
  if (holder == nullptr || !build) return;
  // This is a reference into the stored array, so the assignment below also records the new copy
  // for the next call.
  platform::GameObject*& copy = presented_[static_cast<std::size_t>(step)];
  if (copy != nullptr) holder->scene().Destroy(*copy);
  copy = build(*holder);
}

// The order matters: the first branch that fits wins. Steps 1 and 2 also need coins, so a player
// short of them is not held up: with step 0 done and too few coins for either, the choice falls to
// step 3, and to step 4 once that is done.
void ShopTour::chooseAtStart() {
  if (!done(0)) {
    StartRoutine(StartTutorialForShop());
  } else if (coins() >= kUpgradeCoins && !done(1)) {
    StartRoutine(StartTutorialForShop_WeaponUpgrade());
  } else if (coins() >= kExplosiveCoins && !done(2)) {
    StartRoutine(StartTutorialForShop_ExplosiveWindow());
  } else if (!done(3)) {
    StartRoutine(StartTutorialForShop_DefenceWindow());
  } else if (!done(4)) {
    StartRoutine(StartTutorialForShop_EssentialWindow());
  } else {
    show(tutorialPanel, false);
  }
}

platform::Routine ShopTour::StartTutorialForShop() {
  show(tutorialPanel, true);
  show(tutorialBG, false);
  co_await WaitForSeconds{0.2f};
  show(tutorialBG, true);
  say(welcomeText);
  co_await WaitForSeconds{3.8f};
  show(tutorialBG, false);
  show(defaultInstruction, false);
  // The welcome is marked only after its full 4 seconds (0.2 + 3.8), so a tour cut short before
  // then greets the player again.
  markDone(0);
  if (coins() >= kUpgradeCoins) {
    StartRoutine(StartTutorialForShop_WeaponUpgrade());
  } else {
    show(tutorialPanel, false);
    if (!done(3)) StartRoutine(StartTutorialForShop_DefenceWindow());
  }
}

// The routine ends with the hint still on screen. Step 1 is marked by CloseTut01, so a hint left
// unanswered can return at a later start.
platform::Routine ShopTour::StartTutorialForShop_WeaponUpgrade() {
  if (done(1)) co_return;
  show(tutorialPanel, true);
  show(tutorialBG, false);
  co_await WaitForSeconds{1.f};
  show(tutorials[UpgradeStep], true);
  show(tutorialBG, true);
  present(UpgradeStep);
}

void ShopTour::CloseTut01() { StartRoutine(closeTut01()); }

platform::Routine ShopTour::closeTut01() {
  // Marked before the first wait, so leaving during the praise does not bring the upgrade hint
  // back.
  markDone(1);
  show(tutorials[UpgradeStep], false);
  co_await WaitForSeconds{0.2f};
  say(greatStartText);
  co_await WaitForSeconds{2.f};
  show(tutorialBG, false);
  show(defaultInstruction, false);
  show(tutorialPanel, false);
  // The coins are tested again inside that routine. If they no longer suffice, it returns before
  // touching the panel, which stays closed.
  StartRoutine(StartTutorialForShop_ExplosiveWindow());
}

// Showing the tab hint does not finish step 2: the mark comes in closeTut02, after the ammunition
// hint that follows the opening of the window.
platform::Routine ShopTour::StartTutorialForShop_ExplosiveWindow() {
  if (done(2) || coins() < kExplosiveCoins) co_return;
  show(tutorialPanel, true);
  show(tutorialBG, false);
  show(defaultInstruction, false);
  co_await WaitForSeconds{1.f};
  show(tutorialBG, true);
  show(tutorials[ExplosivesTabStep], true);
  present(ExplosivesTabStep);
}

// Has no guard of its own and relies on onWindowSelected to have tested step 2 and the coins.
platform::Routine ShopTour::StartTutorialForShop_ExplosiveAmmo() {
  show(tutorialPanel, true);
  show(tutorialBG, false);
  show(defaultInstruction, false);
  co_await WaitForSeconds{1.f};
  show(tutorialBG, true);
  show(tutorials[BuyAmmoStep], true);
  present(BuyAmmoStep);
}

void ShopTour::CloseTut02() { StartRoutine(closeTut02()); }

platform::Routine ShopTour::closeTut02() {
  markDone(2);
  show(tutorials[BuyAmmoStep], false);
  show(tutorialBG, false);
  co_await WaitForSeconds{0.3f};
  show(tutorialBG, true);
  say(warriorText);
  co_await WaitForSeconds{2.5f};
  show(tutorialBG, false);
  show(defaultInstruction, true);
  show(tutorialPanel, false);
  StartRoutine(StartTutorialForShop_DefenceWindow());
}

platform::Routine ShopTour::StartTutorialForShop_DefenceWindow() {
  if (done(3)) co_return;
  show(tutorialPanel, true);
  show(tutorialBG, false);
  show(defaultInstruction, false);
  co_await WaitForSeconds{1.f};
  show(tutorialBG, true);
  show(tutorials[DefenceTabStep], true);
  present(DefenceTabStep);
  markDone(3);  // done once shown
}

platform::Routine ShopTour::StartTutorialForShop_EssentialWindow() {
  if (done(4)) co_return;
  show(tutorialPanel, true);
  show(tutorialBG, false);
  show(defaultInstruction, false);
  co_await WaitForSeconds{1.f};
  show(tutorialBG, true);
  show(tutorials[EssentialsTabStep], true);
  present(EssentialsTabStep);
  // As with the defence tab, showing the hint is enough to finish the step; the player need not
  // open the window.
  markDone(4);
}

platform::Routine ShopTour::StartTutorialForShop_Close() {
  if (done(5)) co_return;
  show(tutorialPanel, true);
  show(tutorialBG, false);
  show(defaultInstruction, false);
  co_await WaitForSeconds{1.7f};
  show(tutorialBG, true);
  say(monstersText);
  co_await WaitForSeconds{2.f};
  // The map pointer joins the message after 3.7 seconds (1.7 + 2), and the step is marked one
  // second later, with the pointer still shown.
  show(tutorials[MapStep], true);
  present(MapStep);
  if (windows != nullptr && windows->mapButtonAnim != nullptr) windows->mapButtonAnim->SetTrigger(kMapButtonTrigger);
  co_await WaitForSeconds{1.f};
  show(defaultInstruction, false);
  markDone(5);
}

// Opening a window hides the hint that pointed at its tab and starts the next stage. The names are
// compared exactly; any other window leaves the tour alone.
void ShopTour::onWindowSelected(std::string_view name) {
  if (name == "Explosives") {
    if (!done(2) && coins() >= kExplosiveCoins) {
      show(tutorials[ExplosivesTabStep], false);
      show(tutorialBG, false);
      StartRoutine(StartTutorialForShop_ExplosiveAmmo());
    }
  } else if (name == "Defence") {
    // Tests step 4, the stage about to start, and not step 3, which was already marked when the
    // defence hint appeared.
    if (!done(4)) {
      show(tutorials[DefenceTabStep], false);
      show(tutorialBG, false);
      StartRoutine(StartTutorialForShop_EssentialWindow());
    }
  } else if (name == "Essentials") {
    if (!done(5)) {
      show(tutorials[EssentialsTabStep], false);
      show(tutorialBG, false);
      StartRoutine(StartTutorialForShop_Close());
    }
  }
}

void ShopTour::StartTutorialForEquip_MachineGun() { StartRoutine(machineGunStep()); }

platform::Routine ShopTour::machineGunStep() {
  if (keys::textIs(keys::MachineGunTutorial_1, keys::Done)) co_return;
  show(tutorialPanel, true);
  show(tutorialBG, false);
  showMachineGunCard();
  // The weapons window opens before this wait, which gives the list time to glide before the
  // pointer is built.
  co_await WaitForSeconds{1.f};
  show(tutorials[EquipStep], true);
  show(tutorialBG, true);
  present(EquipStep);
}

// The step points at the weapon card's Equip control. It can start at the close of another
// window's announcement (a defence unlocked on the same visit), so the weapons window opens and
// its list glides to the machine gun during the step's first second: the pointer then stands
// over the machine gun's card, and Equip puts the machine gun in a slot.
void ShopTour::showMachineGunCard() {
  if (windows == nullptr) return;
  if (!windows->isShown("Weapons")) {
    windows->isFirstSelection = true;  // opened by the step, not by a tap: no button sound
    windows->WindowSelection("Weapons");
  }
  if (windows->weapons != nullptr && windows->weapons->view.list != nullptr)
    windows->weapons->view.list->GlideTo(ShopWeapons::kMachineGunId - 1);
}

void ShopTour::CloseEquipTutorial() {
  show(tutorialPanel, false);
  ProgressStore::SetString(keys::MachineTut, keys::Done);
  ProgressStore::Flush();
}

// Opens the defence window when the hinted item can take one of its first two upgrades. It needs
// the catalogue, the windows and at least two upgrade prices, and otherwise does nothing.
void ShopTour::After() {
  if (catalog == nullptr || windows == nullptr) return;
  const ShopItem* bomb = catalog->find(ShopCategory::Defences, kDefenceHintId);
  if (bomb == nullptr || bomb->upgradePrices.size() < 2) return;
  const int p1 = bomb->upgradePrices[0];
  const int p2 = bomb->upgradePrices[1];
  const int level = ProgressStore::GetInt(keys::defenceUplevel(kDefenceHintId));
  // Level 1 pays the first price and level 2 the second. With prices of 100 and 200, for example,
  // 150 coins qualify an unlocked item at level 1 but not one at level 2; other levels do not
  // qualify.
  const bool affordable =
      (ProgressStore::GetBool(keys::defenceUnlock(kDefenceHintId)) && coins() >= p1 && level == 1) ||
      (coins() >= p2 && level == 2);
  const bool panelShown = windows->itemUnlockPanel != nullptr && windows->itemUnlockPanel->activeSelf();
  if (!affordable || windows->isShown("Explosives") || windows->isShown("Defence") || panelShown) return;
  // The defence window opens by itself, without the click; the others close so that two
  // windows (and their slot rows) are never drawn over each other.
  windows->isFirstSelection = true;
  windows->WindowSelection("Defence");
  // If step 4 is already done, this routine returns at once and only the window opens.
  StartRoutine(StartTutorialForShop_EssentialWindow());
}

}  // namespace deckguard
