// SPDX-License-Identifier: MIT
#include "platform/audio/AudioSystem.h"

#include <cassert>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutputProbe.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
AudioSystem* gCurrent = nullptr;
constexpr const char* kDummyDriver = "dummy";
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  assert(gCurrent == nullptr && "only one AudioSystem at a time");
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  gCurrent = this;
  // The null backend reads samples only when a test mixes through its bus: clips wait for
  // that. A device plays them, so they are synthesised when first asked for, at load, on
  // worker threads (a first play before a worker is done waits for it).
  AudioLibrary::setSynthesisOnDemand(nullBackend() != nullptr);
  AudioLibrary::setSynthesisInBackground(nullBackend() == nullptr);
  applyListener();
  Log::info("audio: playing through {}", backend_->name());
}

AudioSystem::~AudioSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}

AudioSystem* AudioSystem::current() { return gCurrent; }

std::unique_ptr<AudioBackend> AudioSystem::openBackend(bool headless) {
  if (headless) return std::make_unique<NullAudioBackend>();
  if (!AudioOutputProbe::outputLikely(AudioOutputProbe::ofThisProcess())) {
    Log::info("audio: no sound server or playback device found; using the \"{}\" driver", kDummyDriver);
    return openDevice({kDummyDriver});
  }
  return openDevice({"", kDummyDriver});
}

std::unique_ptr<AudioBackend> AudioSystem::openDevice(const std::vector<std::string>& drivers) {
  for (const std::string& driver : drivers) {
    std::string error;
    if (auto device = SdlMixerBackend::open(driver, error)) return device;
    Log::warning("audio: cannot open the sound device with {}: {}",
                 driver.empty() ? std::string("SDL's default driver") : "the \"" + driver + "\" driver", error);
  }
  Log::warning("audio: no sound device; the game runs silent");
  return std::make_unique<NullAudioBackend>();
}

NullAudioBackend* AudioSystem::nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

void AudioSystem::applyListener() { backend_->setMasterGain(AudioListener::mute() ? 0.f : AudioListener::volume()); }

void AudioSystem::beginFrame() { backend_->advance(Time::unscaledDeltaTime); }

}  // namespace platform
