// SPDX-License-Identifier: MIT
// The backend of headless runs and tests: nothing is heard, every start is recorded (clip,
// source object, volume, loop; the latest kKeptPlays at least, so a long run does not grow
// without end), counted by clip and source (exactly, however long the run: the counts grow only
// with the pairs the content has) and, while an event trace is attached, reported as a
// "sound" event {"clip", "source", "volume"} (plus "loop" and "muted" when set). Voices
// run on the real clock that advance() feeds, so a one-shot ends after its clip's length
// and a source's isPlaying() behaves as with a device.
//
// With mixing switched on (`mixThroughBus`) every advance also mixes what the voices play
// over that time, as a device would (each voice's samples times its gain, summed, times the
// master gain) and passes it through a MasterBus: `bus()` then tells the loudest sample of
// the mix before and after the limiter. Off by default, so tests and runs pay nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MasterBus.h"

namespace platform {

class NullAudioBackend final : public AudioBackend {
 public:
  // Starts recorded before the latest kKeptPlays may be forgotten (in batches of that many);
  // count() still counts them. Some 40 KiB of records at most.
  static constexpr std::size_t kKeptPlays = 256;

  struct Play {
    std::string clip;
    std::string source;
    float volume = 1.f;  // as asked for, before mute and master gain
    bool loop = false;
    bool muted = false;
    double realTime = 0.0;  // seconds since the backend started
  };
  struct VoiceState {
    VoiceId id = kNoVoice;
    float gain = 0.f;
    bool paused = false;
    bool loop = false;
    double position = 0.0;  // seconds into the clip
    double length = 0.0;
    const AudioClip* clip = nullptr;
  };

  std::string_view name() const override { return "null"; }
  VoiceId start(const VoiceStart& voice) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void setGain(VoiceId voice, float gain) override;
  bool isActive(VoiceId voice) const override { return find(voice) != nullptr; }
  void setMasterGain(float gain) override { masterGain_ = gain; }
  void advance(double seconds) override;
  void forget(const AudioClip& clip) override;

  // Mixes every advance through a master bus from now on (true), or stops mixing (false).
  void mixThroughBus(bool on);
  // The bus of the mix, while mixing is on; nullptr otherwise.
  const MasterBus* bus() const { return bus_ ? &*bus_ : nullptr; }

  const std::vector<Play>& plays() const { return plays_; }
  // How many starts since the backend began (or clearPlays) were of `clip`, on `source` when it
  // is not empty; forgotten records included.
  int count(std::string_view clip, std::string_view source = {}) const;
  void clearPlays() {
    plays_.clear();
    starts_.clear();
  }
  // The live voice, or nullptr once it has ended.
  const VoiceState* voice(VoiceId id) const { return find(id); }
  std::size_t activeVoices() const { return voices_.size(); }
  float masterGain() const { return masterGain_; }

 private:
  const VoiceState* find(VoiceId id) const;
  VoiceState* find(VoiceId id);
  void mix(double seconds);

  std::vector<Play> plays_;
  // Every start counted: clip name, then source name.
  std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> starts_;
  std::vector<VoiceState> voices_;
  VoiceId nextId_ = 1;
  std::optional<MasterBus> bus_;
  std::vector<float> mixBuffer_;
  std::vector<float> readBuffer_;  // one voice's samples of the mix
  double mixCarry_ = 0.0;          // the part of a sample frame the last advance did not mix
  double clock_ = 0.0;
  float masterGain_ = 1.f;
};

}  // namespace platform
