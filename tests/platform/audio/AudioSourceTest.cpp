// SPDX-License-Identifier: MIT
// AudioSource on the null backend: what is recorded, and how loop, stop, pause, mute,
// volume, one-shots, activation and the listener behave over real frames.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

// One frame at 60 Hz, about 16.7 ms. Clips end part-way through a frame, so the tests run clearly
// past or short of a clip's length and never check at the exact moment.
constexpr double kFrame = 1.0 / 60.0;

// Each test drives sources on speaker_ and reads the result from null_, the very backend the audio
// system plays through: plays() for what was started, voice() for what is still alive.
class AudioSourceTest : public testing::Test {
 protected:
  // Clip lengths follow from 44100 samples a second: 4410 samples last 0.1 s. The library outlives
  // the fixture, and adding a name it already holds returns the first clip, so building the
  // fixture again in one process is harmless.
  AudioSourceTest()
      : audio_(engine_.addSystem<AudioSystem>(std::make_unique<NullAudioBackend>())),
        null_(*audio_.nullBackend()),
        beep_(AudioLibrary::add("test_beep", std::vector<float>(4410, 0.25f))),  // 0.1 s
        hum_(AudioLibrary::add("test_hum", std::vector<float>(44100, 0.25f))),   // 1 s
        speaker_(engine_.scene().createObject("Speaker")) {}
  // The listener's volume and mute are static and would carry over into the next test in the same
  // process, so both go back to full and unmuted.
  ~AudioSourceTest() override {
    AudioListener::setVolume(1.f);
    AudioListener::setMute(false);
  }

  // Adds a new component on every call; a test that wants one source calls this once and keeps the
  // reference.
  AudioSource& source(const AudioSource::Settings& s = {}) { return speaker_.AddComponent<AudioSource>(s); }
  // The gain the backend plays the voice at, or -1 when the voice has ended.
  float gainOf(VoiceId id) const {
    // Gains here are not negative, so -1 tells an ended voice from a muted one, which is alive at
    // gain 0.
    const auto* v = null_.voice(id);
    return v ? v->gain : -1.f;
  }
  // Holds only while plays() still has every start. The backend drops old records in a long run,
  // and clearPlays() empties them, after which the size no longer equals the newest id.
  VoiceId lastVoice() const { return static_cast<VoiceId>(null_.plays().size()); }  // ids count from 1

  // Must stay the first member: the references below are taken from it in declaration order, and
  // null_ in turn needs audio_ bound before it.
  Engine engine_;
  AudioSystem& audio_;
  NullAudioBackend& null_;
  const AudioClip* beep_;
  const AudioClip* hum_;
  GameObject& speaker_;
};

}  // namespace

TEST_F(AudioSourceTest, PlayRecordsClipSourceVolumeAndLoopAndEndsWithTheClip) {
  AudioSource& s = source({.clip = beep_, .volume = 0.6f});
  s.Play();
  ASSERT_EQ(null_.plays().size(), 1u);
  const auto& p = null_.plays()[0];
  EXPECT_EQ(p.clip, "test_beep");
  EXPECT_EQ(p.source, "Speaker");
  EXPECT_FLOAT_EQ(p.volume, 0.6f);
  EXPECT_FALSE(p.loop);
  EXPECT_TRUE(s.isPlaying());
  engine_.run(0.05, kFrame);
  EXPECT_TRUE(s.isPlaying());
  // 0.05 s and 0.07 s make 0.12 s, past the 0.1 s clip.
  engine_.run(0.07, kFrame);
  EXPECT_FALSE(s.isPlaying());  // the 0.1 s clip is over

  s.setLoop(true);
  s.Play();
  EXPECT_TRUE(null_.plays().back().loop);
  // Ten times the clip's length, so only a looping voice can still be playing.
  engine_.run(1.0, kFrame);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(null_.activeVoices(), 0u);
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhileTheGameClockStands) {
  AudioSource& s = source({.clip = beep_});
  // The scale is static and the fixture does not reset it, so the test sets it back to 1 itself.
  // No ASSERT may return in between, or later tests would run with a stopped clock.
  Time::timeScale = 0.f;
  s.Play();
  engine_.run(0.2, kFrame);
  EXPECT_FALSE(s.isPlaying());
  Time::timeScale = 1.f;
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipAndOneShotsOverlapBesideIt) {
  AudioSource& s = source({.clip = hum_, .volume = 0.5f, .loop = true});
  s.Play();
  const VoiceId music = lastVoice();
  s.Play();
  EXPECT_EQ(gainOf(music), -1.f);  // the first playing was ended by the second
  EXPECT_EQ(null_.activeVoices(), 1u);

  s.PlayOneShot(beep_, 0.8f);
  s.PlayOneShot(beep_, 0.4f);
  EXPECT_EQ(null_.activeVoices(), 3u);
  // Records 0 and 1 are the two starts of the main clip, so the one-shots are 2 and 3; the second
  // gives 0.5 × 0.4 = 0.2.
  EXPECT_FLOAT_EQ(null_.plays()[2].volume, 0.4f);  // source volume 0.5 × 0.8
  EXPECT_FLOAT_EQ(null_.plays()[3].volume, 0.2f);
  // A one-shot ends by itself even when its source is set to loop.
  EXPECT_FALSE(null_.plays()[3].loop);
  EXPECT_EQ(null_.count("test_beep", "Speaker"), 2);
  EXPECT_EQ(null_.count("test_beep", "Elsewhere"), 0);

  s.Stop();  // ends the one-shots too
  EXPECT_EQ(null_.activeVoices(), 0u);
}

TEST_F(AudioSourceTest, OneShotsDoNotCountAsPlayingAndTheirNumberIsBounded) {
  AudioSource& s = source();
  // Three starts more than the limit, so the three oldest voices, ids 1 to 3, have to give way.
  for (std::size_t i = 0; i < AudioSource::kMaxOneShots + 3; ++i) s.PlayOneShot(hum_);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(null_.activeVoices(), AudioSource::kMaxOneShots);
  EXPECT_EQ(gainOf(1), -1.f);  // the oldest made room
  EXPECT_GT(gainOf(lastVoice()), 0.f);
  // Ended one-shots free their slots: after they finish, new ones keep nothing else alive.
  engine_.run(1.1, kFrame);
  EXPECT_EQ(null_.activeVoices(), 0u);
  // A null clip is ignored and starts no voice.
  s.PlayOneShot(nullptr);
  EXPECT_EQ(null_.activeVoices(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsEverythingAndUnPauseGoesOnWhereItWas) {
  AudioSource& s = source({.clip = beep_});
  s.Play();
  const VoiceId main = lastVoice();
  s.PlayOneShot(beep_);
  const VoiceId shot = lastVoice();
  s.Pause();
  // A paused source does not count as playing, though its voices still exist in the backend.
  EXPECT_FALSE(s.isPlaying());
  engine_.run(0.5, kFrame);  // far longer than the clip: paused voices do not move on
  ASSERT_NE(null_.voice(main), nullptr);
  EXPECT_TRUE(null_.voice(main)->paused);
  EXPECT_TRUE(null_.voice(shot)->paused);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  // No time passed before the pause, so the whole 0.1 s is still to come and 0.12 s finishes both
  // voices.
  engine_.run(0.12, kFrame);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(null_.activeVoices(), 0u);

  s.Play();
  s.Pause();
  s.Play();  // Play lifts the pause and starts over
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeApplyAtOnceToWhatPlays) {
  AudioSource& s = source({.clip = hum_, .volume = 0.8f, .loop = true});
  s.Play();
  const VoiceId main = lastVoice();
  s.PlayOneShot(hum_, 0.5f);
  const VoiceId shot = lastVoice();
  EXPECT_FLOAT_EQ(gainOf(main), 0.8f);
  // A one-shot's scale multiplies the source volume: 0.8 × 0.5 = 0.4.
  EXPECT_FLOAT_EQ(gainOf(shot), 0.4f);

  s.setMute(true);
  EXPECT_EQ(gainOf(main), 0.f);
  EXPECT_EQ(gainOf(shot), 0.f);
  EXPECT_TRUE(s.isPlaying());  // muted is silent, not stopped
  // A one-shot begun while muted still gets a voice and a record; only its gain is 0, so it can
  // become audible when the mute is lifted.
  s.PlayOneShot(beep_);
  EXPECT_TRUE(null_.plays().back().muted);
  EXPECT_EQ(gainOf(lastVoice()), 0.f);

  // A volume set under mute is kept but not heard. Unmuting then gives 0.5 for the main voice and
  // 0.5 × 0.5 = 0.25 for the one-shot, whose own scale was remembered.
  s.setVolume(0.5f);
  EXPECT_EQ(gainOf(main), 0.f);
  s.setMute(false);
  EXPECT_FLOAT_EQ(gainOf(main), 0.5f);
  EXPECT_FLOAT_EQ(gainOf(shot), 0.25f);
  // Volumes above 1 are held at 1.
  s.setVolume(3.f);
  EXPECT_FLOAT_EQ(s.volume(), 1.f);
}

TEST_F(AudioSourceTest, ActivationPlaysOnAwakeAndDeactivationOrDestructionStops) {
  // The object is already active, so adding the component starts the clip at once, without a frame
  // in between.
  AudioSource& s = source({.clip = hum_, .loop = true, .playOnAwake = true});
  EXPECT_TRUE(s.isPlaying());
  s.PlayOneShot(beep_);
  speaker_.SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(null_.activeVoices(), 0u);
  s.Play();  // an inactive source stays silent
  s.PlayOneShot(beep_);
  EXPECT_EQ(null_.activeVoices(), 0u);
  speaker_.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  // One start from adding the component and one from reactivation; the Play() on the inactive
  // source left no record.
  EXPECT_EQ(null_.count("test_hum"), 2);

  Destroy(speaker_);
  // The voices need to be gone only after the next step, not at the call to Destroy.
  engine_.step(kFrame);
  EXPECT_EQ(null_.activeVoices(), 0u);
}

TEST_F(AudioSourceTest, PlaysAreTracedAsSoundEvents) {
  std::vector<nlohmann::json> events;
  // The sink holds a reference to the local list, so it must be removed before the test returns.
  EventTrace::setSink([&](std::string_view kind, const nlohmann::json& f) {
    if (kind == "sound") events.push_back(f);
  });
  AudioSource& s = source({.clip = hum_, .volume = 0.5f, .loop = true});
  s.Play();
  s.setMute(true);
  s.PlayOneShot(beep_);
  EventTrace::setSink(nullptr);
  ASSERT_EQ(events.size(), 2u);
  // The flags are written only when true: this event has no "muted" and the next no "loop". Mute
  // does not alter the traced volume, which stays 0.5.
  EXPECT_EQ(events[0], (nlohmann::json{{"clip", "test_hum"}, {"source", "Speaker"}, {"volume", 0.5f}, {"loop", true}}));
  EXPECT_EQ(events[1],
            (nlohmann::json{{"clip", "test_beep"}, {"source", "Speaker"}, {"volume", 0.5f}, {"muted", true}}));
}

TEST_F(AudioSourceTest, TheListenerScalesAndMutesEverything) {
  AudioListener::setVolume(0.3f);
  // The listener acts on the master gain, apart from the gains of single voices.
  EXPECT_FLOAT_EQ(null_.masterGain(), 0.3f);
  AudioListener::setMute(true);
  EXPECT_EQ(null_.masterGain(), 0.f);
  AudioListener::setMute(false);
  AudioListener::setVolume(2.f);
  EXPECT_FLOAT_EQ(null_.masterGain(), 1.f);
}

TEST(AudioSourceWithoutSystem, DoesNothingAndDoesNotCrash) {
  Engine engine;
  GameObject& o = engine.scene().createObject("Lonely");
  const AudioClip* clip = AudioLibrary::add("test_lonely", std::vector<float>(100, 0.1f));
  // With playOnAwake set, adding the component also tries to play, so activation without an audio
  // system is covered as well as the direct calls.
  AudioSource& s = o.AddComponent<AudioSource>(AudioSource::Settings{.clip = clip, .playOnAwake = true});
  s.Play();
  s.PlayOneShot(clip);
  s.Pause();
  s.UnPause();
  s.setMute(true);
  EXPECT_FALSE(s.isPlaying());
  s.Stop();
}

TEST(AudioSystem, OneAtATimeReachableAsCurrentAndHeadlessIsSilent) {
  EXPECT_EQ(AudioSystem::current(), nullptr);
  {
    // The inner scope destroys the engine and its audio system, which must then withdraw itself as
    // the current one.
    Engine engine;
    AudioSystem& a = engine.addSystem<AudioSystem>(AudioSystem::openBackend(true));
    EXPECT_EQ(AudioSystem::current(), &a);
    EXPECT_NE(a.nullBackend(), nullptr);
    EXPECT_EQ(a.backend().name(), "null");
  }
  EXPECT_EQ(AudioSystem::current(), nullptr);
}

TEST(NullAudioBackend, ALongRunKeepsTheLatestPlaysOnlyAndCountsEveryStart) {
  const AudioClip* tick = AudioLibrary::add("test_tick", std::vector<float>(10, 0.1f));
  NullAudioBackend backend;
  // Enough starts to pass the record limit several times, with five extra so that the run does not
  // end on a multiple of it.
  constexpr std::size_t kStarts = 3 * NullAudioBackend::kKeptPlays + 5;
  for (std::size_t i = 0; i < kStarts; ++i) {
    backend.start({.clip = tick, .source = i + 1 == kStarts ? "last" : "speaker"});
    // Ten samples last about 0.2 ms, so a step of 10 ms ends each voice before the next start.
    backend.advance(0.01);
  }
  EXPECT_GE(backend.plays().size(), NullAudioBackend::kKeptPlays);
  // Old records may pile up to just under twice the limit before they go, so the size is checked
  // as a range and not as one number.
  EXPECT_LT(backend.plays().size(), 2 * NullAudioBackend::kKeptPlays);
  EXPECT_EQ(backend.plays().back().source, "last");
  EXPECT_EQ(backend.count("test_tick", "last"), 1);
  // The counts are exact beyond the records kept.
  EXPECT_EQ(backend.count("test_tick"), static_cast<int>(kStarts));
  EXPECT_EQ(backend.count("test_tick", "speaker"), static_cast<int>(kStarts) - 1);
  EXPECT_EQ(backend.count("test_tick", "nobody"), 0);
  EXPECT_EQ(backend.count("never_played"), 0);
  EXPECT_EQ(backend.activeVoices(), 0u) << "ended voices are gone too";
  // Clears the running counts along with the records.
  backend.clearPlays();
  EXPECT_EQ(backend.count("test_tick"), 0);
}
