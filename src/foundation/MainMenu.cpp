// SPDX-License-Identifier: MIT
#include "foundation/MainMenu.h"

#include "foundation/Bootstrap.h"
#include "foundation/LoadingManager.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "foundation/SoundSettings.h"
#include "foundation/StorePage.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/RewardedVideo.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Scrollbar.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;

namespace {

// Runs the main menu by switching its panels on and off. Button methods show or hide panels or
// hand over to LoadingManager for another screen. Update polls the back key, which calls the same
// methods as the buttons, then refreshes the wheel button and moves the credits. The panels'
// active state is itself the record of what is open, and backKey decides from it.
constexpr std::string_view kMenuVisit = "MainMenu";
constexpr std::string_view kMapVisitFromMenu = "LevelSelection_From_Mainmenu";

void buttonSound() {
  if (SoundManager* sound = Services::sound()) sound->PlayButtonSound();
}

void show(GameObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

// Tests the whole hierarchy, so a panel switched on under a hidden parent does not count as shown.
bool shown(const GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

}  // namespace

void MainMenu::Start() {
  platform::Analytics::screenVisit(kMenuVisit);
  if (LoadingManager* loader = Services::loader(); loader != nullptr && loader->isForSpinner) {
    show(spinWheel, true);
    show(mainCanvas, false);
    // The loader outlives this screen, so the request is cleared here; otherwise the next visit
    // would open on the wheel again.
    loader->isForSpinner = false;
  }
}

void MainMenu::Update() {
  if (platform::Input::backPressed()) backKey();
  updateWheelButton();
  scrollCredits();
}

// One press takes one step: with the settings open over the menu, the first press closes them and
// the second brings up the quit panel.
void MainMenu::backKey() {
  // The front-most panel closes first; the menu itself answers with the quit panel.
  if (shown(quitPanel)) {
    QuitNo();
  } else if (shown(creditPanel)) {
    GoHome_Credit();
  } else if (shown(settingPanel)) {
    BackSetting();
  } else if (shown(rateUsPanel)) {
    RateUsLater();
  } else if (shown(spinWheel)) {
    BackSpinWheel();
  } else if (shown(mainCanvas)) {
    ExitButton();
  }
}

void MainMenu::updateWheelButton() {
  if (spinnerAnim == nullptr) return;
  const bool online = netConnect && netConnect();
  const bool videoReady = platform::RewardedVideo::ready(Bootstrap::kSpinTag);
  if (ProgressStore::GetString(keys::WheelTimer) == keys::On || !online || !videoReady) {
    spinnerAnim->setEnabled(false);
    // The badge is shown by the animation, so with the animator off it has to be hidden by hand.
    // The other branch leaves it to the animator.
    if (spinBadge != nullptr) spinBadge->SetActive(false);
  } else {
    spinnerAnim->setEnabled(true);
  }
}

void MainMenu::scrollCredits() {
  if (!isCreditStart || creditSlider == nullptr) return;
  // At 0.02 per second the bar takes 50 seconds from 1 to 0, then jumps back to the top and goes
  // round again.
  float value = creditSlider->value() - kCreditScrollSpeed * platform::Time::deltaTime;
  if (value <= 0.f) value = 1.f;
  creditSlider->setValue(value);
}

void MainMenu::ShopButton() {
  buttonSound();
  LoadingManager::loadScreen(LoadingManager::kShopMenu);
}

void MainMenu::LevelSelection() {
  buttonSound();
  platform::Analytics::screenVisit(kMapVisitFromMenu);
  LoadingManager::loadScreen(LoadingManager::kLevelSelection);
}

void MainMenu::SettingButton() {
  buttonSound();
  show(settingPanel, true);
  if (soundSettings != nullptr) {
    soundSettings->Setting_Music();
    soundSettings->Setting_Sound();
  }
}

void MainMenu::BackSetting() {
  buttonSound();
  show(settingPanel, false);
}

void MainMenu::SpinWheel() {
  buttonSound();
  show(spinWheel, true);
  show(mainCanvas, false);
}

void MainMenu::BackSpinWheel() {
  buttonSound();
  show(spinWheel, false);
  show(mainCanvas, true);
}

void MainMenu::ExitButton() {
  buttonSound();
  show(quitPanel, true);
}

void MainMenu::QuitYes() {
  buttonSound();
  platform::Device::current().quit();
}

void MainMenu::QuitNo() {
  buttonSound();
  show(quitPanel, false);
}

// Plays no sound itself, as RateUsNow already does.
void MainMenu::RateUsButton() { RateUsNow(); }

void MainMenu::RateUsNow() {
  buttonSound();
  StorePage::open();
  ProgressStore::SetInt(keys::RateUs, -1);
}

void MainMenu::RateUsLater() {
  buttonSound();
  show(rateUsPanel, false);
}

void MainMenu::ShowCredits() {
  show(settingPanel, false);
  show(creditPanel, true);
  if (creditSlider != nullptr) creditSlider->setValue(1.f);
  isCreditStart = true;
}

// Returns to the settings panel, which ShowCredits closed, and stops the scrolling so that Update
// leaves the bar at the top.
void MainMenu::GoHome_Credit() {
  show(creditPanel, false);
  show(settingPanel, true);
  isCreditStart = false;
  if (creditSlider != nullptr) creditSlider->setValue(1.f);
}

// Pauses the automatic scroll so that it does not pull against the player's finger. When the drag
// ends it goes on from where the player left the bar, since scrollCredits starts from the current
// value.
void MainMenu::EventDrag_Credit() { isCreditStart = false; }

void MainMenu::EventEndDrag_Credit() { isCreditStart = true; }

}  // namespace deckguard
