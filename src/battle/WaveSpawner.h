// SPDX-License-Identifier: MIT
// The wave spawner: turns the selected level's waves into monsters. It starts the first
// wave when the battle is released (`readyToSpawn`), each further wave when the previous
// one is cleared, places every monster at a start point with an end point and a depth band
// (sorting layer and order), keeps the list of live monsters, fills the wave bar, splits
// the twin spider, and runs the victory sequence when the last wave is cleared.
//
// The wave bar shows how far the level is: the waves cleared plus the share of the current
// wave's monsters that are gone, so it is full only once the last wave is cleared.
//
// The live monster list and the field's flying, spit, spider and to-and-fro points are the
// battle context's (`monsters`, `field`); the spawner is the context's monster spawner for the
// monsters (the twin split, the tutorial count, the kill count).
//
// Hooks: Awake plugs it into the battle context (`waveSpawner`, `spawner`), takes the start
// points and chooses the waves; Start (first active) runs the game clock and counts the
// monsters per kind; Update starts and completes waves. Waves, entries, the victory and the
// spider split are timed sequences on game time.
//
// Ownership: the point pointers name objects of the battle screen, which outlive the
// spawner's routines.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "context/MonsterSpawner.h"
#include "foundation/Wave.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class AudioClip;
class Slider;
}  // namespace platform

namespace deckguard {

class BattleContext;
class MonsterController;
class SpawnPoint;

class WaveSpawner : public platform::Component, public MonsterSpawner {
 public:
  // The start points of the battle screen: the "StartPoints" object, then its tree.
  std::vector<platform::Transform*> startPoints;

  platform::Slider* waveBar = nullptr;  // the wave progress bar, 0..1
  platform::Animator* shipAnimator = nullptr;
  platform::GameObject* hudCanvas = nullptr;
  const platform::AudioClip* waveStartSound = nullptr;  // every wave begins with it
  float waveStartVolume = 0.8f;

  bool readyToSpawn = false;  // request to start wave `nextWave`
  std::vector<Wave> Waves;    // the battle screen's own waves until the level's are chosen

  bool waveActivate = false;  // the first wave has been started
  bool ifAlreadyBox = false;  // a gift box was requested for this wave and is not finished

  // Next order to hand out in "MonsterLayer1" .. "MonsterLayer5" (rising by maxSprites), and
  // next order of the moving front ripple in the layer in front (falling by 1).
  std::int32_t enviro_1_layer = 0, enviro_2_layer = 0, enviro_3_layer = 0, enviro_4_layer = 0, enviro_5_layer = 0;
  std::int32_t ripple_1_layer = 0, ripple_2_layer = 0, ripple_3_layer = 0, ripple_4_layer = 0, ripple_5_layer = 0;

  std::int32_t tutorialMonsterCount = 0;  // tutorial monsters created so far
  MonsterDictionary allMonsterOfWave;     // per kind (unique id), its count over every wave
  std::int32_t maxSprites = 10;           // the order span of one monster's sprites
  std::int32_t nextWave = 0;              // index of the current wave
  std::int32_t numberOfAllMonsters = 0;
  std::int32_t totalDeadMonsters = 0;
  bool lastWaveGift = false;  // the gift box requested last belongs to the last wave
  // The entry that created a monster last has created its last one.
  bool allMonstersSpawned = false;
  std::int32_t layerCount = 0;  // next order for flying and spider monsters
  float originalSpeed = 0.f;    // the split twin's speed, given back after its walk back
  std::string twinParentLayer;
  bool victoryShown = false;
  bool tempSound = false;
  bool isMute = false;

  // Tunables of the rules.
  static constexpr std::int32_t kSpiderEntryCap = 4;
  static constexpr std::size_t kTutorialStartPoint = 5;
  static constexpr std::size_t kBossStartPoint = 8;
  static constexpr float kVictoryPanelDelay = 4.f;
  static constexpr float kWaveBarFillRate = 0.3f;  // bar units per second of game time, either way
  static constexpr float kCelebrationVolume = 0.8f;
  static constexpr float kTwinOffsetX = 0.3f;
  static constexpr float kTwinBackSpeed = -1.4f;
  static constexpr float kTwinBackSeconds = 0.77f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Restart buttons, before the battle screen is loaded again.
  void RestartLevel();
  // Revive: the current wave starts again from its beginning.
  void ClearCurrentWave();
  // MonsterSpawner: a wounded twin spider splits (a copy walks back out of it); the tutorial
  // monsters made so far; a kill.
  void SpiderTwinning(platform::GameObject& parent, platform::Transform* endPoint,
                      MonsterController& parentController) override;
  int tutorialMonstersMade() const override { return tutorialMonsterCount; }
  void countKill() override { totalDeadMonsters += 1; }
  void InstantiateSpiderTwin(platform::GameObject& parent, platform::Transform* endPoint,
                             MonsterController& parentController);
  // One-time steps of the victory sequence.
  void LevelCompleteCelebrationSoundEffect();
  void MuteSound();

  // Depth band of a ground monster on `layerName` (see the layering rule in the source).
  void ControlMonsterLayers(MonsterController& monster, std::string_view layerName);
  // The sideways shift of the picture of the n-th monster of a lane (n from 1), so that
  // monsters stopped at one point (the hull) never cover each other exactly: a short cycle of
  // small shifts, world units. Only what is seen moves (the picture, its bar, coin text,
  // ripples and flame); the monster's place and trigger stay, so the battle plays the same.
  static float laneShift(std::int32_t nthInLane);
  static constexpr std::array<float, 6> kLaneShifts{0.f, 0.22f, -0.14f, 0.33f, 0.09f, -0.24f};

  // Where the wave bar is heading, 0..1: 0 before the first wave, then (waves cleared + the
  // share of the current wave's monsters already gone) / waves, 1 once the victory begins.
  float waveBarTarget() const;
  // The monsters the current wave brings by its entries (its planned count).
  std::int32_t monstersInCurrentWave() const;
  // Monsters that joined the live list since the current wave began (twins included).
  std::int32_t monstersMadeInWave() const { return madeInWave_; }
  bool victoryBegun() const { return victoryStarted_; }

 private:
  platform::Routine WaveSequence(int waveIndex);
  platform::Routine EntrySequence(int waveIndex, int entryIndex);
  platform::Routine InitiateMonster(Monster entry);
  platform::Routine InstantiateFlyingMonster(Monster entry);
  platform::Routine InstantiateSpider(Monster entry);
  platform::Routine VictorySequence();
  platform::Routine SpiderTwinSequence(platform::Ref<MonsterController> copy);

  void startWave(int waveIndex);
  void WaveCompleted();
  void updateWaveBar();
  void addActive(MonsterController& monster, std::string_view points, int pointIndex);

  // Start points count from index 1 (index 0 is their container); spider points from 0.
  using Points = std::vector<platform::Transform*>;
  static constexpr std::size_t kFirstStartPoint = 1;
  static SpawnPoint* pointAt(const Points& points, std::size_t index);
  static bool anyFreePoint(const Points& points, std::size_t first);
  // A free point from `first` on, drawn uniformly among the free ones; -1 when all are taken.
  int drawFreePoint(const Points& points, std::size_t first);

  std::int32_t* orderCounter(int lane);
  std::int32_t* rippleCounter(int lane);

  bool victoryStarted_ = false;
  std::int32_t madeInWave_ = 0;
  std::vector<platform::RoutineId> waveRoutines_;  // the running wave and entry sequences
  std::vector<int> scratchIndices_;

  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
