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

bool musicOn(bool whenAbsent) { return ProgressStore::GetBool(keys::Music, whenAbsent); }
bool soundOn(bool whenAbsent) { return ProgressStore::GetBool(keys::Sound, whenAbsent); }

}  // namespace

SoundManager& SoundManager::create(platform::Scene& scene) {
  if (SoundManager* live = Services::sound()) return *live;
  platform::Scene::BuildScope scope(scene);
  platform::GameObject& root = scene.createObject("SoundManager");
  const auto source = [&](const char* name, bool loop) {
    platform::GameObject& child = scene.createObject(name, &root);
    return &child.AddComponent<AudioSource>(AudioSource::Settings{.loop = loop});
  };
  auto& manager = root.AddComponent<SoundManager>();
  manager.GameEffectsSource = source("GameEffects", false);
  manager.MenuEffectsSource = source("MenuEffects", false);
  manager.MusicSource = source("Music", true);
  manager.MachineGunEffectSource = source("MachineGunEffect", true);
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
  spinReward = SoundClips::find(kOwner, "spinReward");
  dailyReward = SoundClips::find(kOwner, "dailyReward");
  shopUpgrade = SoundClips::find(kOwner, "shopUpgrade");
  upgradeError = SoundClips::find(kOwner, "upgradeError");
  emptyWeapon = SoundClips::find(kOwner, "emptyWeapon");
  dailyRewardPanelSound = SoundClips::find(kOwner, "dailyRewardPanelSound");
  rpgReloadSound = SoundClips::find(kOwner, "rpgReloadSound");
  rpgBlastSound = SoundClips::find(kOwner, "rpgBlastSound");
  takeoffSound = SoundClips::find(kOwner, "takeoffSound");
  pillsSound = SoundClips::find(kOwner, "pillsSound");
  mapOpen = SoundClips::find(kOwner, "mapOpen");
  itemPurchasedSlide = SoundClips::find(kOwner, "itemPurchasedSlide");
  textApear = SoundClips::find(kOwner, "textApear");
  potionDrink = SoundClips::find(kOwner, "potionDrink");
  shipPopOut = SoundClips::find(kOwner, "shipPopOut");
  shipApearquickTransition = SoundClips::find(kOwner, "shipApearquickTransition");
  youLose = SoundClips::find(kOwner, "youLose");
  coinsCollection = SoundClips::find(kOwner, "coinsCollection");
  bossLevelCompleted = SoundClips::find(kOwner, "bossLevelCompleted");
  levelCompleted = SoundClips::find(kOwner, "levelCompleted");
  vectoryText = SoundClips::find(kOwner, "vectoryText");
  magicHarp = SoundClips::find(kOwner, "magicHarp");
  specialAndPower = SoundClips::find(kOwner, "specialAndPower");
  quickTransition = SoundClips::find(kOwner, "quickTransition");
  typingClip = SoundClips::find(kOwner, "typingClip");
  slide = SoundClips::find(kOwner, "slide");
  slideBack = SoundClips::find(kOwner, "slideBack");
  buttonSounds = SoundClips::list(kOwner, "buttonSounds");
}

void SoundManager::Awake() {
  if (SoundManager* live = Services::sound(); live != nullptr && live != this) {
    platform::Destroy(gameObject());
    return;
  }
  Services::get().soundManager = this;
  if (gameObject().parent() == nullptr) gameObject().scene().DontDestroyOnLoad(gameObject());
  // Buttons that ask for the global click sound get this manager's.
  platform::Button::setClickSound([] {
    if (SoundManager* s = Services::sound()) s->PlayButtonSound();
  });
}

void SoundManager::Start() {
  if (Services::sound() != this) return;
  CheckMusicSettings();
  CheckSoundSettings();
  PlayMusic(menuMusic, kFull);
}

void SoundManager::OnDestroy() {
  if (Services::sound() != this) return;
  Services::find()->soundManager.reset();
  platform::Button::setClickSound(nullptr);
}

void SoundManager::PlayMusic(const AudioClip* clip, float volume) {
  if (!musicOn(true) || MusicSource == nullptr) return;
  MusicSource->setClip(clip);
  MusicSource->setVolume(volume);
  MusicSource->Play();
}

void SoundManager::StartGameMusic(float volume) {
  if (boostRunning) {
    PlayMusic(prestoMusic, kPrestoVolume);
  } else {
    PlayMusic(bossFight && bossMusic != nullptr ? bossMusic : gameMusic, volume);
  }
}

void SoundManager::SetBossFight(bool on) {
  if (bossFight == on) return;
  bossFight = on;
  if (boostRunning || isPause) return;
  StartGameMusic(kFull);
}

void SoundManager::StartResultMusic() { PlayMusic(resultMusic, kResultVolume); }

void SoundManager::StartMenuMusic(float volume) { PlayMusic(menuMusic, volume); }
void SoundManager::PlayPrestoMusic() { PlayMusic(prestoMusic, kPrestoVolume); }
void SoundManager::StopPrestoMusic() {
  // The boost ends into the battle music of the moment: the boss's while a boss is on the field.
  PlayMusic(bossFight && bossMusic != nullptr ? bossMusic : gameMusic, kFull);
}

void SoundManager::MuteGameMusic() {
  if (MusicSource != nullptr) MusicSource->Pause();
  isPause = true;
}

void SoundManager::UnMuteGameMusic() {
  isPause = false;
  if (MusicSource != nullptr) MusicSource->UnPause();
}

void SoundManager::PlaySoundEffect(const AudioClip* clip, float volume) {
  if (GameEffectsSource != nullptr) GameEffectsSource->PlayOneShot(clip, volume);
}

void SoundManager::PlayMenuEffect(const AudioClip* clip, float volume) {
  if (MenuEffectsSource != nullptr) MenuEffectsSource->PlayOneShot(clip, volume);
}

void SoundManager::MuteMenuEffect() {
  if (MenuEffectsSource != nullptr) MenuEffectsSource->Stop();
}

void SoundManager::PlayMachineGunSoundEffect(const AudioClip* clip, float volume) {
  if (MachineGunEffectSource == nullptr || MachineGunEffectSource->isPlaying()) return;
  MachineGunEffectSource->setClip(clip);
  MachineGunEffectSource->setVolume(volume);
  MachineGunEffectSource->Play();
}

void SoundManager::StopMachineGunSoundEffect(const AudioClip* clip, float volume) {
  if (MachineGunEffectSource == nullptr || !MachineGunEffectSource->isPlaying()) return;
  MachineGunEffectSource->Stop();
  PlaySoundEffect(clip, volume);
}

void SoundManager::MuteGameEffects() {
  if (GameEffectsSource != nullptr) GameEffectsSource->Stop();
  if (MachineGunEffectSource != nullptr) MachineGunEffectSource->Stop();
}

void SoundManager::PlayButtonSound() {
  if (buttonSounds.empty()) return;
  PlaySoundEffect(
      buttonSounds[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(buttonSounds.size())))], kFull);
}

void SoundManager::PlayUpgradeErrorSound() { PlaySoundEffect(upgradeError, kFull); }
void SoundManager::PlayUpgradeSuccessfullSound() { PlaySoundEffect(shopUpgrade, kFull); }
void SoundManager::PlaySpinRewardSound() { PlaySoundEffect(spinReward, kFull); }
void SoundManager::PlayDailyRewardSound() { PlaySoundEffect(dailyReward, kFull); }
void SoundManager::PlayRewardPanelSound() { PlaySoundEffect(dailyRewardPanelSound, kRewardPanel); }
void SoundManager::PlayEmptyWeaponSound() { PlaySoundEffect(emptyWeapon, kEmptyWeapon); }
void SoundManager::RPGReloadSound() { PlaySoundEffect(rpgReloadSound, kFull); }
void SoundManager::RPGBlastSound() { PlaySoundEffect(rpgBlastSound, kFull); }
void SoundManager::PlayTakeOffEffect() { PlaySoundEffect(takeoffSound, kTakeOff); }
void SoundManager::PlayPillsEffect() { PlaySoundEffect(pillsSound, kPanelMotion); }
void SoundManager::PlayMapOpen() { PlaySoundEffect(mapOpen, kPanelMotion); }
void SoundManager::PlayItemPurchasedSlide() { PlaySoundEffect(itemPurchasedSlide, kPurchasedSlide); }
void SoundManager::PlayTextApear() { PlaySoundEffect(textApear, kFull); }
void SoundManager::PlaypotionDrink() { PlaySoundEffect(potionDrink, kFull); }
void SoundManager::PlayShipPopOut() { PlaySoundEffect(shipPopOut, kPanelMotion); }
void SoundManager::PlayShipApearquickTransition() { PlaySoundEffect(shipApearquickTransition, kFull); }
void SoundManager::PlayyouLose() { PlaySoundEffect(youLose, kFull); }
void SoundManager::PlayCoinsCollection() { PlaySoundEffect(coinsCollection, kPanelMotion); }
void SoundManager::PlayBossLevelCompleted() { PlaySoundEffect(bossLevelCompleted, kFull); }
void SoundManager::PlayLevelCompleted() { PlaySoundEffect(levelCompleted, kFull); }
void SoundManager::PlayLevelvectoryText() { PlaySoundEffect(vectoryText, kPanelMotion); }
void SoundManager::PlayMagicHarp() { PlaySoundEffect(magicHarp, kPanelMotion); }
void SoundManager::PlaySpecialAndPower() { PlaySoundEffect(specialAndPower, kPanelMotion); }
void SoundManager::PlayQuickTransition() { PlaySoundEffect(quickTransition, kPanelMotion); }
void SoundManager::PlayTyingSound() { PlaySoundEffect(typingClip, kTyping); }
void SoundManager::PlaySlideFrowardSound() { PlaySoundEffect(slide, kFull); }
void SoundManager::PlaySlideBackSound() { PlaySoundEffect(slideBack, kFull); }

void SoundManager::muteEffects(bool mute) {
  for (AudioSource* s : {GameEffectsSource, MenuEffectsSource, MachineGunEffectSource}) {
    if (s != nullptr) s->setMute(mute);
  }
}

void SoundManager::CheckMusicSettings() {
  if (!ProgressStore::HasKey(keys::Music)) {
    ProgressStore::SetBool(keys::Music, true);
  } else if (!ProgressStore::GetBool(keys::Music) && MusicSource != nullptr) {
    MusicSource->setMute(true);
  }
  ProgressStore::Flush();
}

void SoundManager::CheckSoundSettings() {
  if (!ProgressStore::HasKey(keys::Sound)) {
    ProgressStore::SetBool(keys::Sound, true);
  } else if (!ProgressStore::GetBool(keys::Sound)) {
    muteEffects(true);
  }
  ProgressStore::Flush();
}

void SoundManager::TurnMusicOff() {
  if (!musicOn(false)) return;
  ProgressStore::SetBool(keys::Music, false);
  if (MusicSource != nullptr) MusicSource->setMute(true);
  ProgressStore::Flush();
}

void SoundManager::TurnMusicOn() {
  if (musicOn(false)) return;
  ProgressStore::SetBool(keys::Music, true);
  if (MusicSource != nullptr) MusicSource->setMute(false);
  if (platform::Engine::exists() && platform::Engine::current().activeSceneName() == LoadingManager::kGame) {
    StartGameMusic(kFull);
  } else {
    PlayMusic(menuMusic, kFull);
  }
  ProgressStore::Flush();
}

void SoundManager::followSoundSwitch(AudioSource& source) {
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
    if (!on) source->Stop();
  }
}

void SoundManager::TurnSoundOff() {
  if (!soundOn(false)) return;
  ProgressStore::SetBool(keys::Sound, false);
  muteEffects(true);
  ProgressStore::Flush();
  applySoundToFollowers(false);
}

void SoundManager::TurnSoundOn() {
  if (soundOn(false)) return;
  ProgressStore::SetBool(keys::Sound, true);
  muteEffects(false);
  ProgressStore::Flush();
  applySoundToFollowers(true);
}

}  // namespace deckguard
