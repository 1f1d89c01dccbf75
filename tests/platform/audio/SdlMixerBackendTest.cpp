// SPDX-License-Identifier: MIT
// The SDL2_mixer backend on SDL's "dummy" driver (which consumes sound in real time without
// a sound card), and the fallback chain when a device cannot be opened.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

std::unique_ptr<SdlMixerBackend> openDummy() {
  std::string error;
  auto b = SdlMixerBackend::open("dummy", error);
  EXPECT_TRUE(b) << error;
  return b;
}

// Waits up to `limit` for the voice to end; true when it did.
bool endsWithin(const AudioBackend& b, VoiceId v, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (b.isActive(v)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace

TEST(SdlMixerBackend, PlaysStopsPausesAndLoopsVoices) {
  auto b = openDummy();
  ASSERT_TRUE(b);
  EXPECT_NE(b->name().find("dummy"), std::string_view::npos) << b->name();
  const AudioClip shortClip("short", std::vector<float>(2205, 0.2f));  // 50 ms
  const AudioClip empty("empty", {});

  const VoiceId once = b->start({.clip = &shortClip, .gain = 0.5f});
  ASSERT_NE(once, kNoVoice);
  EXPECT_TRUE(b->isActive(once));
  EXPECT_TRUE(endsWithin(*b, once, 2000ms));

  const VoiceId looped = b->start({.clip = &shortClip, .loop = true});
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(b->isActive(looped));
  b->setPaused(looped, true);
  EXPECT_TRUE(b->isActive(looped));  // paused is still active
  b->setPaused(looped, false);
  b->setGain(looped, 0.1f);
  b->stop(looped);
  EXPECT_FALSE(b->isActive(looped));

  EXPECT_EQ(b->start({.clip = &empty}), kNoVoice);
  EXPECT_EQ(b->start({.clip = nullptr}), kNoVoice);
  EXPECT_FALSE(b->isActive(kNoVoice));
}

TEST(SdlMixerBackend, GrowsItsChannelsAndNeverConfusesAReusedChannel) {
  auto b = openDummy();
  ASSERT_TRUE(b);
  const AudioClip clip("tone", std::vector<float>(4410, 0.1f));
  std::vector<VoiceId> voices;
  voices.reserve(SdlMixerBackend::kChannels + 8);
  for (int i = 0; i < SdlMixerBackend::kChannels + 8; ++i) voices.push_back(b->start({.clip = &clip, .loop = true}));
  for (VoiceId v : voices) {
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(b->isActive(v));
  }
  b->stop(voices[0]);
  const VoiceId reused = b->start({.clip = &clip, .loop = true});  // takes the freed channel
  EXPECT_FALSE(b->isActive(voices[0]));
  EXPECT_TRUE(b->isActive(reused));
  b->stop(voices[0]);  // a stale id leaves the channel's new voice alone
  EXPECT_TRUE(b->isActive(reused));
}

TEST(AudioSystem, FallsBackThroughTheDriversToSilence) {
  LogCapture log;
  auto none = AudioSystem::openDevice({"no-such-driver"});
  EXPECT_NE(dynamic_cast<NullAudioBackend*>(none.get()), nullptr);
  EXPECT_TRUE(log.contains("cannot open the sound device with the \"no-such-driver\" driver"));
  EXPECT_TRUE(log.contains("the game runs silent"));

  log.clear();
  auto dummy = AudioSystem::openDevice({"no-such-driver", "dummy"});
  ASSERT_NE(dynamic_cast<SdlMixerBackend*>(dummy.get()), nullptr);
  EXPECT_FALSE(log.contains("runs silent"));
}
