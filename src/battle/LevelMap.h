// SPDX-License-Identifier: MIT
// The level map ("LevelSelection"): the level buttons along the voyage, every level up to
// one past the highest won playable and the next one glowing, the map scrolled to the
// player's progress by the scroll table, the coin, potion and boost counters, the rate-us
// prompt on every third return from a battle, the hint toward the second level, and the
// buttons to the main menu, the shop and the wheel of luck.
//
// Hooks: Awake (when the screen is built) unlocks the buttons and lights the next level;
// Start (first active) shows the hint, scrolls, fills the counters, asks for a rating and
// marks the player as a returning one. Update answers the back key and runs the wheel
// button's animation rule.
//
// Ownership: every pointer is an object of the map's screen, set by its builder before the
// screen's build ends. `netConnect` is the time source's connection flag; while it is empty
// the map counts as offline.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class Button;
class GameObject;
class Label;
class Scrollbar;
}  // namespace platform

namespace deckguard {

class LevelMap : public platform::Component {
 public:
  static constexpr int kLevelCount = 80;
  static constexpr int kStartingPotions = 5;
  static constexpr int kRateUsEvery = 3;           // returns from battles between prompts
  static constexpr float kHintPointerDelay = 1.f;  // game seconds

  // One row of the scroll table: from `fewest` to `most` levels won, the map's scroll value.
  struct ScrollStep {
    int fewest = 0;
    int most = 0;
    float value = 0.f;
  };

  platform::Label* coinTxt = nullptr;
  platform::Label* potionTxt = nullptr;
  platform::Label* boostTxt = nullptr;
  // Level order (element 0 is level 1); each button's Animator (switched on) is the glow.
  std::vector<platform::Button*> allLevels;
  std::vector<platform::GameObject*> openLooks;  // each button's unlocked look, in the same order
  platform::GameObject* rateUsPanel = nullptr;
  int clearedLevels = 0;  // "Stage1ClearLevel", at most kLevelCount
  platform::Animator* spinnerAnim = nullptr;
  platform::Scrollbar* levelMap = nullptr;  // the map's horizontal scroll: 0 left end, 1 right end
  platform::GameObject* comingSoonPanel = nullptr;
  platform::GameObject* tutorialWindow = nullptr;
  platform::GameObject* tutorialPointer = nullptr;  // the window's pointer, shown after a second
  platform::GameObject* shipMarker = nullptr;       // stands by the next level to play
  // Where the ship stands from the next level's centre: above it, or below it for a level
  // higher on the map than `shipHighY` (map content units), so it stays clear of the counters.
  platform::Vec2 shipAbove{0.f, 150.f};
  platform::Vec2 shipBelow{0.f, -150.f};
  float shipHighY = 720.f;
  std::vector<ScrollStep> scrollTable;
  std::function<bool()> netConnect;

  // The scroll value for `levelsWon`, or nothing when the table keeps the layout's value.
  static std::optional<float> scrollFor(const std::vector<ScrollStep>& table, int levelsWon);
  // Whether a "RateUs" count asks for a rating now.
  static bool asksForRating(int rateUs);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Buttons; all but ComingSoonMenu play the button sound first.
  void GoToMainMenu();
  void GoToShopMenu();
  void RateUsNow();
  void RateUsLater();
  void SpinnerButton();
  void ComingSoonMenu();
  void ComingSoonClose();

  // What the back key does now: the open panel's close control, else back to the menu.
  void backKey();

 private:
  platform::Routine Tutorial_2ndLevel();
  void updateWheelButton();
  void fillCounters();
};

}  // namespace deckguard
