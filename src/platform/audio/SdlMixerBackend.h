// SPDX-License-Identifier: MIT
// Plays voices through SDL2_mixer: each clip becomes one Mix_Chunk (converted once, on the
// main thread, to the device's format), each voice one mixer channel. Nothing of ours runs
// on SDL's audio thread: no callbacks are installed, and chunk memory lives until the
// device is closed, so the mixer never reads freed samples.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio/AudioBackend.h"

namespace platform {

class SdlMixerBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;      // mixer channels allocated at first
  static constexpr int kMaxChannels = 128;  // the most a busy battle may grow to

  // Opens the device with SDL's audio driver `driver` ("" for SDL's own choice). Returns
  // nullptr and sets `error` when the device cannot be opened.
  static std::unique_ptr<SdlMixerBackend> open(const std::string& driver, std::string& error);

  // Only open() can make the key, so no backend exists without an opened device.
  class OpenedKey {
    friend class SdlMixerBackend;
    OpenedKey() = default;
  };
  explicit SdlMixerBackend(OpenedKey /*key*/) {}
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view name() const override { return name_; }
  VoiceId start(const VoiceStart& voice) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void setGain(VoiceId voice, float gain) override;
  bool isActive(VoiceId voice) const override;
  void setMasterGain(float gain) override;
  void forget(const AudioClip& clip) override;

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct Converted {
    std::vector<Uint8> bytes;  // the device-format samples the chunk points into
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
  };

  Mix_Chunk* chunkFor(const AudioClip& clip);
  int freeChannel();
  // The channel the voice plays on, or -1 once it is gone.
  int channelOf(VoiceId voice) const;

  std::string name_;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int deviceChannels_ = 0;
  int channelCount_ = 0;
  std::vector<VoiceId> channelVoice_;                    // the voice last started on each channel
  std::unordered_map<std::uint64_t, Converted> chunks_;  // by clip serial
  std::uint32_t nextSerial_ = 1;
};

}  // namespace platform
