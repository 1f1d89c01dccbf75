// SPDX-License-Identifier: MIT
// One monster on the battlefield. The wave spawner creates it from its kind's template,
// writes its placement fields (end point, sorting layer and order, ripple layers, speed) right
// after creation, and adds it to the live list. From then on the monster runs itself.
//
// The monster reaches the rest of the battle through its battle context: the ship, the
// spawner, the kill tally, the coins, the flags (context/BattleContext).
//
// Hooks: Awake finds the battle context and keeps the monster's own audio source and path
// follower. Start (the first frame
// after creation, when the spawner's writes are in place) is the set-up: full health, stored
// battle values, the layering of the picture parts, the sound switch, a revived boss's carried
// wounds, the tutorial hooks and the new-monster check. Update is the per-frame step: the
// tutorial hooks, the boss-losing dialogue, movement, fire, the rising coin text, mustard gas,
// the walk sound. Attack loops, the fire-out, the gas tick, the electric shock and the skull's
// recoil are timed sequences on game time, owned by the monster's object.
//
// The monster keeps the rules every kind shares. What differs by kind is data and rules of the
// kind's own: the kind's values (boss, standing, the doctor's patients, the attack blow) come
// from content/monsters.json (MonsterKinds), and a kind with rules of its own has a rules
// object (MonsterKindRules: the snail's shell, the sleepy mushroom, the boss tree, the spider
// twins, the spider doctor, the spider boss, the hedgehog, the tutorial crocodile) that the
// monster owns and calls at the moments those rules name; no choice by kind runs in a frame.
// Abilities with timing of their own are components beside the monster (the boss tree's spit
// and bubbles, the anchors, the sleepy mushroom's waking, the web spider's landing), and
// MonsterAnimEvents relays the animation events of those kinds to them. docs/monsters.md says
// where a new kind plugs in.
//
// Ownership: every GameObject pointer below names an object inside the monster's own tree
// (set by its template) or a point of the battle screen (set by the spawner); the monster
// owns none of them. The points outlive every monster of their screen. Clips belong to the
// AudioLibrary. Speeds are world units per second of game time; health and damage are hit
// points.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MonsterTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
class PathFollower;
}  // namespace platform

namespace deckguard {

class BattleContext;
class BattleTutorial;

class MonsterLook;
class MonsterKindRules;
struct MonsterKind;

class MonsterController : public platform::Component {
 public:
  // The monster kinds (foundation/MonsterTypes.h); every template carries one in `monsterType`.
  using MonsterTypes = deckguard::MonsterTypes;
  static constexpr int kMonsterTypeCount = deckguard::kMonsterTypeCount;
  static const std::array<std::string_view, kMonsterTypeCount>& monsterTypeNames();
  static std::string_view monsterTypeName(MonsterTypes type);
  static std::optional<MonsterTypes> monsterTypeFromName(std::string_view name);
  // The kind's flags of content/monsters.json (monsters/MonsterKinds): a boss (kinds 8, 13
  // and 19), a kind placed at a spider point that never walks (the two spiders).
  static bool isBoss(MonsterTypes type);
  static bool isStandingSpider(MonsterTypes type);

  // What the template gives (screens/MonsterTemplates), set before the monster wakes.
  std::string uniqueID;  // two-digit catalogue number, "01", "02", ...
  MonsterTypes monsterType = MonsterTypes::Default;
  std::int32_t attackPower = 0;                   // the damage base of every attack
  bool to_and_FroMonster = false;                 // paces between the to-and-fro points
  bool flyingMonster = false;                     // follows a waypoint path, never walks
  std::int32_t monsterValue = 2;                  // coins the monster is worth
  platform::GameObject* coinScoreText = nullptr;  // world text of `monsterValue`, rising at death
  platform::GameObject* healthBar = nullptr;      // shown and animated on hits; `healthFill` in it
  platform::GameObject* fireFlameEffect = nullptr;
  platform::GameObject* deathRipple = nullptr;
  platform::GameObject* movingRipples = nullptr;
  platform::GameObject* monsterSprite = nullptr;    // root of the picture parts
  platform::GameObject* monsterSkeleton = nullptr;  // the electrocuted picture
  // The parts the battle re-layers or reshapes, set by the builder with the objects above.
  platform::GameObject* healthFill = nullptr;         // the bar's fill, shortened as health drops
  platform::GameObject* movingRippleFront = nullptr;  // the moving ripple's picture
  platform::GameObject* deathRippleFront = nullptr;   // the death ripple's front and back pictures
  platform::GameObject* deathRippleBack = nullptr;
  platform::GameObject* skeletonPicture = nullptr;  // the electrocuted picture's sprite
  platform::GameObject* flamePicture = nullptr;     // the fire's sprite
  const platform::AudioClip* walkSfx_clip = nullptr;
  float walkSfx_volume = 1.f;
  const platform::AudioClip* attackSfx_clip = nullptr;
  float attackSfx_volume = 1.f;
  // Element 0 is also the boss tree's phase sound, element 1 its idle sound.
  std::vector<const platform::AudioClip*> deathSfx_clip;
  float deathSfx_volume = 1.f;
  // A bullet hits it: the kind's sound, and the snail's once it has left its shell.
  const platform::AudioClip* hitSfx_clip = nullptr;
  float hitSfx_volume = 1.f;
  const platform::AudioClip* shellOffHitSfx_clip = nullptr;

  // The template's health, which the set-up counts as full; afterwards the health left (a
  // benchmark's unbreakable monster, a test's wounded one).
  void setHealth(float health) { health_ = health; }
  // World units per second; negative walks away from the target. The template's speed, and
  // the spawner's for a split twin's walk back.
  void setSpeed(float speed) { speed_ = speed; }
  // The per-frame movement runs only while allowed (the spawner stops it for flyers).
  void setMoveAllowed(bool allowed) { moveAllowed_ = allowed; }
  // Given by the spawner: the sorting layer ("MonsterLayer1" .. "MonsterLayer6") and the
  // order offset inside it.
  void setSortingLayer(std::string_view layer, std::int32_t order) {
    sortingLayer_ = layer;
    sortingOrder_ = order;
  }
  // A split twin's copy carried its parent's fire: it goes out (the fire-out sequence) and
  // the copy no longer burns.
  void putOutFire();

  // What the monster is doing, for the parts that look at it.
  float health() const { return health_; }
  float fullHealth() const { return fullHealth_; }
  float speed() const { return speed_; }
  float startSpeed() const { return startSpeed_; }  // the speed at set-up
  // The speed it walks toward its end point at when nothing pushes it back: the set-up
  // speed, slowed by the tar while it stands in it.
  float walkingSpeed() const;
  bool isFrozen() const { return frozen_; }
  bool mayMove() const { return moveAllowed_; }
  bool isWalking() const { return walking_; }
  bool isAttacking() const { return attacking_; }  // at its target; its attack loop may run
  bool isDead() const { return dead_; }            // the death sequence has begun
  bool isBurning() const { return burning_; }
  bool inMustardGas() const { return gasTickWaiting_; }  // a gas tick waits out its second
  float fireSecondsLeft() const { return fireSecondsLeft_; }
  std::int32_t fireDamagePerSecond() const { return fireDamagePerSecond_; }
  bool isInTar() const { return inTar_; }
  bool skullRecoiling() const { return skullRecoil_; }
  // A split spider twin, or the copy of one.
  bool hasSplit() const { return split_; }
  bool bossDialoguePending() const { return bossDialoguePending_; }
  float templateHealth() const { return templateHealth_; }  // a boss's health at set-up
  bool dynamiteTutorialStarted() const { return dynamiteTutorialStarted_; }
  bool coinTextRising() const { return coinTextRising_; }
  std::int32_t skullDamage() const { return skullDamage_; }
  std::int32_t tarShare() const { return tarShare_; }           // percent of the start speed kept in tar
  platform::GameObject* endPoint() const { return endPoint_; }  // horizontal stop for the attack
  platform::GameObject* bossStop() const { return bossStop_; }  // the two walking bosses' stop
  platform::Transform* pacingTarget() const { return pacingTarget_; }
  const std::string& sortingLayerName() const { return sortingLayer_; }
  std::int32_t sortingOrder() const { return sortingOrder_; }
  platform::Animator* animator() const { return animator_; }  // the state machine on the first child
  platform::Animator* healthBarAnimator() const { return healthBarAnimator_; }
  platform::AudioSource* audioSource() const { return audioSource_; }
  BattleTutorial* tutorialManager() const { return tutorial_; }
  // The anchors that hold the monster, first the one it attacks.
  const std::vector<platform::Ref<platform::GameObject>>& anchors() const { return anchors_; }
  bool attackingAnchor() const { return attackingAnchor_; }
  bool anchorStepRunning() const { return anchorStepRunning_; }

  // Rules of the game.
  static constexpr float kTwinCopyFullHealth = 100.f;
  static constexpr float kFireSeconds = 10.f;
  static constexpr float kFireFadeSeconds = 0.3f;
  static constexpr std::int32_t kGasDamage = 5;
  static constexpr float kGasTickSeconds = 1.f;
  static constexpr float kShockSeconds = 0.1f;
  static constexpr float kSkullRecoilSpeed = -2.f;
  static constexpr float kSkullRecoilSeconds = 2.5f;
  static constexpr float kStopTolerance = 0.01f;  // the walking bosses' stop test
  static constexpr float kTutorialLineX = 5.f;    // local x of the dynamite tutorial's line
  static constexpr float kCoinTextTop = 4.f;      // local height the coin text rises toward
  static constexpr float kCoinTextHideAt = 3.f;
  static constexpr float kCoinTextSpeed = 3.f;

  // Called by the spawner right after creation: both stop points become `endpoint`'s object.
  void EndPoint(platform::Transform* endpoint);
  // Called by the spawner for a tutorial crocodile: which of the two it is (1 or 2), so that it
  // shows and hides its own hint even when the other was made or killed in between.
  void TutorialHint(int number) { tutorialHint_ = number; }
  int tutorialHint() const { return tutorialHint_; }
  // `movingRippleFront` draws on `layerName` at order `layerNumber`.
  void SetMovingFrontRippleLayer(std::string_view layerName, int layerNumber);
  // `deathRippleBack` draws on the back layer with its order raised by `backNumber`,
  // `deathRippleFront` on the front layer raised by `frontNumber`.
  void SetDeathRippleLayer(std::string_view backName, int backNumber, std::string_view frontName, int frontNumber);
  // Copies the state that a split twin takes from its parent: kind, health, speed and the
  // state flags (a copy of an attacking twin is attacking too).
  void copyStateFrom(const MonsterController& parent);
  // Plays the sound of a bullet hitting this monster through the sound manager.
  void PlayHitSound() const;
  // Marks this monster as the copy of a split twin: it counts kTwinCopyFullHealth as full
  // health, and its bar (built full from the template) shows at once the health it
  // carries from its parent.
  void becomeTwinCopy();

  // Damage. `_bulletId` is the multi-kill shot number of the caller, -1 for none.
  void DamageMonster(std::int32_t _damage, std::int32_t _bulletId);
  // Shortens the health bar by a loss of `value` health (a boss's loss is carried over).
  void MonsterHealthBar(float value);
  // The kill bookkeeping after a hit.
  void MonsterFinished(std::int32_t _bId);
  // Ignites, or one fire step when already burning (also called once a frame while burning).
  void MonsterOnFire(bool isGasoline, bool isFlame);
  // The fire-out sequence.
  void DisableFire();
  void FreezeMe();
  void UnFreezeMe();
  void ElectricShockEffect();
  void TarBarrelTriggerIn();
  void TarBarrelTriggerOut();
  void SkullAttack();
  // Full heal of this monster.
  void HappyAgain();
  void MonsterDeath();
  // Removal, at the end of the death animation.
  void DestroyMonster();

  // Attacks. Begins the attack loop with damage base `_damageAmount`.
  void MonsterAttackMode(float _damageAmount);
  // The hedgehog's blast at the ship.
  void MonsterSuicideBlast();
  // The end of a to-and-fro monster's attack: it walks on to its next point.
  void BackFromAttack();

  // Keeps the walk sound going (called each frame while walking).
  void PlayLoopEffect(const platform::AudioClip* clip, float volume);

  MonsterController();
  ~MonsterController() override;
  MonsterController(const MonsterController&) = delete;
  MonsterController& operator=(const MonsterController&) = delete;

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- For the kind rules (MonsterKindRules) -------------------------------------------
  // The kind's shared values (content/monsters.json).
  const MonsterKind& kind() const;
  // The kind's rules, made for `monsterType` on first use.
  MonsterKindRules& rules();
  // The rules as the kind's own class, or nullptr when the monster is of another kind.
  template <class Rules>
  Rules* rulesAs() {
    return dynamic_cast<Rules*>(&rules());
  }
  BattleContext& battle() const { return *battle_; }
  void trigger(const char* name);
  // Steps toward the horizontal position `x` by at most `speed` x frame time.
  void stepToward(float x);
  // Asks the spawner for this spider's twin.
  void splitTwin();
  // A one-shot through the sound manager.
  void playEffect(const platform::AudioClip* clip, float volume) const;

 private:
  platform::Routine attackLoop(float damageBase);
  platform::Routine fireOut();
  platform::Routine gasTick();
  platform::Routine shock();
  platform::Routine skullRecoil();

  void applyLayering();
  void carryBossWounds();
  void newMonsterCheck();
  bool tutorialFireLockDue();
  // False when the rest of the frame is to be skipped.
  bool tutorialHooks();
  void movement();
  void pickNextToAndFroPoint();
  void reachedEndPoint();
  void mustardGasCheck();
  void riseCoinText();
  platform::Vec3 barPlace() const;  // where the health bar hangs (the monster's place without one)

  // The anchor attack steps through the anchors that hold the monster.
  friend class AnchorAttack;
  // The kind rules reach the monster's state through their base class.
  friend class MonsterKindRules;

  float speed_ = 0.f;
  float health_ = 0.f;
  float fullHealth_ = 0.f;      // the health that counts as full
  float templateHealth_ = 0.f;  // a boss's health at set-up
  float startSpeed_ = 0.f;
  bool frozen_ = false;
  bool moveAllowed_ = true;
  bool walking_ = false;  // drives the walk sound
  bool skullRecoil_ = false;
  bool attacking_ = false;
  bool dead_ = false;
  bool burning_ = false;
  bool coinTextRising_ = false;
  bool inTar_ = false;
  bool split_ = false;
  bool bossDialoguePending_ = false;
  float bossDialogueShare_ = 15.f;  // percent of the template health under which it comes
  bool dynamiteTutorialStarted_ = false;
  bool showFlameNext_ = false;   // the flame overlay is shown at the next fire step
  bool gasTickWaiting_ = false;  // a mustard-gas tick waits out its second
  bool attackingAnchor_ = false;
  bool anchorStepRunning_ = false;
  float fireSecondsLeft_ = 50.f;
  std::int32_t fireDamagePerSecond_ = 0;
  std::int32_t skullDamage_ = 0;
  std::int32_t tarShare_ = 0;
  std::int32_t lastPacingPoint_ = 0;  // index of the last to-and-fro point chosen
  int tutorialHint_ = 0;              // a tutorial crocodile's hint, 1 or 2
  platform::GameObject* endPoint_ = nullptr;
  platform::GameObject* bossStop_ = nullptr;
  platform::Transform* pacingTarget_ = nullptr;  // the to-and-fro point walked to
  std::string sortingLayer_;
  std::int32_t sortingOrder_ = 0;
  platform::Animator* animator_ = nullptr;
  platform::Animator* healthBarAnimator_ = nullptr;  // "Damage", "Damage_Continous", "HealthParticle"
  platform::AudioSource* audioSource_ = nullptr;
  // The battle's tutorial, taken at set-up while a tutorial is still to pass; null otherwise.
  BattleTutorial* tutorial_ = nullptr;
  std::vector<platform::Ref<platform::GameObject>> anchors_;
  std::unique_ptr<MonsterKindRules> rules_;
  MonsterTypes rulesType_ = MonsterTypes::Default;  // the kind `rules_` was made for
  platform::PathFollower* follower_ = nullptr;
  MonsterLook* look_ = nullptr;
  bool copied_ = false;       // a split twin's copy: its state came from its parent
  bool audioPaused_ = false;  // the source was paused with the battle music
  platform::Ref<BattleContext> battle_;
  bool frozenByHint_ = false;  // the collect or the boost hint stopped it (tutorial levels)
  bool heldFireLock_ = false;  // a tutorial snail's rule locked the gun for its dynamite
};

}  // namespace deckguard
