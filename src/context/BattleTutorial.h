// SPDX-License-Identifier: MIT
// What the battle asks of its tutorials (presentation/TutorialManager): which hints are
// shown, and the tutorial steps that other parts start. The tutorial plugs it into the battle
// context (BattleContext::tutorial) when it wakes; until then there is no tutorial: every hint
// reads as not shown, the battle counts as released, and a call does nothing.
#pragma once

namespace platform {
class GameObject;
}

namespace deckguard {

class BattleTutorial {
 public:
  // The monsters, at set-up and every frame.
  virtual bool secondTutorialShown() const = 0;      // second_Tutorial
  virtual bool boxCollectTutorialShown() const = 0;  // boxCollectTutorial
  virtual bool thirdTutorialShown() const = 0;       // third_Tutorial
  virtual void StartDynamiteTutorial1() = 0;
  // Hides two hints, releases the fire lock and brings out a parked gift box.
  virtual void DisableAnimations() = 0;
  // Shows or hides the tutorial crocodile's hint `number` (1: tutorial_Croco_01, 2: _02).
  virtual void tutorialCroco(int number, bool shown) = 0;

  // The explosives: the dynamite of the dynamite tutorial was dropped; its drag hints end.
  virtual void EndDragAnimations() = 0;

  // The spawner and the panels: whether the battle has been released (gameStarted) and its
  // release by the objectives; the boost tutorial.
  virtual bool gameStarted() const = 0;
  virtual void setGameStarted(bool started) = 0;
  virtual void BoostTutorial() = 0;

  // The boost: its countdown runs while neither the collect hint nor the dynamite hint is
  // shown (CheckScreens); switched on during the boost hint, it closes that hint.
  virtual bool CheckScreens() const = 0;
  virtual void CloseBoostTutorial() = 0;

  // The projectiles: a projectile touched shooting target `target`, which leaves the
  // tutorial's targets (the projectile hides it itself).
  virtual void removeTutorialObject(platform::GameObject& target) = 0;

 protected:
  ~BattleTutorial() = default;
};

}  // namespace deckguard
