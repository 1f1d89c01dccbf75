// SPDX-License-Identifier: MIT
// Every panel that stops or ends a battle: the objectives introduction that releases the
// spawner, the pause panel with its sound settings, the revive panel with its potion
// countdown, and the result panel (victory or defeat) with its coin tally. It decides what a
// won or lost level writes to the saved progress and where each way out leads. Owns the
// battle-wide panel flags.
//
// It is the battle context's outcome: the ship's defeat and the spawner's victory end the battle
// here.
//
// Hooks: Awake plugs it into the battle context (`panels`, `outcome`), remembers the level's gift
// count, takes the coin manager and raises the context's `anyPanel`.
// Start (first active) resets the boss damage carried over from an earlier battle, starts
// the objectives sequence (game time) and shows the arena and level numbers. Update answers
// the back key and runs the revive countdown on real time, so it goes on while the game
// clock is 0.
//
// Ownership: every pointer below names a part of the battle screen's panels (laid out by
// screens/BattlePanelsBuilder), which live exactly as long as this manager. Any of them may
// be missing (tests); the rules then skip that part. Times are seconds.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "context/BattleOutcome.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
class Button;
class Image;
class Label;
struct Sprite;
}  // namespace platform

namespace deckguard {

class BattleContext;

class CoinCounter;

class BattlePanels : public platform::Component, public BattleOutcome {
 public:
  // The result panel. Its picture (`resultPicture`) shows `victorySprite` or `failedSprite`;
  // that is how its presentation (ResultSequence) tells victory from defeat, so the
  // picture is put in place before the panel is shown.
  platform::GameObject* victoryNFailedPanel = nullptr;
  platform::Image* resultPicture = nullptr;
  const platform::Sprite* victorySprite = nullptr;
  const platform::Sprite* failedSprite = nullptr;
  platform::GameObject* pausePanel = nullptr;
  platform::GameObject* settingPanel = nullptr;
  platform::GameObject* pauseMapBtn = nullptr;  // the pause panel's level-map button
  platform::Label* stageNumber = nullptr;       // the battle's arena label
  platform::Label* currentLevel = nullptr;      // the battle's level label
  platform::Label* victoryLevel = nullptr;      // the result panel's level label
  platform::GameObject* revivePanel = nullptr;
  platform::Label* reviveCount = nullptr;         // potions left
  platform::Label* reviveCountdownTxt = nullptr;  // seconds left
  // The potion button, which looks disabled (and still answers with the error sound) while
  // no potion is left, and the note under it that says so.
  platform::Button* reviveButton = nullptr;
  platform::GameObject* noPotionsNote = nullptr;
  platform::Label* victoryScore = nullptr;  // the tally's running total
  platform::Button* doubleCoinButton = nullptr;
  // Under the double-coin button while it is off for want of a ready video.
  platform::GameObject* noVideoNote = nullptr;
  platform::Label* killTxt = nullptr;
  platform::Label* lootText = nullptr;
  platform::Label* multiText = nullptr;
  platform::Label* healthText = nullptr;
  platform::Label* doubleText = nullptr;
  platform::GameObject* objectivePanel = nullptr;
  platform::GameObject* replyBtn = nullptr;  // result panel: restart
  platform::GameObject* nextBtn = nullptr;   // result panel: next (the shop)
  platform::GameObject* mapBtn = nullptr;    // result panel: level map

  const platform::AudioClip* levelCompleteSound = nullptr;
  const platform::AudioClip* levelFailSound = nullptr;
  const platform::AudioClip* countdownSound = nullptr;
  float levelCompleteVolume = 1.f;
  float levelFailVolume = 1.f;
  float countdownVolume = 1.f;

  bool startReviveCountdown = false;  // the revive countdown runs
  float countdownValue = 5.f;         // seconds left of it
  int giftOriginalAmount = 0;         // the level's giftsAmount when the screen was created
  bool isLevelFailed = false;         // the revive panel was shown in this battle
  CoinCounter* theCoinCounter = nullptr;
  bool newuserTemp = false;     // the defeat hid the next button for a new player
  bool isLevelOverSfx = false;  // the level-over sound has played in this battle
  bool isReviveSfx = false;     // the countdown sound has played in this battle
  double countdownLimit = 0.0;  // real time (Time::realtimeSinceStartup) the countdown ends
  std::int32_t healthBonusPercentage = 0;
  bool rewardTemp = false;  // a double-coin video was asked for and not yet paid

  // Seconds of the objectives sequence (game time): held, shown, then closed as the battle is
  // released; a new kind's introduction follows the close after the last wait.
  static constexpr float kHoldSeconds = 0.4f;
  static constexpr float kReleaseAfterSeconds = 2.f;
  static constexpr float kCloseAfterSeconds = 1.7f;
  // Seconds of real time the revive panel waits for a potion.
  static constexpr float kReviveSeconds = 6.f;
  // Seconds of real time between the result jingle's end and the result panel's quiet loop.
  static constexpr float kResultMusicGap = 0.5f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The ship's health reached 0: the revive panel opens.
  void GameOver_Fail() override;
  // The countdown ran out: the defeat panel.
  void GameOver_Fail_NoRevive();
  // Called by the spawner 4 s after the last wave was cleared: the level is won. Writes the
  // progress of a won level and shows the victory panel.
  void GameOver_Victory() override;

  // The five tally steps, raised in this order by the result panel's animation (relayed by
  // TallyEvents). Each runs once per battle and only after its predecessor; the last one
  // saves the coins.
  void KillScoreIncrement();
  void LootScoreIncrement();
  void MultiKillScoreIncrement();
  void HealthScoreIncrement();
  void DoubleScoreIncrement();
  // The double-coin video was watched to the end.
  void DoubleCoinSucceeded();

  // Bound to buttons (by these handler names).
  void PauseGame();
  void ResumeGame();
  void SoundSetting();
  void BackFromSetting();
  void ReviveOK();
  // The revive panel's "No thanks": the countdown ends at once in the defeat panel.
  void DeclineRevive();
  void RestartCurrentLevel();
  void RestartCurrentLevel_Pause();
  void NextButton();
  void GoToLevelMenu();
  void GoToLevelMenu_Pause();
  void DoubleCoinRewardButton();

  // The tally's steps done so far (0 to 5) and whether the coins were saved.
  int tallyStepsDone() const { return tallyStep_; }
  bool tallySaved() const { return tallyStep_ == kTallySteps; }

 private:
  static constexpr int kTallySteps = 5;

  platform::Routine objectivesSequence();
  void openRevivePanel();
  void Revive();
  void fillTallyBars();
  void showResultPanel(bool victory);
  platform::Routine resultMusicAfterJingle(const platform::AudioClip* jingle);
  // True when `step` (1-based) is the next tally step; then it counts as done.
  bool takeTallyStep(int step);
  void addToTotal(std::int32_t amount);
  void refreshDoubleCoinButton();
  std::int32_t healthPercent() const;
  void restart();
  // The back key (Escape, a phone's back key): the open panel's back or close control, or
  // the pause in a running battle.
  void backKey();
  void leaveTo(std::string_view sceneName);
  void reportResult();

  int tallyStep_ = 0;
  bool resultShown_ = false;
  bool victory_ = false;
  bool leaving_ = false;  // a way out was taken: the battle no longer ends
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
