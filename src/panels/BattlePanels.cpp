// SPDX-License-Identifier: MIT
#include "panels/BattlePanels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "context/BattleTutorial.h"
#include "context/CoinCounter.h"
#include "context/MonsterIntroductions.h"
#include "defences/Ship.h"
#include "defences/ShipDefences.h"
#include "foundation/Bootstrap.h"
#include "foundation/CurrentLevel.h"
#include "foundation/LoadingManager.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "foundation/SoundSettings.h"
#include "panels/ObjectivesPanel.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/services/RewardedVideo.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "presentation/ResultSequence.h"

namespace deckguard {

using platform::GameObject;
using platform::NumberFormat;
using platform::ProgressStore;
using platform::Time;

namespace {
// Level 1 is released by its tutorial, not by the objectives panel.
constexpr int kTutorialLevel = 1;
// The level whose victory ends the tutorial.
constexpr int kTutorialEndLevel = 2;
constexpr int kSecondArena = 2;
// The coin balance the tutorial ends with, before the tally of its last level is added.
constexpr int kTutorialEndCoins = 300;
constexpr float kFullVolume = 1.f;
constexpr std::string_view kDoubleCoinTag = "DoubleCoin";
constexpr std::string_view kMapVisitFromBattle = "LevelSelection_From_InGame";
// Names the runner watches: the result panel reports itself under one of these.
constexpr std::string_view kVictoryPanel = "victory";
constexpr std::string_view kDefeatPanel = "defeat";
// The controls the back key presses, by their handler names.
constexpr std::string_view kBackFromSettings = "BackFromSetting";
constexpr std::string_view kResume = "ResumeGame";
constexpr std::string_view kResultMap = "GoToLevelMenu";
constexpr std::string_view kPause = "PauseGame";

SoundManager* sound() { return Services::sound(); }

void show(GameObject* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

bool shown(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

void setText(platform::Label* label, std::string text) {
  if (label != nullptr) label->setText(std::move(text));
}

// A tally bar's value, or "-" for nothing earned.
std::string barText(std::int32_t value) { return value > 0 ? NumberFormat::count(value) : std::string("-"); }

bool newPlayer() { return keys::textIs(keys::NewUser, keys::Yes); }

// Returns from a battle are counted for the rate-us prompt until the player has rated
// (no flush: the next flush of any kind makes it durable).
void countReturnForRateUs() {
  if (ProgressStore::GetInt(keys::RateUs, 1) > 0)
    ProgressStore::SetInt(keys::RateUs, ProgressStore::GetInt(keys::RateUs) + 1);
}

}  // namespace

void BattlePanels::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->panels, this);
  BattleContext::plug(battle_->outcome, this);
  giftOriginalAmount = battle_->level().giftsAmount;
  theCoinCounter = battle_->coins;
  battle_->anyPanel = true;
}

void BattlePanels::Start() {
  // The coin manager may wake after this one on the same screen.
  if (theCoinCounter == nullptr) theCoinCounter = battle_->coins;
  ProgressStore::SetFloat(keys::BossHealthDamage, 0.f);
  ProgressStore::Flush();
  StartRoutine(objectivesSequence());
  setText(stageNumber, std::to_string(battle_->level().arenaNumber));
  setText(currentLevel, std::to_string(battle_->level().levelNumber));
}

void BattlePanels::OnDestroy() {
  if (!battle_) return;
  BattleContext::unplug(battle_->panels, this);
  BattleContext::unplug(battle_->outcome, this);
}

platform::Routine BattlePanels::objectivesSequence() {
  const bool releasedHere = battle_->level().levelNumber != kTutorialLevel;
  if (releasedHere) {
    if (WaveSpawner* spawner = battle_->waveSpawner) spawner->readyToSpawn = false;
    if (BattleTutorial* tutorial = battle_->tutorial) tutorial->setGameStarted(false);
  }
  co_await platform::WaitForSeconds(kHoldSeconds);
  show(objectivePanel, true);
  co_await platform::WaitForSeconds(kReleaseAfterSeconds);
  // The panel goes as the first wave is released, so that no monster walks or is shot
  // behind it.
  show(objectivePanel, false);
  // Closing the objectives uncovers the battle.
  if (ObjectivesPanel* objectives = battle_->objectives) {
    objectives->ObjectPanel_Close();
  } else {
    battle_->anyPanel = false;
  }
  if (releasedHere) {
    if (WaveSpawner* spawner = battle_->waveSpawner) spawner->readyToSpawn = true;
    if (BattleTutorial* tutorial = battle_->tutorial) tutorial->setGameStarted(true);
  }
  co_await platform::WaitForSeconds(kCloseAfterSeconds);
  if (MonsterIntroductions* intro = battle_->introductions) intro->ShowAfterObjective();
}

// ---- Pause ----

void BattlePanels::PauseGame() {
  if (leaving_) return;
  if (SoundManager* s = sound()) s->PlayButtonSound();
  show(pausePanel, true);
  if (newPlayer()) show(pauseMapBtn, false);
  battle_->firingAllowed = false;
  battle_->anyPanel = true;
  if (SoundManager* s = sound()) s->MuteGameMusic();
  Time::timeScale = 0.f;
}

void BattlePanels::ResumeGame() {
  if (leaving_) return;
  if (SoundManager* s = sound()) s->PlayButtonSound();
  show(pausePanel, false);
  battle_->firingAllowed = true;
  if (SoundManager* s = sound()) s->UnMuteGameMusic();
  battle_->anyPanel = false;
  Time::timeScale = 1.f;
}

void BattlePanels::SoundSetting() {
  if (SoundManager* s = sound()) s->PlayButtonSound();
  show(pausePanel, false);
  show(settingPanel, true);
  if (settingPanel == nullptr) return;
  if (auto* settings = settingPanel->GetComponentInChildren<SoundSettings>(true)) {
    settings->Setting_Music();
    settings->Setting_Sound();
  }
}

void BattlePanels::BackFromSetting() {
  if (SoundManager* s = sound()) s->PlayButtonSound();
  show(settingPanel, false);
  show(pausePanel, true);
}

// ---- Defeat and revive ----

void BattlePanels::GameOver_Fail() {
  // A ship that sinks while the screen is being left, or again while its revive panel is
  // up, changes nothing.
  if (leaving_ || resultShown_ || startReviveCountdown) return;
  platform::Analytics::levelFailed(battle_->level().levelNumber);
  battle_->firingAllowed = false;
  battle_->gameOver = true;
  SoundManager* s = sound();
  if (s != nullptr) s->MuteGameMusic();
  if (!isReviveSfx) {
    isReviveSfx = true;
    if (s != nullptr) s->PlayMenuEffect(countdownSound, countdownVolume);
  }
  isLevelFailed = true;
  battle_->anyPanel = true;
  openRevivePanel();
}

void BattlePanels::openRevivePanel() {
  Time::timeScale = 0.f;
  show(revivePanel, true);
  const int potions = ProgressStore::GetInt(keys::TotalPotions, keys::kBattleDefaultPotions);
  setText(reviveCount, NumberFormat::count(potions));
  // Without a potion the button looks disabled and the note says why; a tap still answers
  // with the error sound.
  if (reviveButton != nullptr) reviveButton->setLooksDisabled(potions <= 0);
  if (noPotionsNote != nullptr) noPotionsNote->SetActive(potions <= 0);
  countdownValue = kReviveSeconds;
  countdownLimit = Time::realtimeSinceStartup + kReviveSeconds;
  startReviveCountdown = true;
  setText(reviveCountdownTxt, NumberFormat::count(std::lround(countdownValue)));
  battle_->anyPanel = true;
}

void BattlePanels::Update() {
  if (platform::Input::backPressed()) backKey();
  if (!startReviveCountdown) return;
  countdownValue = static_cast<float>(countdownLimit - Time::realtimeSinceStartup);
  setText(reviveCountdownTxt, NumberFormat::count(std::max(0L, std::lround(countdownValue))));
  if (countdownValue <= 0.f) {
    startReviveCountdown = false;
    show(revivePanel, false);
    GameOver_Fail_NoRevive();
  }
}

void BattlePanels::backKey() {
  // The back key presses the control a player would use to step back, when it can be pressed
  // now (shown and interactable): the same handler, the same click sound.
  const auto press = [](std::string_view handler) {
    if (platform::Button* b = platform::Button::findByHandler(handler)) b->click();
  };
  if (shown(settingPanel)) {
    press(kBackFromSettings);
  } else if (shown(pausePanel)) {
    press(kResume);
  } else if (shown(victoryNFailedPanel)) {
    press(kResultMap);  // only once the tally has shown the ways out, and not to a new player
  } else if (!shown(revivePanel) && !battle_->gameOver && !leaving_) {
    press(kPause);  // the revive panel waits for its potion or its countdown
  }
}

void BattlePanels::ReviveOK() {
  // Only the open revive panel revives; a late tap after the countdown ran out does not.
  if (!startReviveCountdown) return;
  const int potions = ProgressStore::GetInt(keys::TotalPotions, keys::kBattleDefaultPotions);
  SoundManager* s = sound();
  if (potions <= 0) {
    if (s != nullptr) s->play(SoundManager::Cue::UpgradeError);
    return;
  }
  ProgressStore::SetInt(keys::TotalPotions, potions - 1);
  ProgressStore::Flush();
  Services::get().reviveUsed = true;
  Revive();
  if (s != nullptr) {
    s->PlayButtonSound();
    s->MuteMenuEffect();  // ends the countdown sound
  }
}

void BattlePanels::DeclineRevive() {
  if (!startReviveCountdown) return;
  if (SoundManager* s = sound()) {
    s->PlayButtonSound();
    s->MuteMenuEffect();  // ends the countdown sound
  }
  startReviveCountdown = false;
  show(revivePanel, false);
  GameOver_Fail_NoRevive();
}

void BattlePanels::Revive() {
  Ship* ship = battle_->ship;
  if (ship != nullptr) ship->RestoreHealth();
  battle_->anyPanel = false;
  if (WaveSpawner* spawner = battle_->waveSpawner) spawner->ClearCurrentWave();
  if (SoundManager* s = sound()) {
    s->StartGameMusic(kFullVolume);
    // The failure paused the music; the battle's own sounds follow that flag, so it is
    // lifted with the music, or the monsters would stay silent for the rest of the battle.
    s->UnMuteGameMusic();
  }
  show(revivePanel, false);
  Time::timeScale = 1.f;
  if (ship != nullptr) ship->isGameOver = false;
  startReviveCountdown = false;
  battle_->firingAllowed = true;
  battle_->gameOver = false;
  if (Services::get().reviveUsed) {
    if (ShipDefences* defences = battle_->defences) {
      show(defences->metalGuard, false);
      defences->isMetalGuardActive = false;
    }
    if (ship != nullptr) ship->DisableMetalSlider();
  }
}

void BattlePanels::GameOver_Fail_NoRevive() {
  if (leaving_ || resultShown_) return;
  battle_->firingAllowed = false;
  battle_->gameOver = true;
  SoundManager* s = sound();
  if (s != nullptr) s->MuteGameEffects();
  if (!isLevelOverSfx) {
    isLevelOverSfx = true;
    if (s != nullptr) s->PlayMenuEffect(levelFailSound, levelFailVolume);
  }
  if (s != nullptr) s->MuteGameMusic();
  fillTallyBars();
  Time::timeScale = 0.f;
  battle_->anyPanel = true;
  battle_->levelEnded = true;
  showResultPanel(false);
  setText(victoryLevel, NumberFormat::twoDigits(battle_->level().levelNumber));
  if (newPlayer()) {
    show(mapBtn, false);
    show(nextBtn, false);
    newuserTemp = true;
  }
}

// ---- Victory ----

void BattlePanels::GameOver_Victory() {
  if (leaving_ || resultShown_) return;
  if (!keys::textIs(keys::NewUser, keys::No)) ProgressStore::SetString(keys::NewUser, keys::No);
  if (battle_->level().levelNumber == kTutorialEndLevel) {
    ProgressStore::SetInt(keys::TuT, 1);
    // The tutorial ends with a set balance. Only the first win of its last level sets it:
    // replaying that level later must not take a regular player's coins away.
    if (ProgressStore::GetInt(keys::Stage1ClearLevel) < kTutorialEndLevel) {
      ProgressStore::SetInt(keys::TotalCoins, kTutorialEndCoins);
    }
  }
  platform::Analytics::levelComplete(battle_->level().levelNumber);
  battle_->firingAllowed = false;
  battle_->anyPanel = true;
  if (!isLevelOverSfx) {
    isLevelOverSfx = true;
    if (SoundManager* s = sound()) s->PlayMenuEffect(levelCompleteSound, levelCompleteVolume);
  }
  Time::timeScale = 0.f;
  battle_->levelEnded = true;
  fillTallyBars();
  showResultPanel(true);
  setText(victoryLevel, NumberFormat::twoDigits(battle_->level().levelNumber));

  if (ProgressStore::GetInt(keys::Stage1ClearLevel) < battle_->level().levelNumber) {
    ProgressStore::SetInt(keys::Stage1ClearLevel, battle_->level().levelNumber);
  }
  if (ProgressStore::GetInt(keys::Stage_Arena) != kSecondArena &&
      ProgressStore::GetInt(keys::Stage1ClearLevel) >= keys::kArenaTwoFromLevel) {
    ProgressStore::SetInt(keys::Stage_Arena, kSecondArena);
  }
  ProgressStore::Flush();
}

// ---- The result panel and its tally ----

void BattlePanels::showResultPanel(bool victory) {
  resultShown_ = true;
  victory_ = victory;
  const std::string_view name = victory ? kVictoryPanel : kDefeatPanel;
  // The ways out and the double-coin offer wait for the tally's last step: a double paid
  // before the tally is complete would pay only part of it.
  show(replyBtn, false);
  show(nextBtn, false);
  show(mapBtn, false);
  if (doubleCoinButton != nullptr) doubleCoinButton->setInteractable(false);
  if (victoryNFailedPanel == nullptr) {
    platform::EventTrace::emit("panel", {{"name", name}, {"shown", true}});
    return;
  }
  if (resultPicture != nullptr) resultPicture->sprite = victory ? victorySprite : failedSprite;
  if (auto* panel = victoryNFailedPanel->GetComponent<platform::Panel>()) panel->name = std::string(name);
  victoryNFailedPanel->SetActive(true);
  StartRoutine(resultMusicAfterJingle(victory ? levelCompleteSound : levelFailSound));
}

platform::Routine BattlePanels::resultMusicAfterJingle(const platform::AudioClip* jingle) {
  // The panel is not left silent once its jingle is over: a quiet loop plays under it until
  // a way out is taken (each way out starts the music of where it leads).
  const double jingleSeconds = jingle != nullptr ? jingle->length() : 0.0;
  co_await platform::WaitForSecondsRealtime(static_cast<float>(jingleSeconds) + kResultMusicGap);
  if (leaving_) co_return;
  if (SoundManager* s = sound()) s->StartResultMusic();
}

std::int32_t BattlePanels::healthPercent() const {
  const Ship* ship = battle_->ship;
  if (ship == nullptr || ship->originalHealth <= 0.f) return 0;
  return static_cast<std::int32_t>(ship->health / ship->originalHealth * 100.f);
}

void BattlePanels::fillTallyBars() {
  setText(victoryScore, "0");
  if (theCoinCounter == nullptr) theCoinCounter = battle_->coins;
  CoinCounter* coins = theCoinCounter;
  if (coins == nullptr) return;
  setText(killTxt, barText(coins->killScore));
  // Nothing looted reads as a count of none rather than a missing value.
  setText(lootText, NumberFormat::count(std::max(coins->lootScore, 0)));
  setText(multiText, barText(coins->multiScore));
  healthBonusPercentage = healthPercent();
  setText(healthText, barText(healthBonusPercentage));
  for (const std::int32_t bar : {coins->killScore, coins->lootScore, coins->multiScore, coins->healthBonus}) {
    coins->doubleScore = platform::saturatingAdd(coins->doubleScore, bar);
  }
  setText(doubleText, NumberFormat::count(coins->doubleScore));
}

bool BattlePanels::takeTallyStep(int step) {
  if (!resultShown_ || theCoinCounter == nullptr) return false;
  if (step != tallyStep_ + 1) {
    platform::Log::warning("BattlePanels: tally step {} raised after step {}; ignored", step, tallyStep_);
    return false;
  }
  tallyStep_ = step;
  return true;
}

void BattlePanels::addToTotal(std::int32_t amount) {
  theCoinCounter->TotalScore(amount);
  setText(victoryScore, NumberFormat::count(theCoinCounter->TotalCoinScore));
}

void BattlePanels::KillScoreIncrement() {
  if (takeTallyStep(1)) addToTotal(theCoinCounter->killScore);
}

void BattlePanels::LootScoreIncrement() {
  if (takeTallyStep(2)) addToTotal(theCoinCounter->lootScore);
}

void BattlePanels::MultiKillScoreIncrement() {
  if (takeTallyStep(3)) addToTotal(theCoinCounter->multiScore);
}

void BattlePanels::HealthScoreIncrement() {
  if (!takeTallyStep(4)) return;
  healthBonusPercentage = std::max(0, healthPercent());
  addToTotal(healthBonusPercentage);
}

void BattlePanels::DoubleScoreIncrement() {
  if (!takeTallyStep(kTallySteps)) return;
  show(replyBtn, true);
  show(nextBtn, true);
  if (isLevelFailed) show(mapBtn, true);
  if (newPlayer()) {
    show(mapBtn, false);
    if (newuserTemp) show(nextBtn, false);
  }
  addToTotal(theCoinCounter->doubleScore);
  ProgressStore::SetInt(keys::TotalCoins, platform::saturatingAdd(ProgressStore::GetInt(keys::TotalCoins),
                                                                  theCoinCounter->TotalCoinScore));
  ProgressStore::Flush();
  refreshDoubleCoinButton();
  reportResult();
}

void BattlePanels::reportResult() {
  const CoinCounter& c = *theCoinCounter;
  platform::EventTrace::emit("result", {{"result", victory_ ? kVictoryPanel : kDefeatPanel},
                                        {"killScore", c.killScore},
                                        {"lootScore", c.lootScore},
                                        {"multiScore", c.multiScore},
                                        {"healthBonusPercentage", healthBonusPercentage},
                                        {"doubleScore", c.doubleScore},
                                        {"TotalCoinScore", c.TotalCoinScore}});
}

void BattlePanels::refreshDoubleCoinButton() {
  const bool ready = platform::RewardedVideo::ready(kDoubleCoinTag);
  if (doubleCoinButton != nullptr) doubleCoinButton->setInteractable(ready);
  if (noVideoNote != nullptr) noVideoNote->SetActive(!ready);
}

void BattlePanels::DoubleCoinRewardButton() {
  if (SoundManager* s = sound()) s->PlayButtonSound();
  rewardTemp = true;
  const platform::Ref<BattlePanels> self(this);
  // The bootstrap object relays the report by the request's tag. It may come after the
  // player left the battle; then there is nothing to pay.
  Bootstrap::requestRewardedVideo(kDoubleCoinTag, [self] {
    if (self) self->DoubleCoinSucceeded();
  });
}

void BattlePanels::DoubleCoinSucceeded() {
  if (!rewardTemp || !tallySaved()) return;
  rewardTemp = false;
  const std::int32_t total = theCoinCounter->TotalCoinScore;
  ProgressStore::SetInt(keys::TotalCoins, platform::saturatingAdd(ProgressStore::GetInt(keys::TotalCoins), total));
  ProgressStore::Flush();
  const std::int32_t doubled = platform::saturatingMul(2, total);
  setText(victoryScore, NumberFormat::count(doubled));
  if (victoryNFailedPanel != nullptr) {
    if (auto* presentation = victoryNFailedPanel->GetComponent<ResultSequence>()) presentation->AssignText(doubled);
  }
  if (doubleCoinButton != nullptr) doubleCoinButton->setInteractable(false);
}

// ---- Leaving the battle ----

void BattlePanels::leaveTo(std::string_view sceneName) {
  leaving_ = true;
  LoadingManager::loadScreen(sceneName);
}

void BattlePanels::restart() {
  if (ProgressStore::GetInt(keys::TuT) == 0 && battle_->level().levelNumber == kTutorialLevel) {
    ProgressStore::SetString(keys::NewUser, keys::Yes);
  }
  SoundManager* s = sound();
  if (s != nullptr) {
    s->PlayButtonSound();
    s->UnMuteGameMusic();
  }
  battle_->gameOver = true;
  battle_->levelEnded = false;
  if (WaveSpawner* spawner = battle_->waveSpawner) spawner->RestartLevel();
  Time::timeScale = 1.f;
  battle_->level().giftsAmount = giftOriginalAmount;
  battle_->firingAllowed = true;
  leaveTo(LoadingManager::kGame);
  battle_->anyPanel = false;
}

void BattlePanels::RestartCurrentLevel() { restart(); }
void BattlePanels::RestartCurrentLevel_Pause() { restart(); }

void BattlePanels::NextButton() {
  Time::timeScale = 1.f;
  SoundManager* s = sound();
  if (s != nullptr) {
    s->PlayButtonSound();
    s->StartMenuMusic(kFullVolume);
  }
  leaveTo(LoadingManager::kShopMenu);
  countReturnForRateUs();
  battle_->anyPanel = false;
}

void BattlePanels::GoToLevelMenu() {
  Time::timeScale = 1.f;
  SoundManager* s = sound();
  if (s != nullptr) s->PlayButtonSound();
  platform::Analytics::screenVisit(kMapVisitFromBattle);
  leaveTo(LoadingManager::kLevelSelection);
  countReturnForRateUs();
  if (s != nullptr) s->StartMenuMusic(kFullVolume);
  battle_->anyPanel = false;
}

void BattlePanels::GoToLevelMenu_Pause() {
  Time::timeScale = 1.f;
  SoundManager* s = sound();
  if (s != nullptr) s->PlayButtonSound();
  leaveTo(LoadingManager::kLevelSelection);
  countReturnForRateUs();
  if (s != nullptr) s->StartMenuMusic(kFullVolume);
  battle_->gameOver = true;
  if (Ship* ship = battle_->ship) ship->isGameOver = true;
  battle_->anyPanel = false;
}

}  // namespace deckguard
