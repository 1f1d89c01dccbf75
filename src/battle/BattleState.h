// SPDX-License-Identifier: MIT
// The battle-wide manager: the multi-kill bonus with its rising banner, the ambient fire
// and freeze loops, the gift and celebration sounds, and the blast counter that lets kills
// by one area hit count as a multi-kill.
//
// It is the battle context's kill tally (`kills`): the projectiles number their blasts here
// and the monsters report their kills.
//
// Hooks: Awake plugs it into the battle context (`state`, `kills`) and takes the object's
// AudioSource; Start (first active) reports the level start, starts the battle music and
// applies the "Sound" switch; Update runs the ambient loop and the banner.
#pragma once

#include <cstdint>

#include "context/KillTally.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace platform {
class AudioClip;
class AudioSource;
class Label;
}  // namespace platform

namespace deckguard {

class BattleContext;

class BattleState : public platform::Component, public KillTally {
 public:
  bool isDebugMode = false;                             // layout: the spawner keeps the screen's debug waves
  const platform::AudioClip* fireEffect = nullptr;      // looping
  const platform::AudioClip* freezingEffect = nullptr;  // looping
  const platform::AudioClip* bubbleCoin = nullptr;
  const platform::AudioClip* boxFlying = nullptr;
  const platform::AudioClip* mysteryGift = nullptr;
  const platform::AudioClip* giftReached = nullptr;
  const platform::AudioClip* coinReached = nullptr;
  const platform::AudioClip* levelComplete = nullptr;
  const platform::AudioClip* multiKill = nullptr;  // the banner comes up
  float multiKillVolume = 0.9f;
  bool isFireSound = false;                      // the fire loop plays
  bool isFreezeSound = false;                    // the freeze loop plays
  platform::AudioSource* audioSource = nullptr;  // on this object
  // Every area blast adds 1 before it damages monsters and passes the new value with each
  // hit, so that the kills of one blast can be told apart from the next blast's.
  std::int32_t bulletID = 0;
  platform::GameObject* multiKillText = nullptr;  // the banner
  platform::Label* multiCount = nullptr;          // "x2"
  platform::Label* multiValueText = nullptr;      // the bonus
  bool isMultiAnim = false;                       // the banner is rising
  std::int32_t multiKillCount = 0;
  std::int32_t oldId = 0;
  std::int32_t multiValue = 0;

  // The banner rises from (0, 40) to local height 650 at 400 units per second of game time.
  static constexpr float kBannerStartY = 40.f;
  static constexpr float kBannerTopY = 650.f;
  static constexpr float kBannerSpeed = 400.f;

  // What the ambient loop does this frame; updates the two loop flags.
  enum class AmbientAction { None, PlayFire, PlayFreeze, Stop };
  static AmbientAction ambientStep(bool monstersBurn, bool freezing, bool& isFireSound, bool& isFreezeSound);

  // Takes the clips named for the fields in content/layouts/sound_clips.json.
  void loadClips();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // KillTally: the next blast id; a monster died of a hit with blast id `bulletID` (0 for a
  // hit without one); an area blast has hit everything in reach: two or more kills of the run
  // pay a bonus.
  std::int32_t nextBlastId() override { return ++bulletID; }
  void MultiKillCalculator(std::int32_t bulletID, std::int32_t monsterValue) override;
  void CheckMultiKill() override;

  void BubbleCoinSplashSound(float volume);
  void GiftBoxFlyingSound(float volume);
  void MysteryGiftSound(float volume);
  void GiftReachedSound(float volume);
  void CoinReachedSound(float volume);
  void LevelCelebrationSound(float volume);

  // Applies the "Sound" switch to this manager's own source (creating it as on when absent).
  void CheckSoundSettings();

 private:
  void playOnce(const platform::AudioClip* clip, float volume);
  void ambientLoop();
  void riseBanner();

  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
