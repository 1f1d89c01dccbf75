// SPDX-License-Identifier: MIT
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Plays clips through SDL2_mixer in two ways. Clips held as samples become chunks on mixer
// channels; clips with a stream get a slot whose ring is filled by the feeder thread (feed()) and
// emptied by the audio callback (mixStreams()). streamLock_ guards the slots, and voice ids tell
// by their low byte which of the two ways a voice took. Voices are mixed below full level by
// kHeadroom, and postMix() makes up for it in the master bus. open() builds all of this before it
// installs the callbacks, and the destructor removes the callbacks first.
constexpr int kDeviceChannels = 1;  // every clip is mono
constexpr int kChannelBits = 8;     // a voice id is (serial << 8) | channel
constexpr VoiceId kChannelMask = (1u << kChannelBits) - 1;
constexpr std::uint32_t kMaxSerial = 1u << (32 - kChannelBits);
// Channels and stream slots share the low byte of an id: slots are numbered from kMaxChannels up,
// so the two together must fit into 256 values.
static_assert(SdlMixerBackend::kMaxChannels + SdlMixerBackend::kMaxStreams <= (1 << kChannelBits));
// mixStreams() hands volumes on this scale to SDL_MixAudioFormat, whose full volume is 128.
static_assert(MIX_MAX_VOLUME == 128);

// Rounds to the nearest of 129 levels: a gain of 0.5 gives 64, and one below 1/256 gives 0, which
// is silence.
int toMixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)); }
int voiceVolume(float gain) { return toMixVolume(gain * SdlMixerBackend::kHeadroom); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(const std::string& driver, std::string& error) {
  const MixerLibrary* mixer = MixerLibrary::get(error);
  if (mixer == nullptr) return nullptr;
  const MixerLibrary& mix = *mixer;
  // An explicit driver must win over SDL_AUDIODRIVER from the environment; the hint is reset
  // once the subsystem has chosen, so later opens start from SDL's own choice again.
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!initialised) {
    error = SDL_GetError();
    return nullptr;
  }
  // No changes allowed: SDL converts our format to the hardware's after the mix, so the mix
  // itself is always in the clips' format.
  if (mix.Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, kDeviceChannels, kChunkSize, nullptr, 0) != 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  mix.Mix_QuerySpec(&frequency, &format, &channels);
  // chunkFor() hands the clips' samples to the mixer unconverted, so another rate, format or
  // channel count would play them wrongly.
  if (frequency != AudioClip::kSampleRate || format != AUDIO_S16SYS || channels != kDeviceChannels) {
    error = fmt::format("the device was opened at {} Hz, format {:#x}, {} channels instead of {} Hz 16-bit mono",
                        frequency, format, channels, AudioClip::kSampleRate);
    mix.Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto b = std::make_unique<SdlMixerBackend>(OpenedKey{}, mix);
  b->channelCount_ = mix.Mix_AllocateChannels(kChannels);
  b->channelVoice_.assign(static_cast<std::size_t>(b->channelCount_), kNoVoice);
  // The bus and the rings must exist before the two hooks are set, because the device is already
  // running and may call them at once.
  b->bus_ = std::make_unique<MasterBus>(frequency);
  for (StreamVoice& v : b->streams_) v.ring = std::make_unique<std::int16_t[]>(kStreamRing);
  mix.Mix_HookMusic(&SdlMixerBackend::mixStreams, b.get());
  mix.Mix_SetPostMix(&SdlMixerBackend::postMix, b.get());
  const char* current = SDL_GetCurrentAudioDriver();
  b->name_ = fmt::format("sdl-mixer ({}, {} Hz, {} channels)", current ? current : "?", frequency, channels);
  return b;
}

SdlMixerBackend::~SdlMixerBackend() {
  // The callbacks go first: SDL2_mixer takes its lock, so no buffer is in them afterwards.
  mix_.Mix_HookMusic(nullptr, nullptr);
  mix_.Mix_SetPostMix(nullptr, nullptr);
  {
    // Set under the lock, so the feeder cannot miss it between testing the flag and starting to
    // wait.
    const std::lock_guard lock(streamLock_);
    stopFeeding_ = true;
  }
  streamWork_.notify_all();
  // The thread exists only if a stream was ever started.
  if (feeder_.joinable()) feeder_.join();
  // Halted channels no longer read their chunks, so the chunks can go before the device.
  mix_.Mix_HaltChannel(-1);
  chunks_.clear();
  mix_.Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread for each buffer, so it only copies samples that are ready. If a ring
// holds too few, the rest of the buffer gets nothing from that voice, which goes on from the same
// sample next time.
void SdlMixerBackend::mixStreams(void* self, Uint8* out, int bytes) {
  auto& b = *static_cast<SdlMixerBackend*>(self);
  const auto frames = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  const int master = b.masterVolume_.load(std::memory_order_relaxed);
  const std::lock_guard lock(b.streamLock_);
  for (StreamVoice& v : b.streams_) {
    if (v.id == kNoVoice || v.paused || !v.primed) continue;
    // Mixed as SDL2_mixer mixes a channel: the 16-bit samples at the voice's volume, summed
    // with saturation.
    const int volume = v.volume * master / MIX_MAX_VOLUME;
    const auto ready = static_cast<std::size_t>(v.written - v.read);
    for (std::size_t done = 0, left = std::min(frames, ready); left > 0;) {
      // `read` and `written` only count up while a voice plays; their difference is the fill and
      // the remainder is the place in the ring. In a ring of 8 with the place at 6, 5 samples are
      // taken as 2 and then 3 from the start.
      const std::size_t at = static_cast<std::size_t>(v.read % kStreamRing);
      const std::size_t part = std::min(left, kStreamRing - at);
      SDL_MixAudioFormat(out + done * sizeof(std::int16_t), reinterpret_cast<const Uint8*>(v.ring.get() + at),
                         AUDIO_S16SYS, static_cast<Uint32>(part * sizeof(std::int16_t)), volume);
      v.read += part;
      done += part;
      left -= part;
    }
    // renderedAll alone is not the end: the ring may still hold the last samples to be heard.
    if (v.renderedAll && v.read == v.written) {
      std::unique_ptr<std::int16_t[]> ring = std::move(v.ring);
      v = StreamVoice{};  // ended: the slot is free, its ring kept
      v.ring = std::move(ring);
    }
  }
  b.streamWork_.notify_one();
}

// The feeder thread's loop. It holds streamLock_ while it looks at the slots and lets go of it for
// the synthesis, so the audio callback does not wait for a block to be rendered.
void SdlMixerBackend::feed() {
  std::vector<float> floats(kStreamBlock);
  std::vector<std::int16_t> samples(kStreamBlock);
  // The feeder's own memory of each slot's piece, and the voice it belongs to.
  std::array<std::unique_ptr<ClipStream::Memory>, kMaxStreams> memories;
  std::array<VoiceId, kMaxStreams> memoryOf{};
  std::unique_lock lock(streamLock_);
  while (!stopFeeding_) {
    // The slot whose ring is emptiest gets the next block.
    StreamVoice* wanted = nullptr;
    for (StreamVoice& v : streams_) {
      // A slot is passed over until a whole block fits, so the write further down cannot overrun
      // samples that are still unread.
      if (v.id == kNoVoice || v.renderedAll || v.written - v.read + kStreamBlock > kStreamRing) continue;
      if (wanted == nullptr || v.written - v.read < wanted->written - wanted->read) wanted = &v;
    }
    if (wanted == nullptr) {
      // The hook wakes the feeder after each buffer it takes; the timeout is only a safety net.
      streamWork_.wait_for(lock, std::chrono::milliseconds(20));
      continue;
    }
    const VoiceId id = wanted->id;
    const ClipStream* stream = wanted->stream;
    const std::size_t from = wanted->rendered;
    // The last block of a piece may be shorter; a looped piece then starts its next block at
    // sample 0.
    const std::size_t count = std::min(kStreamBlock, wanted->length - from);
    lock.unlock();
    const auto slot = static_cast<std::size_t>(wanted - streams_.data());
    // A slot is used by one voice after another, so the memory is renewed when the id changes;
    // notes kept from another piece must not be reused.
    if (memoryOf[slot] != id) {
      memories[slot] = stream->memory();
      memoryOf[slot] = id;
    }
    stream->render(from, std::span(floats).first(count), *memories[slot]);
    for (std::size_t i = 0; i < count; ++i) samples[i] = AudioClip::toInt16(floats[i]);
    lock.lock();
    // While the lock was released the voice may have been stopped and the slot given to a new one;
    // the block is then dropped, as it belongs to the old voice.
    if (wanted->id != id) continue;  // stopped meanwhile
    // The room found before rendering is still there: only this thread adds samples, and the
    // callback can only have taken some.
    for (std::size_t i = 0; i < count; ++i) wanted->ring[(wanted->written + i) % kStreamRing] = samples[i];
    wanted->written += count;
    wanted->rendered += count;
    wanted->primed = true;
    if (wanted->rendered >= wanted->length) {
      if (wanted->loop) {
        // Only the place in the piece goes back to 0. `written` runs on, so the start follows the
        // end in the ring without a gap.
        wanted->rendered = 0;
      } else {
        wanted->renderedAll = true;
      }
    }
  }
}

// Called by SDL2_mixer with the finished mix, channels and streams together. Voices were scaled by
// kHeadroom, so the bus gets the inverse as gain: a headroom of 0.5 would be made up by 2.
void SdlMixerBackend::postMix(void* self, Uint8* stream, int bytes) {
  auto& b = *static_cast<SdlMixerBackend*>(self);
  constexpr float kMakeUp = 1.f / kHeadroom;
  const auto frames = static_cast<std::size_t>(bytes) / sizeof(Sint16) / kDeviceChannels;
  b.bus_->processInt16(reinterpret_cast<Sint16*>(stream), frames, kDeviceChannels, kMakeUp);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const AudioClip& clip) {
  // Keyed by the clip's serial, so later starts of the same clip share one chunk.
  if (const auto it = chunks_.find(clip.serial()); it != chunks_.end()) return it->second.get();
  // The clip's samples are already in the device's format: the chunk only points at them
  // (SDL2_mixer reads them and never frees or writes them).
  const std::vector<std::int16_t>& samples = clip.samples();
  Chunk chunk(mix_.Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                                     static_cast<Uint32>(samples.size() * sizeof(std::int16_t))),
              ChunkFree{mix_.Mix_FreeChunk});
  if (!chunk) {
    Log::error("audio: cannot load clip \"{}\": {}", clip.name(), SDL_GetError());
    // Nothing is stored on failure, so the next start of the clip tries again.
    return nullptr;
  }
  return chunks_.emplace(clip.serial(), std::move(chunk)).first->second.get();
}

void SdlMixerBackend::forget(const AudioClip& clip) {
  {
    const std::lock_guard lock(streamLock_);
    for (StreamVoice& v : streams_) {
      // Clearing the id frees the slot: the callback then skips it, and a block still being
      // rendered is thrown away.
      if (v.id != kNoVoice && v.clip == clip.serial()) v.id = kNoVoice;
    }
  }
  const auto it = chunks_.find(clip.serial());
  // Clips that were played only as streams, or not at all, have no chunk.
  if (it == chunks_.end()) return;
  // A halted channel no longer reads the chunk, so it can go at once.
  for (int c = 0; c < channelCount_; ++c) {
    if (mix_.Mix_GetChunk(c) == it->second.get()) mix_.Mix_HaltChannel(c);
  }
  chunks_.erase(it);
}

// Needs streamLock_ to be held. Comparing the whole id, not just the slot number, turns away the
// id of an earlier voice in the same slot; the result is an index into streams_ or -1.
int SdlMixerBackend::streamOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  const int slot = static_cast<int>(voice & kChannelMask) - kMaxChannels;
  if (slot < 0 || slot >= kMaxStreams || streams_[static_cast<std::size_t>(slot)].id != voice) return -1;
  return slot;
}

VoiceId SdlMixerBackend::nextId(int slot) {
  // The serial has 24 bits above the 8 of the slot, so it starts again at 1 before it would run
  // out of the id. Serial 5 on channel 3 gives 5 * 256 + 3 = 1283.
  if (nextSerial_ >= kMaxSerial) nextSerial_ = 1;
  return (nextSerial_++ << kChannelBits) | static_cast<VoiceId>(slot);
}

VoiceId SdlMixerBackend::startStream(const VoiceStart& v, const ClipStream& stream) {
  {
    const std::lock_guard lock(streamLock_);
    const auto free =
        std::find_if(streams_.begin(), streams_.end(), [](const StreamVoice& s) { return s.id == kNoVoice; });
    if (free == streams_.end()) {
      Log::debug("audio: {} pieces of music sound already; \"{}\" is dropped", kMaxStreams, v.clip->name());
      return kNoVoice;
    }
    // The ring is taken out and put back around the reset, so a slot keeps its one allocation for
    // all its voices.
    std::unique_ptr<std::int16_t[]> ring = std::move(free->ring);
    *free = StreamVoice{};
    free->ring = std::move(ring);
    free->id = nextId(kMaxChannels + static_cast<int>(free - streams_.begin()));
    free->stream = &stream;
    free->clip = v.clip->serial();
    // The smaller of the two lengths, so that rendering stays within what the stream can deliver.
    free->length = std::min(v.clip->sampleCount(), stream.sampleCount());
    free->volume = voiceVolume(v.gain);
    free->loop = v.loop;
    // Started with the first stream, so runs without music have no such thread. It waits for the
    // lock held here and so sees the slot fully filled in.
    if (!feeder_.joinable()) feeder_ = std::thread([this] { feed(); });
    streamWork_.notify_one();
    return free->id;
  }
}

int SdlMixerBackend::freeChannel() {
  for (int c = 0; c < channelCount_; ++c) {
    // Mix_Playing also counts paused channels, so a paused voice keeps its channel.
    if (mix_.Mix_Playing(c) == 0) return c;
  }
  if (channelCount_ >= kMaxChannels) return -1;
  const int first = channelCount_;
  // Doubles the channels up to the limit. The old count is the number of the first new channel,
  // returned only if the mixer really added some.
  channelCount_ = mix_.Mix_AllocateChannels(std::min(channelCount_ * 2, kMaxChannels));
  channelVoice_.resize(static_cast<std::size_t>(channelCount_), kNoVoice);
  return first < channelCount_ ? first : -1;
}

VoiceId SdlMixerBackend::start(const VoiceStart& v) {
  if (v.clip == nullptr || v.clip->sampleCount() == 0) return kNoVoice;
  if (const ClipStream* stream = v.clip->stream()) return startStream(v, *stream);
  Mix_Chunk* chunk = chunkFor(*v.clip);
  if (chunk == nullptr) return kNoVoice;
  const int channel = freeChannel();
  if (channel < 0) {
    Log::debug("audio: all {} channels busy; \"{}\" is dropped", channelCount_, v.clip->name());
    return kNoVoice;
  }
  // The volume is set before the channel starts, so no buffer plays at the old level.
  mix_.Mix_Volume(channel, voiceVolume(v.gain));
  // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
  if (mix_.Mix_PlayChannelTimed(channel, chunk, v.loop ? -1 : 0, -1) < 0) {
    Log::debug("audio: cannot play \"{}\": {}", v.clip->name(), SDL_GetError());
    return kNoVoice;
  }
  const VoiceId id = nextId(channel);
  // Overwrites the id of the channel's former voice, so channelOf() no longer finds the channel by
  // the old id.
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  return id;
}

int SdlMixerBackend::channelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  const auto channel = static_cast<int>(voice & kChannelMask);
  if (channel >= channelCount_ || channelVoice_[static_cast<std::size_t>(channel)] != voice) return -1;
  // The mixer does not report a clip's end here, so the stored id outlives it; asking Mix_Playing
  // tells whether the voice still sounds.
  return mix_.Mix_Playing(channel) != 0 ? channel : -1;
}

void SdlMixerBackend::stop(VoiceId voice) {
  {
    const std::lock_guard lock(streamLock_);
    if (const int s = streamOf(voice); s >= 0) {
      streams_[static_cast<std::size_t>(s)].id = kNoVoice;
      return;
    }
  }
  // Reached after streamLock_ is released, and the order matters: SDL calls mixStreams() with its
  // audio lock held, and that takes streamLock_. Calling the mixer with streamLock_ held could
  // leave both threads waiting for each other.
  if (const int c = channelOf(voice); c >= 0) mix_.Mix_HaltChannel(c);
}

void SdlMixerBackend::setPaused(VoiceId voice, bool paused) {
  {
    const std::lock_guard lock(streamLock_);
    if (const int s = streamOf(voice); s >= 0) {
      // mixStreams() passes over a paused slot without reading, so the voice resumes at the very
      // next sample; meanwhile the feeder may fill its ring.
      streams_[static_cast<std::size_t>(s)].paused = paused;
      return;
    }
  }
  const int c = channelOf(voice);
  if (c < 0) return;
  if (paused) {
    mix_.Mix_Pause(c);
  } else {
    mix_.Mix_Resume(c);
  }
}

void SdlMixerBackend::setGain(VoiceId voice, float gain) {
  {
    const std::lock_guard lock(streamLock_);
    if (const int s = streamOf(voice); s >= 0) {
      // The ring holds samples before any volume is applied, so the new gain is heard from the
      // next buffer on, not after the buffered samples.
      streams_[static_cast<std::size_t>(s)].volume = voiceVolume(gain);
      return;
    }
  }
  if (const int c = channelOf(voice); c >= 0) mix_.Mix_Volume(c, voiceVolume(gain));
}

bool SdlMixerBackend::isActive(VoiceId voice) const {
  {
    const std::lock_guard lock(streamLock_);
    if (streamOf(voice) >= 0) return true;
  }
  return channelOf(voice) >= 0;
}

void SdlMixerBackend::setMasterGain(float gain) {
  // Two copies of one level: this one is read by mixStreams() for the streams, the mixer's own
  // serves the channels. kHeadroom is left out, as the voices already carry it.
  masterVolume_.store(toMixVolume(gain), std::memory_order_relaxed);
  mix_.Mix_MasterVolume(toMixVolume(gain));
}

}  // namespace platform
