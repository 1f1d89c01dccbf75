// SPDX-License-Identifier: MIT
#include "monsters/MonsterIntro.h"

#include <charconv>
#include <string_view>

#include "context/BattleContext.h"
#include "context/BattleTutorial.h"
#include "foundation/ProgressKeys.h"
#include "monsters/MonsterController.h"
#include "monsters/MonsterIntroSlides.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::GameObject;
using platform::Routine;
using platform::WaitForSecondsRealtime;
using Types = MonsterController::MonsterTypes;

namespace {

// The last-monster reminder: odd levels from this one on, but one.
constexpr int kFirstReminderLevel = 3;
constexpr int kNoReminderLevel = 5;
constexpr int kPercent = 100;

// The screens carry a platform Panel, which reports each showing and hiding.
void show(GameObject* screen, bool on) {
  if (screen != nullptr && screen->activeSelf() != on) screen->SetActive(on);
}

}  // namespace

std::int32_t MonsterIntro::kindNumber(const MonsterController& monster) {
  std::int32_t n = 0;
  const std::string& id = monster.uniqueID;
  const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
  return ec == std::errc{} && end == id.data() + id.size() ? n : static_cast<std::int32_t>(monster.monsterType);
}

bool MonsterIntro::lastMonsterReminderLevel(int level) {
  return level >= kFirstReminderLevel && level % 2 == 1 && level != kNoReminderLevel;
}

void MonsterIntro::Awake() {
  battle_ = platform::Ref<BattleContext>(BattleContext::of(*this));
  BattleContext::plug(battle_->introductions, static_cast<MonsterIntroductions*>(this));
}

void MonsterIntro::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->introductions, static_cast<MonsterIntroductions*>(this));
}

void MonsterIntro::OnDisable() {
  // The battle screen goes while a panel is up: the clock it stopped runs again.
  if (panelActive) stopClock(false);
}

void MonsterIntro::setLock(bool locked) const {
  if (battle_) battle_->fireLocked = locked;
}

const std::vector<platform::Ref<MonsterController>>& MonsterIntro::live() const {
  static const std::vector<platform::Ref<MonsterController>> kNone;
  return battle_ ? battle_->monsters : kNone;
}

void MonsterIntro::replace(platform::RoutineId& slot, Routine routine) {
  if (slot) StopRoutine(slot);
  slot = StartRoutine(std::move(routine));
}

// ---- The monster panel ----------------------------------------------------------------------

void MonsterIntro::ShowNewMonsterAppearPanel(int monsterId, bool showPlayerDialogue) {
  playerPanelDisabled = false;
  playerDialogueConditions = showPlayerDialogue;
  monsterIndex = monsterId == 0 ? 1 : monsterId;
  showPictures();
  setLock(true);
  // A request made while another waits replaces it: the last request's kind is shown.
  replace(request_, requestSequence());
}

void MonsterIntro::showPictures() const {
  for (std::size_t i = 0; i < monsterPictures.size(); ++i) {
    if (monsterPictures[i] != nullptr) monsterPictures[i]->SetActive(static_cast<std::int32_t>(i) == monsterIndex - 1);
  }
}

Routine MonsterIntro::requestSequence() {
  co_await WaitForSecondsRealtime(kFreezeDelay);
  ShowNewMonsterAppearPanel();
}

void MonsterIntro::ShowNewMonsterAppearPanel() {
  FreezAllMonster();
  if (links.objectivesShown && links.objectivesShown()) {
    showAfterObjective = true;
    return;
  }
  if (hintHoldsBattle()) {
    waitsForHint = true;
    return;
  }
  showMonsterPanel();
}

bool MonsterIntro::hintHoldsBattle() const {
  // The tutorial's spotlights dim the battle and point at one control; a panel over them
  // would hide what they ask for, and they would show through its picture.
  const BattleTutorial* tutorial = battle_ ? battle_->tutorial : nullptr;
  return tutorial != nullptr &&
         (tutorial->boxCollectTutorialShown() || tutorial->secondTutorialShown() || tutorial->thirdTutorialShown());
}

void MonsterIntro::Update() {
  if (!waitsForHint || hintHoldsBattle()) return;
  waitsForHint = false;
  ShowNewMonsterAppearPanel();
}

void MonsterIntro::showMonsterPanel() {
  monsterPanelClosing_ = false;
  show(newMonsterScreen, true);
  panelActive = true;
  stopClock(true);
  showAfterObjective = false;
  waitsForHint = false;
  replace(monsterPanel_, monsterPanelUp());
}

Routine MonsterIntro::monsterPanelUp() {
  co_await WaitForSecondsRealtime(autoHideTime);
  co_await closeMonsterPanel();
}

void MonsterIntro::HideThis() {
  if (monsterPanelClosing_ || newMonsterScreen == nullptr || !newMonsterScreen->activeSelf()) return;
  replace(monsterPanel_, closeMonsterPanel());
}

Routine MonsterIntro::closeMonsterPanel() {
  monsterPanelClosing_ = true;
  if (monsterSlides != nullptr) monsterSlides->SlideBack();
  co_await WaitForSecondsRealtime(kSlideOutSeconds);
  show(newMonsterScreen, false);
  monsterPanelClosing_ = false;
  if (playerDialogueConditions && !playerPanelDisabled) {
    openPlayerDialogue();
    co_return;
  }
  UnFreezAllMonster();
  stopClock(false);
  panelActive = false;
  setLock(false);
}

// ---- The player's dialogue ------------------------------------------------------------------

void MonsterIntro::openPlayerDialogue() {
  show(playerDialogueScreen, true);
  panelActive = true;
  stopClock(true);
  replace(playerPanel_, playerDialogueUp());
}

Routine MonsterIntro::playerDialogueUp() {
  co_await WaitForSecondsRealtime(autoHideTime);
  autoClosePlayerDialogue();
  co_await closePlayerDialogue();
}

void MonsterIntro::autoClosePlayerDialogue() {
  // During the first tutorial, with a snail in front, fire stays locked for the dynamite.
  // With no monster on the field nothing leads, and the gun is given back.
  bool snailLeads = false;
  for (const auto& m : live()) {
    if (!m) continue;
    snailLeads = m->monsterType == Types::Snail;
    break;
  }
  if (!snailLeads || platform::ProgressStore::GetInt(keys::TuT) != 0) setLock(false);
}

void MonsterIntro::HidePlayer() {
  setLock(false);
  if (playerPanelDisabled) return;
  // The auto-close keeps running: when it comes it only applies its fire-lock rule.
  StartRoutine(closePlayerDialogue());
}

Routine MonsterIntro::closePlayerDialogue() {
  if (playerPanelDisabled) co_return;
  playerPanelDisabled = true;
  if (playerSlides != nullptr) playerSlides->SlideBack();
  co_await WaitForSecondsRealtime(kSlideOutSeconds);
  show(playerDialogueScreen, false);
  UnFreezAllMonster();
  panelActive = false;
  stopClock(false);
}

void MonsterIntro::ShowPlayerDialogueScreenBossLosing(int /*id*/) {
  if (!shownOnceInBoss) shownOnceInBoss = true;
  playerPanelDisabled = false;
  FreezAllMonster();
  panelActive = true;
  stopClock(true);
  openPlayerDialogue();
  setLock(true);
}

// ---- Reminders ------------------------------------------------------------------------------

void MonsterIntro::PlayerIsGettingLose() {
  if (shownOnceInBoss) return;
  shownOnceInBoss = true;
  for (const auto& m : live()) {
    if (m && MonsterController::isBoss(m->monsterType)) ShowNewMonsterAppearPanel(kindNumber(*m), false);
  }
}

void MonsterIntro::CheckTotalNoOfDeadMonsters() {
  if (once) return;
  const int level = battle_ ? battle_->level().levelNumber : 0;
  if (!lastMonsterReminderLevel(level)) return;
  const std::int64_t dead = links.totalDeadMonsters ? links.totalDeadMonsters() : 0;
  const std::int64_t all = links.numberOfAllMonsters ? links.numberOfAllMonsters() : 0;
  if (dead < all * showDialogueTH / kPercent) return;
  once = true;
  // The last live monster of the list (a destroyed one reads empty until it is removed).
  const auto& monsters = live();
  // Backwards on iterators: clang 14's tools cannot read libstdc++ 12's reverse view.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (auto m = monsters.rbegin(); m != monsters.rend(); ++m) {
    if (*m) {
      ShowNewMonsterAppearPanel(kindNumber(**m), false);
      return;
    }
  }
}

// ---- Shared ---------------------------------------------------------------------------------

void MonsterIntro::FreezAllMonster() const {
  for (const auto& m : live()) {
    if (m) m->FreezeMe();
  }
}

void MonsterIntro::UnFreezAllMonster() const {
  for (const auto& m : live()) {
    if (m) m->UnFreezeMe();
  }
}

void MonsterIntro::stopClock(bool stopped) const { platform::Time::timeScale = stopped ? 0.f : 1.f; }

}  // namespace deckguard
