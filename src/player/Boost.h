// SPDX-License-Identifier: MIT
// The boost: for 39.5 s of play the player's reloads run at 2.5 times their speed. The player
// owns a stock ("TotalBoost") and spends one with the boost button of the HUD. Outside a
// boost the reload speed follows the shotgun's upgrade level. The speed is the figure's
// animation parameter "ReloadSpeed", which scales the reload animations and so their events.
//
// Hooks: Awake (creation) plugs it into the battle context (BattleContext::boost) and reads the
// stock, OnDestroy unplugs it; Start (first active) shows it and sets the base
// reload speed; Update counts a running boost down on the game clock, and only while neither
// the collect hint nor the dynamite hint is shown and no new-monster panel is up.
//
// Ownership: the animator and labels are objects of the battle screen set by its builder; the
// tutorial and the monster introductions are reached through the battle context. Times are
// seconds.
#pragma once

#include <cstdint>

#include "context/BoostStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
class Label;
}  // namespace platform

namespace deckguard {

class BattleContext;

class Boost : public platform::Component, public BoostStatus {
 public:
  platform::Animator* playerAnimator = nullptr;
  platform::Label* counterText = nullptr;     // the countdown, shown only during a boost
  float totalTime = 40.f;                     // seconds left in the boost
  bool isPrestoStart = false;                 // a boost runs
  platform::Label* prestoCountTxt = nullptr;  // the stock
  std::int32_t prestoCount = 5;
  float reloadSpeed = 1.f;  // the base reload speed of this battle
  bool isRed = false, isYellow = false;

  static constexpr float kBoostSeconds = 40.f;
  static constexpr float kEndsAt = 0.5f;
  static constexpr float kYellowBelow = 20.f;
  static constexpr float kRedBelow = 10.f;
  static constexpr float kBoostReloadSpeed = 2.5f;
  static constexpr platform::Color kWhite{1.f, 1.f, 1.f, 1.f};
  static constexpr platform::Color kYellow{1.f, 0.824f, 0.247f, 1.f};
  static constexpr platform::Color kRed{0.961f, 0.278f, 0.298f, 1.f};

  // The base reload speed for the shotgun's upgrade level "Weapon1Uplevel".
  static float reloadSpeedFor(std::int32_t shotgunLevel);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // BoostStatus.
  bool isBoostRunning() const override { return isPrestoStart; }
  int boostCount() const override { return prestoCount; }

  // The boost button.
  void TurnonPresto();
  // One step of the countdown by `dt` seconds.
  void PrestoModule(float dt);
  void ResetValue();
  void SetBoostCounterValue();

 private:
  void setReloadSpeed(float speed) const;
  void showStock() const;

  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
