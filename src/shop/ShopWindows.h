// SPDX-License-Identifier: MIT
// The shop screen's driver: the four tabs and windows ("Weapons", "Explosives", "Defence",
// "Essentials"), the leaving controls, the sound-only controls, and the announcement of an
// item unlocked by progress, whose picture then flies into the equip slot where the item now
// sits.
//
// Hooks: Awake gives every tab its plain look, hides every window and selects "Weapons"
// without the click sound; Start (the screen's first frame) runs the explosives' and the
// defences' unlock scans, starts the tour's first step and asks for the defence hint 0.6 s
// later; Update flies the announced picture once the announcement panel's animation has
// raised "CloseUnlockItemPanel".
//
// Ownership: every pointer is set by the screen builder to objects of the same screen.
// The announcement's state (`startClosing`) is this screen's, born fresh with each visit.
// All waits are on the game clock, which the shop keeps at speed 1.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

namespace platform {
class Animator;
class GameObject;
class Image;
class Label;
}  // namespace platform

namespace deckguard {

class Shop;
class ShopDefences;
class ShopExplosives;
class ShopTour;
class ShopWeapons;
class SnappingList;

class ShopWindows : public platform::Component {
 public:
  static constexpr float kAnnouncementDelay = 0.5f;  // seconds before the panel shows
  static constexpr float kAnnouncementShown = 3.f;   // seconds before the target slot is chosen
  static constexpr float kFlightSpeed = 1300.f;      // canvas units per second
  static constexpr float kLandingDistance = 0.3f;    // canvas units
  static constexpr float kNoSlotFirstWait = 0.5f;
  static constexpr float kNoSlotSecondWait = 1.5f;
  static constexpr float kDefenceHintDelay = 0.6f;
  static constexpr const char* kMapVisit = "LevelSelection_From_Shop";

  // One tab and its window, in the order Weapons, Explosives, Defence, Essentials.
  struct Tab {
    std::string_view name;
    platform::Image* image = nullptr;
    const platform::Sprite* selectedSprite = nullptr;
    const platform::Sprite* simpleSprite = nullptr;
    platform::GameObject* window = nullptr;
    SnappingList* list = nullptr;  // none for Essentials
  };
  std::array<Tab, 4> tabs{Tab{"Weapons"}, Tab{"Explosives"}, Tab{"Defence"}, Tab{"Essentials"}};

  platform::Animator* mapButtonAnim = nullptr;  // the tour's closing step triggers "FirstTime"
  bool isFirstSelection = false;

  // The announcement panel: its own image, the picture that flies (iUP) and the texts.
  platform::GameObject* itemUnlockPanel = nullptr;
  platform::Image* itemUnlockPanelImage = nullptr;
  platform::GameObject* iUP = nullptr;
  platform::Image* iUPImage = nullptr;
  platform::Label* itemUnlockTitle = nullptr;
  platform::Label* itemUnlockName = nullptr;
  std::string unlockTitleFormat = "New {} Unlocked";
  platform::GameObject* currentSlot = nullptr;  // where the picture flies; may be empty
  std::string currentTitleName;                 // "Weapon", "Explosive" or "Defense"
  bool startClosing = false;                    // the panel's animation asked to close

  // The list of the window shown last.
  SnappingList* currentList = nullptr;
  Shop* shop = nullptr;
  ShopWeapons* weapons = nullptr;
  ShopExplosives* explosives = nullptr;
  ShopDefences* defences = nullptr;
  ShopTour* tour = nullptr;
  // How a screen is opened; the loader's by default.
  std::function<void(std::string_view)> loadScreen;

  // Selects a window by its tab's name; any other name hides every window.
  void WindowSelection(std::string_view name);
  // Starts the announcement of an unlocked item ("Weapon", "Explosive" or "Defense").
  void ItemUnlockModule(std::string itemName, const platform::Sprite* itemSprite, std::string itemTitle);
  void MainMenuButtonFn();
  void GotoLevelSelection();
  void PlayButtonSound();
  void PlayErrorSound();
  void CloseUnlockPanel();
  // The announcement panel's animation events.
  void CloseUnlockItemPanel() { startClosing = true; }
  void CloseItem() { CloseUnlockPanel(); }
  // Runs `action` after `seconds` of game time, on this always-active object.
  void runLater(float seconds, std::function<void()> action);

  bool isShown(std::string_view name) const;
  const Tab* tab(std::string_view name) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  platform::Routine announcement(std::string itemName, const platform::Sprite* itemSprite, std::string itemTitle);
  platform::Routine noSlotClose();
  platform::Routine later(float seconds, std::function<void()> action);
  void After();
  void hideAnnouncedIcon(std::string_view title);
  void showAnnouncedIcon(std::string_view title);
  platform::GameObject* announcementTarget(std::string_view title);
  bool noSlotClosing_ = false;
  platform::Vec3 iUPHome_{};  // where the flying picture sits on the panel
};

}  // namespace deckguard
