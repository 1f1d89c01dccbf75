// SPDX-License-Identifier: MIT
// The shop's guided tour on the first visits: a welcome, then upgrading a weapon (with 300
// coins or more), the explosives window and buying explosives (with 200 or more), the
// defence window, the essentials window and last the level-map button. Each step is saved as
// done ("ShopTutorial", "ShopTutorial_1" .. "_5" = "Done") once shown or completed, so the
// tour resumes where it stopped and never repeats a step. Beside it: the defence hint 0.6 s
// after the shop opens, and the machine-gun equip step after the machine gun's announcement.
//
// A step dims the screen and points at one control; the controls a step asks the player to
// press are presented: a copy is built above the dimming layer at the control's place and
// answers presses as the control does (the builder supplies how to build each copy).
//
// Hooks: none of the engine's own; the screen (ShopWindows) starts the first step, asks for
// the defence hint and reports tab selections; the card handlers report the presses that
// close a step. Every wait is on the game clock; the sequences run on this component.
//
// Ownership: the overlay's objects belong to the screen, set by the builder.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Label;
}  // namespace platform

namespace deckguard {

class ShopCatalog;
class ShopWindows;

class ShopTour : public platform::Component {
 public:
  static constexpr int kSteps = 7;
  // The step objects by what they point at.
  enum Step { UpgradeStep = 0, ExplosivesTabStep, BuyAmmoStep, DefenceTabStep, EssentialsTabStep, EquipStep, MapStep };
  static constexpr int kUpgradeCoins = 300;    // the upgrade step needs this many coins
  static constexpr int kExplosiveCoins = 200;  // the explosives steps need this many

  platform::GameObject* tutorialPanel = nullptr;
  platform::GameObject* tutorialBG = nullptr;
  platform::GameObject* defaultInstruction = nullptr;
  platform::Label* instructionText = nullptr;
  std::array<platform::GameObject*, kSteps> tutorials{};
  // Builds the copy of a step's control under the step object; empty for steps that only point.
  std::array<std::function<platform::GameObject*(platform::GameObject& step)>, kSteps> presenters{};

  std::string welcomeText = "Welcome to the shop!";
  std::string greatStartText = "Great Start!";
  std::string warriorText = "All Hail the Warrior!";
  std::string monstersText = "Now let's show those Monsters who you are.";

  ShopWindows* windows = nullptr;
  const ShopCatalog* catalog = nullptr;

  // The choice at the shop's start (the first matching step), run on its first frame.
  void chooseAtStart();
  // The defence hint, 0.6 s after the start: opens the defence window when defence 1's first
  // upgrades are affordable and nothing else is showing.
  void After();
  // A tab was selected: the tour's continuation for "Explosives", "Defence" or "Essentials".
  void onWindowSelected(std::string_view name);

  // Step closings, started by the card handlers.
  void CloseTut01();
  void CloseTut02();
  void CloseEquipTutorial();
  void StartTutorialForEquip_MachineGun();

  // Whether the step's key reads "Done".
  static bool done(int step);

 private:
  platform::Routine StartTutorialForShop();
  platform::Routine StartTutorialForShop_WeaponUpgrade();
  platform::Routine closeTut01();
  platform::Routine StartTutorialForShop_ExplosiveWindow();
  platform::Routine StartTutorialForShop_ExplosiveAmmo();
  platform::Routine closeTut02();
  platform::Routine StartTutorialForShop_DefenceWindow();
  platform::Routine StartTutorialForShop_EssentialWindow();
  platform::Routine StartTutorialForShop_Close();
  platform::Routine machineGunStep();
  void showMachineGunCard();

  void say(const std::string& text);
  void present(int step);
  static void markDone(int step);
  static int coins();

  std::array<platform::GameObject*, kSteps> presented_{};
};

}  // namespace deckguard
