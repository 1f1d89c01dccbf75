// SPDX-License-Identifier: MIT
// The calls a monster makes into parts of the battle that are built elsewhere: the battle
// tutorials, the player's fire lock and dynamite count, the new-monster panel and its
// dialogues, and the gifts. Each part sets its entries when it is created on the battle
// screen and clears them when it is destroyed; an entry that is not set does nothing (a query
// answers as if that part were absent: no panel up, no hint shown, no dynamite, no coin drop).
// The monsters read them through `MonsterController::hooks`, shared by all monsters.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"

namespace deckguard {

struct MonsterHooks {
  // The battle tutorials (TutorialManager). A monster takes this block as its
  // `aTutorialManager` at set-up when `present` says the manager is on the screen.
  struct TutorialManager {
    std::function<bool()> present;
    std::function<bool()> second_Tutorial;     // the second hint is shown
    std::function<bool()> boxCollectTutorial;  // the box-collect hint is shown
    std::function<bool()> third_Tutorial;      // the third hint is shown
    std::function<void()> StartDynamiteTutorial1;
    // Hides two hints, releases the fire lock and brings out a parked gift box.
    std::function<void()> DisableAnimations;
    // Shows or hides the tutorial crocodile's hint `number` (1: tutorial_Croco_01, 2: _02).
    std::function<void(int number, bool shown)> tutorialCroco;
    // A dynamite was released while its tutorial is due: the drag hints end and the tutorial
    // is marked done (called by the explosives' drag, which reaches the tutorial here too).
    std::function<void()> EndDragAnimations;
  } tutorial;

  // The player (PlayerController.lockFire) and the explosive slots (dynamiteCount).
  std::function<void()> lockFire;
  std::function<int()> dynamiteCount;

  // The new-monster panel (MonsterInformations).
  std::function<bool()> isNewMonsterPanelActive;
  std::function<void(int monsterId, bool showPlayerDialogue)> ShowNewMonsterApearPanel;
  std::function<void()> CheckTotalNoOfDeadMonsters;
  std::function<bool()> shownOnceInBossLevels;
  // Sets `shownOnceInBossLevels` and shows the boss-losing player dialogue for kind `id`.
  std::function<void(int id)> BossIsGettingLose;

  // The gifts (GiftsManager): the drop chance in percent, and a coin gift created at a world
  // position and added to the active gifts.
  std::function<int()> coinGenerationProbabilty;
  std::function<void(platform::Vec3 position)> dropCoinGift;

  bool newMonsterPanelActive() const { return isNewMonsterPanelActive && isNewMonsterPanelActive(); }
  int dynamites() const { return dynamiteCount ? dynamiteCount() : 0; }
};

}  // namespace deckguard
