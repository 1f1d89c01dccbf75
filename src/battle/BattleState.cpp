// SPDX-License-Identifier: MIT
#include "battle/BattleState.h"

#include <fmt/format.h>

#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "foundation/CurrentLevel.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundClips.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Label.h"

namespace deckguard {

using platform::ProgressStore;

void BattleState::loadClips() {
  constexpr std::string_view kOwner = "BattleState";
  fireEffect = SoundClips::find(kOwner, "fireEffect");
  freezingEffect = SoundClips::find(kOwner, "FreezingEffect");
  bubbleCoin = SoundClips::find(kOwner, "bubbleCoin");
  boxFlying = SoundClips::find(kOwner, "boxFlying");
  mysteryGift = SoundClips::find(kOwner, "mysteryGift");
  giftReached = SoundClips::find(kOwner, "giftReached");
  coinReached = SoundClips::find(kOwner, "coinReached");
  levelComplete = SoundClips::find(kOwner, "levelComplete");
  multiKill = SoundClips::find(kOwner, "multiKill");
}

void BattleState::Awake() {
  battle_ = BattleContext::of(*this);
  // One object fills two roles, the battle's state and its kill tally, and OnDestroy has to take
  // back both.
  BattleContext::plug(battle_->state, this);
  BattleContext::plug(battle_->kills, this);
  audioSource = gameObject().GetComponent<platform::AudioSource>();
}

void BattleState::OnDestroy() {
  // battle_ is first set in Awake; without it nothing was plugged in.
  if (!battle_) return;
  BattleContext::unplug(battle_->state, this);
  BattleContext::unplug(battle_->kills, this);
}

void BattleState::Start() {
  platform::EventTrace::emit("level_start", {{"level", battle_->level().levelNumber}});
  platform::Analytics::levelStart(battle_->level().levelNumber);
  if (SoundManager* sound = Services::sound()) {
    if (audioSource != nullptr) sound->followSoundSwitch(*audioSource);
    // A boost or a boss of an earlier battle ended with it; this battle's set them again.
    sound->boostRunning = false;
    sound->bossFight = false;
    sound->StartGameMusic(1.f);
    sound->isPause = false;
    sound->UnMuteGameMusic();
  }
  // Stands outside the block above, so the switch reaches this object's own source even when there
  // is no sound manager.
  CheckSoundSettings();
}

void BattleState::Update() {
  ambientLoop();
  if (isMultiAnim) riseBanner();
}

// The two flags remember which loop was last started, so an action comes back once per change and
// not on every frame. While burning and freezing hold together no branch applies, and whatever
// loop was playing goes on.
BattleState::AmbientAction BattleState::ambientStep(bool burn, bool freeze, bool& fire, bool& frozen) {
  if (burn && !freeze && !fire) {
    fire = true;
    frozen = false;
    return AmbientAction::PlayFire;
  }
  // Stops only when nothing takes over. If the fire ends as a freeze begins, this test fails and
  // the next one returns PlayFreeze, switching the loops without a Stop between them.
  if (!burn && fire && !freeze) {
    fire = frozen = false;
    return AmbientAction::Stop;
  }
  if (freeze && !frozen && !burn) {
    frozen = true;
    fire = false;
    return AmbientAction::PlayFreeze;
  }
  if (!freeze && frozen && !burn) {
    fire = frozen = false;
    return AmbientAction::Stop;
  }
  return AmbientAction::None;
}

void BattleState::ambientLoop() {
  // The step runs even without an audio source, so the flags keep following the battle.
  const AmbientAction action = ambientStep(battle_->monstersOnFire, battle_->freezing, isFireSound, isFreezeSound);
  if (audioSource == nullptr || action == AmbientAction::None) return;
  if (action == AmbientAction::Stop) {
    audioSource->Stop();
    return;
  }
  audioSource->setClip(action == AmbientAction::PlayFire ? fireEffect : freezingEffect);
  audioSource->setLoop(true);
  audioSource->Play();
}

// Adds a kill to the current run or opens a new one. After nextBlastId() returns 1, three kills
// with id 1 worth 10 each open a run at 1 and 10, then bring it to 2 and 20, then 3 and 30;
// CheckMultiKill then pays 30.
void BattleState::MultiKillCalculator(std::int32_t id, std::int32_t monsterValue) {
  if (id == oldId) {
    ++multiKillCount;
    // Holds the sum at the type's limit, since plain signed overflow would be undefined.
    multiValue = platform::saturatingAdd(multiValue, monsterValue);
    return;
  }
  // A new run starts under the blast counter as it is now, not under the id that came in:
  // kills without a blast id (0) join the run only while no blast has opened one.
  multiValue = monsterValue;
  multiKillCount = 1;
  // This is the member counter, not the id passed in. With bulletID at 5 and a run open under 4, a
  // kill with id 0 opens a run under 5, and the next kill of blast 5 joins it.
  oldId = bulletID;
}

void BattleState::CheckMultiKill() {
  // A lone kill pays nothing and its run stays open, so a later kill with the same id can still
  // make it two.
  if (multiKillCount < 2) return;
  if (multiCount != nullptr) multiCount->setText(fmt::format("x{}", multiKillCount));
  if (multiValueText != nullptr) multiValueText->setText(fmt::format("{}", multiValue));
  // The coins do not depend on the banner or its labels, which may each be absent.
  if (CoinCounter* coins = battle_->coins) coins->MultiKillCoins(multiValue);
  if (multiKillText != nullptr) {
    multiKillText->SetActive(true);
    // Goes back to the start height even if an earlier banner is still rising, so each bonus gets
    // a full rise.
    multiKillText->transform().setLocalPosition({0.f, kBannerStartY, 0.f});
    isMultiAnim = true;
  }
  playOnce(multiKill, multiKillVolume);
  // Clearing the run makes the bonus pay once: a second call with no new kills returns at the
  // count test.
  multiKillCount = 0;
  oldId = 0;
  multiValue = 0;
}

void BattleState::riseBanner() {
  if (multiKillText == nullptr) {
    isMultiAnim = false;
    return;
  }
  platform::Transform& t = multiKillText->transform();
  platform::Vec3 p = t.localPosition();
  // The clamp lands exactly on the top, which the test below uses to end the rise. From 40 to 650
  // at 400 units per second takes about 1.5 seconds; a frame of 0.1 s moves it by 40.
  p.y = std::min(kBannerTopY, p.y + kBannerSpeed * platform::Time::deltaTime);
  t.setLocalPosition(p);
  if (p.y >= kBannerTopY) {
    multiKillText->SetActive(false);
    isMultiAnim = false;
  }
}

void BattleState::playOnce(const platform::AudioClip* clip, float volume) {
  // Without a source the sound is dropped, so the callers need no test of their own.
  if (audioSource != nullptr) audioSource->PlayOneShot(clip, volume);
}

void BattleState::BubbleCoinSplashSound(float volume) { playOnce(bubbleCoin, volume); }
void BattleState::GiftBoxFlyingSound(float volume) { playOnce(boxFlying, volume); }
void BattleState::MysteryGiftSound(float volume) { playOnce(mysteryGift, volume); }
void BattleState::GiftReachedSound(float volume) { playOnce(giftReached, volume); }
void BattleState::CoinReachedSound(float volume) { playOnce(coinReached, volume); }
void BattleState::LevelCelebrationSound(float volume) { playOnce(levelComplete, volume); }

void BattleState::CheckSoundSettings() {
  // Comes before the test of the source, so the default is saved even when this object has none.
  // On this path the source's mute state is left as it is.
  if (!ProgressStore::HasKey(keys::Sound)) {
    // Created on; the write is flushed by the next flush of any part of the game.
    ProgressStore::SetBool(keys::Sound, true);
    return;
  }
  if (audioSource == nullptr) return;
  if (ProgressStore::GetBool(keys::Sound)) {
    audioSource->setMute(false);
  } else {
    audioSource->setMute(true);
    audioSource->Stop();
  }
}

}  // namespace deckguard
