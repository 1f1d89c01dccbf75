// SPDX-License-Identifier: MIT
#include "foundation/SoundManager.h"

#include <algorithm>
#include <utility>

#include "foundation/LoadingManager.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"

namespace deckguard {

using platform::AudioClip;
using platform::AudioSource;
using platform::ProgressStore;

namespace {

// Volumes of the named one-shots.
constexpr float kFull = 1.f;
constexpr float kRewardPanel = 0.7f;
constexpr float kEmptyWeapon = 0.7f;
constexpr float kTakeOff = 0.37f;
constexpr float kPanelMotion = 0.8f;  // pills, map, pop-out, coins, victory text, harp, ...
constexpr float kPurchasedSlide = 0.4f;
constexpr float kTyping = 0.5f;
constexpr float kResultVolume = 0.6f;  // the result panel's loop stays under its effects

// Each cue's field in content/layouts/sound_clips.json and its volume, in the order of Cue.
struct CueSound {
  SoundManager::Cue cue;
  std::string_view field;
  float volume;
};
using Cue = SoundManager::Cue;
constexpr std::array<CueSound, SoundManager::kCueCount> kCueSounds{{
    {Cue::UpgradeError, "upgradeError", kFull},
    {Cue::UpgradeDone, "shopUpgrade", kFull},
    {Cue::SpinReward, "spinReward", kFull},
    {Cue::DailyReward, "dailyReward", kFull},
    {Cue::RewardPanel, "dailyRewardPanelSound", kRewardPanel},
    {Cue::EmptyWeapon, "emptyWeapon", kEmptyWeapon},
    {Cue::RocketReload, "rpgReloadSound", kFull},
    {Cue::RocketBlast, "rpgBlastSound", kFull},
    {Cue::TakeOff, "takeoffSound", kTakeOff},
    {Cue::Pills, "pillsSound", kPanelMotion},
    {Cue::MapOpen, "mapOpen", kPanelMotion},
    {Cue::ItemPurchasedSlide, "itemPurchasedSlide", kPurchasedSlide},
    {Cue::TextAppear, "textApear", kFull},
    {Cue::PotionDrink, "potionDrink", kFull},
    {Cue::ShipPopOut, "shipPopOut", kPanelMotion},
    {Cue::ShipAppear, "shipApearquickTransition", kFull},
    {Cue::YouLose, "youLose", kFull},
    {Cue::CoinsCollection, "coinsCollection", kPanelMotion},
    {Cue::BossLevelCompleted, "bossLevelCompleted", kFull},
    {Cue::LevelCompleted, "levelCompleted", kFull},
    {Cue::VictoryText, "vectoryText", kPanelMotion},
    {Cue::MagicHarp, "magicHarp", kPanelMotion},
    {Cue::SpecialAndPower, "specialAndPower", kPanelMotion},
    {Cue::QuickTransition, "quickTransition", kPanelMotion},
    {Cue::Typing, "typingClip", kTyping},
    {Cue::SlideForward, "slide", kFull},
    {Cue::SlideBack, "slideBack", kFull},
}};
// Runs at compile time, because play indexes kCueSounds by the cue's number. Swapping two rows
// breaks the build, and so does leaving out the last row: the missing element is value-initialised
// to cue 0, which does not match its index.
constexpr bool inCueOrder() {
  for (std::size_t i = 0; i < kCueSounds.size(); ++i) {
    if (static_cast<std::size_t>(kCueSounds[i].cue) != i) return false;
  }
  return true;
}
static_assert(inCueOrder(), "kCueSounds lists the cues in the order of SoundManager::Cue");

// The caller chooses what an absent key means: PlayMusic passes true, so music plays before
// anything is stored, while the Turn methods pass false.
bool musicOn(bool whenAbsent) { return ProgressStore::GetBool(keys::Music, whenAbsent); }
bool soundOn(bool whenAbsent) { return ProgressStore::GetBool(keys::Sound, whenAbsent); }

}  // namespace

// Returns the live manager if one has registered; otherwise builds the root, its four child
// sources and the clips. The effects and menu sources play one-shots, while music and the machine
// gun each have a looping source of their own, so either can be stopped alone.
SoundManager& SoundManager::create(platform::Scene& scene) {
  if (SoundManager* live = Services::sound()) return *live;
  // Holds Awake back while the object is assembled, so the manager does not wake before its
  // sources and clips are set.
  platform::Scene::BuildScope scope(scene);
  platform::GameObject& root = scene.createObject("SoundManager");
  const auto source = [&](const char* name, bool loop) {
    platform::GameObject& child = scene.createObject(name, &root);
    return &child.AddComponent<AudioSource>(AudioSource::Settings{.loop = loop});
  };
  auto& manager = root.AddComponent<SoundManager>();
  manager.gameEffectsSource = source("GameEffects", false);
  manager.menuEffectsSource = source("MenuEffects", false);
  manager.musicSource = source("Music", true);
  manager.machineGunEffectSource = source("MachineGunEffect", true);
  manager.loadClips();
  return manager;
}

void SoundManager::loadClips() {
  constexpr std::string_view kOwner = "SoundManager";
  gameMusic = SoundClips::find(kOwner, "gameMusic");
  menuMusic = SoundClips::find(kOwner, "menuMusic");
  prestoMusic = SoundClips::find(kOwner, "prestoMusic");
  bossMusic = SoundClips::find(kOwner, "bossMusic");
  resultMusic = SoundClips::find(kOwner, "resultMusic");
  buttonSounds = SoundClips::list(kOwner, "buttonSounds");
  // Stored by cue number, the same index play uses for the clip and the volume.
  for (const CueSound& c : kCueSounds) cueClips_[static_cast<std::size_t>(c.cue)] = SoundClips::find(kOwner, c.field);
}

// The first manager to wake registers with Services and survives screen changes; a later one
// destroys its own object and touches nothing shared.
void SoundManager::Awake() {
  if (SoundManager* live = Services::sound(); live != nullptr && live != this) {
    platform::Destroy(gameObject());
    return;
  }
  Services::get().soundManager = this;
  // Only a root object is made persistent here; under a parent, the manager's lifetime follows
  // that parent.
  if (gameObject().parent() == nullptr) gameObject().scene().DontDestroyOnLoad(gameObject());
  // Buttons that ask for the global click sound get this manager's.
  platform::Button::setClickSound([] {
    if (SoundManager* s = Services::sound()) s->PlayButtonSound();
  });
}

void SoundManager::Start() {
  // A duplicate that has asked for its own destruction must not start music or touch the settings.
  if (Services::sound() != this) return;
  // The saved switches are applied before the menu music starts, so a player who turned music off
  // hears none of it.
  CheckMusicSettings();
  CheckSoundSettings();
  PlayMusic(menuMusic, kFull);
}

// Only the registered manager cleans up. The test also covers services that have already gone,
// where sound() gives nullptr, so find() is non-null below it.
void SoundManager::OnDestroy() {
  if (Services::sound() != this) return;
  Services::find()->soundManager.reset();
  platform::Button::setClickSound(nullptr);
}

// Does nothing while music is switched off, not even changing the clip, so the source can still
// hold an earlier screen's track. TurnMusicOn therefore chooses a track afresh.
void SoundManager::PlayMusic(const AudioClip* clip, float volume) {
  if (!musicOn(true) || musicSource == nullptr) return;
  musicSource->setClip(clip);
  musicSource->setVolume(volume);
  musicSource->Play();
}

// During a boost the volume argument is ignored and the presto track plays at kPrestoVolume.
// Otherwise the boss track plays in a boss fight, falling back to gameMusic when it has no clip.
void SoundManager::StartGameMusic(float volume) {
  if (boostRunning) {
    PlayMusic(prestoMusic, kPrestoVolume);
  } else {
    PlayMusic(bossFight && bossMusic != nullptr ? bossMusic : gameMusic, volume);
  }
}

void SoundManager::SetBossFight(bool on) {
  // Repeating the same state must not restart the track from its beginning.
  if (bossFight == on) return;
  bossFight = on;
  // The flag is already updated, so a boss that arrives during a boost is picked up by
  // StopPrestoMusic when the boost ends.
  if (boostRunning || isPause) return;
  StartGameMusic(kFull);
}

void SoundManager::StartResultMusic() { PlayMusic(resultMusic, kResultVolume); }

void SoundManager::StartMenuMusic(float volume) { PlayMusic(menuMusic, volume); }
void SoundManager::PlayPrestoMusic() { PlayMusic(prestoMusic, kPrestoVolume); }
// Chooses the track itself instead of calling StartGameMusic, so the result does not depend on
// boostRunning having been cleared first.
void SoundManager::StopPrestoMusic() {
  // The boost ends into the battle music of the moment: the boss's while a boss is on the field.
  PlayMusic(bossFight && bossMusic != nullptr ? bossMusic : gameMusic, kFull);
}

// Pauses the track so UnMuteGameMusic can resume it where it stopped. This is separate from the
// saved music switch, which mutes the source. While isPause is set, SetBossFight starts no track.
void SoundManager::MuteGameMusic() {
  if (musicSource != nullptr) musicSource->Pause();
  isPause = true;
}

void SoundManager::UnMuteGameMusic() {
  isPause = false;
  if (musicSource != nullptr) musicSource->UnPause();
}

void SoundManager::PlaySoundEffect(const AudioClip* clip, float volume) {
  if (gameEffectsSource != nullptr) gameEffectsSource->PlayOneShot(clip, volume);
}

void SoundManager::PlayMenuEffect(const AudioClip* clip, float volume) {
  if (menuEffectsSource != nullptr) menuEffectsSource->PlayOneShot(clip, volume);
}

void SoundManager::MuteMenuEffect() {
  if (menuEffectsSource != nullptr) menuEffectsSource->Stop();
}

// Can be called for every shot: while the loop is sounding the call returns early, so the clip
// neither restarts nor changes volume.
void SoundManager::PlayMachineGunSoundEffect(const AudioClip* clip, float volume) {
  if (machineGunEffectSource == nullptr || machineGunEffectSource->isPlaying()) return;
  machineGunEffectSource->setClip(clip);
  machineGunEffectSource->setVolume(volume);
  machineGunEffectSource->Play();
}

// The clip is the closing sound, played once on the effects source. It plays only if the loop was
// running, so repeated calls give one ending and a gun that never fired gives none.
void SoundManager::StopMachineGunSoundEffect(const AudioClip* clip, float volume) {
  if (machineGunEffectSource == nullptr || !machineGunEffectSource->isPlaying()) return;
  machineGunEffectSource->Stop();
  PlaySoundEffect(clip, volume);
}

// Stops what is sounding now and leaves the sources unmuted, so later effects are heard;
// muteEffects is the lasting form used by the sound switch.
void SoundManager::MuteGameEffects() {
  if (gameEffectsSource != nullptr) gameEffectsSource->Stop();
  if (machineGunEffectSource != nullptr) machineGunEffectSource->Stop();
}

void SoundManager::PlayButtonSound() {
  // An empty list leaves no valid index to draw.
  if (buttonSounds.empty()) return;
  PlaySoundEffect(
      buttonSounds[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(buttonSounds.size())))], kFull);
}

// The clip and volume come from two arrays that share the cue's number as index; the static_assert
// on kCueSounds keeps them matched.
void SoundManager::play(Cue cue) {
  const auto i = static_cast<std::size_t>(cue);
  PlaySoundEffect(cueClips_[i], kCueSounds[i].volume);
}

void SoundManager::muteEffects(bool mute) {
  // The music source is left out because it has its own switch.
  for (AudioSource* s : {gameEffectsSource, menuEffectsSource, machineGunEffectSource}) {
    if (s != nullptr) s->setMute(mute);
  }
}

// On a first run the key is written as on, so the Turn methods, which read an absent key as off,
// start from a stored value. A saved "off" mutes the source.
void SoundManager::CheckMusicSettings() {
  if (!ProgressStore::HasKey(keys::Music)) {
    ProgressStore::SetBool(keys::Music, true);
  } else if (!ProgressStore::GetBool(keys::Music) && musicSource != nullptr) {
    musicSource->setMute(true);
  }
  ProgressStore::Flush();
}

// Does for the three effect sources what CheckMusicSettings does for music. Followers are not
// touched here; they change only when the switch is turned.
void SoundManager::CheckSoundSettings() {
  if (!ProgressStore::HasKey(keys::Sound)) {
    ProgressStore::SetBool(keys::Sound, true);
  } else if (!ProgressStore::GetBool(keys::Sound)) {
    muteEffects(true);
  }
  ProgressStore::Flush();
}

// Mutes the source without stopping it and leaves its clip in place. When music is already off it
// returns before writing to the store.
void SoundManager::TurnMusicOff() {
  if (!musicOn(false)) return;
  ProgressStore::SetBool(keys::Music, false);
  if (musicSource != nullptr) musicSource->setMute(true);
  ProgressStore::Flush();
}

void SoundManager::TurnMusicOn() {
  if (musicOn(false)) return;
  // Must be stored before a track is started, because PlayMusic reads this key and would return at
  // once if it were still off.
  ProgressStore::SetBool(keys::Music, true);
  if (musicSource != nullptr) musicSource->setMute(false);
  // The track is chosen by the active screen: battle music, with its boss and boost cases, on the
  // game screen and menu music elsewhere. Testing exists() first avoids asking for an engine when
  // there is none.
  if (platform::Engine::exists() && platform::Engine::current().activeSceneName() == LoadingManager::kGame) {
    StartGameMusic(kFull);
  } else {
    PlayMusic(menuMusic, kFull);
  }
  ProgressStore::Flush();
}

// Registers a source owned elsewhere so that the sound switch reaches it too. The source is held
// by Ref, which reads empty once its object has gone. Registering it twice has no further effect,
// and registering does not apply the present setting.
void SoundManager::followSoundSwitch(AudioSource& source) {
  // Dead entries are dropped on each registration, so the list does not keep growing as sources
  // come and go.
  std::erase_if(soundFollowers_, [](const platform::Ref<AudioSource>& s) { return !s; });
  if (std::ranges::find(soundFollowers_, platform::Ref<AudioSource>(source)) == soundFollowers_.end()) {
    soundFollowers_.emplace_back(source);
  }
}

void SoundManager::applySoundToFollowers(bool on) {
  for (const platform::Ref<AudioSource>& ref : soundFollowers_) {
    AudioSource* source = ref.get();
    if (source == nullptr) continue;
    source->setMute(!on);
    // Turning sound off also stops the source, so turning it on again only unmutes: a sound that
    // was cut short does not resume by itself.
    if (!on) source->Stop();
  }
}

// The manager's own effect sources are only muted, while followers are muted and stopped as well.
void SoundManager::TurnSoundOff() {
  if (!soundOn(false)) return;
  ProgressStore::SetBool(keys::Sound, false);
  muteEffects(true);
  ProgressStore::Flush();
  applySoundToFollowers(false);
}

// Reverses TurnSoundOff by unmuting both groups; nothing is replayed.
void SoundManager::TurnSoundOn() {
  if (soundOn(false)) return;
  ProgressStore::SetBool(keys::Sound, true);
  muteEffects(false);
  ProgressStore::Flush();
  applySoundToFollowers(true);
}

}  // namespace deckguard
