// SPDX-License-Identifier: MIT
#include "battle/LevelMap.h"

#include <algorithm>

#include "foundation/LoadingManager.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "foundation/StorePage.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIRect.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;

namespace {

constexpr int kFirstPromptAbove = 1;  // "RateUs" 1 is the count's fresh start

void buttonSound() {
  if (SoundManager* sound = Services::sound()) sound->PlayButtonSound();
}

// Accepts null, so a screen built without one of the optional panels still works.
void show(GameObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

// Asks for the state in the hierarchy, so a panel under an inactive parent doesn't count as open
// for the back key.
bool shown(const GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

void setCount(platform::Label* label, std::string_view key, int absent = 0) {
  if (label != nullptr) label->setText(platform::NumberFormat::count(ProgressStore::GetInt(key, absent)));
}

}  // namespace

// Both ends of a row are inclusive and the first matching row wins. With rows 0 to 4 and 5 to 9,
// five wins take the second row; a count outside both gives nothing.
std::optional<float> LevelMap::scrollFor(const std::vector<ScrollStep>& table, int levelsWon) {
  for (const ScrollStep& step : table) {
    if (levelsWon >= step.fewest && levelsWon <= step.most) return step.value;
  }
  return std::nullopt;
}

// Counts 3, 6 and 9 ask. Zero is divisible by three as well, so the lower bound is what keeps it
// out, along with the -1 stored by RateUsNow.
bool LevelMap::asksForRating(int rateUs) { return rateUs > kFirstPromptAbove && rateUs % kRateUsEvery == 0; }

void LevelMap::Awake() {
  // A won battle leaves the scale at 0, and the hint's pointer delay would not elapse without
  // this.
  platform::Time::timeScale = 1.f;
  clearedLevels = std::clamp(ProgressStore::GetInt(keys::Stage1ClearLevel), 0, kLevelCount);
  const int buttons = static_cast<int>(allLevels.size());
  // The inclusive bound opens the level after the last one won: 3 wins open indexes 0 to 3, levels
  // 1 to 4. The second bound stops the loop when the last level is won and no next button exists.
  for (int i = 0; i <= clearedLevels && i < buttons; ++i) {
    platform::Button* button = allLevels[static_cast<std::size_t>(i)];
    if (button == nullptr) continue;
    button->setInteractable(true);
    if (static_cast<std::size_t>(i) < openLooks.size() && openLooks[static_cast<std::size_t>(i)] != nullptr) {
      openLooks[static_cast<std::size_t>(i)]->SetActive(true);
    }
  }
  // The count of levels won is also the index of the next level. When every button's level is won,
  // nothing glows and the ship keeps its layout position.
  if (clearedLevels < buttons && allLevels[static_cast<std::size_t>(clearedLevels)] != nullptr) {
    platform::Button& next = *allLevels[static_cast<std::size_t>(clearedLevels)];
    if (auto* glow = next.gameObject().GetComponent<platform::Animator>()) glow->setEnabled(true);
    // The ship waits by the level to play next.
    if (shipMarker != nullptr) {
      const platform::Vec3 at = next.transform().localPosition();
      // With the default offsets a button at y 600 puts the ship at 750, and one at y 800 puts it
      // at 650.
      const platform::Vec2 offset = at.y > shipHighY ? shipBelow : shipAbove;
      const platform::Vec3 own = shipMarker->transform().localPosition();
      shipMarker->transform().setLocalPosition({at.x + offset.x, at.y + offset.y, own.z});
    }
  }
}

void LevelMap::Start() {
  if (clearedLevels == 1 && ProgressStore::GetString(keys::Tut_2nd) != keys::Done) {
    StartRoutine(Tutorial_2ndLevel());
  }
  // Without a matching row the scrollbar keeps its present value.
  if (const auto value = scrollFor(scrollTable, clearedLevels); value && levelMap != nullptr)
    levelMap->setValue(*value);
  fillCounters();
  // A missing count reads as 1, which doesn't ask, so a new player sees no prompt.
  if (asksForRating(ProgressStore::GetInt(keys::RateUs, 1))) {
    buttonSound();
    show(rateUsPanel, true);
  }
  ProgressStore::SetString(keys::NewUser, keys::No);
  ProgressStore::Flush();
}

// Storing Open keeps updateWheelButton from starting the wheel's animation until level 2 is
// selected, which stores Close. Done is written only after the delay, so leaving the map earlier
// lets the hint appear again next time.
platform::Routine LevelMap::Tutorial_2ndLevel() {
  show(tutorialWindow, true);
  ProgressStore::SetString(keys::Tut_Second, keys::Open);
  ProgressStore::Flush();
  co_await platform::WaitForSeconds(kHintPointerDelay);
  if (tutorialPointer != nullptr) tutorialPointer->SetActive(true);
  ProgressStore::SetString(keys::Tut_2nd, keys::Done);
  ProgressStore::Flush();
}

void LevelMap::fillCounters() {
  setCount(coinTxt, keys::TotalCoins);
  // Tests for the key, not for zero: a player who has used up the potions stays at 0 and isn't
  // given the starting five again. Start's flush, after this call, saves the grant.
  if (!ProgressStore::HasKey(keys::TotalPotions)) ProgressStore::SetInt(keys::TotalPotions, kStartingPotions);
  setCount(potionTxt, keys::TotalPotions);
  setCount(boostTxt, keys::TotalBoost);
}

void LevelMap::Update() {
  if (platform::Input::backPressed()) backKey();
  updateWheelButton();
}

// Runs every frame. A running wheel timer or no connection switches the animation off; otherwise
// it goes on once the second-level hint is closed. Until then the animator is left as it is.
void LevelMap::updateWheelButton() {
  if (spinnerAnim == nullptr) return;
  // The empty check comes first because calling an empty std::function throws.
  const bool online = netConnect && netConnect();
  if (ProgressStore::GetString(keys::WheelTimer) == keys::On || !online) {
    spinnerAnim->setEnabled(false);
  } else if (ProgressStore::GetString(keys::Tut_Second) == keys::Close) {
    spinnerAnim->setEnabled(true);
  }
}

// One press closes one panel, the coming-soon panel before the rating prompt. Closing the prompt
// this way counts as "later" and restarts its count.
void LevelMap::backKey() {
  if (shown(comingSoonPanel)) {
    ComingSoonClose();
  } else if (shown(rateUsPanel)) {
    RateUsLater();
  } else {
    GoToMainMenu();
  }
}

void LevelMap::GoToMainMenu() {
  buttonSound();
  LoadingManager::loadScreen(LoadingManager::kMainMenu);
}

void LevelMap::GoToShopMenu() {
  buttonSound();
  LoadingManager::loadScreen(LoadingManager::kShopMenu);
}

void LevelMap::RateUsNow() {
  buttonSound();
  StorePage::open();
  ProgressStore::SetInt(keys::RateUs, -1);
  show(rateUsPanel, false);
}

void LevelMap::RateUsLater() {
  buttonSound();
  // Back at 1, the count must reach 3 before the prompt shows again.
  ProgressStore::SetInt(keys::RateUs, 1);
  show(rateUsPanel, false);
}

// Loads the same screen as GoToMainMenu; the loader's isForSpinner flag is what sets this request
// apart.
void LevelMap::SpinnerButton() {
  buttonSound();
  LoadingManager::loadScreen(LoadingManager::kMainMenu);
  if (LoadingManager* loader = Services::loader()) loader->isForSpinner = true;
}

void LevelMap::ComingSoonMenu() { show(comingSoonPanel, true); }

void LevelMap::ComingSoonClose() {
  buttonSound();
  show(comingSoonPanel, false);
}

}  // namespace deckguard
