// SPDX-License-Identifier: MIT
// Plays voices through SDL2_mixer (opened with the first device, MixerLibrary). The device is
// opened in the clips' own format, 44100 Hz 16-bit mono (SDL converts to what the hardware
// takes after the mix), so a clip's Mix_Chunk points straight at the clip's samples: nothing
// is converted or copied when it first plays. Each voice takes one mixer channel. Chunks live
// until the device is closed (or their clip is forgotten, after its channels are halted), so
// the mixer never reads freed samples.
//
// Music (a clip with a ClipStream) is not held whole: a feeder thread of the backend renders
// each playing piece a block ahead into a ring of 16-bit samples, and SDL2_mixer's music hook,
// on the audio thread, mixes the rings in as it would mix a channel (the same samples, volume
// and saturation). A piece starts sounding once its first block is ready (a few milliseconds
// after start()); if the feeder ever fell behind, the piece would hold, never skip. Streamed
// voices are shared by the three threads under `streamLock_`, held only to read or change a
// few fields or copy one block (never while rendering, and never around an SDL2_mixer call).
//
// The master bus: every voice plays kHeadroom below its gain, so that SDL2_mixer's sum of the
// channels does not clip, and SDL2_mixer's post-mix callback (on SDL's audio thread) makes the
// headroom up again through a MasterBus limiter that keeps the mix below full scale. The bus
// belongs to that callback alone.
#pragma once

#include <SDL_stdinc.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MasterBus.h"

struct Mix_Chunk;

namespace platform {

class ClipStream;
struct MixerLibrary;

class SdlMixerBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;                          // mixer channels allocated at first
  static constexpr int kMaxChannels = 128;                      // the most a busy battle may grow to
  static constexpr int kMaxStreams = 4;                         // pieces of music sounding at once
  static constexpr std::size_t kStreamBlock = 4096;             // samples the feeder renders at a time (93 ms)
  static constexpr std::size_t kStreamRing = 8 * kStreamBlock;  // samples a piece is rendered ahead, at most
  static constexpr int kChunkSize = 1024;                       // sample frames per mixing buffer: about 23 ms
  // Every voice's share of the channel sum; the master bus makes it up again.
  static constexpr float kHeadroom = 0.5f;

  // Opens the device with SDL's audio driver `driver` ("" for SDL's own choice). Returns
  // nullptr and sets `error` when the device cannot be opened.
  static std::unique_ptr<SdlMixerBackend> open(const std::string& driver, std::string& error);

  // Only open() can make the key, so no backend exists without an opened device.
  class OpenedKey {
    friend class SdlMixerBackend;
    OpenedKey() = default;
  };
  SdlMixerBackend(OpenedKey /*key*/, const MixerLibrary& mixer) : mix_(mixer) {}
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
    void (*free)(Mix_Chunk*);  // SDL2_mixer's Mix_FreeChunk
    void operator()(Mix_Chunk* c) const { free(c); }
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;
  // A piece of music playing through the hook. Guarded by streamLock_.
  struct StreamVoice {
    VoiceId id = kNoVoice;  // kNoVoice: the slot is free
    const ClipStream* stream = nullptr;
    std::uint64_t clip = 0;     // the clip's serial
    std::size_t length = 0;     // samples of the piece
    std::size_t rendered = 0;   // the piece's next sample the feeder renders
    bool renderedAll = false;   // an unlooped piece's last block is in the ring
    std::uint64_t written = 0;  // samples put into the ring, and taken out of it
    std::uint64_t read = 0;
    bool primed = false;  // the first block is in: the hook plays it
    int volume = 0;       // 0..MIX_MAX_VOLUME, headroom included
    bool loop = false;
    bool paused = false;
    std::unique_ptr<std::int16_t[]> ring;  // kStreamRing samples, allocated with the backend
  };

  Mix_Chunk* chunkFor(const AudioClip& clip);
  VoiceId startStream(const VoiceStart& voice, const ClipStream& stream);
  // SDL2_mixer's music hook, on the audio thread: mixes the streamed voices' rings in.
  static void mixStreams(void* self, Uint8* out, int bytes);
  // The feeder thread: keeps every playing piece's ring filled.
  void feed();
  // The stream slot of the voice, or -1 (call with streamLock_ held).
  int streamOf(VoiceId voice) const;
  VoiceId nextId(int slot);
  // SDL2_mixer's post-mix callback, on the audio thread: the master bus over the mixed stream.
  static void postMix(void* self, Uint8* stream, int bytes);
  int freeChannel();
  // The channel the voice plays on, or -1 once it is gone.
  int channelOf(VoiceId voice) const;

  const MixerLibrary& mix_;
  std::string name_;
  int channelCount_ = 0;
  std::vector<VoiceId> channelVoice_;                // the voice last started on each channel
  std::unordered_map<std::uint64_t, Chunk> chunks_;  // by clip serial; they point into the clips
  std::uint32_t nextSerial_ = 1;
  std::unique_ptr<MasterBus> bus_;  // used only by postMix once installed

  mutable std::mutex streamLock_;
  std::condition_variable streamWork_;  // a piece was started, or the feeder should end
  bool stopFeeding_ = false;
  std::array<StreamVoice, kMaxStreams> streams_;
  std::atomic<int> masterVolume_{128};  // MIX_MAX_VOLUME; the hook applies it, SDL2_mixer does not
  std::thread feeder_;                  // started with the first piece
};

}  // namespace platform
