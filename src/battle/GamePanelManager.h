// SPDX-License-Identifier: MIT
// The battle's panels: the objectives introduction that releases the spawner, and the
// result of the level. Owns the battle-wide panel flags.
//
// Hooks: Awake registers `instance`, remembers the level's gift count and raises
// `isAnyPanel`; Start resets the boss damage carried over from an earlier battle and starts
// the objectives sequence.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace deckguard {

class GamePanelManager : public platform::Component {
 public:
  static inline GamePanelManager* instance = nullptr;
  // A panel covers the battle.
  static inline bool isAnyPanel = false;
  // A potion revive happened since the process started; never cleared.
  static inline bool isRevive = false;
  // The level has ended or is being left.
  bool isGameOver = false;

  platform::GameObject* objectivePanel = nullptr;
  int giftOrignalAmount = 0;  // TheLevel::giftsAmount when the screen was created

  // Seconds of the objectives sequence (game time).
  static constexpr float kHoldSeconds = 0.4f;
  static constexpr float kReleaseAfterSeconds = 2.f;
  static constexpr float kCloseAfterSeconds = 1.7f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Called by the spawner 4 s after the last wave was cleared: the level is won. Writes the
  // progress of a won level, stops the battle and reports the "victory" panel; the result
  // panel and its tally are built on top of this.
  void GameOver_Victory();

 private:
  platform::Routine objectivesSequence();
};

}  // namespace deckguard
