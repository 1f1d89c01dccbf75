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

  // Fields in the game's order. Template values come with the kind's template.
  std::string uniqueID;                              // template: two-digit catalogue number, "01", "02", ...
  MonsterTypes monsterType = MonsterTypes::Default;  // template
  float speed = 0.f;                                 // template; negative walks away from the target
  float healthPower = 0.f;                           // current health; the template's value is full health
  std::int32_t attackPower = 0;                      // template: the damage base of every attack
  bool to_and_FroMonster = false;                    // template: paces between the to-and-fro points
  bool flyingMonster = false;                        // template: follows a waypoint path, never walks
  bool freezeMonster = false;
  bool isMoveAllow = true;  // the per-frame movement runs only while true
  bool isMonsterMoving = false;
  bool isSkullAttack = false;                         // a skull's recoil is running
  platform::GameObject* endPoint = nullptr;           // horizontal stop for the attack
  platform::GameObject* endPoint_Mushtree = nullptr;  // the two walking bosses' stop
  int tutorialHintNumber = 0;                         // a tutorial crocodile's hint, 1 or 2
  bool attacking = false;                             // standing at the target; the attack loop may run
  bool isDied = false;                                // the death sequence has begun
  float monsterTotalHealth = 0.f;                     // the health that counts as full
  std::int32_t monsterValue = 2;                      // template: coins the monster is worth
  platform::Animator* monsterAnim = nullptr;          // the state machine on the first child
  bool _monsteronFire = false;
  std::string sortingLayerName;                   // given by the spawner: "MonsterLayer1" .. "MonsterLayer6"
  std::int32_t sortinglayerNumber = 0;            // given by the spawner: order offset inside that layer
  platform::GameObject* coinScoreText = nullptr;  // world text of `monsterValue`, rising at death
  platform::GameObject* healthBar = nullptr;      // its first child's first child is the fill
  platform::GameObject* fireFlameEffect = nullptr;
  platform::Animator* healthBarAnim = nullptr;  // "Damage", "Damage_Continous", "HealthParticle"
  bool isCoinAnim = false;                      // the coin text is rising
  platform::Transform* tnf_Pt = nullptr;        // the to-and-fro point walked to
  platform::GameObject* deathRipple = nullptr;
  platform::GameObject* movingRipples = nullptr;
  platform::GameObject* monsterSprite = nullptr;    // root of the picture parts
  platform::GameObject* monsterSkeleton = nullptr;  // the electrocuted picture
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
  platform::AudioSource* monsterAudioSource = nullptr;
  std::int32_t skullDamage = 0;
  std::int32_t tarViscosity = 0;  // percent of `orignalSpeed` kept inside tar
  bool isTarActivate = false;
  bool isTwinGenerated = false;  // given by the spawner; on a split twin's copy: it is the copy
  bool checkHealth = false;      // a boss still has its losing dialogue to trigger
  float inatialHealth = 0.f;     // a boss's template health
  // The battle's tutorial, taken at set-up while a tutorial is still to pass; null otherwise.
  BattleTutorial* aTutorialManager = nullptr;
  float showDialogue = 15.f;     // percent of `inatialHealth` under which a boss's dialogue comes
  bool once = false;             // this monster has started the dynamite tutorial
  std::int32_t prevNum = 0;      // index of the last to-and-fro point chosen
  float valuee = 0.f;            // scratch of the health bar arithmetic
  float fireDuration = 50.f;     // seconds of burning left
  bool fireEffectStart = false;  // the flame overlay is shown at the next fire step
  std::int32_t fireDamage = 0;   // health lost per second while burning
  bool isdamage_wait = false;    // a mustard-gas tick waits out its second
  std::vector<platform::Ref<platform::GameObject>> ancherList;  // anchors holding the monster
  bool acherAttacking = false;                                  // attacking an anchor
  bool isAttackOn = false;                                      // an anchor attack step is running
  float orignalSpeed = 0.f;                                     // `speed` at set-up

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
  void TutorialHint(int number) { tutorialHintNumber = number; }
  // The first child of `movingRipples` draws on `layerName` at order `layerNumber`.
  void SetMovingFrontRippleLayer(std::string_view layerName, int layerNumber);
  // Child 1 of `deathRipple` draws on the back layer with its order raised by `backNumber`,
  // child 0 on the front layer raised by `frontNumber`; with more than two children, child 3
  // goes like child 1 and child 2 like child 0.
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
  platform::GameObject* healthFill() const;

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
