// SPDX-License-Identifier: MIT
// The SDL2_mixer backend on SDL's "dummy" driver (which consumes sound in real time without
// a sound card), and the fallback chain when a device cannot be opened.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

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

// A stream whose every sample is known and none is silent: 0.3 plus a slow wobble.
class KnownStream final : public ClipStream {
 public:
  explicit KnownStream(std::size_t count) : count_(count) {}
  static float at(std::size_t i) { return 0.3f + 0.1f * std::sin(static_cast<float>(i) * 0.001f); }
  std::size_t sampleCount() const override { return count_; }
  std::unique_ptr<Memory> memory() const override { return std::make_unique<Memory>(); }
  void render(std::size_t first, std::span<float> out, Memory& /*memory*/) const override {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = at(first + i);
  }

 private:
  std::size_t count_;
};

// What SDL's "disk" driver wrote: the device's whole output, 16-bit mono.
std::vector<std::int16_t> recorded(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> out(bytes.size() / sizeof(std::int16_t));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(std::int16_t));
  return out;
}

}  // namespace

TEST(SdlMixerBackend, StreamsMusicThroughTheHookSampleForSampleWithoutGapsAndLoops) {
  // Recorded through SDL's "disk" driver: a piece longer than the feeder's ring, played once,
  // then a short looped one. What comes out is the stream's own samples in order (the voice's
  // headroom taken off and made up again: within one step), with no gap and no skip.
  const testing_support::TempFolder folder("audio-stream");
  const std::filesystem::path file = folder.path() / "out.raw";
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::string error;
  const std::size_t onceLength = SdlMixerBackend::kStreamRing + 3 * SdlMixerBackend::kStreamBlock + 123;
  const std::size_t loopLength = 5000;
  const AudioClip once = AudioClip::fromStream("once", std::make_shared<KnownStream>(onceLength));
  const AudioClip looped = AudioClip::fromStream("looped", std::make_shared<KnownStream>(loopLength));
  {
    auto b = SdlMixerBackend::open("disk", error);
    ASSERT_TRUE(b) << error;
    const VoiceId v = b->start({.clip = &once, .gain = 1.f});
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(b->isActive(v));
    EXPECT_TRUE(endsWithin(*b, v, 10000ms));
    const VoiceId l = b->start({.clip = &looped, .gain = 1.f, .loop = true});
    ASSERT_NE(l, kNoVoice);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(b->isActive(l));
    b->setPaused(l, true);
    EXPECT_TRUE(b->isActive(l));
    b->stop(l);
    EXPECT_FALSE(b->isActive(l));
  }
  ::unsetenv("SDL_DISKAUDIOFILE");
  const std::vector<std::int16_t> out = recorded(file);
  const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
  ASSERT_NE(first, out.end());
  std::size_t at = static_cast<std::size_t>(first - out.begin());
  ASSERT_GE(out.size(), at + onceLength);
  for (std::size_t i = 0; i < onceLength; ++i) {
    ASSERT_NEAR(out[at + i], AudioClip::toInt16(KnownStream::at(i)), 1) << "sample " << i;
  }
  at += onceLength;
  // Then silence until the looped piece starts, which plays at least twice around.
  while (at < out.size() && out[at] == 0) ++at;
  ASSERT_GE(out.size(), at + 2 * loopLength + 100);
  for (std::size_t i = 0; i < 2 * loopLength + 100; ++i) {
    ASSERT_NEAR(out[at + i], AudioClip::toInt16(KnownStream::at(i % loopLength)), 1) << "looped sample " << i;
  }
}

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
