// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleState.h"
#include "context/BattleContext.h"
#include "foundation/PlaySound.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "foundation/SoundSettings.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"

using deckguard::BattleState;
using deckguard::Services;
using deckguard::SoundManager;
using deckguard::SoundSettings;
using platform::ProgressStore;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One second of silence at 44.1 kHz. The tests look at which clip was played and from which
// source, so only the name matters.
platform::AudioClip clip(const char* name) { return {name, std::vector<float>(44100, 0.f)}; }

// The sound manager on a null backend, with its own clips, and a screen named as asked.
struct Sound {
  // The screen's name decides which music the manager picks: the battle music on "Game" and the
  // menu music on "MainMenu". The manager's own start comes with the first step, so a test can
  // still store a switch after construction.
  explicit Sound(const char* screen = "MainMenu") {
    ProgressStore::attach(&store);
    auto backend = std::make_unique<platform::NullAudioBackend>();
    // The pointer is kept before the backend moves into the audio system, and the recorded plays
    // are read through it.
    audio = backend.get();
    engine.addSystem<platform::AudioSystem>(std::move(backend));
    engine.registerScreen(screen, [](platform::Scene&) {});
    engine.loadSceneNow(screen);
    manager = &SoundManager::create(engine.scene());
    manager->gameMusic = &game;
    manager->menuMusic = &menu;
    manager->prestoMusic = &presto;
    manager->bossMusic = &boss;
    manager->resultMusic = &result;
    // With a single button clip in the list, PlayButtonSound can only choose this one.
    manager->buttonSounds = {&button};
  }
  ~Sound() { ProgressStore::attach(nullptr); }
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // The default of a tenth of a second is six frames, enough for the manager to start and apply
  // the stored switches.
  void step(double seconds = 0.1) { engine.run(seconds, kFrame); }
  // An empty source counts the plays of a clip from every source.
  int plays(const char* name, const char* source = "") const { return audio->count(name, source); }

  platform::KeyValueStore store;
  platform::Engine engine;
  platform::NullAudioBackend* audio = nullptr;
  // The manager is given pointers to these clips, so they are kept as members that last as long as
  // the test.
  platform::AudioClip game = clip("game"), menu = clip("menu"), presto = clip("presto"), button = clip("button"),
                      gun = clip("gun"), tail = clip("tail"), fire = clip("fire"), boss = clip("boss"),
                      result = clip("result");
  SoundManager* manager = nullptr;
};

}  // namespace

TEST(SoundManager, AFreshStoreTurnsBothSwitchesOnAndPlaysTheMenuMusic) {
  Sound s;
  s.step();
  // HasKey shows that the switch was really written and that the value doesn't come from a
  // fallback.
  EXPECT_TRUE(ProgressStore::HasKey("Music"));
  EXPECT_TRUE(ProgressStore::GetBool("Music"));
  EXPECT_TRUE(ProgressStore::GetBool("Sound"));
  EXPECT_EQ(s.plays("menu", "Music"), 1);
  EXPECT_EQ(s.store.dirtyCount(), 0u) << "the switches are flushed";
}

TEST(SoundManager, ASecondManagerDestroysItself) {
  Sound s;
  SoundManager* first = s.manager;
  const platform::Ref<SoundManager> other(&s.engine.scene().createObject("Copy").AddComponent<SoundManager>());
  s.step();
  EXPECT_EQ(Services::sound(), first);
  EXPECT_FALSE(other) << "the copy is gone by the end of its first frame";
}

TEST(SoundManager, MusicOffSilencesPlayMusicAndStartGameMusic) {
  Sound s("Game");
  // The switch is stored before the first step, otherwise the start would already have played
  // music and the list of plays would not be empty.
  ProgressStore::SetBool("Music", false);
  s.step();
  s.manager->PlayMusic(&s.game, 1.f);
  s.manager->StartGameMusic(1.f);
  s.manager->StartMenuMusic(1.f);
  s.manager->PlayPrestoMusic();
  EXPECT_TRUE(s.audio->plays().empty());

  // The requests made while music was off are not replayed. Turning it on chooses one piece to
  // suit the present screen.
  s.manager->TurnMusicOn();
  EXPECT_EQ(s.plays("game", "Music"), 1) << "turned on in the battle: the battle music";
  EXPECT_FALSE(s.manager->musicSource->mute());
  EXPECT_TRUE(ProgressStore::GetBool("Music"));
}

TEST(SoundManager, TurningMusicOnDuringABoostPlaysTheBoostMusic) {
  Sound s("Game");
  ProgressStore::SetBool("Music", false);
  s.step();
  // A running boost goes before the usual choice for the screen, so the boost's music starts
  // although this is the battle.
  s.manager->boostRunning = true;
  s.manager->TurnMusicOn();
  EXPECT_EQ(s.plays("presto", "Music"), 1);
  EXPECT_FLOAT_EQ(s.audio->plays().back().volume, 0.85f);
}

// The battle music changes with a boss on the field, and back when it has gone; the boost's
// music and a panel's pause hold the change until the battle music starts again.
TEST(SoundManager, TheBattleMusicChangesWithTheBoss) {
  Sound s("Game");
  s.step();
  s.manager->StartGameMusic(1.f);
  // The change takes effect at once because the battle music is playing. The second call with the
  // same value must not start the clip again.
  s.manager->SetBossFight(true);
  EXPECT_EQ(s.manager->musicSource->clip(), &s.boss);
  s.manager->SetBossFight(true);
  EXPECT_EQ(s.plays("boss", "Music"), 1) << "a boss already on the field changes nothing";
  s.manager->SetBossFight(false);
  EXPECT_EQ(s.manager->musicSource->clip(), &s.game);

  s.manager->boostRunning = true;
  s.manager->PlayPrestoMusic();
  // The boss is noted but not heard yet: the boost's music keeps the source until it stops, and
  // only then is the boss music chosen.
  s.manager->SetBossFight(true);
  EXPECT_EQ(s.manager->musicSource->clip(), &s.presto) << "the boost's music plays on";
  s.manager->boostRunning = false;
  s.manager->StopPrestoMusic();
  EXPECT_EQ(s.manager->musicSource->clip(), &s.boss) << "the boost ends into the boss music";

  s.manager->MuteGameMusic();
  // While the music is paused the manager only remembers that the boss is gone. The clip changes
  // when StartGameMusic runs, and it is then the ordinary battle music.
  s.manager->SetBossFight(false);
  EXPECT_EQ(s.manager->musicSource->clip(), &s.boss) << "paused by a panel: nothing starts";
  s.manager->StartGameMusic(1.f);
  EXPECT_EQ(s.manager->musicSource->clip(), &s.game);
}

TEST(SoundManager, TurningMusicOnInTheMenusPlaysTheMenuMusic) {
  Sound s("MainMenu");
  ProgressStore::SetBool("Music", false);
  s.step();
  EXPECT_TRUE(s.manager->musicSource->mute()) << "the stored switch mutes the music at start";
  s.manager->TurnMusicOn();
  EXPECT_EQ(s.plays("menu", "Music"), 1);
  // This call finds the switch already on and does nothing, so the menu music is not started from
  // the beginning.
  s.manager->TurnMusicOn();
  EXPECT_EQ(s.plays("menu", "Music"), 1) << "a switch that is on is not turned on again";
  s.manager->TurnMusicOff();
  EXPECT_TRUE(s.manager->musicSource->mute());
  EXPECT_FALSE(ProgressStore::GetBool("Music"));
}

TEST(SoundManager, SoundOffInTheBattleSilencesTheBattleManagersLoop) {
  Sound s("Game");
  auto& o = s.engine.scene().createObject("BattleState");
  // The fire loop plays on a source that belongs to the battle object and not to the sound
  // manager, so the sound switch has to reach it separately.
  auto& own = o.AddComponent<platform::AudioSource>();
  auto& battle = o.AddComponent<BattleState>();
  battle.fireEffect = &s.fire;
  // The first step lets both objects start. Only then is the fire flag set, and the second step
  // begins the loop.
  s.step();
  deckguard::BattleContext::of(s.engine.scene()).monstersOnFire = true;
  s.step();
  ASSERT_TRUE(own.isPlaying());
  EXPECT_FALSE(own.mute());

  s.manager->TurnSoundOff();
  EXPECT_TRUE(own.mute());
  EXPECT_FALSE(own.isPlaying()) << "the battle manager's loop is stopped";
  EXPECT_TRUE(s.manager->gameEffectsSource->mute());
  EXPECT_TRUE(s.manager->menuEffectsSource->mute());
  EXPECT_TRUE(s.manager->machineGunEffectSource->mute());
  EXPECT_FALSE(s.manager->musicSource->mute()) << "the music has its own switch";

  s.manager->TurnSoundOn();
  EXPECT_FALSE(own.mute());
  EXPECT_FALSE(s.manager->gameEffectsSource->mute());
}

// Both calls may come again and again while a weapon fires. A loop that is running is left alone,
// and a stop without a running loop plays no tail, so each clip is heard once.
TEST(SoundManager, TheWeaponLoopDoesNotRestartAndItsTailPlaysOnce) {
  Sound s;
  s.step();
  s.manager->PlayMachineGunSoundEffect(&s.gun, 0.6f);
  s.manager->PlayMachineGunSoundEffect(&s.gun, 0.6f);
  EXPECT_EQ(s.plays("gun", "MachineGunEffect"), 1);
  // The tail goes to the game effects source, not to the loop's own source, which is being
  // stopped.
  s.manager->StopMachineGunSoundEffect(&s.tail, 1.f);
  s.manager->StopMachineGunSoundEffect(&s.tail, 1.f);
  EXPECT_EQ(s.plays("tail", "GameEffects"), 1);
  EXPECT_FALSE(s.manager->machineGunEffectSource->isPlaying());
}

// isPause changes together with the music source, so code that reads the flag can pause its own
// sounds along with the music.
TEST(SoundManager, MutingTheGameMusicPausesItAndTellsTheMonsters) {
  Sound s;
  s.step();
  ASSERT_TRUE(s.manager->musicSource->isPlaying());
  s.manager->MuteGameMusic();
  EXPECT_TRUE(Services::sound()->isPause);
  EXPECT_FALSE(s.manager->musicSource->isPlaying());
  s.manager->UnMuteGameMusic();
  EXPECT_FALSE(Services::sound()->isPause);
  EXPECT_TRUE(s.manager->musicSource->isPlaying());
}

TEST(SoundManager, NamedOneShotsPlayOnTheGameEffectsSourceAtTheirVolumes) {
  Sound s;
  platform::AudioClip takeoff = clip("takeoff"), typing = clip("typing");
  s.manager->setClip(SoundManager::Cue::TakeOff, &takeoff);
  s.manager->setClip(SoundManager::Cue::Typing, &typing);
  s.step();
  s.manager->play(SoundManager::Cue::TakeOff);
  s.manager->play(SoundManager::Cue::Typing);
  s.manager->PlayButtonSound();
  const auto& plays = s.audio->plays();
  // The first step has already played the menu music, so at least four plays are expected and the
  // three of this test are read from the end of the list.
  ASSERT_GE(plays.size(), 4u);
  EXPECT_EQ(plays[plays.size() - 3].clip, "takeoff");
  EXPECT_FLOAT_EQ(plays[plays.size() - 3].volume, 0.37f);
  EXPECT_EQ(plays[plays.size() - 2].clip, "typing");
  EXPECT_FLOAT_EQ(plays[plays.size() - 2].volume, 0.5f);
  EXPECT_EQ(plays.back().clip, "button");
  for (std::size_t i = plays.size() - 3; i < plays.size(); ++i) EXPECT_EQ(plays[i].source, "GameEffects");
}

TEST(SoundSettings, ButtonsFollowTheSwitchAndBindOnce) {
  Sound s;
  auto& panel = s.engine.scene().createObject("Settings");
  auto& settings = panel.AddComponent<SoundSettings>();
  // The buttons are children of the panel and start active, which is how the checks below can tell
  // a button that was left alone from one that was switched.
  const auto button = [&](const char* name) {
    return &s.engine.scene().createObject(name, &panel).AddComponent<platform::Button>();
  };
  settings.musicOnButton = button("MusicOn");
  settings.musicOffButton = button("MusicOff");
  settings.soundOnButton = button("SoundOn");
  settings.soundOffButton = button("SoundOff");

  // No step has run yet, so the manager has not created the Music key. The first call only writes
  // it as on and doesn't touch the buttons.
  settings.Setting_Music();
  EXPECT_TRUE(ProgressStore::GetBool("Music")) << "an absent switch is created on";
  EXPECT_TRUE(settings.musicOnButton->gameObject().activeSelf());
  EXPECT_TRUE(settings.musicOffButton->gameObject().activeSelf()) << "the buttons are left as they were";

  ProgressStore::SetBool("Sound", false);
  // The second call stands for opening the panel again. It must neither bind the handlers twice
  // nor change which button is shown.
  settings.Setting_Sound();
  settings.Setting_Sound();
  EXPECT_FALSE(settings.soundOnButton->gameObject().activeSelf());
  EXPECT_TRUE(settings.soundOffButton->gameObject().activeSelf());

  settings.soundOffButton->click();
  EXPECT_TRUE(ProgressStore::GetBool("Sound"));
  EXPECT_TRUE(settings.soundOnButton->gameObject().activeSelf());
  EXPECT_FALSE(settings.soundOffButton->gameObject().activeSelf());
  // The button is named after the state it shows, its handler after what a press does: the one
  // shown while sound is off turns the sound on.
  EXPECT_EQ(settings.soundOffButton->handlerName, "TurnSoundOn");
}

TEST(PlaySound, SixSwooshesOnRealTimeAfterTheMapOpenSound) {
  Sound s;
  platform::AudioClip open = clip("mapOpen"), swoosh = clip("swoosh");
  s.manager->setClip(SoundManager::Cue::MapOpen, &open);
  s.manager->setClip(SoundManager::Cue::ItemPurchasedSlide, &swoosh);
  s.step();
  // The menu music from the start is dropped from the list, so that only the panel's own sounds
  // are left.
  s.audio->clearPlays();
  platform::Time::timeScale = 0.f;  // the result panel stops the game clock
  auto& panel = s.engine.scene().createObject("Panel");
  // The map sound comes as soon as the component is added, before any frame has run; the swooshes
  // follow from the frames.
  panel.AddComponent<deckguard::PlaySound>();
  EXPECT_EQ(s.plays("mapOpen"), 1);
  std::vector<double> at;
  // The frames are run one at a time so that each swoosh can be stamped with the real time of its
  // frame. The 120 frames make two seconds, while the last swoosh is due at about 0.15 + 5 * 0.2 =
  // 1.15 s.
  for (int i = 0; i < 120; ++i) {
    const int before = s.plays("swoosh");
    s.engine.step(kFrame);
    if (s.plays("swoosh") > before) at.push_back(platform::Time::realtimeSinceStartup);
  }
  ASSERT_EQ(at.size(), 6u);
  EXPECT_NEAR(at[1] - at[0], 0.2, 0.02);
  EXPECT_NEAR(at[5] - at[4], 0.2, 0.02);
  // Taking the 120 frames off the present real time gives the moment the panel opened, so `first`
  // is the delay before the first swoosh.
  const double first = at[0] - (platform::Time::realtimeSinceStartup - 120 * kFrame);
  EXPECT_NEAR(first, 0.15, 0.03);
  // The time scale is static and would otherwise stay at 0 for the tests that follow.
  platform::Time::timeScale = 1.f;

  // Switching the panel off and on counts as a new opening, although the component is the same one
  // as before.
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(s.plays("mapOpen"), 2) << "every opening starts again";
}

// The panel's animation events each play the cue of their name.
TEST(PlaySound, ThePanelsAnimationEventsPlayTheirCues) {
  Sound s;
  struct Case {
    const char* event;
    SoundManager::Cue cue;
    const char* clip;
  };
  const Case cases[] = {
      {"PlayTextApear", SoundManager::Cue::TextAppear, "text"},
      {"PlaypotionDrink", SoundManager::Cue::PotionDrink, "potion"},
      {"PlayShipPopOut", SoundManager::Cue::ShipPopOut, "popOut"},
      {"PlayShipApearquickTransition", SoundManager::Cue::ShipAppear, "shipAppear"},
      {"PlayyouLose", SoundManager::Cue::YouLose, "youLose"},
  };
  std::vector<platform::AudioClip> clips;
  // The manager is handed the address of each element. Without the reserved space, a growing
  // vector would move its elements and leave those pointers dangling.
  clips.reserve(std::size(cases));
  for (const Case& c : cases) {
    clips.push_back(clip(c.clip));
    s.manager->setClip(c.cue, &clips.back());
  }
  s.step();
  auto& panel = s.engine.scene().createObject("Panel");
  panel.AddComponent<deckguard::PlaySound>();
  auto& events = platform::AnimationEventReceiver::of(panel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // The event is delivered straight to the receiver, without an animation. The names must match
    // exactly, odd capitals included, or nothing would answer.
    ASSERT_TRUE(events.receive(platform::AnimationEvent{.functionName = c.event}));
    EXPECT_EQ(s.audio->plays().back().clip, c.clip);
  }
}
