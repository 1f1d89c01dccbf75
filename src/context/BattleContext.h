// SPDX-License-Identifier: MIT
// One battle's shared parts, flags and records. The battle screen builds it first (a root
// object "BattleContext") and it goes with the screen, so a new battle starts with every flag
// at its start value. Nothing about a battle is kept anywhere else: the parts reach each other
// through this object only.
//
// How a part gets it: once, in Awake, with `BattleContext::of(*this)`, which finds the context
// of the part's scene (making one when the scene has none: a test that builds a few parts gets
// a fresh context of its own). A part keeps it as a weak handle, since the context may go
// before the part when the screen is taken down.
//
// How a part is found: the parts below plug themselves in when they wake and out when they go
// (`plug`/`unplug`). A layer reaches the parts of its own and lower layers through their
// pointers; a lower layer (monsters, projectiles, player, defences) reaches a part above it
// only through one of the interfaces further down, and a part of a layer above the spawner
// (the tutorials, the monster introductions, the gifts, the boost, the explosive slots, the
// HUD's pop) the same way.
// Every pointer is null until its part plugs in; the callers then act as if that part were
// absent (no ship: nothing is hit; no tutorial: no hint is shown).
//
// Ownership: the context owns its records (the live monster list, the field's points, the
// flags); it refers to the parts, which belong to the screen. `level()` is the level choice of
// the process-wide services.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/CurrentLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class Collider2D;
class Scene;
class Transform;
}  // namespace platform

namespace deckguard {

// The parts (their headers are in the folders named beside them).
class ArmRotation;         // player
class BattlePanels;        // panels
class BattleState;         // battle
class BombShooter;         // defences
class CameraShake;         // presentation
class CoinCounter;         // context
class MonsterController;   // monsters
class ObjectivesPanel;     // panels
class PlayerController;    // player
class PowerupController;   // explosives
class ProjectileLauncher;  // projectiles
class Ship;                // defences
class ShipDefences;        // defences
class WaspController;      // monsters
class WaveSpawner;         // battle
class WeaponSelection;     // player
class WebShooter;          // defences
// The interfaces (context/).
class BattleGifts;
class BattleOutcome;
class BattleTutorial;
class BoostStatus;
class ExplosiveSlots;
class FlyingTargets;
class HitFeedback;
class KillTally;
class MonsterIntroductions;
class MonsterSpawner;
class ShipTarget;
class WeaponPopups;

class BattleContext : public platform::Component {
 public:
  static constexpr std::string_view kObjectName = "BattleContext";

  // The context of `scene`'s battle, made when the scene has none.
  static BattleContext& of(platform::Scene& scene);
  // The context of the battle `part` belongs to.
  static BattleContext& of(const platform::Component& part);
  // The context of `scene`, or nullptr when the scene shows no battle (the runner, tools).
  static BattleContext* find(platform::Scene& scene);

  // A part plugs in when it wakes (`plug(battle.ship, this)`) and out when it goes; a part
  // that is not the one plugged in leaves the entry alone.
  template <class Slot, class Part>
  static void plug(Slot*& slot, Part* part) {
    slot = part;
  }
  template <class Slot, class Part>
  static void unplug(Slot*& slot, Part* part) {
    if (slot == static_cast<Slot*>(part)) slot = nullptr;
  }

  // The level being played (the level choice of the process-wide services).
  CurrentLevel& level() const;

  // ---- Flags of the battle, each at its start value in every new battle ------------------

  // The player may fire: cleared by the pause, the failure and the victory, set again by
  // resume, revive and restart.
  bool firingAllowed = true;
  // All firing is locked: by the monster introductions and dialogues, by tutorial monsters and
  // by the box-collect tutorial; cleared when they end and when the player first becomes active.
  bool fireLocked = false;
  // A panel covers the battle.
  bool anyPanel = false;
  // The level has ended or is being left (the battle panels set it).
  bool gameOver = false;
  // Set at victory and final defeat, cleared by a restart and by every monster's set-up: the
  // monsters stand still and silent.
  bool levelEnded = false;
  // While set, every monster's fire goes out at its next step.
  bool firesOut = false;
  // Some monster burns (the battle manager plays the fire loop).
  bool monstersOnFire = false;
  // The explosives' battle-wide states: the monsters are frozen, an iceberg falls or melts, a
  // gas cloud lives.
  bool freezing = false;
  bool icebergDropping = false;
  bool mustardGas = false;

  // ---- Records -----------------------------------------------------------------------------

  // The live monsters (created and not yet removed), in creation order. Weak handles: a
  // destroyed monster reads empty until the spawner removes it.
  using MonsterList = std::vector<platform::Ref<MonsterController>>;
  MonsterList monsters;

  // The points of the battle screen's field, laid out by the screen builder. They are objects
  // of the screen and outlive every monster.
  struct Field {
    std::vector<platform::Transform*> flyingPoints;  // each with its flying path
    std::vector<platform::Transform*> spitPoints;
    std::vector<platform::Transform*> spiderPoints;    // each with a SpawnPoint
    std::vector<platform::Transform*> toAndFroPoints;  // 1 and 2 are the stops
  };
  Field field;

  // The world point (z = 0) under the touch of the latest shot, shared by every projectile:
  // each shot moves it, so projectiles in flight turn their checks toward the newest.
  platform::Vec3 shotTarget{};

  // The collider lists of area hits (projectiles, blasts), one per nesting depth: a hit can set
  // off another (a death that blows something up). Once they have grown to a battle's crowd, hits
  // allocate nothing; a hit nested deeper makes a list of its own.
  static constexpr std::size_t kHitListDepth = 4;
  std::array<std::vector<platform::Collider2D*>, kHitListDepth> hitLists;
  std::size_t hitListsInUse = 0;

  // The newest wasp or dragon spitter: every spit hurts by its attack power, also after it
  // has gone (then by `lastSpitterPower`).
  platform::Ref<WaspController> newestSpitter;
  std::int32_t lastSpitterPower = 0;

  // ---- The parts -----------------------------------------------------------------------------

  BattleState* state = nullptr;
  WaveSpawner* waveSpawner = nullptr;
  CoinCounter* coins = nullptr;
  BattlePanels* panels = nullptr;
  ObjectivesPanel* objectives = nullptr;
  Ship* ship = nullptr;
  ShipDefences* defences = nullptr;
  BombShooter* bombShooter = nullptr;
  WebShooter* webShooter = nullptr;
  CameraShake* cameraShake = nullptr;
  PlayerController* player = nullptr;
  WeaponSelection* weapons = nullptr;
  ArmRotation* arm = nullptr;
  ProjectileLauncher* launcher = nullptr;
  PowerupController* powerups = nullptr;

  // ---- What lower layers ask of the parts above them ---------------------------------------

  ShipTarget* shipTarget = nullptr;        // the ship
  MonsterSpawner* spawner = nullptr;       // the wave spawner
  KillTally* kills = nullptr;              // the battle manager
  FlyingTargets* flyingTargets = nullptr;  // the web shooter
  BattleOutcome* outcome = nullptr;        // the battle panels

  // ---- Parts reached through their interfaces (a part absent from a battle leaves its null) ----

  BattleTutorial* tutorial = nullptr;
  MonsterIntroductions* introductions = nullptr;
  BattleGifts* gifts = nullptr;
  BoostStatus* boost = nullptr;
  ExplosiveSlots* explosives = nullptr;
  WeaponPopups* weaponPopups = nullptr;
  HitFeedback* feedback = nullptr;  // hit, death and ship-hit effects (presentation)

  // Answers for the parts that may be absent.
  bool newMonsterPanelActive() const;
  int dynamites() const;
  bool boostRunning() const;
};

}  // namespace deckguard
