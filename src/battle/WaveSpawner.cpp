// SPDX-License-Identifier: MIT
#include "battle/WaveSpawner.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/BattleState.h"
#include "battle/SpawnPoint.h"
#include "context/BattleContext.h"
#include "context/BattleGifts.h"
#include "context/BattleOutcome.h"
#include "context/BattleTutorial.h"
#include "context/BoostStatus.h"
#include "defences/BombShooter.h"
#include "defences/ShipDefences.h"
#include "defences/WebShooter.h"
#include "foundation/CurrentLevel.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;
using platform::Ref;
using platform::Routine;
using platform::Transform;
using platform::WaitForSeconds;
using platform::WaitUntil;
using Types = MonsterController::MonsterTypes;

namespace {

constexpr std::string_view kStartPointsTag = "StartPoints";
constexpr std::string_view kLayerPrefix = "MonsterLayer";
constexpr int kGroundLanes = 5;  // "MonsterLayer1" .. "MonsterLayer5" carry ground monsters
// The fallback step of a layer outside the lanes (always 10, whatever maxSprites says).
constexpr std::int32_t kFallbackOrderStep = 10;
// Tutorial crocodiles and walking bosses stop at these to-and-fro points.
constexpr std::size_t kFirstStop = 1;
constexpr std::size_t kSecondStop = 2;
constexpr std::int32_t kTutorialMonsters = 2;
// Levels with their own tutorial hooks at a new wave.
constexpr int kFirstLevel = 1;
constexpr int kSecondLevel = 2;
constexpr int kDynamiteTutorialWave = 2;
constexpr int kBoostTutorialWave = 1;
constexpr int kFreeCoinGiftStage = 2;  // "FreeCoinFirst": the next gift of level 2 is coins

void collectDepthFirst(Transform& t, std::vector<Transform*>& out) {
  out.push_back(&t);
  for (Transform* child : t.children()) collectDepthFirst(*child, out);
}

// "MonsterLayer3" -> 3; anything else -> 0.
// Moves what is seen of a monster `dx` world units sideways from where its template put it:
// the picture (through its animator, whose clips place it), the electrocuted picture, the bar,
// the coin text, the ripples and the flame. The monster's own place and trigger stay.
void shiftPicture(MonsterController& monster, float dx) {
  const auto shift = [](GameObject* part, float by) {
    if (part == nullptr) return;
    platform::Vec3 at = part->transform().localPosition();
    at.x += by;
    part->transform().setLocalPosition(at);
  };
  if (GameObject* picture = monster.monsterSprite) {
    auto* animator = picture->GetComponent<platform::Animator>();
    const float before = animator != nullptr ? animator->ownPositionOffset.x : 0.f;
    if (animator != nullptr) animator->ownPositionOffset.x = dx;
    shift(picture, dx - before);
  }
  for (GameObject* part : {monster.monsterSkeleton, monster.healthBar, monster.coinScoreText, monster.movingRipples,
                           monster.deathRipple, monster.fireFlameEffect}) {
    shift(part, dx);
  }
}

int laneOf(std::string_view layerName) {
  if (!layerName.starts_with(kLayerPrefix) || layerName.size() != kLayerPrefix.size() + 1) return 0;
  const int n = layerName.back() - '0';
  return n >= 1 && n <= kGroundLanes ? n : 0;
}

std::string layerName(int lane) { return fmt::format("{}{}", kLayerPrefix, lane); }

MonsterController* controllerOf(GameObject& object) {
  if (auto* c = object.GetComponent<MonsterController>()) return c;
  return object.GetComponentInChildren<MonsterController>(true);
}

// The sprite that decides a standing spider's or a flyer's layer: the pivot of the
// monster's picture (screens/MonsterTemplates).
constexpr std::string_view kLayerPivot = "Pivot";

platform::SpriteRenderer* layerPivotOf(const MonsterController& monster) {
  if (monster.monsterSprite == nullptr) return nullptr;
  const GameObject* pivot = monster.monsterSprite->find(kLayerPivot);
  return pivot != nullptr ? pivot->GetComponent<platform::SpriteRenderer>() : nullptr;
}

}  // namespace

void WaveSpawner::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->waveSpawner, this);
  BattleContext::plug(battle_->spawner, this);
  if (battle_->level().levelNumber > kFirstLevel) {
    ProgressStore::SetString(keys::NewUser, keys::No);
    ProgressStore::Flush();
  }

  startPoints.clear();
  if (GameObject* container = gameObject().scene().FindWithTag(kStartPointsTag)) {
    collectDepthFirst(container->transform(), startPoints);
  } else {
    platform::Log::error("WaveSpawner: no object tagged \"{}\" on the battle screen", kStartPointsTag);
  }

  if (battle_->state != nullptr && battle_->state->isDebugMode) {
    platform::Log::error("sss");
  } else if (keys::textIs(keys::NewUser, keys::No)) {
    Waves = battle_->level().waves;
  } else {
    // A new player's first battle: the screen's own tutorial waves, and no gift boxes.
    battle_->level().giftsAmount = 0;
  }

  battle_->monsters.clear();
  numberOfAllMonsters = 0;
  for (const Wave& wave : Waves) {
    for (const Monster& entry : wave.monstersType) {
      numberOfAllMonsters = platform::saturatingAdd(numberOfAllMonsters, entry.monsterCount);
    }
  }
}

void WaveSpawner::Start() {
  platform::Time::timeScale = 1.f;
  for (const Wave& wave : Waves) {
    for (const Monster& entry : wave.monstersType) {
      std::int32_t& count = allMonsterOfWave[entry.uniqueID];
      count = platform::saturatingAdd(count, entry.monsterCount);
    }
  }
}

void WaveSpawner::OnDestroy() {
  if (!battle_) return;
  BattleContext::unplug(battle_->waveSpawner, this);
  BattleContext::unplug(battle_->spawner, this);
}

void WaveSpawner::Update() {
  // A monster destroyed without leaving the list must not hold its wave open for ever.
  std::erase_if(battle_->monsters, [](const Ref<MonsterController>& m) { return !m; });

  if (readyToSpawn) {
    readyToSpawn = false;
    if (nextWave >= 0 && nextWave < static_cast<int>(Waves.size())) {
      startWave(nextWave);
      waveActivate = true;
    }
  } else if (!waveActivate) {
    updateWaveBar();
    return;
  }
  if (battle_->monsters.empty() && allMonstersSpawned) WaveCompleted();
  updateWaveBar();
}

void WaveSpawner::startWave(int waveIndex) {
  // Until this wave's first monster is made, the last wave's "all spawned" must not count:
  // a monster that waits for a free start point would otherwise let the wave complete again.
  allMonstersSpawned = false;
  madeInWave_ = 0;
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("wave_start", {{"wave", waveIndex + 1}, {"of", Waves.size()}});
  }
  if (waveStartSound != nullptr && Services::sound() != nullptr) {
    Services::sound()->PlaySoundEffect(waveStartSound, waveStartVolume);
  }
  waveRoutines_.push_back(StartRoutine(WaveSequence(waveIndex)));
}

Routine WaveSpawner::WaveSequence(int waveIndex) {
  for (std::size_t e = 0;; ++e) {
    if (waveIndex >= static_cast<int>(Waves.size()) || e >= Waves[waveIndex].monstersType.size()) co_return;
    waveRoutines_.push_back(StartRoutine(EntrySequence(waveIndex, static_cast<int>(e))));
    if (e + 1 == Waves[waveIndex].monstersType.size()) co_return;
    co_await WaitForSeconds(Waves[waveIndex].monsterTypeRate);
  }
}

Routine WaveSpawner::EntrySequence(int waveIndex, int entryIndex) {
  const auto valid = [this, waveIndex, entryIndex] {
    return waveIndex < static_cast<int>(Waves.size()) &&
           entryIndex < static_cast<int>(Waves[waveIndex].monstersType.size());
  };
  if (!valid()) co_return;
  {
    Monster& entry = Waves[waveIndex].monstersType[entryIndex];
    if (MonsterController::isStandingSpider(entry.monsterType)) {
      entry.monsterCount = std::min(entry.monsterCount, kSpiderEntryCap);
    }
  }
  for (std::int32_t i = 0;; ++i) {
    if (!valid()) co_return;
    // A copy: the list of waves may change while this sequence waits.
    const Monster entry = Waves[waveIndex].monstersType[entryIndex];
    if (i >= entry.monsterCount) co_return;
    if (entry.isFlyingMonster) {
      co_await InstantiateFlyingMonster(entry);
    } else {
      co_await InitiateMonster(entry);
    }
    allMonstersSpawned = entry.monsterCount == i + 1;
    co_await WaitForSeconds(entry.monsterRate);
  }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a routine keeps its own copy past its waits.
Routine WaveSpawner::InitiateMonster(const Monster entry) {
  if (MonsterController::isStandingSpider(entry.monsterType)) {
    co_await InstantiateSpider(entry);
    co_return;
  }

  std::size_t pointIndex = 0;
  Transform* end = nullptr;
  const bool fixedPoint = entry.monsterType == Types::Tutorial || entry.monsterType == Types::BossMushTree ||
                          entry.monsterType == Types::BossSpiderMama;
  if (fixedPoint) {
    const bool tutorial = entry.monsterType == Types::Tutorial;
    if (tutorial && tutorialMonsterCount >= kTutorialMonsters) co_return;  // a third is not made
    pointIndex = tutorial ? kTutorialStartPoint : kBossStartPoint;
    const std::size_t stop = tutorial && tutorialMonsterCount == 1 ? kSecondStop : kFirstStop;
    if (pointIndex >= startPoints.size() || stop >= battle_->field.toAndFroPoints.size()) {
      platform::Log::error("WaveSpawner: the battle screen lacks start point {} or to-and-fro point {} for {}",
                           pointIndex, stop, entry.monster);
      co_return;
    }
    end = battle_->field.toAndFroPoints[stop];
    if (tutorial) ++tutorialMonsterCount;
  } else {
    if (startPoints.size() < 2) {
      platform::Log::error("WaveSpawner: no start points for {}", entry.monster);
      co_return;
    }
    int drawn = drawFreePoint(startPoints, kFirstStartPoint);
    while (drawn < 0) {
      // Every point is taken: points free themselves 2 s after use.
      co_await WaitUntil{[this] { return anyFreePoint(startPoints, kFirstStartPoint); }};
      drawn = drawFreePoint(startPoints, kFirstStartPoint);
    }
    pointIndex = static_cast<std::size_t>(drawn);
    end = pointAt(startPoints, pointIndex)->endPointForThisStartPoint;
  }

  Transform& at = *startPoints[pointIndex];
  GameObject& object = platform::Instantiate(entry.monster, at.position(), at.rotation());
  MonsterController* monster = controllerOf(object);
  if (monster == nullptr) {
    platform::Log::error("WaveSpawner: template \"{}\" has no MonsterController", entry.monster);
    platform::Destroy(object);
    co_return;
  }
  SpawnPoint* point = pointAt(startPoints, pointIndex);
  if (point != nullptr) point->take();
  ControlMonsterLayers(*monster, point != nullptr ? std::string_view{point->sortingLayerName} : std::string_view{});
  monster->EndPoint(end);
  if (entry.monsterType == Types::Tutorial) monster->TutorialHint(tutorialMonsterCount);
  addActive(*monster, "start", static_cast<int>(pointIndex));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a routine keeps its own copy past its waits.
Routine WaveSpawner::InstantiateSpider(const Monster entry) {
  const bool anyPoint = std::any_of(
      battle_->field.spiderPoints.begin(), battle_->field.spiderPoints.end(),
      [](const Transform* t) { return t != nullptr && t->gameObject().GetComponent<SpawnPoint>() != nullptr; });
  if (!anyPoint) {
    platform::Log::error("WaveSpawner: no spider points for {}", entry.monster);
    co_return;
  }
  int drawn = drawFreePoint(battle_->field.spiderPoints, 0);
  while (drawn < 0) {
    co_await WaitUntil{[this] { return anyFreePoint(battle_->field.spiderPoints, 0); }};
    drawn = drawFreePoint(battle_->field.spiderPoints, 0);
  }
  Transform& at = *battle_->field.spiderPoints[static_cast<std::size_t>(drawn)];
  GameObject& object = platform::Instantiate(entry.monster, at.position(), at.rotation());
  MonsterController* monster = controllerOf(object);
  if (monster == nullptr) {
    platform::Log::error("WaveSpawner: template \"{}\" has no MonsterController", entry.monster);
    platform::Destroy(object);
    co_return;
  }
  pointAt(battle_->field.spiderPoints, static_cast<std::size_t>(drawn))->take();
  platform::SpriteRenderer* own = layerPivotOf(*monster);
  if (own != nullptr) own->setSortingOrder(layerCount);
  monster->setSortingLayer(own != nullptr ? own->sortingLayerName() : std::string_view{}, layerCount++);
  addActive(*monster, "spider", drawn);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a routine keeps its own copy past its waits.
Routine WaveSpawner::InstantiateFlyingMonster(const Monster entry) {
  if (battle_->field.flyingPoints.empty()) {
    platform::Log::error("WaveSpawner: no flying points for {}", entry.monster);
    co_return;
  }
  const int drawn = platform::Random::Range(0, static_cast<int>(battle_->field.flyingPoints.size()));
  Transform& at = *battle_->field.flyingPoints[static_cast<std::size_t>(drawn)];
  GameObject& object = platform::Instantiate(entry.monster, at.position(), at.rotation());
  MonsterController* monster = controllerOf(object);
  if (monster == nullptr) {
    platform::Log::error("WaveSpawner: template \"{}\" has no MonsterController", entry.monster);
    platform::Destroy(object);
    co_return;
  }
  // The flying point goes with the monster (a copy, built from the point's template).
  if (!at.gameObject().templateName().empty()) {
    platform::Engine::current().Instantiate(at.gameObject(), at.position(), at.rotation(), &object);
  }
  monster->setMoveAllowed(false);
  auto* path = at.gameObject().GetComponentInChildren<platform::WaypointPath>(true);
  if (auto* follower = object.GetComponent<platform::PathFollower>(); follower != nullptr && path != nullptr) {
    // The follower flies to the path's entry waypoint first, and only at the start of
    // each flight.
    follower->setPath(path);
    follower->startFollowing();
  }
  platform::SpriteRenderer* own = layerPivotOf(*monster);
  if (own != nullptr) own->setSortingOrder(layerCount);
  monster->setSortingLayer(own != nullptr ? own->sortingLayerName() : std::string_view{}, layerCount++);
  addActive(*monster, "flying", drawn);
  if (WebShooter* webShooter = battle_->webShooter) webShooter->addFlyingMonster(object);
}

void WaveSpawner::addActive(MonsterController& monster, std::string_view points, int pointIndex) {
  battle_->monsters.emplace_back(monster);
  madeInWave_ = platform::saturatingAdd(madeInWave_, 1);
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("spawn", {{"kind", MonsterController::monsterTypeName(monster.monsterType)},
                                         {"template", monster.gameObject().templateName()},
                                         {"points", points},
                                         {"startPoint", pointIndex},
                                         {"layer", monster.sortingLayerName()},
                                         {"order", monster.sortingOrder()},
                                         {"wave", nextWave + 1}});
  }
}

std::int32_t* WaveSpawner::orderCounter(int lane) {
  switch (lane) {
    case 1:
      return &enviro_1_layer;
    case 2:
      return &enviro_2_layer;
    case 3:
      return &enviro_3_layer;
    case 4:
      return &enviro_4_layer;
    case 5:
      return &enviro_5_layer;
    default:
      return nullptr;
  }
}

std::int32_t* WaveSpawner::rippleCounter(int lane) {
  switch (lane) {
    case 1:
      return &ripple_1_layer;
    case 2:
      return &ripple_2_layer;
    case 3:
      return &ripple_3_layer;
    case 4:
      return &ripple_4_layer;
    case 5:
      return &ripple_5_layer;
    default:
      return nullptr;
  }
}

void WaveSpawner::ControlMonsterLayers(MonsterController& monster, std::string_view layer) {
  const int lane = laneOf(layer);
  if (lane == 0) {
    enviro_1_layer += kFallbackOrderStep;
    platform::Log::error("#_BUG_# sorting layer \"{}\" is not one of the five lanes", layer);
    monster.setSortingLayer(layer, enviro_1_layer);
    return;
  }
  // Later monsters of a lane draw in front of earlier ones; their front ripples, in the
  // layer in front, behind the earlier ones' ripples.
  std::int32_t& order = *orderCounter(lane);
  std::int32_t& ripple = *rippleCounter(lane);
  order += maxSprites;
  monster.setSortingLayer(layer, order);
  shiftPicture(monster, laneShift(maxSprites > 0 ? order / maxSprites : order));
  ripple -= 1;
  const std::string front = layerName(lane + 1);
  monster.SetMovingFrontRippleLayer(front, ripple);
  monster.SetDeathRippleLayer(layerName(lane), order, front, order);
}

float WaveSpawner::laneShift(std::int32_t nthInLane) {
  const auto n = static_cast<std::size_t>(std::max(nthInLane - 1, 0));
  return kLaneShifts[n % kLaneShifts.size()];
}

SpawnPoint* WaveSpawner::pointAt(const Points& points, std::size_t index) {
  return index < points.size() && points[index] != nullptr ? points[index]->gameObject().GetComponent<SpawnPoint>()
                                                           : nullptr;
}

bool WaveSpawner::anyFreePoint(const Points& points, std::size_t first) {
  for (std::size_t i = first; i < points.size(); ++i) {
    if (const auto* p = pointAt(points, i); p && p->isPointFree) return true;
  }
  return false;
}

int WaveSpawner::drawFreePoint(const Points& points, std::size_t first) {
  // Uniform over the free points: the same choice as drawing again until a free one comes up,
  // in a bounded number of steps.
  scratchIndices_.clear();
  for (std::size_t i = first; i < points.size(); ++i) {
    if (const auto* p = pointAt(points, i); p && p->isPointFree) scratchIndices_.push_back(static_cast<int>(i));
  }
  if (scratchIndices_.empty()) return -1;
  return scratchIndices_[static_cast<std::size_t>(
      platform::Random::Range(0, static_cast<int>(scratchIndices_.size())))];
}

void WaveSpawner::WaveCompleted() {
  const int lastWave = static_cast<int>(Waves.size()) - 1;
  if (nextWave >= lastWave) {
    if (battle_->gifts != nullptr && battle_->gifts->anyGiftInFlight()) return;  // asked again next frame
    if (!victoryStarted_) {
      victoryStarted_ = true;
      if (platform::EventTrace::enabled()) platform::EventTrace::emit("wave_complete", {{"wave", nextWave + 1}});
      StartRoutine(VictorySequence());
    }
    return;
  }
  if (nextWave >= 0 && platform::EventTrace::enabled()) {
    platform::EventTrace::emit("wave_complete", {{"wave", nextWave + 1}});
  }
  nextWave += 1;
  startWave(nextWave);

  const int level = battle_->level().levelNumber;
  const auto giftBox = [this](bool isTutorial, bool lastWaveBox) {
    if (BattleGifts* gifts = battle_->gifts) gifts->GenerateGiftBox(isTutorial, lastWaveBox);
    ifAlreadyBox = true;
  };
  if (battle_->level().giftsAmount > 0 && !ifAlreadyBox) {
    const bool isLast = nextWave == lastWave;
    if (isLast) lastWaveGift = true;
    giftBox(false, isLast);
  }
  if (ProgressStore::GetInt(keys::DynamiteTutorial) == 0 && level == kFirstLevel && nextWave == kDynamiteTutorialWave) {
    giftBox(true, false);
  }
  if (ProgressStore::GetInt(keys::FreeCoinFirst) == kFreeCoinGiftStage && level == kSecondLevel && !ifAlreadyBox) {
    giftBox(true, false);
  }
  // The boost tutorial is recorded at level 2's second wave whether or not the tutorial
  // itself is on the battle screen; only the call into it waits for that part.
  if (ProgressStore::GetInt(keys::BoostTutorial) == 0 && level == kSecondLevel && nextWave == kBoostTutorialWave) {
    const bool running = battle_->boostRunning();
    const int boosts = battle_->boost != nullptr ? battle_->boost->boostCount()
                                                 : ProgressStore::GetInt(keys::TotalBoost, keys::kBattleDefaultBoosts);
    if (!running && boosts >= 1) {
      ProgressStore::SetInt(keys::BoostTutorial, 1);
      ProgressStore::Flush();
      if (BattleTutorial* tutorial = battle_->tutorial) tutorial->BoostTutorial();
    }
  }
}

std::int32_t WaveSpawner::monstersInCurrentWave() const {
  if (nextWave < 0 || nextWave >= static_cast<int>(Waves.size())) return 0;
  std::int32_t count = 0;
  for (const Monster& entry : Waves[static_cast<std::size_t>(nextWave)].monstersType) {
    count = platform::saturatingAdd(count, std::max(entry.monsterCount, 0));
  }
  return count;
}

float WaveSpawner::waveBarTarget() const {
  if (Waves.empty() || !waveActivate) return 0.f;
  if (victoryStarted_) return 1.f;
  // Monsters of the wave that are gone: made so far less those alive. A twin counts as one
  // more monster of the wave; a late entry of the wave before may make the share look a
  // little lower, never beyond 0..1.
  const std::int32_t planned = std::max(monstersInCurrentWave(), madeInWave_);
  const auto alive = static_cast<std::int32_t>(std::min<std::size_t>(battle_->monsters.size(), 1u << 30));
  const std::int32_t gone = std::clamp(madeInWave_ - alive, 0, std::max(planned, 0));
  const float share = planned > 0 ? static_cast<float>(gone) / static_cast<float>(planned) : 0.f;
  const float cleared = static_cast<float>(std::clamp(nextWave, 0, static_cast<int>(Waves.size())));
  return std::clamp((cleared + share) / static_cast<float>(Waves.size()), 0.f, 1.f);
}

void WaveSpawner::updateWaveBar() {
  if (battle_->tutorial != nullptr && !battle_->tutorial->gameStarted()) return;
  if (waveBar == nullptr || Waves.empty()) return;
  // The bar glides toward its target, down as well as up (a revive replays the wave).
  const float target = waveBarTarget();
  const float step = kWaveBarFillRate * platform::Time::deltaTime;
  const float value = waveBar->value();
  if (value < target) waveBar->setValue(std::min(target, value + step));
  if (value > target) waveBar->setValue(std::max(target, value - step));
}

Routine WaveSpawner::VictorySequence() {
  if (BombShooter* bombs = battle_->bombShooter) bombs->DestroyAllBombs();
  battle_->anyPanel = true;
  battle_->firingAllowed = false;
  LevelCompleteCelebrationSoundEffect();
  if (hudCanvas != nullptr) hudCanvas->SetActive(false);
  if (shipAnimator != nullptr) shipAnimator->SetBool("Victory", true);
  if (PlayerController* player = battle_->player) player->VictoryCelebration();
  battle_->gameOver = true;
  MuteSound();
  if (ShipDefences* defences = battle_->defences) defences->DisableDefense();

  co_await WaitForSeconds(kVictoryPanelDelay);
  if (!victoryShown) {
    victoryShown = true;
    if (BattleOutcome* outcome = battle_->outcome) outcome->GameOver_Victory();
  }
}

void WaveSpawner::LevelCompleteCelebrationSoundEffect() {
  if (tempSound) return;
  tempSound = true;
  if (BattleState* state = battle_->state) state->LevelCelebrationSound(kCelebrationVolume);
}

void WaveSpawner::MuteSound() {
  if (isMute) return;
  isMute = true;
  if (Services::sound() != nullptr) {
    Services::sound()->MuteGameEffects();
    Services::sound()->MuteGameMusic();
  }
}

void WaveSpawner::RestartLevel() {
  battle_->monsters.clear();
  nextWave = 0;
  if (keys::textIs(keys::NewUser, keys::No)) {
    waveActivate = false;
    Waves = battle_->level().waves;
  }
}

void WaveSpawner::ClearCurrentWave() {
  // The interrupted wave's sequences end here, so that the replay is the wave from its
  // beginning and not the replay plus the rest of the interrupted run.
  for (const platform::RoutineId id : waveRoutines_) StopRoutine(id);
  waveRoutines_.clear();
  for (const Ref<MonsterController>& m : battle_->monsters) {
    if (m) platform::Destroy(m->gameObject());
  }
  battle_->monsters.clear();
  nextWave -= 1;
  WaveCompleted();
}

void WaveSpawner::SpiderTwinning(GameObject& parent, Transform* endPoint, MonsterController& parentController) {
  twinParentLayer = parentController.sortingLayerName();
  const platform::Vec3 at = parent.transform().position() + platform::Vec3{kTwinOffsetX, 0.f, 0.f};
  GameObject& object = platform::Engine::current().Instantiate(parent, at, parent.transform().rotation());
  MonsterController* copy = controllerOf(object);
  if (copy == nullptr) {
    platform::Log::error("WaveSpawner: the copy of \"{}\" has no MonsterController", parent.name());
    platform::Destroy(object);
    return;
  }
  copy->copyStateFrom(parentController);
  if (copy->monsterSprite != nullptr) {
    if (auto* anim = copy->monsterSprite->GetComponent<platform::Animator>()) anim->SetTrigger("Split_B");
  }
  ControlMonsterLayers(*copy, twinParentLayer);
  copy->EndPoint(endPoint);
  copy->becomeTwinCopy();
  addActive(*copy, "twin", -1);
  StartRoutine(SpiderTwinSequence(Ref<MonsterController>(copy)));
}

void WaveSpawner::InstantiateSpiderTwin(GameObject& parent, Transform* endPoint, MonsterController& parentController) {
  SpiderTwinning(parent, endPoint, parentController);
}

Routine WaveSpawner::SpiderTwinSequence(Ref<MonsterController> copy) {
  // The remembered speed stays with this copy even when another twin splits meanwhile. A
  // parent that split while the skull pushed it back had a backward speed, and the copy has
  // no recoil of its own to end it: the copy goes on at its walking speed instead, or it
  // would walk off the field and the wave would never end.
  const float speed = copy->speed() >= 0.f ? copy->speed() : copy->walkingSpeed();
  originalSpeed = speed;
  copy->setSpeed(kTwinBackSpeed);
  copy->putOutFire();
  co_await WaitForSeconds(kTwinBackSeconds);
  if (copy) copy->setSpeed(speed);
}

}  // namespace deckguard
