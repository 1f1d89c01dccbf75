// SPDX-License-Identifier: MIT
// The explosives of one battle: the count of each of the ten kinds with its saved key and its
// button, the press on a button that starts a drag, and the battle-wide effects that several
// kinds leave: the freeze of every monster by an iceberg (with its melting, and fire ending it
// early), the gasoline cans waiting for a shot, and the live mustard-gas clouds. The states
// that other parts read are the battle context's flags: `firingAllowed` (the gun may fire),
// `freezing`, `icebergDropping` and `mustardGas`. It is the context's explosive slots for the
// monsters (the dynamite count), the projectiles (the cans) and the ship's bombs.
//
// Hooks: Awake (creation) plugs it into the battle context (`powerups`, `explosives`), reads the
// ten counts ("Explosive<id>Ammo", 0 when absent) and the freeze's length ("Explosive3Damage",
// 5 s) and blocks the gun; Start (first activation) lets the gun fire again unless a battle
// panel is open; Update gives the gun back on a field tap (see `fieldTapGivesGunBack`);
// OnDestroy takes it out of the context. The
// freeze and its early end are timed sequences on game time, owned by this object.
//
// For the other parts of the battle (the gifts, the tutorials):
//   addCount(kind, n)           adds n (a gift, or -1 for a use) to a kind's count: the badge
//                               shows it and it is saved and flushed at once;
//   RefreshCounterValues(v, b)  a gift of v to the kind of button b;
//   count(kind)                 the kind's count now;
//   buttonFor(kind)             the kind's button (nullptr before the slots exist or for an
//                               unknown kind), where gift flights aim;
//   activePowerups()            the 0-based kinds of the equipped slots, ascending.
//
// Ownership: the buttons, the slots, the hand and the landing point are objects of the battle
// screen set by its builder. The iceberg effects, cans and clouds are weak handles to objects
// on the field; the controller destroys the iceberg effects and cans, the clouds end
// themselves. Times are seconds of game time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "context/ExplosiveSlots.h"
#include "explosives/AreaHit.h"
#include "explosives/ExplosiveKinds.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace deckguard {

class BattleContext;
class PowerupButton;
class PowerupSlots;

class PowerupController : public platform::Component, public ExplosiveSlots {
 public:
  platform::Transform* spawnPosition = nullptr;               // builder: the player's hand, where throws start
  std::array<std::int32_t, ExplosiveKinds::kCount> counts{};  // by id - 1
  PowerupSlots* slots = nullptr;                              // builder
  PowerupButton* lastPressedButton = nullptr;
  platform::Ref<platform::GameObject> powerDragger;       // the item being dragged
  platform::Transform* icebergLandingPosition = nullptr;  // builder: the height an iceberg falls to
  // Effect templates (builder).
  std::string icebergEffect, dynamiteEffect, bombasticEffect;
  std::vector<platform::Ref<platform::GameObject>> icebergEffects;  // live, oldest first
  std::vector<platform::Ref<platform::GameObject>> gasolineCans;    // lying on the field
  std::vector<platform::Ref<platform::GameObject>> mustardClouds;   // live
  std::int32_t mustardDamage = 0;                                   // the damage of the last cloud as it landed
  std::int32_t freezeDuration = 0;                                  // seconds, from "Explosive3Damage"

  // Until the gifts' tap handler is on the battle screen (it owns this rule: a tap on the
  // field that hits no gift, with no panel open, gives the gun back after an explosive
  // button's press), this controller keeps it: a press not on the UI gives the gun back. The
  // gifts' handler switches it off when it is built.
  bool fieldTapGivesGunBack = true;

  static constexpr float kMeltSeconds = 1.f;

  // The press of every explosive button: blocks the gun and, when the kind may be used now,
  // makes the draggable item at the button.
  void SelectPowerUpX(PowerupButton& button);

  // Counting: `n` is -1 for a use, positive for a gift. Saved and flushed at once; a change of
  // the molotov count lets fires burn again after a freeze had put them out.
  void addCount(ExplosiveId kind, std::int32_t n);
  std::int32_t count(ExplosiveId kind) const;
  // A gift of `value` to the kind of `button`.
  void RefreshCounterValues(std::int32_t value, const PowerupButton& button);
  PowerupButton* buttonFor(ExplosiveId kind) const;
  const std::vector<std::int32_t>& activePowerups() const;
  // The button of `kind` may not be pressed although it has a count: an iceberg while a
  // freeze runs or an iceberg falls.
  bool isLockedForPress(ExplosiveId kind) const;

  // The freeze. An iceberg has landed: its effect joins the list.
  void IcebergEffectHolder(platform::GameObject& effect);
  // Starts the freeze sequence: every live monster freezes for `freezeDuration`, the oldest
  // iceberg melts for a second and goes, and the monsters thaw.
  void FreezingCountdown();
  // Fire melts the ice: a running freeze ends after the oldest iceberg's one-second melt.
  void UnFreezeForFire();
  // A freeze starting while monsters burn puts every fire out.
  void StopFireForFreeze();
  // The oldest iceberg effect starts melting ("UnFreeze"), or is removed and destroyed.
  void MeltIceberg();
  void DestroyIceberg();

  // ExplosiveSlots: the dynamite count; a projectile touched a can: every can on the field goes
  // off and is removed; each blast of the bombastic and of the ship's bomb (does nothing).
  int dynamiteCount() const override { return count(ExplosiveId::Dynamite); }
  void GasolineCanBlast() override;
  void BombasticBlaster() override {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Routine freezeSequence();
  platform::Routine fireMeltSequence();
  void freezeAll(bool frozen) const;

  platform::Ref<BattleContext> battle_;
  platform::RoutineId freezeRoutine_;
  AreaHit::Scratch scratch_;
};

}  // namespace deckguard
