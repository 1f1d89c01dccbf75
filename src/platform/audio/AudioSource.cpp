// SPDX-License-Identifier: MIT
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// Turns a component's play, pause and gain calls into voice calls on the current system's backend,
// which is looked up again for each call. The source itself remembers only voice ids: one main
// voice and a packed array of one-shots, oldest first, of which the first oneShotCount_ are in
// use. Volume and mute are folded into a single gain per voice, so a change to either is sent
// again to the main voice and each one-shot.
AudioBackend* liveBackend() {
  AudioSystem* system = AudioSystem::current();
  if (system == nullptr) {
    static bool warned = false;
    if (!warned) Log::warning("audio: no AudioSystem; sounds are not played");
    warned = true;
    return nullptr;
  }
  return &system->backend();
}
}  // namespace

AudioSource::AudioSource(const Settings& s)
    : clip_(s.clip),
      volume_(std::clamp(s.volume, 0.f, 1.f)),
      loop_(s.loop),
      mute_(s.mute),
      playOnAwake_(s.playOnAwake) {}

bool AudioSource::canPlay(const char* call) const {
  // Like a disabled speaker, a source on an inactive object stays silent.
  if (isActiveAndEnabled()) return true;
  Log::debug("audio: {} on the inactive source \"{}\" is ignored", call, gameObject().name());
  return false;
}

// Mute yields 0 without touching volume_, so unmuting brings the old level back. The product is
// clamped: volume 0.5 with scale 3 gives 1, not 1.5.
float AudioSource::gain(float scale) const { return mute_ ? 0.f : std::clamp(volume_ * scale, 0.f, 1.f); }

void AudioSource::applyGains() {
  AudioBackend* b = liveBackend();
  if (b == nullptr) return;
  b->setGain(main_, gain(1.f));
  for (std::size_t i = 0; i < oneShotCount_; ++i) b->setGain(oneShots_[i].voice, gain(oneShots_[i].scale));
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  applyGains();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  applyGains();
}

void AudioSource::Play() {
  AudioBackend* b = liveBackend();
  if (b == nullptr || !canPlay("Play")) return;
  // The old voice ends before the clip is checked, so Play without a clip still silences the main
  // voice and lifts a pause.
  b->stop(main_);
  main_ = kNoVoice;
  // This resumes the held one-shots too, not just the main clip.
  if (paused_) UnPause();
  if (clip_ == nullptr) {
    Log::debug("audio: Play on \"{}\" without a clip", gameObject().name());
    return;
  }
  main_ = b->start({.clip = clip_,
                    .gain = gain(1.f),
                    .loop = loop_,
                    .source = gameObject().name(),
                    .volume = volume_,
                    .muted = mute_});
}

void AudioSource::Stop() {
  AudioBackend* b = liveBackend();
  if (b == nullptr) return;
  b->stop(main_);
  main_ = kNoVoice;
  for (std::size_t i = 0; i < oneShotCount_; ++i) b->stop(oneShots_[i].voice);
  oneShotCount_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  AudioBackend* b = liveBackend();
  if (b == nullptr) return;
  paused_ = true;
  b->setPaused(main_, true);
  for (std::size_t i = 0; i < oneShotCount_; ++i) b->setPaused(oneShots_[i].voice, true);
}

void AudioSource::UnPause() {
  AudioBackend* b = liveBackend();
  if (b == nullptr) return;
  paused_ = false;
  b->setPaused(main_, false);
  for (std::size_t i = 0; i < oneShotCount_; ++i) b->setPaused(oneShots_[i].voice, false);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  AudioBackend* b = liveBackend();
  if (b == nullptr || !canPlay("PlayOneShot")) return;
  if (clip == nullptr) {
    Log::debug("audio: PlayOneShot on \"{}\" without a clip", gameObject().name());
    return;
  }
  // Forget the one-shots that have ended; when all slots still sound, end the oldest.
  const auto ended = std::remove_if(oneShots_.begin(), oneShots_.begin() + static_cast<std::ptrdiff_t>(oneShotCount_),
                                    [b](const OneShot& s) { return !b->isActive(s.voice); });
  // remove_if keeps the order, so slot 0 is still the oldest. Slots past the new count hold
  // leftovers that must not be used.
  oneShotCount_ = static_cast<std::size_t>(ended - oneShots_.begin());
  if (oneShotCount_ == kMaxOneShots) {
    b->stop(oneShots_[0].voice);
    // All 8 slots are full here, so moving slots 1 to 7 down by one frees the last, and the new
    // voice goes in at index 7.
    std::move(oneShots_.begin() + 1, oneShots_.end(), oneShots_.begin());
    --oneShotCount_;
  }
  // A negative scale becomes 0, but one above 1 is kept, so it can lift a quiet source: volume
  // 0.25 with scale 2 plays at 0.5.
  const float scale = std::max(volumeScale, 0.f);
  const VoiceId voice = b->start({.clip = clip,
                                  .gain = gain(scale),
                                  .loop = false,
                                  .source = gameObject().name(),
                                  .volume = std::clamp(volume_ * scale, 0.f, 1.f),
                                  .muted = mute_});
  // A voice that did not start takes no slot. The raw scale is stored, not the finished gain,
  // because applyGains() multiplies it by the volume of that moment.
  if (voice != kNoVoice) oneShots_[oneShotCount_++] = {voice, scale};
}

bool AudioSource::isPlaying() const {
  // Asks the current system directly instead of through liveBackend(), so a mere query never logs
  // the missing-system warning.
  if (paused_ || main_ == kNoVoice) return false;
  AudioSystem* system = AudioSystem::current();
  return system != nullptr && system->backend().isActive(main_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_ != nullptr) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
