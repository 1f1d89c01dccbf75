// SPDX-License-Identifier: MIT
// The battle tutorials of levels 1 and 2: owns the hint objects laid over the battle and
// offers the small operations that show and hide them. The decisions of when are spread
// over the parts that meet the player's progress: the monsters (the line at x = 5, the
// tutorial crocodiles, deaths), the gift box, the explosives' drag, the spawner (the boost
// hint after level 2's first wave) and the boost. What this manager runs itself is the
// shooting practice of level 1: the first wave waits until every target has been hit.
//
// Two spotlights never dim the battle together: the dynamite hint asked for while the collect
// or the boost hint is up waits for it; during the dynamite tutorial a box's collect hint takes
// the dynamite hint's place (the box brings the dynamite) and the dynamite hint comes back after
// it; after that tutorial a box that comes while the dynamite or the boost hint is up is parked
// (hidden) and comes out with its collect hint once that hint has gone; the boost hint waits for
// the collect and the dynamite hints. A waiting hint does not show over a monster's panel.
//
// Hooks: Awake (creation, with the builder's fields in place) plugs the manager into the
// battle context (BattleContext::tutorial) and shows the targets and the shooting hint on
// level 1, hiding them on every other level; OnDestroy unplugs it; Start (first active)
// releases a level-1 battle whose layout has no targets; Update, until the practice has
// ended, holds the battle while targets are left and releases it once none is; it also shows a
// hint that waited for its turn and brings out a parked box once nothing holds them.
// `ShowTut`'s pointer and `DynamiteTutorial`, `BoostTutorial` are timed on the game clock.
//
// Ownership: every hint is an object of the battle screen set by its builder (any may be
// missing: the operations then skip it); the targets and the parked gift box are weak
// handles, so a box or target destroyed elsewhere reads empty.
#pragma once

#include <functional>
#include <vector>

#include "context/BattleTutorial.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace deckguard {

class BattleContext;

class TutorialManager : public platform::Component, public BattleTutorial {
 public:
  platform::Ref<platform::GameObject> giftBox;  // parked until the current hint closes (hidden meanwhile)
  std::vector<platform::Ref<platform::GameObject>> practiceTargets;  // the shooting-practice targets left
  platform::GameObject* shootingHint = nullptr;                      // shooting practice
  platform::GameObject* shootingHintPointer = nullptr;               // its pointer, hidden once few targets are left
  platform::GameObject* dynamiteHint = nullptr;                      // drag the dynamite
  platform::GameObject* boostHint = nullptr;                         // the boost
  platform::GameObject* firstCrocodileHint = nullptr;
  platform::GameObject* secondCrocodileHint = nullptr;
  platform::GameObject* giftBoxHint = nullptr;
  platform::GameObject* giftBoxHintPointer = nullptr;  // its pointer, shown 1 s after the hint
  platform::GameObject* freezeHint = nullptr;          // shown only by FirstTut
  bool practiceOver = false;                           // shooting practice is over

  // The spawner's release of the first wave (readyToSpawn), set by the builder: the spawner
  // lies in a layer above this one. Not set: nothing is released.
  std::function<void()> releaseSpawner;

  // Seconds (game clock).
  static constexpr float kPointerDelay = 1.f;
  static constexpr float kDynamiteHintDelay = 1.f;
  static constexpr float kDynamiteHintSeconds = 10.f;
  static constexpr float kBoostHintHold = 1.f;
  // The shooting hint's pointer goes once this few targets are left.
  static constexpr std::size_t kPointerHiddenAtTargets = 2;
  static constexpr int kPracticeLevel = 1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // BattleTutorial.
  bool secondTutorialShown() const override { return shown(dynamiteHint); }
  bool boxCollectTutorialShown() const override { return shown(giftBoxHint); }
  bool thirdTutorialShown() const override { return shown(boostHint); }
  bool gameStarted() const override { return gameStarted_; }
  void setGameStarted(bool started) override { gameStarted_ = started; }
  void BoostTutorial() override { StartRoutine(boostTutorial()); }
  // Neither the collect hint nor the dynamite hint is shown (the boost's countdown runs).
  bool CheckScreens() const override;
  // Parks a gift box until the current hint closes.
  void AssignGiftBox(platform::GameObject& box);
  void DisableDynamite();
  // A dynamite was released while its tutorial was due: the hints go, the tutorial is done.
  void EndDragAnimations() override;
  void ShowTut();
  void Show_BoxCollectTut();
  void FirstTut();
  // A monster died while the tutorial levels run.
  void DisableAnimations() override;
  void StartDynamiteTutorial();
  void StartDynamiteTutorial1() override;
  bool CheckIfOtherEnabled() const;
  void EnableOnlyBoostTut();
  platform::Routine DynamiteTutorial();
  void CloseBoostTutorial() override;
  // The pointer of the collect hint comes out (ShowTut, one second later).
  void AfterInvoke();

  // A projectile touched shooting target `target`: it leaves the list (the projectile hides it).
  void removeTutorialObject(platform::GameObject& target) override;
  // The crocodile hint `number` (1 or 2) shows or hides.
  void tutorialCroco(int number, bool shown) override;

  // Whether a hint is shown now (a missing hint never is).
  static bool shown(const platform::GameObject* hint) { return hint != nullptr && hint->activeSelf(); }
  std::size_t targetsLeft() const;

 private:
  platform::Routine boostTutorial();
  // Shows a hint that waited for another one, or brings out the parked box, once nothing holds it.
  void takeTurns();
  void hideDynamiteHint();
  void releaseParkedBox();
  void setLock(bool locked) const;

  platform::Ref<BattleContext> battle_;
  bool dynamiteHintWaits_ = false;  // the dynamite hint was asked for while another hint was up
  bool gameStarted_ = false;        // false while shooting practice runs; the wave bar and the bubbles wait for it
};

}  // namespace deckguard
