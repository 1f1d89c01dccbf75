// SPDX-License-Identifier: MIT
#include "shop/ShopWindows.h"

#include <fmt/format.h>

#include "foundation/LoadingManager.h"
#include "foundation/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shop/ShopDefences.h"
#include "shop/ShopExplosives.h"
#include "shop/ShopSounds.h"
#include "shop/ShopTour.h"
#include "shop/ShopWeapons.h"
#include "shop/SnappingList.h"
#include "shop/UiPosition.h"

namespace deckguard {

namespace {

using platform::ProgressStore;
using platform::WaitForSeconds;

// Switches the shop's windows and runs the announcement of an unlocked item. A request starts a
// routine that waits, hides the item's slot icon, fills the panel and then picks the target slot.
// Once startClosing is set, Update either flies the picture to that slot and shows the icon again
// or, without a slot, starts a timed close. The item's title chooses between weapons, explosives
// and defences, so it must match one of the three constants.
constexpr std::string_view kWeaponTitle = "Weapon";
constexpr std::string_view kExplosiveTitle = "Explosive";
// The titles are not the tab names: here "Defense", there "Defence". A title that matches none
// gets no slot and no icon change.
constexpr std::string_view kDefenceTitle = "Defense";

void show(platform::GameObject* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

}  // namespace

const ShopWindows::Tab* ShopWindows::tab(std::string_view name) const {
  for (const Tab& t : tabs) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

bool ShopWindows::isShown(std::string_view name) const {
  const Tab* t = tab(name);
  return t != nullptr && t->window != nullptr && t->window->activeSelf();
}

void ShopWindows::WindowSelection(std::string_view name) {
  if (isFirstSelection) {
    isFirstSelection = false;
  } else {
    shopsounds::button();
  }
  for (Tab& t : tabs) {
    if (t.image != nullptr && t.simpleSprite != nullptr) t.image->sprite = t.simpleSprite;
    show(t.window, false);
  }
  Tab* chosen = nullptr;
  for (Tab& t : tabs) {
    if (t.name == name) chosen = &t;
  }
  if (chosen == nullptr) return;  // no such window: all stay hidden
  if (chosen->image != nullptr && chosen->selectedSprite != nullptr) chosen->image->sprite = chosen->selectedSprite;
  show(chosen->window, true);
  // Essentials has no list, so currentList then keeps the list of the window shown before it.
  if (chosen->list != nullptr) currentList = chosen->list;
  if (tour != nullptr) tour->onWindowSelected(chosen->name);
}

void ShopWindows::ItemUnlockModule(std::string itemName, const platform::Sprite* itemSprite, std::string itemTitle) {
  StartRoutine(announcement(std::move(itemName), itemSprite, std::move(itemTitle)));
}

// The texts are taken by value because the routine outlives the call: its frame keeps them across
// both waits. The sprite is a bare pointer and must stay valid beyond the call.
platform::Routine ShopWindows::announcement(std::string itemName, const platform::Sprite* itemSprite,
                                            std::string itemTitle) {
  co_await WaitForSeconds{kAnnouncementDelay};
  currentTitleName = itemTitle;
  hideAnnouncedIcon(itemTitle);
  show(itemUnlockPanel, true);
  shopsounds::unlocked();
  // The panel starts whole again: its picture back in its place, its own image opaque.
  if (itemUnlockPanelImage != nullptr) itemUnlockPanelImage->color.a = 1.f;
  if (iUP != nullptr) {
    iUP->transform().setLocalPosition(iUPHome_);
    iUP->SetActive(true);
  }
  if (itemUnlockName != nullptr) itemUnlockName->setText(itemName);
  if (iUPImage != nullptr) iUPImage->sprite = itemSprite;
  if (itemUnlockTitle != nullptr) itemUnlockTitle->setText(fmt::format(fmt::runtime(unlockTitleFormat), itemTitle));
  co_await WaitForSeconds{kAnnouncementShown};
  // Releases any hold on the list, so it snaps to its nearest entry again.
  if (currentList != nullptr) currentList->tempScroll = false;
  // The slot is chosen 3.5 s after the request, and the panel must ask to close after that: Update
  // takes an empty slot to mean no flight.
  currentSlot = announcementTarget(itemTitle);
}

void ShopWindows::Update() {
  if (!startClosing) return;
  if (currentSlot != nullptr) {
    if (iUP == nullptr) return;
    const platform::Vec2 gap = uiPosition(*currentSlot) - uiPosition(*iUP);
    const float distance = gap.length();
    const float step = kFlightSpeed * platform::Time::deltaTime;
    // At 60 frames a second a step is about 21.7 units: a gap of 100 shrinks to about 78.3, while
    // a gap of 15 is covered whole, so the picture never overshoots.
    if (distance > kLandingDistance) {
      // The picture's parent is not scaled while it flies, so canvas units are its local units.
      const platform::Vec2 move = distance <= step ? gap : gap * (step / distance);
      const platform::Vec3 at = iUP->transform().localPosition();
      iUP->transform().setLocalPosition({at.x + move.x, at.y + move.y, at.z});
    }
    // Measured again after the move, so a landing is seen in the same frame.
    if ((uiPosition(*currentSlot) - uiPosition(*iUP)).length() <= kLandingDistance) {
      startClosing = false;
      // The panel stays active and turns clear; the next announcement sets its alpha back to 1.
      if (itemUnlockPanelImage != nullptr) itemUnlockPanelImage->color = {1.f, 1.f, 1.f, 0.f};
      showAnnouncedIcon(currentTitleName);
      iUP->SetActive(false);
      shopsounds::landed();
    }
  } else if (!noSlotClosing_) {
    // startClosing stays true through the waits, so this flag keeps Update from starting the
    // routine again on each frame.
    noSlotClosing_ = true;
    StartRoutine(noSlotClose());
  }
}

platform::Routine ShopWindows::noSlotClose() {
  co_await WaitForSeconds{kNoSlotFirstWait};
  // ShopWeapons sets this key to Yes for the machine gun. Putting it back to No keeps the equip
  // step from starting again at the next close without a slot.
  if (keys::textIs(keys::MachineTut, keys::Yes)) {
    if (tour != nullptr) tour->StartTutorialForEquip_MachineGun();
    ProgressStore::SetString(keys::MachineTut, keys::No);
    ProgressStore::Flush();
  }
  co_await WaitForSeconds{kNoSlotSecondWait};
  startClosing = false;
  noSlotClosing_ = false;
  show(itemUnlockPanel, false);
}

platform::GameObject* ShopWindows::announcementTarget(std::string_view title) {
  if (title == kWeaponTitle && weapons != nullptr) return weapons->NewEquipSlot();
  if (title == kExplosiveTitle && explosives != nullptr) return explosives->NewEquipSlot();
  if (title == kDefenceTitle && defences != nullptr) return defences->NewEquipSlot();
  return nullptr;
}

void ShopWindows::hideAnnouncedIcon(std::string_view title) {
  if (title == kWeaponTitle && weapons != nullptr) weapons->DisableSpriteForUnlockItem();
  if (title == kExplosiveTitle && explosives != nullptr) explosives->DisableSpriteForUnlockItem();
  if (title == kDefenceTitle && defences != nullptr) defences->DisableSpriteForUnlockItem();
}

void ShopWindows::showAnnouncedIcon(std::string_view title) {
  if (title == kWeaponTitle && weapons != nullptr) weapons->EnableSpriteForUnlockItem();
  if (title == kExplosiveTitle && explosives != nullptr) explosives->EnableSpriteForUnlockItem();
  if (title == kDefenceTitle && defences != nullptr) defences->EnableSpriteForUnlockItem();
}

void ShopWindows::MainMenuButtonFn() {
  shopsounds::button();
  if (loadScreen) {
    loadScreen(LoadingManager::kMainMenu);
  } else {
    LoadingManager::loadScreen(LoadingManager::kMainMenu);
  }
}

void ShopWindows::GotoLevelSelection() {
  shopsounds::button();
  platform::Analytics::screenVisit(kMapVisit);
  if (loadScreen) {
    loadScreen(LoadingManager::kLevelSelection);
  } else {
    LoadingManager::loadScreen(LoadingManager::kLevelSelection);
  }
}

void ShopWindows::PlayButtonSound() { shopsounds::button(); }

void ShopWindows::PlayErrorSound() { shopsounds::error(); }

void ShopWindows::CloseUnlockPanel() { show(itemUnlockPanel, false); }

void ShopWindows::runLater(float seconds, std::function<void()> action) {
  StartRoutine(later(seconds, std::move(action)));
}

// The action is kept in the routine's frame during the wait, so whatever it captures by reference
// must still exist when it runs; an empty function would throw.
platform::Routine ShopWindows::later(float seconds, std::function<void()> action) {
  co_await WaitForSeconds{seconds};
  action();
}

void ShopWindows::Awake() {
  // Taken before a flight moves the picture; each announcement puts it back here.
  if (iUP != nullptr) iUPHome_ = iUP->transform().localPosition();
  for (Tab& t : tabs) {
    if (t.image != nullptr && t.simpleSprite != nullptr) t.image->sprite = t.simpleSprite;
    show(t.window, false);
  }
  isFirstSelection = true;
  WindowSelection("Weapons");
}

void ShopWindows::Start() {
  if (weapons != nullptr) weapons->UnlockAtStart();
  if (explosives != nullptr) explosives->UnlockAtStart();
  if (defences != nullptr) defences->UnlockAtStart();
  if (tour != nullptr) tour->chooseAtStart();
  Invoke(&ShopWindows::After, kDefenceHintDelay);
}

void ShopWindows::After() {
  if (tour != nullptr) tour->After();
}

}  // namespace deckguard
