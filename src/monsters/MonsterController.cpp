// SPDX-License-Identifier: MIT
#include "monsters/MonsterController.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "context/BattleContext.h"
#include "context/BattleGifts.h"
#include "context/BattleTutorial.h"
#include "context/CoinCounter.h"
#include "context/FlyingTargets.h"
#include "context/HitFeedback.h"
#include "context/KillTally.h"
#include "context/MonsterIntroductions.h"
#include "context/MonsterSpawner.h"
#include "context/ShipTarget.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/AnchorAttack.h"
#include "monsters/MonsterCoinText.h"
#include "monsters/MonsterKindRules.h"
#include "monsters/MonsterKinds.h"
#include "monsters/MonsterLook.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/path/PathFollower.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;
using platform::Routine;
using platform::SpriteRenderer;
using platform::WaitForSeconds;
using Types = MonsterController::MonsterTypes;

namespace {

constexpr std::array<std::string_view, MonsterController::kMonsterTypeCount> kNames = {
    "Default",     "Tutorial",     "Crocodile",   "Snail",       "Snail_NoShell",  "Hedgehog",       "Wasper",
    "Scorpian",    "BossScorpian", "FemaleBale",  "MaleBale",    "MushroomSleepy", "MushroomBubbly", "BossMushTree",
    "ElectricEye", "Dragon",       "SpiderTwins", "SpiderWeber", "SpiderDoctor",   "BossSpiderMama",
};

// Store keys of the battle values a monster reads.
constexpr int kSpikesId = 3;
constexpr int kMolotovId = 2;
constexpr int kGasolineId = 4;
constexpr int kFlamethrowerId = 5;
constexpr int kFireDamageDefault = 1;
constexpr int kPercent = 100;  // the whole of a speed_, as the tar keeps a share of it
// The kind "01" is never introduced by the new-monster panel.
constexpr std::string_view kNeverIntroduced = "01";
// The to-and-fro point that is the mustard-gas line.
constexpr std::size_t kGasLinePoint = 1;
// A gift coin is dropped when a draw in 1..99 is at most the drop chance.
constexpr int kCoinDrawMin = 1;
constexpr int kCoinDrawEnd = 100;
// A revived boss whose carried wounds leave it nothing keeps this much, so it can still die.
constexpr float kRevivedBossMinimumHealth = 1.f;

SpriteRenderer* spriteOf(GameObject* part) { return part ? part->GetComponent<SpriteRenderer>() : nullptr; }

void setLayer(GameObject* part, std::string_view layer, int order) {
  if (SpriteRenderer* s = spriteOf(part)) {
    s->setSortingLayer(layer);
    s->setSortingOrder(order);
  }
}

void raiseLayer(GameObject* part, std::string_view layer, int raise) {
  if (SpriteRenderer* s = spriteOf(part)) {
    s->setSortingLayer(layer);
    s->setSortingOrder(s->sortingOrder() + raise);
  }
}

// A picture part and every part hanging from it: our rigs stand in for one deformable
// sprite mesh, so the whole part moves to the monster's layer together.
void raiseTree(GameObject& part, std::string_view layer, int raise) {
  raiseLayer(&part, layer, raise);
  for (const platform::Transform* child : part.transform().children()) raiseTree(child->gameObject(), layer, raise);
}

bool shipAlive(const BattleContext& battle) { return battle.shipTarget != nullptr && battle.shipTarget->afloat(); }

// Saved damages are read as at least 0: a damaged save must not make a fire heal.
int storedFireDamage(bool isGasoline, bool isFlame) {
  if (isGasoline) return keys::atLeast(keys::explosiveDamage(kGasolineId), kFireDamageDefault, 0);
  if (isFlame) return keys::atLeast(keys::weaponDamage(kFlamethrowerId), kFireDamageDefault, 0);
  return keys::atLeast(keys::explosiveDamage(kMolotovId), kFireDamageDefault, 0);
}

int parseId(std::string_view text) {
  int id = 0;
  std::from_chars(text.data(), text.data() + text.size(), id);
  return id;
}

}  // namespace

const std::array<std::string_view, MonsterController::kMonsterTypeCount>& MonsterController::monsterTypeNames() {
  return kNames;
}

std::string_view MonsterController::monsterTypeName(MonsterTypes type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

std::optional<MonsterController::MonsterTypes> MonsterController::monsterTypeFromName(std::string_view name) {
  const auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  return static_cast<MonsterTypes>(it - kNames.begin());
}

bool MonsterController::isBoss(MonsterTypes type) { return MonsterKinds::of(type).boss; }

bool MonsterController::isStandingSpider(MonsterTypes type) { return MonsterKinds::of(type).standing; }

// ---- Placement, called by the spawner ---------------------------------------------------

void MonsterController::EndPoint(platform::Transform* endpoint) {
  GameObject* point = endpoint ? &endpoint->gameObject() : nullptr;
  endPoint_ = point;
  bossStop_ = point;
}

void MonsterController::SetMovingFrontRippleLayer(std::string_view layerName, int layerNumber) {
  setLayer(movingRippleFront, layerName, layerNumber);
}

void MonsterController::SetDeathRippleLayer(std::string_view backName, int backNumber, std::string_view frontName,
                                            int frontNumber) {
  raiseLayer(deathRippleBack, backName, backNumber);
  raiseLayer(deathRippleFront, frontName, frontNumber);
}

void MonsterController::copyStateFrom(const MonsterController& parent) {
  uniqueID = parent.uniqueID;
  monsterType = parent.monsterType;
  speed_ = parent.speed_;
  health_ = parent.health_;
  attackPower = parent.attackPower;
  monsterValue = parent.monsterValue;
  to_and_FroMonster = parent.to_and_FroMonster;
  flyingMonster = parent.flyingMonster;
  frozen_ = parent.frozen_;
  moveAllowed_ = parent.moveAllowed_;
  walking_ = parent.walking_;
  attacking_ = parent.attacking_;
  burning_ = parent.burning_;
  fireSecondsLeft_ = parent.fireSecondsLeft_;
  fireDamagePerSecond_ = parent.fireDamagePerSecond_;
  inTar_ = parent.inTar_;
  // The copy walks backward out of its parent first; its set-up must not take that speed_
  // for its own, or tar and the skull's recoil would send it back the wrong way for good.
  startSpeed_ = parent.startSpeed_;
  copied_ = true;
}

void MonsterController::PlayHitSound() const {
  // The rules are made in Awake; a monster that never woke plays its plain hit sound.
  playEffect(rules_ != nullptr ? rules_->hitSound(*this) : hitSfx_clip, hitSfx_volume);
}

void MonsterController::becomeTwinCopy() {
  split_ = true;
  fullHealth_ = kTwinCopyFullHealth;
  if (GameObject* fill = healthFill) {
    platform::Vec3 s = fill->transform().localScale();
    s.x = std::clamp(health_ / fullHealth_, 0.f, 1.f);
    fill->transform().setLocalScale(s);
    if (s.x <= 0.f && healthBar != nullptr) healthBar->SetActive(false);
  }
}

// ---- Set-up -------------------------------------------------------------------------------

MonsterController::MonsterController() = default;
MonsterController::~MonsterController() = default;

const MonsterKind& MonsterController::kind() const { return MonsterKinds::of(monsterType); }

MonsterKindRules& MonsterController::rules() {
  // Made dynamiteTutorialStarted_, when the monster wakes; again only if a test changes the kind afterwards.
  if (rules_ == nullptr || rulesType_ != monsterType) {
    rules_ = MonsterKindRules::make(monsterType);
    rulesType_ = monsterType;
  }
  return *rules_;
}

void MonsterController::Awake() {
  battle_ = BattleContext::of(*this);
  rules();
  audioSource_ = gameObject().GetComponent<platform::AudioSource>();
  follower_ = gameObject().GetComponent<platform::PathFollower>();
  look_ = gameObject().GetComponent<MonsterLook>();
  // Provisional until Start: a hit before the first frame must find a health to measure.
  if (monsterSprite != nullptr) animator_ = monsterSprite->GetComponent<platform::Animator>();
  if (healthBar != nullptr) healthBarAnimator_ = healthBar->GetComponent<platform::Animator>();
  fullHealth_ = health_;
  startSpeed_ = speed_;
}

void MonsterController::Start() {
  if (isBoss(monsterType)) {
    bossDialoguePending_ = true;
    templateHealth_ = health_;
  }
  battle_->levelEnded = false;
  if (monsterSprite != nullptr) animator_ = monsterSprite->GetComponent<platform::Animator>();
  fullHealth_ = split_ ? kTwinCopyFullHealth : health_;
  if (healthBar != nullptr) healthBarAnimator_ = healthBar->GetComponent<platform::Animator>();
  // Clamped as read: the tar keeps a share of the speed_ (0 to 100 %), a skull never heals.
  skullDamage_ = keys::atLeast(keys::explosiveDamage(8), keys::kSkullDamageDefault, 0);
  tarShare_ = keys::clampedInt(keys::defenceDamage(5), keys::kTarViscosityDefault, 0, kPercent);
  if (!copied_) startSpeed_ = speed_;
  if (to_and_FroMonster && !battle_->field.toAndFroPoints.empty())
    pacingTarget_ = battle_->field.toAndFroPoints.front();

  applyLayering();
  if (coinScoreText != nullptr) {
    if (auto* text = coinScoreText->GetComponent<MonsterCoinText>()) text->setText(fmt::format("+{}", monsterValue));
  }
  // The monsters create the switch when it is missing; the write becomes durable with the
  // next flush of any other part of the game.
  if (!ProgressStore::HasKey(keys::Sound)) ProgressStore::SetBool(keys::Sound, true);
  if (!ProgressStore::GetBool(keys::Sound) && audioSource_ != nullptr) audioSource_->setMute(true);

  carryBossWounds();
  rules();
  if (kind().standing) playEffect(walkSfx_clip, walkSfx_volume);

  const bool tutorialsPending =
      ProgressStore::GetInt(keys::DynamiteTutorial) == 0 || ProgressStore::GetInt(keys::TuT) == 0;
  if (tutorialsPending && battle_->tutorial != nullptr) tutorial_ = battle_->tutorial;
  if (tutorialFireLockDue()) battle_->fireLocked = true;
  newMonsterCheck();
}

void MonsterController::applyLayering() {
  // A monster the spawner has not placed keeps the layers its template drew it on.
  if (sortingLayer_.empty()) return;
  if (monsterSprite != nullptr) {
    for (const platform::Transform* child : monsterSprite->transform().children()) {
      raiseTree(child->gameObject(), sortingLayer_, sortingOrder_);
    }
  }
  setLayer(skeletonPicture, sortingLayer_, sortingOrder_);
  raiseLayer(flamePicture, sortingLayer_, sortingOrder_);
}

void MonsterController::carryBossWounds() {
  if (!isBoss(monsterType) || !Services::get().reviveUsed) return;
  const float carried = ProgressStore::GetFloat(keys::BossHealthDamage);
  // The carried damage may exceed the boss's health (a killing blow counts in full); the
  // boss then still has to be killed dynamiteTutorialStarted_, or its wave could never end.
  health_ = std::max(fullHealth_ - carried, kRevivedBossMinimumHealth);
  if (GameObject* fill = healthFill; fill != nullptr && fullHealth_ > 0.f) {
    platform::Vec3 s = fill->transform().localScale();
    s.x -= carried / fullHealth_;
    fill->transform().setLocalScale(s);
    if (s.x <= 0.f && healthBar != nullptr) healthBar->SetActive(false);
  }
}

void MonsterController::newMonsterCheck() {
  const std::string key = keys::isNewMonster(uniqueID);
  if (ProgressStore::GetInt(key) != 0 || uniqueID == kNeverIntroduced) return;
  ProgressStore::SetInt(key, 2);
  if (MonsterIntroductions* intro = battle_->introductions) intro->ShowNewMonsterAppearPanel(parseId(uniqueID), true);
}

bool MonsterController::tutorialFireLockDue() {
  if (tutorial_ == nullptr || !rules().leadsDynamiteTutorial() || dead_) return false;
  return ProgressStore::GetInt(keys::TuT) == 0 && !tutorial_->secondTutorialShown() &&
         ProgressStore::GetInt(keys::DynamiteTutorial) != 0 && battle_->dynamites() > 0;
}

// ---- The per-frame step -------------------------------------------------------------------

void MonsterController::Update() {
  if (tutorialFireLockDue()) {
    battle_->fireLocked = true;
    heldFireLock_ = true;
  } else if (heldFireLock_ && battle_->dynamites() <= 0) {
    // The lock waited for a dynamite: with none left it would hold the gun for good.
    heldFireLock_ = false;
    battle_->fireLocked = false;
  }

  if (bossDialoguePending_ && health_ < bossDialogueShare_ * templateHealth_ / 100.f) {
    bossDialoguePending_ = false;
    MonsterIntroductions* intro = battle_->introductions;
    if (intro != nullptr && !intro->shownOnceInBossLevels()) intro->BossIsGettingLose(parseId(uniqueID));
  }

  if (battle_->newMonsterPanelActive()) FreezeMe();

  if (!dynamiteTutorialStarted_ && !tutorialHooks()) return;

  if (battle_->levelEnded) {
    if (audioSource_ != nullptr) audioSource_->Stop();
  } else {
    if (moveAllowed_) movement();
    if (burning_) MonsterOnFire(false, false);
    if (coinTextRising_) riseCoinText();
    if (battle_->mustardGas) mustardGasCheck();
    if (walking_ || (flyingMonster && !dead_)) PlayLoopEffect(walkSfx_clip, walkSfx_volume);
  }

  // The monster's own sounds pause with the battle music.
  const SoundManager* sound = Services::sound();
  const bool musicPaused = sound != nullptr && sound->isPause;
  if (audioSource_ != nullptr && musicPaused != audioPaused_) {
    audioPaused_ = musicPaused;
    if (audioPaused_) {
      audioSource_->Pause();
    } else {
      audioSource_->UnPause();
    }
  }
}

bool MonsterController::tutorialHooks() {
  // The hooks talk to the tutorial manager; a battle without one has no tutorial to wait for.
  if (tutorial_ == nullptr) return true;
  BattleTutorial& tutorial = *tutorial_;
  const bool dynamiteTutorialDone = ProgressStore::GetInt(keys::DynamiteTutorial) != 0;
  const float x = transform().localPosition().x;
  const bool boxShown = tutorial.boxCollectTutorialShown();

  if (!dynamiteTutorialDone) {
    if ((x < kTutorialLineX || boxShown) && !rules().ignoresTutorialFreezes()) {
      FreezeMe();
      if (x <= kTutorialLineX) {
        tutorial.StartDynamiteTutorial1();
        dynamiteTutorialStarted_ = true;
      }
    } else if (!battle_->newMonsterPanelActive() && frozen_) {
      // Only a frozen monster is thawed: thawing a walking one would begin a new attack
      // loop every frame while its "Attack" is pending.
      UnFreezeMe();
    }
  }

  if (ProgressStore::GetInt(keys::TuT) == 0 && dynamiteTutorialDone && !rules().ignoresTutorialFreezes() &&
      !tutorial.secondTutorialShown() && !dead_) {
    if (boxShown || tutorial.thirdTutorialShown()) {
      FreezeMe();
      frozenByHint_ = true;
      return false;
    }
    // The hint has closed: a monster it stopped walks on (the level-2 box thaws everyone at
    // its end, but a monster stopped on level 1 would otherwise stand for good, and a snail
    // standing beyond the drop zone would hold the fire locked with no dynamite to reach it).
    if (frozenByHint_) {
      frozenByHint_ = false;
      if (!battle_->newMonsterPanelActive() && frozen_) UnFreezeMe();
    }
    if (x < kTutorialLineX && rules().leadsDynamiteTutorial() && battle_->dynamites() > 0) {
      tutorial.StartDynamiteTutorial1();
      dynamiteTutorialStarted_ = true;
      battle_->fireLocked = true;
      heldFireLock_ = true;
      FreezeMe();
    }
  }
  return true;
}

void MonsterController::stepToward(float x) {
  platform::Transform& t = transform();
  const platform::Vec3 at = t.position();
  const platform::Vec2 next = platform::Vec2::moveTowards(at.xy(), {x, at.y}, speed_ * platform::Time::deltaTime);
  t.setPosition({next.x, next.y, 0.f});
}

void MonsterController::movement() {
  if (frozen_) {
    walking_ = false;
    return;
  }
  if (to_and_FroMonster) {
    if (pacingTarget_ == nullptr) return;
    walking_ = true;
    stepToward(pacingTarget_->position().x);
    if (transform().position().x == pacingTarget_->position().x) {
      pickNextToAndFroPoint();
      trigger("Attack");
      moveAllowed_ = false;
      walking_ = false;
    }
    return;
  }

  if (rules().move(*this) || kind().standing) return;
  if (endPoint_ == nullptr) return;
  stepToward(endPoint_->transform().position().x);
  walking_ = true;
  if (transform().position().x - endPoint_->transform().position().x <= 0.f && !attacking_) reachedEndPoint();
}

void MonsterController::reachedEndPoint() {
  attacking_ = true;
  walking_ = false;
  rules().arrive(*this);
}

void MonsterController::pickNextToAndFroPoint() {
  const std::vector<platform::Transform*>& points = battle_->field.toAndFroPoints;
  if (points.empty()) return;
  const int count = static_cast<int>(points.size());
  int next = 0;
  if (count > 1) {
    // Uniform over every point but the last one chosen: the same choice as drawing again
    // until the draw differs, in one draw.
    next = platform::Random::Range(0, count - 1);
    if (next >= lastPacingPoint_) ++next;
  }
  lastPacingPoint_ = next;
  pacingTarget_ = points[static_cast<std::size_t>(next)];
}

void MonsterController::BackFromAttack() {
  moveAllowed_ = true;
  walking_ = true;
  if (pacingTarget_ != nullptr) stepToward(pacingTarget_->position().x);
}

void MonsterController::riseCoinText() {
  if (coinScoreText == nullptr) {
    coinTextRising_ = false;
    return;
  }
  platform::Transform& t = coinScoreText->transform();
  platform::Vec3 p = t.localPosition();
  p.y = std::min(p.y + kCoinTextSpeed * platform::Time::deltaTime, kCoinTextTop);
  t.setLocalPosition(p);
  if (p.y >= kCoinTextHideAt) {
    coinScoreText->SetActive(false);
    coinTextRising_ = false;
  }
}

void MonsterController::PlayLoopEffect(const platform::AudioClip* clip, float volume) {
  platform::AudioSource* source = audioSource_;
  // A source held with the battle music is not idle: it goes on when the music does.
  if (source == nullptr || clip == nullptr || audioPaused_) return;
  const bool sound = ProgressStore::GetBool(keys::Sound);
  if (source->isPlaying()) {
    if (!sound) {
      source->Stop();
    } else if (rules().walkSoundGivesWay(*this, source->clip())) {
      // Walking interrupts a kind's own sound (the boss tree's idle).
      source->setClip(clip);
      source->setVolume(volume);
      source->Play();
    }
    return;
  }
  if (!sound) return;
  source->setMute(false);
  source->setClip(clip);
  source->setVolume(volume);
  source->Play();
}

// ---- Attacks ------------------------------------------------------------------------------

void MonsterController::MonsterAttackMode(float _damageAmount) {
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine(attackLoop(_damageAmount));
}

Routine MonsterController::attackLoop(float damageBase) {
  MonsterKindRules& kindRules = rules();
  if (kindRules.attackInstead(*this, damageBase)) co_return;
  // The kind's rule is decided dynamiteTutorialStarted_: a snail's loop begun with its shell keeps its slow blow.
  const MonsterBlow& blow = kindRules.blow(*this);
  const float damage = damageBase / blow.damageDivisor;
  while (shipAlive(*battle_) && attacking_ && !frozen_ && kindRules.mayBlow(*this)) {
    trigger(blow.trigger.c_str());
    playEffect(attackSfx_clip, attackSfx_volume);
    kindRules.land(*this, damage);
    co_await WaitForSeconds(blow.interval);
  }
  kindRules.attackLoopEnded(*this);
}

void MonsterController::MonsterSuicideBlast() {
  dead_ = true;
  moveAllowed_ = false;
  trigger("Attack");
}

// ---- Damage -------------------------------------------------------------------------------

void MonsterController::DamageMonster(std::int32_t _damage, std::int32_t _bulletId) {
  if (!(health_ > 0.f)) return;
  health_ -= static_cast<float>(_damage);
  MonsterHealthBar(static_cast<float>(_damage));
  if (healthBarAnimator_ != nullptr) healthBarAnimator_->SetTrigger("Damage");
  if (look_ != nullptr) look_->flash();
  if (HitFeedback* fx = battle_->feedback)
    fx->monsterHit(gameObject(), transform().position(), barPlace(), static_cast<float>(_damage));
  rules().afterHit(*this);
  MonsterFinished(_bulletId == -1 ? 0 : _bulletId);
}

void MonsterController::splitTwin() {
  if (MonsterSpawner* spawner = battle_->spawner) {
    spawner->SpiderTwinning(gameObject(), endPoint_ != nullptr ? &endPoint_->transform() : nullptr, *this);
  }
}

platform::Vec3 MonsterController::barPlace() const {
  return healthBar != nullptr ? healthBar->transform().position() : transform().position();
}

void MonsterController::MonsterHealthBar(float value) {
  if (fullHealth_ > 0.f) {
    const float left = 1.f - value / fullHealth_;
    if (GameObject* fill = healthFill) {
      platform::Vec3 s = fill->transform().localScale();
      s.x -= 1.f - left;
      fill->transform().setLocalScale(s);
      if (s.x <= 0.f && healthBar != nullptr) healthBar->SetActive(false);
    }
  }
  if (isBoss(monsterType)) {
    ProgressStore::SetFloat(keys::BossHealthDamage, ProgressStore::GetFloat(keys::BossHealthDamage) + value);
    ProgressStore::Flush();
  }
}

void MonsterController::MonsterFinished(std::int32_t _bId) {
  if (health_ > 0.f || dead_) return;
  if (MonsterSpawner* spawner = battle_->spawner) spawner->countKill();
  if (MonsterIntroductions* intro = battle_->introductions) intro->CheckTotalNoOfDeadMonsters();
  MonsterDeath();
  if (KillTally* kills = battle_->kills) kills->MultiKillCalculator(_bId, monsterValue);
}

void MonsterController::MonsterOnFire(bool isGasoline, bool isFlame) {
  if (dead_) return;
  if (showFlameNext_) {
    if (fireFlameEffect != nullptr) fireFlameEffect->SetActive(true);
    showFlameNext_ = false;
  }
  const float dt = platform::Time::deltaTime;
  if (burning_) {
    if (fireSecondsLeft_ > 0.f && !battle_->firesOut) {
      fireSecondsLeft_ -= dt;
      battle_->monstersOnFire = true;
      health_ -= dt * static_cast<float>(fireDamagePerSecond_);
      if (HitFeedback* fx = battle_->feedback)
        fx->monsterBurnt(gameObject(), barPlace(), dt * static_cast<float>(fireDamagePerSecond_));
    } else {
      burning_ = false;
      battle_->monstersOnFire = false;
      fireSecondsLeft_ = 0.f;
      if (healthBarAnimator_ != nullptr) healthBarAnimator_->SetBool("Damage_Continous", false);
      DisableFire();
    }
  } else {
    burning_ = true;
    battle_->monstersOnFire = true;
    showFlameNext_ = true;
    if (healthBarAnimator_ != nullptr) healthBarAnimator_->SetBool("Damage_Continous", true);
    fireDamagePerSecond_ = storedFireDamage(isGasoline, isFlame);
    fireSecondsLeft_ = kFireSeconds;
  }
  if (health_ <= 0.f && !dead_) {
    // A fire kill is not a counted kill: no dead count, no multi-kill.
    burning_ = false;
    fireSecondsLeft_ = 0.f;
    MonsterDeath();
  }
  MonsterHealthBar(dt * static_cast<float>(fireDamagePerSecond_));
}

void MonsterController::putOutFire() {
  if (!burning_) return;
  DisableFire();
  burning_ = false;
}

void MonsterController::DisableFire() {
  fireSecondsLeft_ = 0.f;
  if (fireFlameEffect == nullptr || !fireFlameEffect->activeSelf()) return;
  if (auto* anim = fireFlameEffect->GetComponent<platform::Animator>()) anim->SetTrigger("FireFadeout");
  if (gameObject().activeInHierarchy()) {
    StartRoutine(fireOut());
  } else {
    fireFlameEffect->SetActive(false);
  }
}

Routine MonsterController::fireOut() {
  co_await WaitForSeconds(kFireFadeSeconds);
  if (fireFlameEffect != nullptr) fireFlameEffect->SetActive(false);
}

void MonsterController::FreezeMe() {
  if (dead_) return;
  frozen_ = true;
  attacking_ = false;
  attackingAnchor_ = false;
  if (animator_ != nullptr) animator_->speed = 0.f;
  if (follower_ != nullptr) follower_->pause();
  if (look_ != nullptr) look_->setFrozen(true);
}

void MonsterController::UnFreezeMe() {
  if (follower_ != nullptr) follower_->resume();
  if (animator_ != nullptr) animator_->speed = 1.f;
  frozen_ = false;
  if (look_ != nullptr) look_->setFrozen(false);

  if (animator_ != nullptr && animator_->GetBool("Attack") && !anchorStepRunning_) {
    attacking_ = true;
    MonsterAttackMode(static_cast<float>(attackPower));
  } else {
    rules().thawedWithoutAttack(*this);
  }

  for (std::size_t i = 0; i < anchors_.size(); ++i) {
    if (!anchors_[i]) {
      // The entry that moves into this place is not looked at in this pass.
      anchors_.erase(anchors_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    attackingAnchor_ = true;
    if (auto* anchors = gameObject().GetComponent<AnchorAttack>()) anchors->AttackAnchor(*anchors_[i]);
    break;
  }
}

void MonsterController::mustardGasCheck() {
  const std::vector<platform::Transform*>& points = battle_->field.toAndFroPoints;
  if (points.size() <= kGasLinePoint || gasTickWaiting_) return;
  if (transform().position().x - points[kGasLinePoint]->position().x > 0.f) return;
  gasTickWaiting_ = true;
  DamageMonster(kGasDamage, -1);
  StartRoutine(gasTick());
}

Routine MonsterController::gasTick() {
  co_await WaitForSeconds(kGasTickSeconds);
  gasTickWaiting_ = false;
}

void MonsterController::ElectricShockEffect() {
  if (dead_ || !gameObject().activeInHierarchy()) return;
  StartRoutine(shock());
}

Routine MonsterController::shock() {
  // The standing spiders keep their picture object (its state machine carries their jump);
  // only their sprites go.
  const bool keepPicture = kind().standing;
  if (keepPicture) {
    if (look_ != nullptr) look_->setPictureVisible(false);
  } else if (monsterSprite != nullptr) {
    monsterSprite->SetActive(false);
  }
  if (monsterSkeleton != nullptr) monsterSkeleton->SetActive(true);
  co_await WaitForSeconds(kShockSeconds);
  if (keepPicture) {
    if (look_ != nullptr) look_->setPictureVisible(true);
  } else if (monsterSprite != nullptr) {
    monsterSprite->SetActive(true);
  }
  if (monsterSkeleton != nullptr) monsterSkeleton->SetActive(false);
}

void MonsterController::TarBarrelTriggerIn() {
  inTar_ = true;
  speed_ = startSpeed_ / 100.f * static_cast<float>(tarShare_);
}

void MonsterController::TarBarrelTriggerOut() { inTar_ = false; }

void MonsterController::SkullAttack() {
  DamageMonster(skullDamage_, -1);
  if (skullRecoil_ || !gameObject().activeInHierarchy()) return;
  speed_ = kSkullRecoilSpeed;
  skullRecoil_ = true;
  StartRoutine(skullRecoil());
}

float MonsterController::walkingSpeed() const {
  return inTar_ ? startSpeed_ / 100.f * static_cast<float>(tarShare_) : startSpeed_;
}

Routine MonsterController::skullRecoil() {
  co_await WaitForSeconds(kSkullRecoilSeconds);
  speed_ = walkingSpeed();
  skullRecoil_ = false;
}

void MonsterController::HappyAgain() {
  health_ = fullHealth_;
  if (GameObject* fill = healthFill) fill->transform().setLocalScale({1.f, 1.f, 1.f});
  if (healthBarAnimator_ != nullptr) {
    healthBarAnimator_->SetTrigger("Damage");
    healthBarAnimator_->SetTrigger("HealthParticle");
  }
}

// ---- Death --------------------------------------------------------------------------------

void MonsterController::MonsterDeath() {
  if (ProgressStore::GetInt(keys::TuT) == 0 && tutorial_ != nullptr) tutorial_->DisableAnimations();
  rules().died(*this);
  coinTextRising_ = true;
  if (coinScoreText != nullptr) coinScoreText->SetActive(true);
  if (CoinCounter* coins = battle_->coins) {
    coins->CollectCoins(monsterValue);
    coins->KillCoins(monsterValue);
  }
  dead_ = true;
  attacking_ = false;
  moveAllowed_ = false;
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("kill", {{"kind", monsterTypeName(monsterType)}, {"value", monsterValue}});
  }
  if (flyingMonster && follower_ != nullptr) follower_->pause();
  // A frozen monster still plays its death.
  if (animator_ != nullptr) animator_->speed = 1.f;
  if (look_ != nullptr) look_->setFrozen(false);
  if (!deathSfx_clip.empty()) {
    const int pick = platform::Random::Range(0, static_cast<int>(deathSfx_clip.size()));
    playEffect(deathSfx_clip[static_cast<std::size_t>(pick)], deathSfx_volume);
  }
  DisableFire();
  battle_->monstersOnFire = false;
  trigger("Death");
  if (deathRipple != nullptr) deathRipple->SetActive(true);
  if (HitFeedback* fx = battle_->feedback)
    fx->monsterDied(transform().position(), barPlace(), flyingMonster, monsterValue);

  const int draw = platform::Random::Range(kCoinDrawMin, kCoinDrawEnd);
  if (BattleGifts* gifts = battle_->gifts; gifts != nullptr && gifts->coinGenerationProbability() >= draw) {
    gifts->dropCoinGift(transform().position());
  }
}

void MonsterController::DestroyMonster() {
  // The monster leaves the live list.
  BattleContext::MonsterList& live = battle_->monsters;
  const auto before = live.size();
  std::erase_if(live, [this](const platform::Ref<MonsterController>& m) { return m.get() == this; });
  if (live.size() != before && platform::EventTrace::enabled()) {
    platform::EventTrace::emit("despawn", {{"kind", monsterTypeName(monsterType)}, {"left", live.size()}});
  }
  if (flyingMonster && battle_->flyingTargets != nullptr) battle_->flyingTargets->removeFlyingMonster(gameObject());
  platform::Destroy(gameObject());
}

// ---- Small helpers ------------------------------------------------------------------------

void MonsterController::trigger(const char* name) {
  if (animator_ != nullptr) animator_->SetTrigger(name);
}

void MonsterController::playEffect(const platform::AudioClip* clip, float volume) const {
  if (clip != nullptr && Services::sound() != nullptr) Services::sound()->PlaySoundEffect(clip, volume);
}

}  // namespace deckguard
