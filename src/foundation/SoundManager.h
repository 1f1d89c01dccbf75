// SPDX-License-Identifier: MIT
// The game's one sound service, alive for the whole process: four sources (game effects,
// panel effects, music, the automatic weapons' loop) and every named clip of the menus,
// the shop, the rewards and the result panels. It obeys the saved switches "Music" and
// "Sound".
//
// Reached through the process-wide services (Services::sound()).
//
// Hooks: Awake keeps the first manager (a later copy destroys itself), makes it persistent and
// registers it with the services; Start (first active) applies both switches and starts the
// menu music; OnDestroy leaves the services.
//
// Ownership: the four sources are components of the manager's children; clips belong to
// the AudioLibrary and live for the whole process.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard {

class SoundManager : public platform::Component {
 public:
  // The battle music is paused (by a panel); monsters pause their own sounds with it.
  bool isPause = false;

  platform::AudioSource* gameEffectsSource = nullptr;
  platform::AudioSource* menuEffectsSource = nullptr;
  platform::AudioSource* musicSource = nullptr;
  platform::AudioSource* machineGunEffectSource = nullptr;

  const platform::AudioClip* gameMusic = nullptr;
  const platform::AudioClip* menuMusic = nullptr;
  const platform::AudioClip* prestoMusic = nullptr;
  const platform::AudioClip* bossMusic = nullptr;        // the battle music while a boss is on the field
  const platform::AudioClip* resultMusic = nullptr;      // the quiet loop under a result panel
  std::vector<const platform::AudioClip*> buttonSounds;  // one is drawn per press

  // The named one-shots of the game-effects source. Each plays its clip (the field of the
  // same name in content/layouts/sound_clips.json, see SoundManager.cpp) at its own volume.
  enum class Cue : std::uint8_t {
    UpgradeError,        // "upgradeError"
    UpgradeDone,         // "shopUpgrade"
    SpinReward,          // "spinReward"
    DailyReward,         // "dailyReward"
    RewardPanel,         // "dailyRewardPanelSound"
    EmptyWeapon,         // "emptyWeapon"
    RocketReload,        // "rpgReloadSound"
    RocketBlast,         // "rpgBlastSound"
    TakeOff,             // "takeoffSound"
    Pills,               // "pillsSound"
    MapOpen,             // "mapOpen"
    ItemPurchasedSlide,  // "itemPurchasedSlide"
    TextAppear,          // "textApear"
    PotionDrink,         // "potionDrink"
    ShipPopOut,          // "shipPopOut"
    ShipAppear,          // "shipApearquickTransition"
    YouLose,             // "youLose"
    CoinsCollection,     // "coinsCollection"
    BossLevelCompleted,  // "bossLevelCompleted"
    LevelCompleted,      // "levelCompleted"
    VictoryText,         // "vectoryText"
    MagicHarp,           // "magicHarp"
    SpecialAndPower,     // "specialAndPower"
    QuickTransition,     // "quickTransition"
    Typing,              // "typingClip"
    SlideForward,        // "slide"
    SlideBack,           // "slideBack"
  };
  static constexpr std::size_t kCueCount = static_cast<std::size_t>(Cue::SlideBack) + 1;

  // A boost runs: the battle music is then the boost music. Set by the boost while it runs;
  // every battle starts with it cleared (BattleState).
  bool boostRunning = false;
  // A boss is on the field: the battle music is then the boss music (the boost's still wins).
  // Set and cleared by the battle's wave cues; every battle starts with it cleared.
  bool bossFight = false;

  static constexpr float kPrestoVolume = 0.85f;

  // Builds the manager (a persistent root with its four sources and its clips) unless one
  // exists; returns the live manager.
  static SoundManager& create(platform::Scene& scene);
  // Takes every clip named for its field in content/layouts/sound_clips.json.
  void loadClips();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Music.
  void PlayMusic(const platform::AudioClip* clip, float volume);
  void StartGameMusic(float volume);
  void StartMenuMusic(float volume);
  void PlayPrestoMusic();
  void StopPrestoMusic();
  void MuteGameMusic();
  // A boss came onto the field or the last one left it: the battle music changes with it,
  // unless the boost's music plays or the music is paused by a panel (the change then waits
  // for the next StartGameMusic).
  void SetBossFight(bool on);
  // The result panel's quiet loop, after its jingle.
  void StartResultMusic();
  void UnMuteGameMusic();

  // Effects.
  void PlaySoundEffect(const platform::AudioClip* clip, float volume);
  void PlayMenuEffect(const platform::AudioClip* clip, float volume);
  void MuteMenuEffect();
  void PlayMachineGunSoundEffect(const platform::AudioClip* clip, float volume);
  void StopMachineGunSoundEffect(const platform::AudioClip* clip, float volume);
  void MuteGameEffects();

  // Named one-shots on the game-effects source: a press (one of `buttonSounds`, drawn), or
  // the clip of `cue` (none while its clip is missing).
  void PlayButtonSound();
  void play(Cue cue);
  const platform::AudioClip* clipOf(Cue cue) const { return cueClips_[static_cast<std::size_t>(cue)]; }
  // Sets the clip `cue` plays (loadClips sets them all from the content).
  void setClip(Cue cue, const platform::AudioClip* clip) { cueClips_[static_cast<std::size_t>(cue)] = clip; }

  // A source of the shown screen that obeys the "Sound" switch as it is turned: muted and
  // stopped when the switch goes off, unmuted when it comes on (the battle manager's loops).
  // Held weakly: a source that goes with its screen drops out.
  void followSoundSwitch(platform::AudioSource& source);

  // Switches.
  void CheckMusicSettings();
  void CheckSoundSettings();
  void TurnMusicOff();
  void TurnMusicOn();
  void TurnSoundOff();
  void TurnSoundOn();

 private:
  void muteEffects(bool mute);
  void applySoundToFollowers(bool on);

  std::vector<platform::Ref<platform::AudioSource>> soundFollowers_;
  std::array<const platform::AudioClip*, kCueCount> cueClips_{};
};

}  // namespace deckguard
