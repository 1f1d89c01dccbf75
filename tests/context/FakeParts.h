// SPDX-License-Identifier: MIT
// Stand-ins for the parts a test does not build, each plugged into a battle context for as long
// as it lives. Every answer and every call is a std::function the test may replace; the
// defaults answer as the part's absence would (no panel up, no gift in flight, the battle
// released) and record nothing.
//
//   deckguard::BattleContext& battle = deckguard::BattleContext::of(engine.scene());
//   fakes::Gifts gifts(battle);
//   gifts.dropCoin = [&](platform::Vec3) { ++drops; };
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "context/BattleContext.h"
#include "context/BattleGifts.h"
#include "context/BattleOutcome.h"
#include "context/BattleTutorial.h"
#include "context/BoostStatus.h"
#include "context/ExplosiveSlots.h"
#include "context/KillTally.h"
#include "context/MonsterIntroductions.h"
#include "context/WeaponPopups.h"
#include "platform/core/Handle.h"

namespace fakes {

// Plugs `self` into `slot` of `battle` now and takes it out when the fake goes, while the
// context still lives.
template <class Interface>
class Plugged {
 public:
  // The pointer to member says which entry of the context to fill, so one template serves all the
  // interfaces. Whatever was in the entry is overwritten and not put back later, so a fake made
  // after a real part takes its place for good.
  Plugged(deckguard::BattleContext& battle, Interface* deckguard::BattleContext::*slot, Interface* self)
      : battle_(battle), slot_(slot), self_(self) {
    battle.*slot_ = self_;
  }
  // The context may have gone first, for instance with its screen; the Ref is then false and there
  // is no entry left to clear. Otherwise self_ goes along with the entry to say which part is
  // leaving.
  ~Plugged() {
    if (battle_) deckguard::BattleContext::unplug((*battle_).*slot_, self_);
  }
  // A copy would take the same entry out a second time when it went.
  Plugged(const Plugged&) = delete;
  Plugged& operator=(const Plugged&) = delete;

 private:
  // A Ref rather than a plain reference, so that the destructor can tell whether the context still
  // lives.
  platform::Ref<deckguard::BattleContext> battle_;
  Interface* deckguard::BattleContext::*slot_;
  Interface* self_;
};

// Each override only passes its call on to the function above it. The functions are independent:
// setStarted(false) does not change what started answers, so a test that needs the two to agree
// must tie both to a variable of its own.
class Tutorial final : public deckguard::BattleTutorial {
 public:
  explicit Tutorial(deckguard::BattleContext& battle) : plugged_(battle, &deckguard::BattleContext::tutorial, this) {}

  // Replace these with something callable: an emptied std::function throws std::bad_function_call
  // when the battle calls it.
  std::function<bool()> secondShown = [] { return false; };
  std::function<bool()> boxCollectShown = [] { return false; };
  std::function<bool()> thirdShown = [] { return false; };
  std::function<void()> startDynamite = [] {};
  std::function<void()> disableAnimations = [] {};
  std::function<void(int, bool)> croco = [](int, bool) {};
  std::function<void()> endDragAnimations = [] {};
  // True by default, as is checkScreens, so that a test which does not care about the tutorial is
  // not held up by it.
  std::function<bool()> started = [] { return true; };
  std::function<void(bool)> setStarted = [](bool) {};
  std::function<void()> boostTutorial = [] {};
  std::function<void(platform::GameObject&)> removeTarget = [](platform::GameObject&) {};
  std::function<bool()> checkScreens = [] { return true; };
  std::function<void()> closeBoostTutorial = [] {};

  bool secondTutorialShown() const override { return secondShown(); }
  bool boxCollectTutorialShown() const override { return boxCollectShown(); }
  bool thirdTutorialShown() const override { return thirdShown(); }
  void StartDynamiteTutorial1() override { startDynamite(); }
  void DisableAnimations() override { disableAnimations(); }
  void tutorialCroco(int number, bool shown) override { croco(number, shown); }
  void EndDragAnimations() override { endDragAnimations(); }
  bool gameStarted() const override { return started(); }
  void setGameStarted(bool s) override { setStarted(s); }
  void BoostTutorial() override { boostTutorial(); }
  void removeTutorialObject(platform::GameObject& target) override { removeTarget(target); }
  bool CheckScreens() const override { return checkScreens(); }
  void CloseBoostTutorial() override { closeBoostTutorial(); }

 private:
  // Kept as the last member, here and in the other fakes. Members are built in order and destroyed
  // in reverse, so the context gets the pointer only once the functions are ready and loses it
  // before they go.
  Plugged<deckguard::BattleTutorial> plugged_;
};

class Introductions final : public deckguard::MonsterIntroductions {
 public:
  explicit Introductions(deckguard::BattleContext& battle)
      : plugged_(battle, &deckguard::BattleContext::introductions, this) {}

  // BattleContext::newMonsterPanelActive() gives this answer while the fake is plugged in. Calling
  // showNewMonster does not make it true; a test that wants a panel up sets it here.
  std::function<bool()> panelActive = [] { return false; };
  std::function<void(int, bool)> showNewMonster = [](int, bool) {};
  std::function<void()> deadMonster = [] {};
  std::function<bool()> shownOnce = [] { return false; };
  std::function<void(int)> bossLosing = [](int) {};
  std::function<void()> playerLosing = [] {};
  std::function<void()> afterObjective = [] {};

  // A const method may call the function, because std::function's call operator is const; the
  // function can still change what it captured by reference.
  bool isNewMonsterPanelActive() const override { return panelActive(); }
  void ShowNewMonsterAppearPanel(int id, bool dialogue) override { showNewMonster(id, dialogue); }
  void CheckTotalNoOfDeadMonsters() override { deadMonster(); }
  bool shownOnceInBossLevels() const override { return shownOnce(); }
  void BossIsGettingLose(int id) override { bossLosing(id); }
  void PlayerIsGettingLose() override { playerLosing(); }
  void ShowAfterObjective() override { afterObjective(); }

 private:
  Plugged<deckguard::MonsterIntroductions> plugged_;
};

class Gifts final : public deckguard::BattleGifts {
 public:
  explicit Gifts(deckguard::BattleContext& battle) : plugged_(battle, &deckguard::BattleContext::gifts, this) {}

  // With the default of 0 no coin gift is likely by chance; a test that wants drops raises it and
  // watches dropCoin.
  std::function<int()> chance = [] { return 0; };
  std::function<void(platform::Vec3)> dropCoin = [](platform::Vec3) {};
  std::function<void(bool, bool)> giftBox = [](bool, bool) {};
  // Not linked to dropCoin or giftBox: after either call it still answers false unless the test
  // replaces it.
  std::function<bool()> inFlight = [] { return false; };

  int coinGenerationProbability() const override { return chance(); }
  void dropCoinGift(platform::Vec3 at) override { dropCoin(at); }
  void GenerateGiftBox(bool isTutorial, bool lastWave) override { giftBox(isTutorial, lastWave); }
  bool anyGiftInFlight() const override { return inFlight(); }

 private:
  Plugged<deckguard::BattleGifts> plugged_;
};

class Boost final : public deckguard::BoostStatus {
 public:
  explicit Boost(deckguard::BattleContext& battle) : plugged_(battle, &deckguard::BattleContext::boost, this) {}

  // Separate from count, so a test can have a boost running with a count of 0, or a count with
  // none running.
  std::function<bool()> running = [] { return false; };
  std::function<int()> count = [] { return 0; };

  bool isBoostRunning() const override { return running(); }
  int boostCount() const override { return count(); }

 private:
  Plugged<deckguard::BoostStatus> plugged_;
};

class Explosives final : public deckguard::ExplosiveSlots {
 public:
  explicit Explosives(deckguard::BattleContext& battle)
      : plugged_(battle, &deckguard::BattleContext::explosives, this) {}

  // A fixed answer: blasts do not lower it. A test that spends dynamite captures a counter and
  // changes it itself.
  std::function<int()> dynamite = [] { return 0; };
  std::function<void()> gasolineCans = [] {};
  std::function<void()> blaster = [] {};

  int dynamiteCount() const override { return dynamite(); }
  void GasolineCanBlast() override { gasolineCans(); }
  void BombasticBlaster() override { blaster(); }

 private:
  Plugged<deckguard::ExplosiveSlots> plugged_;
};

class Outcome final : public deckguard::BattleOutcome {
 public:
  explicit Outcome(deckguard::BattleContext& battle) : plugged_(battle, &deckguard::BattleContext::outcome, this) {}

  // The fake neither ends the battle nor remembers the result, so a test counts the calls in a
  // variable of its own. If both are called, or one is called twice, both calls go through.
  std::function<void()> fail = [] {};
  std::function<void()> victory = [] {};

  void GameOver_Fail() override { fail(); }
  void GameOver_Victory() override { victory(); }

 private:
  Plugged<deckguard::BattleOutcome> plugged_;
};

class Popups final : public deckguard::WeaponPopups {
 public:
  explicit Popups(deckguard::BattleContext& battle) : plugged_(battle, &deckguard::BattleContext::weaponPopups, this) {}

  // Receives the button itself by reference, so a test can compare its address to see which one
  // popped up.
  std::function<void(platform::GameObject&)> pop = [](platform::GameObject&) {};

  void popUp(platform::GameObject& button) override { pop(button); }

 private:
  Plugged<deckguard::WeaponPopups> plugged_;
};

// This one keeps its own record instead of calling functions: tests read killBlastIds and
// blastsEnded after the kills.
class Kills final : public deckguard::KillTally {
 public:
  explicit Kills(deckguard::BattleContext& battle) : plugged_(battle, &deckguard::BattleContext::kills, this) {}

  // The blast number of every kill, in order.
  std::vector<std::int32_t> killBlastIds;
  // Counts the calls of CheckMultiKill, whether or not the blast killed anything.
  int blastsEnded = 0;

  // Counts up before answering, so the first blast is 1, the next 2, and no number is given twice.
  std::int32_t nextBlastId() override { return ++lastBlastId_; }
  // Keeps one entry for each kill, not for each blast: two kills by blast 1 and one by blast 2
  // give 1, 1, 2. The second argument is not recorded.
  void MultiKillCalculator(std::int32_t bulletID, std::int32_t) override { killBlastIds.push_back(bulletID); }
  void CheckMultiKill() override { ++blastsEnded; }

 private:
  // Belongs to this fake, so another Kills starts again from 1.
  std::int32_t lastBlastId_ = 0;
  Plugged<deckguard::KillTally> plugged_;
};

}  // namespace fakes
