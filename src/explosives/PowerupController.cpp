// SPDX-License-Identifier: MIT
#include "explosives/PowerupController.h"

#include <algorithm>

#include "battle/BattleState.h"
#include "context/BattleContext.h"
#include "explosives/DragController.h"
#include "explosives/GasolineCan.h"
#include "explosives/PowerupButton.h"
#include "explosives/PowerupSlots.h"
#include "foundation/ProgressKeys.h"
#include "monsters/MonsterController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;
using platform::Ref;
using platform::Routine;
using platform::WaitForSeconds;

namespace {

// Holds the battle's explosive counts and runs the effects that outlast a single item. A button
// press passes through SelectPowerUpX, which blocks the gun and hands a new item to its
// DragController; count changes go through addCount, which clamps, saves and redraws. The freeze
// is a timed sequence that fire can cut short with a second one, both working on the oldest entry
// of the iceberg list and on the context's flags. Awake must run before the other methods, since
// they reach the battle through the context it looks up.
constexpr const char* kUnFreeze = "UnFreeze";
const std::vector<std::int32_t> kNoSlots;

// Ids start at 1 and the array at 0, so id 3 maps to index 2. Callers check the id first, because
// id 0 would wrap to a huge index.
std::size_t indexOf(ExplosiveId kind) { return static_cast<std::size_t>(ExplosiveKinds::number(kind) - 1); }

// The oldest effect that still exists, dropping the vanished ones in front of it.
GameObject* oldest(std::vector<Ref<GameObject>>& effects) {
  while (!effects.empty() && !effects.front()) effects.erase(effects.begin());
  // The loop leaves a live effect at the front or an empty list, which lets DestroyIceberg erase
  // the first entry without searching.
  return effects.empty() ? nullptr : effects.front().get();
}

void emitEffect(std::string_view effect, nlohmann::json fields = nlohmann::json::object()) {
  if (!platform::EventTrace::enabled()) return;
  fields["effect"] = effect;
  platform::EventTrace::emit("explosive_effect", fields);
}

}  // namespace

void PowerupController::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->powerups, this);
  BattleContext::plug(battle_->explosives, this);
  // The gun stays blocked from creation until Start, which releases it only if no panel is open.
  battle_->firingAllowed = false;
  for (int id = 1; id <= ExplosiveKinds::kCount; ++id) {
    counts[static_cast<std::size_t>(id - 1)] = keys::atLeast(keys::explosiveAmmo(id), 0, 0);
  }
  freezeDuration = keys::atLeast(keys::explosiveDamage(ExplosiveKinds::number(ExplosiveId::Iceberg)),
                                 ExplosiveKinds::of(ExplosiveId::Iceberg).damageDefault, 0);
}

void PowerupController::Start() {
  if (!battle_->anyPanel) battle_->firingAllowed = true;
}

void PowerupController::Update() {
  // A tap while a panel is open must not release the gun; the check below likewise ignores taps on
  // the UI, including the press on an explosive button itself.
  if (!fieldTapGivesGunBack || battle_->anyPanel || !platform::Input::pointerDown()) return;
  const auto* ui = platform::Engine::current().system<platform::UISystem>();
  if (ui != nullptr && ui->pointerOverUI()) return;
  battle_->firingAllowed = true;
}

void PowerupController::OnDestroy() {
  if (!battle_) return;
  BattleContext::unplug(battle_->powerups, this);
  BattleContext::unplug(battle_->explosives, this);
}

// ---- Buttons and counts -----------------------------------------------------------------

void PowerupController::SelectPowerUpX(PowerupButton& button) {
  // Blocking comes before the checks, so a refused press also leaves the gun blocked until
  // something such as a field tap gives it back.
  battle_->firingAllowed = false;
  lastPressedButton = &button;
  const ExplosiveId kind = button.kind();
  const bool debug = battle_->state != nullptr && battle_->state->isDebugMode;
  // Debug mode skips both the count and the lock, so an item can be dragged with a count of 0.
  if (!debug && (count(kind) <= 0 || isLockedForPress(kind))) {
    if (platform::EventTrace::enabled()) {
      platform::EventTrace::emit("drag", {{"kind", ExplosiveKinds::nameOf(kind)},
                                          {"id", ExplosiveKinds::number(kind)},
                                          {"result", "refused"},
                                          {"reason", count(kind) <= 0 ? "empty" : "locked"}});
    }
    return;
  }
  // The item starts where the button is, upright, under the finger.
  const auto placement = platform::UIRect::placementOf(button.gameObject());
  platform::Vec2 at = placement.pivot;
  // The button's pivot is a screen point while the item lives in the world, hence the conversion;
  // without a main camera the pivot is used unchanged.
  if (const platform::Camera* camera = platform::Camera::main()) at = camera->screenToWorld(placement.pivot);
  GameObject& item = platform::Instantiate(button.powerupObject, {at.x, at.y, 0.f});
  powerDragger = Ref<GameObject>(item);
  if (auto* drag = item.GetComponent<DragController>()) drag->startDrag(*this, spawnPosition, placement.pivot);
}

std::int32_t PowerupController::count(ExplosiveId kind) const {
  if (!ExplosiveKinds::valid(ExplosiveKinds::number(kind))) return 0;
  return counts[indexOf(kind)];
}

void PowerupController::addCount(ExplosiveId kind, std::int32_t n) {
  const int id = ExplosiveKinds::number(kind);
  if (!ExplosiveKinds::valid(id)) {
    platform::Log::warning("explosives: a count change of {} for kind {}, which is no explosive, is ignored", n, id);
    return;
  }
  std::int32_t& c = counts[indexOf(kind)];
  // The count never drops below zero: 2 with a change of -5 is stored and saved as 0.
  c = std::max(0, c + n);
  ProgressStore::SetInt(keys::explosiveAmmo(id), c);
  ProgressStore::Flush();
  // Any molotov change clears this, a gift as well as a use, undoing what StopFireForFreeze set.
  if (kind == ExplosiveId::Molotov) battle_->firesOut = false;
  if (PowerupButton* b = buttonFor(kind)) b->refresh();
}

void PowerupController::RefreshCounterValues(std::int32_t value, const PowerupButton& button) {
  addCount(button.kind(), value);
}

PowerupButton* PowerupController::buttonFor(ExplosiveId kind) const {
  return slots != nullptr ? slots->buttonFor(kind) : nullptr;
}

const std::vector<std::int32_t>& PowerupController::activePowerups() const {
  return slots != nullptr ? slots->activePowerups : kNoSlots;
}

bool PowerupController::isLockedForPress(ExplosiveId kind) const {
  return kind == ExplosiveId::Iceberg && (battle_->freezing || battle_->icebergDropping);
}

// ---- The freeze -------------------------------------------------------------------------

void PowerupController::IcebergEffectHolder(GameObject& effect) { icebergEffects.emplace_back(effect); }

// The routine's id is kept so that fireMeltSequence can stop this freeze before its time. An
// inactive controller starts nothing.
void PowerupController::FreezingCountdown() {
  if (!gameObject().activeInHierarchy()) return;
  freezeRoutine_ = StartRoutine(freezeSequence());
}

// Freezes at once, waits, melts the oldest iceberg, then removes it and thaws the monsters. The
// melt is added to the duration: with 5 seconds the thaw comes at 6. The iceberg button stays
// locked until the end, because both flags that lock it are cleared only after the melt.
Routine PowerupController::freezeSequence() {
  battle_->freezing = true;
  freezeAll(true);
  emitEffect("freeze", {{"seconds", freezeDuration}});
  co_await WaitForSeconds(static_cast<float>(freezeDuration));
  // The flag is read again after the wait; if it was cleared meanwhile, the melt and its second
  // are skipped but the clean-up still runs.
  if (battle_->freezing) {
    MeltIceberg();
    co_await WaitForSeconds(kMeltSeconds);
  }
  DestroyIceberg();
  battle_->freezing = false;
  freezeAll(false);
  battle_->icebergDropping = false;
  emitEffect("thaw");
}

void PowerupController::UnFreezeForFire() {
  if (!battle_->freezing || !gameObject().activeInHierarchy()) return;
  StartRoutine(fireMeltSequence());
}

// Does the ending of freezeSequence early. Fire 2 seconds into a 5 second freeze thaws the
// monsters at 3 seconds instead of 6.
Routine PowerupController::fireMeltSequence() {
  MeltIceberg();
  emitEffect("melt_by_fire");
  co_await WaitForSeconds(kMeltSeconds);
  // Without this stop, a freeze still waiting would wake later, remove another iceberg from the
  // list and thaw monsters a second time.
  StopRoutine(freezeRoutine_);
  DestroyIceberg();
  battle_->freezing = false;
  freezeAll(false);
  battle_->icebergDropping = false;
  emitEffect("thaw");
}

void PowerupController::StopFireForFreeze() {
  if (battle_->monstersOnFire) battle_->firesOut = true;
}

// Only starts the animation and leaves the effect in the list, so that DestroyIceberg finds the
// same one a second later.
void PowerupController::MeltIceberg() {
  GameObject* effect = oldest(icebergEffects);
  if (effect == nullptr) return;
  if (auto* anim = effect->GetComponentInChildren<platform::Animator>()) anim->SetBool(kUnFreeze, true);
}

void PowerupController::DestroyIceberg() {
  GameObject* effect = oldest(icebergEffects);
  if (effect == nullptr) return;
  icebergEffects.erase(icebergEffects.begin());
  platform::Destroy(*effect);
}

void PowerupController::freezeAll(bool frozen) const {
  // The context holds weak handles, so monsters that have vanished are skipped.
  for (const auto& ref : battle_->monsters) {
    MonsterController* m = ref.get();
    if (m == nullptr) continue;
    if (frozen) {
      m->FreezeMe();
    } else {
      m->UnFreezeMe();
    }
  }
}

// ---- Gasoline cans ------------------------------------------------------------------------

void PowerupController::GasolineCanBlast() {
  if (gasolineCans.empty()) return;
  int blasts = 0;
  // Swapped out first: a can's fire may end a freeze, which touches nothing here, but no
  // blast can add to or walk the list while it is emptied.
  std::vector<Ref<GameObject>> cans;
  cans.swap(gasolineCans);
  for (const Ref<GameObject>& ref : cans) {
    GameObject* can = ref.get();
    if (can == nullptr) continue;
    if (auto* gasoline = can->GetComponent<GasolineCan>()) {
      gasoline->BlastGasoline();
      // The blast effect is a separate object placed where the can lies, so it outlives the can
      // destroyed just below.
      if (!gasoline->blastParticle.empty()) platform::Instantiate(gasoline->blastParticle, can->transform().position());
    }
    platform::Destroy(*can);
    // Counts only cans that still existed, so the traced number can be smaller than the list was.
    ++blasts;
  }
  emitEffect("cans_blast", {{"cans", blasts}});
}

}  // namespace deckguard
