// SPDX-License-Identifier: MIT
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/EventTrace.h"

namespace platform {

// Keeps voices as plain records that move with the time given to advance(), without a sound
// device. start() logs and counts the play and appends a voice; stop(), setPaused() and setGain()
// reach it through find(), which needs voices_ sorted by id. advance() moves the positions and
// drops the one-shots that have ended. If a bus is on, it first calls mix(), which reads the
// positions as they stood before the step.
VoiceId NullAudioBackend::start(const VoiceStart& v) {
  if (v.clip == nullptr) return kNoVoice;
  // At 512 records the oldest 256 go together, so the vector is shifted once in 256 starts and not
  // at each one.
  if (plays_.size() >= 2 * kKeptPlays) plays_.erase(plays_.begin(), plays_.begin() + kKeptPlays);
  plays_.push_back({v.clip->name(), std::string(v.source), v.volume, v.loop, v.muted, clock_});
  auto clip = starts_.find(v.clip->name());
  if (clip == starts_.end()) clip = starts_.emplace(v.clip->name(), std::map<std::string, int, std::less<>>{}).first;
  auto source = clip->second.find(v.source);
  if (source == clip->second.end()) source = clip->second.emplace(std::string(v.source), 0).first;
  ++source->second;
  if (EventTrace::enabled()) {
    nlohmann::json fields{{"clip", v.clip->name()}, {"source", v.source}, {"volume", v.volume}};
    if (v.loop) fields["loop"] = true;
    if (v.muted) fields["muted"] = true;
    EventTrace::emit("sound", fields);
  }
  const VoiceId id = nextId_++;
  voices_.push_back({id, v.gain, false, v.loop, 0.0, v.clip->length(), v.clip});
  return id;
}

// An id that has ended is ignored. The erase keeps the order of the rest, which find() relies on.
void NullAudioBackend::stop(VoiceId id) {
  if (VoiceState* v = find(id)) voices_.erase(voices_.begin() + (v - voices_.data()));
}

void NullAudioBackend::setPaused(VoiceId id, bool paused) {
  if (VoiceState* v = find(id)) v->paused = paused;
}

void NullAudioBackend::setGain(VoiceId id, float gain) {
  if (VoiceState* v = find(id)) v->gain = gain;
}

void NullAudioBackend::advance(double seconds) {
  // Mixing comes before the positions move and ended voices go, so a clip that ends within this
  // step still has its last samples mixed.
  if (bus_) mix(seconds);
  clock_ += seconds;
  for (VoiceState& v : voices_) {
    if (!v.paused) v.position += seconds;
  }
  // A looped voice plays until stopped; an unlooped one ends with its clip (an empty clip
  // at the first advance).
  std::erase_if(voices_, [](const VoiceState& v) { return !v.loop && v.position >= v.length; });
  for (VoiceState& v : voices_) {
    // A looped clip of length 0 is left out, as fmod by 0 gives NaN.
    if (v.loop && v.length > 0.0) v.position = std::fmod(v.position, v.length);
  }
}

// Voices hold a bare pointer to their clip, so they must go before the clip does.
void NullAudioBackend::forget(const AudioClip& clip) {
  std::erase_if(voices_, [&clip](const VoiceState& v) { return v.clip == &clip; });
}

void NullAudioBackend::mixThroughBus(bool on) {
  if (on && !bus_) bus_.emplace(AudioClip::kSampleRate);
  if (!on) bus_.reset();
  mixCarry_ = 0.0;
}

void NullAudioBackend::mix(double seconds) {
  // The fraction is carried over so that short steps lose no time: at 735.6 frames a step, the
  // first mixes 735 and the second 736, leaving 0.2.
  const double wanted = seconds * AudioClip::kSampleRate + mixCarry_;
  const auto frames = static_cast<std::size_t>(wanted);
  mixCarry_ = wanted - static_cast<double>(frames);
  if (frames == 0) return;
  mixBuffer_.assign(frames, 0.f);
  readBuffer_.resize(frames);
  for (const VoiceState& v : voices_) {
    // An empty clip must be skipped here, since the modulo below would divide by 0.
    if (v.paused || v.clip == nullptr || v.clip->sampleCount() == 0) continue;
    const std::size_t count = v.clip->sampleCount();
    std::size_t at = static_cast<std::size_t>(v.position * AudioClip::kSampleRate);
    for (std::size_t done = 0; done < frames;) {
      if (at >= count) {
        // Past its end an unlooped clip leaves the rest of the buffer silent.
        if (!v.loop) break;
        at %= count;
      }
      const std::size_t part = std::min(frames - done, count - at);
      v.clip->read(at, std::span(readBuffer_).first(part));
      for (std::size_t f = 0; f < part; ++f) mixBuffer_[done + f] += readBuffer_[f] * v.gain;
      done += part;
      at += part;
    }
  }
  // Needs bus_ to be set; advance() checks that before it calls mix().
  bus_->process(mixBuffer_.data(), frames, 1, masterGain_);
}

int NullAudioBackend::count(std::string_view clip, std::string_view source) const {
  const auto sources = starts_.find(clip);
  if (sources == starts_.end()) return 0;
  if (!source.empty()) {
    const auto one = sources->second.find(source);
    return one == sources->second.end() ? 0 : one->second;
  }
  int all = 0;
  for (const auto& [name, starts] : sources->second) all += starts;
  return all;
}

const NullAudioBackend::VoiceState* NullAudioBackend::find(VoiceId id) const {
  // Ids grow with each start and removals keep the order, so the voices are sorted by id.
  const auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                                   [](const VoiceState& v, VoiceId wanted) { return v.id < wanted; });
  // lower_bound gives the first id not below the wanted one, which for an ended voice is a later
  // voice.
  return it == voices_.end() || it->id != id ? nullptr : &*it;
}

NullAudioBackend::VoiceState* NullAudioBackend::find(VoiceId id) {
  return const_cast<VoiceState*>(std::as_const(*this).find(id));
}

}  // namespace platform
