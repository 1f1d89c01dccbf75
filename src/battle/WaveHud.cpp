// SPDX-License-Identifier: MIT
#include "battle/WaveHud.h"

#include <algorithm>

#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "context/BattleTutorial.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"

namespace deckguard {

namespace {

// Drives one banner, shared by wave and boss cues, by polling the spawner and the monster list
// each frame. A change in the wave number or in the presence of a boss starts a cue; the banner's
// age then decides its size and opacity. When both cues meet, the boss banner waits for the wave
// banner to run out.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search goes on behind the inserted text, so a replacement is not scanned again. `what`
  // must not be empty, or the loop would never end.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

std::string WaveHud::fill(std::string_view words, int n, int of) {
  std::string text(words);
  replaceAll(text, "{n}", std::to_string(n));
  replaceAll(text, "{of}", std::to_string(of));
  return text;
}

void WaveHud::Awake() { battle_ = BattleContext::of(*this); }

void WaveHud::Start() {
  if (banner != nullptr) banner->SetActive(false);
  const WaveSpawner* spawner = battle_ ? battle_->waveSpawner : nullptr;
  if (spawner != nullptr) layMarks(static_cast<int>(spawner->Waves.size()));
}

void WaveHud::OnDestroy() {
  // The next battle starts on the battle music, whatever this one ended with.
  if (SoundManager* sound = Services::sound()) sound->bossFight = false;
}

void WaveHud::layMarks(int waves) {
  if (marks == nullptr || waves < 2) return;
  platform::Scene& scene = gameObject().scene();
  for (int i = 1; i < waves; ++i) {
    // With 4 waves the marks stand at 0.25, 0.5 and 0.75 of the bar.
    const float at = static_cast<float>(i) / static_cast<float>(waves);
    platform::GameObject& mark =
        platform::uiObject(scene, *marks, "Mark" + std::to_string(i),
                           {.anchorMin = {at, 0.5f}, .anchorMax = {at, 0.5f}, .sizeDelta = markSize});
    auto& image = mark.AddComponent<platform::Image>();
    image.color = markColor;
    image.raycastTarget = false;
  }
}

bool WaveHud::bannerVisible() const { return banner != nullptr && banner->activeSelf(); }

bool WaveHud::bannerShown() const { return bannerHeld_ || bannerVisible(); }

void WaveHud::showBanner(const std::string& words, platform::Color color) {
  if (banner == nullptr || bannerText == nullptr) return;
  bannerText->setText(words);
  bannerColor_ = color;
  bannerAge_ = 0.f;
  bannerHeld_ = false;
  banner->SetActive(true);
  // Sets the starting scale and opacity at once, so the banner does not appear with those its last
  // run ended on.
  animateBanner();
}

// Needs a valid battle_; Update returns early without one.
bool WaveHud::skyCovered() const {
  if (battle_->newMonsterPanelActive()) return true;
  // A tutorial spotlight dims the battle and writes its caption across the sky.
  const BattleTutorial* tutorial = battle_->tutorial;
  return tutorial != nullptr &&
         (tutorial->boxCollectTutorialShown() || tutorial->secondTutorialShown() || tutorial->thirdTutorialShown());
}

void WaveHud::holdBehindPanel() {
  if (banner == nullptr) return;
  const bool panelUp = skyCovered();
  if (panelUp && bannerVisible()) {
    banner->SetActive(false);
    bannerHeld_ = true;
  } else if (!panelUp && bannerHeld_) {
    bannerHeld_ = false;
    bannerAge_ = 0.f;
    banner->SetActive(true);
  }
}

void WaveHud::animateBanner() {
  if (!bannerVisible()) return;
  if (bannerAge_ >= bannerSeconds) {
    banner->SetActive(false);
    // A boss that came with its wave's first monsters gets its banner after the wave's.
    if (bossBannerWaits_) {
      // Cleared before the call, because showBanner comes back into this method.
      bossBannerWaits_ = false;
      showBanner(bossWords, bossColor);
    }
    return;
  }
  // A swell past full size that settles, a hold, then a fade.
  float scale = 1.f;
  if (bannerAge_ < popSeconds && popSeconds > 0.f) {
    const float t = bannerAge_ / popSeconds;
    // Grows from 0.4 to 1.2 over the first 60% of the swell, then shrinks to 1. With popSeconds
    // 0.25 the peak comes at 0.15 s.
    scale = t < 0.6f ? 0.4f + t / 0.6f * 0.8f : 1.2f - (t - 0.6f) / 0.4f * 0.2f;
  }
  const float left = bannerSeconds - bannerAge_;
  // With 1.8 s shown and a 0.4 s fade, the text is opaque until 1.4 s and at half opacity at 1.6
  // s.
  const float alpha = fadeSeconds > 0.f ? std::clamp(left / fadeSeconds, 0.f, 1.f) : 1.f;
  banner->transform().setLocalScale({scale, scale, 1.f});
  bannerText->color = {bannerColor_.r, bannerColor_.g, bannerColor_.b, bannerColor_.a * alpha};
}

void WaveHud::followBosses() {
  bool bossAlive = false;
  for (const platform::Ref<MonsterController>& m : battle_->monsters) {
    if (m && MonsterController::isBoss(m->monsterType)) {
      bossAlive = true;
      break;
    }
  }
  SoundManager* sound = Services::sound();
  // Only the change from no boss to some boss gives the cue; a second boss that arrives while the
  // first lives gets none.
  if (bossAlive && !bossOnField_) {
    bossOnField_ = true;
    // A banner held behind a panel counts as well, so the boss cue does not replace it.
    if (bannerShown()) {
      bossBannerWaits_ = true;
    } else {
      showBanner(bossWords, bossColor);
    }
    if (sound != nullptr) {
      sound->PlaySoundEffect(roar, roarVolume);
      sound->SetBossFight(true);
    }
  } else if (!bossAlive && bossOnField_) {
    bossOnField_ = false;
    // After the victory the battle music is over; the flag alone is cleared.
    if (sound != nullptr) {
      if (battle_->gameOver) {
        sound->bossFight = false;
      } else {
        sound->SetBossFight(false);
      }
    }
  }
}

void WaveHud::Update() {
  const WaveSpawner* spawner = battle_ ? battle_->waveSpawner : nullptr;
  if (spawner == nullptr) return;
  const int waves = static_cast<int>(spawner->Waves.size());
  // nextWave counts from 0, the label from 1. The inner max keeps the clamp's bounds in order when
  // there are no waves.
  const int current = spawner->waveActivate ? std::clamp(spawner->nextWave + 1, 1, std::max(waves, 1)) : 1;
  if (waveLabel != nullptr && current != labelled_ && waves > 0) {
    waveLabel->setText(fill(waveOfWords, current, waves));
    labelled_ = current;
  }
  // A replayed wave keeps its number and so gets no second banner.
  if (spawner->waveActivate && current != shownWave_) {
    shownWave_ = current;
    showBanner(fill(waveWords, current, waves), waveColor);
  }
  // The order matters: the wave banner is up already, so a boss queues behind it, and a banner
  // started under a panel is hidden again in the same frame.
  followBosses();
  holdBehindPanel();
  // A held banner does not age.
  if (bannerVisible()) bannerAge_ += platform::Time::deltaTime;
  animateBanner();
}

}  // namespace deckguard
