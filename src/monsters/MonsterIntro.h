// SPDX-License-Identifier: MIT
// The battle's pauses to talk to the player: the panel that introduces a monster kind the
// first time it comes onto the field (its picture and a typed description), a line of the
// player's character after it, the player's cry when a boss is losing, the reminder of the
// bosses when the ship is getting weak, and the reminder of the last monster when most of a
// level's monsters are dead. While anything is up the monsters are frozen, the game clock
// stands still and the player's fire is locked.
//
// A monster panel never shows over another screen of the battle: one asked for while the level's
// objectives or a tutorial hint that holds the battle (the gift box's, the dynamite's, the
// boost's) is up waits, its monsters frozen, and shows once they have gone.
//
// Hooks: Awake plugs it into the battle context (BattleContext::introductions), OnDestroy
// unplugs it; Update, while a panel waits for a hint, shows it once the hint has gone (the
// objectives call ShowAfterObjective when they are over). Every sequence is a routine on real
// time (the game clock is stopped while a panel is up), owned by this object; a new request
// replaces one still waiting.
//
// Ownership: the two screens are objects of the battle screen (its builder lays them out and
// sets the fields); the first child of each carries the MonsterIntroSlides that slides it in
// and types its text. The links reach the battle around the monsters; any may be missing
// (tests), and the rules then skip that part.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "context/MonsterIntroductions.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
}

namespace deckguard {

class BattleContext;
class MonsterController;
class MonsterIntroSlides;

class MonsterIntro : public platform::Component, public MonsterIntroductions {
 public:
  bool playerPanelDisabled = false;       // the player dialogue is being (or has been) closed
  bool playerDialogueConditions = false;  // the player dialogue follows the monster panel
  std::int32_t monsterIndex = 1;          // the kind number shown (1 when asked for 0)
  bool showAfterObjective = false;        // a monster panel waits for the objectives to close
  bool waitsForHint = false;              // a monster panel waits for a tutorial hint to close
  float autoHideTime = 5.f;               // seconds a panel or dialogue stays up
  platform::GameObject* newMonsterScreen = nullptr;
  platform::GameObject* playerDialogueScreen = nullptr;
  MonsterIntroSlides* monsterSlides = nullptr;         // the new-monster panel's box
  MonsterIntroSlides* playerSlides = nullptr;          // the player dialogue's box
  std::vector<platform::GameObject*> monsterPictures;  // a picture per kind, kind k at k - 1
  bool shownOnceInBoss = false;                        // the boss-losing dialogue or the ship-weak reminder came
  bool panelActive = false;                            // a panel or dialogue is up
  std::int32_t showDialogueTH = 80;  // percent of the level's monsters dead for the last-monster reminder
  bool once = false;                 // the last-monster reminder came

  // What the introductions ask of the layers above the monsters (set by the builder); an
  // entry that is not set answers as if that part were absent.
  struct Links {
    std::function<bool()> objectivesShown;              // the level objectives panel is up
    std::function<std::int32_t()> totalDeadMonsters;    // counted kills so far
    std::function<std::int32_t()> numberOfAllMonsters;  // the level's monsters
  } links;

  static constexpr float kFreezeDelay = 0.5f;  // seconds from the request to the panel
  static constexpr float kSlideOutSeconds = 0.5f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // MonsterIntroductions.
  bool isNewMonsterPanelActive() const override { return panelActive; }
  // A kind not yet introduced came onto the field (true: the player's line follows), or a
  // reminder asks for a kind's panel (false).
  void ShowNewMonsterAppearPanel(int monsterId, bool showPlayerDialogue) override;
  // The objectives have closed: a panel that waited for them shows now.
  void ShowAfterObjective() override {
    if (showAfterObjective) ShowNewMonsterAppearPanel();
  }
  void ShowNewMonsterAppearPanel();
  // A tutorial hint that holds the battle is up (a monster panel waits for it).
  bool hintHoldsBattle() const;
  bool shownOnceInBossLevels() const override { return shownOnceInBoss; }
  void BossIsGettingLose(int id) override { ShowPlayerDialogueScreenBossLosing(id); }
  void ShowPlayerDialogueScreenBossLosing(int id);
  void PlayerIsGettingLose() override;
  void CheckTotalNoOfDeadMonsters() override;
  void FreezAllMonster() const;
  void UnFreezAllMonster() const;
  // Close the monster panel at once; release the fire lock and close the player dialogue.
  void HideThis();
  void HidePlayer();

  // Whether the last-monster reminder may come on `level` (odd levels from 3, except 5).
  static bool lastMonsterReminderLevel(int level);
  // The kind number of a monster (its unique id read as a number).
  static std::int32_t kindNumber(const MonsterController& monster);

 private:
  platform::Routine requestSequence();
  platform::Routine monsterPanelUp();
  platform::Routine closeMonsterPanel();
  platform::Routine playerDialogueUp();
  platform::Routine closePlayerDialogue();
  void showMonsterPanel();
  void openPlayerDialogue();
  void autoClosePlayerDialogue();
  void showPictures() const;
  void stopClock(bool stopped) const;
  void setLock(bool locked) const;
  const std::vector<platform::Ref<MonsterController>>& live() const;
  void replace(platform::RoutineId& slot, platform::Routine routine);

  platform::RoutineId request_{};       // the 0.5 s wait of a panel request
  platform::RoutineId monsterPanel_{};  // the monster panel's auto-hide or its closing
  platform::RoutineId playerPanel_{};   // the player dialogue's auto-close or its closing
  bool monsterPanelClosing_ = false;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
