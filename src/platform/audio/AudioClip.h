// SPDX-License-Identifier: MIT
// A named piece of mono sound at 44100 Hz. A sound effect is kept once as 16-bit samples: the
// format the sound device is opened in, so the device's mixer plays them where they lie, with
// no converted copy beside them (the synthesiser's floats become these samples as soon as a
// clip is made and are not kept). A piece of music is a ClipStream instead, synthesised a
// buffer at a time as it plays, so no whole piece is held.
//
// Clips are made once (synthesised by the AudioLibrary, or built by a test) and never change;
// the game holds them as `const AudioClip*`. A clip made on demand or in the background knows
// its length at once and gets its samples the first time they are read (main thread only):
// headless runs, whose null backend reads no samples, so never synthesise what they do not
// mix. Each clip has a process-unique serial that backends use as a cache key, so a clip that
// dies and another that takes its address never mix up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Samples made as they are played. Immutable and safe to read from several threads at once;
// each reader keeps a Memory of its own (what the last range made that the next may reuse).
class ClipStream {
 public:
  struct Memory {
    virtual ~Memory() = default;
  };
  virtual ~ClipStream() = default;
  virtual std::size_t sampleCount() const = 0;
  virtual std::unique_ptr<Memory> memory() const = 0;
  // Writes samples [first, first + out.size()) into `out`; the range lies within
  // sampleCount(). `memory` is the reader's own, from memory(). May allocate and take
  // milliseconds: never called on the audio thread.
  virtual void render(std::size_t first, std::span<float> out, Memory& memory) const = 0;
};

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;  // samples per second, for every clip

  using Samples = std::vector<std::int16_t>;
  // What a clip holds: 16-bit samples, or a stream.
  struct Content {
    Samples samples;
    std::shared_ptr<const ClipStream> stream;
  };
  using Render = std::function<Content()>;

  // Float samples in [-1, 1] (beyond is clipped), kept as 16-bit ones.
  AudioClip(std::string name, const std::vector<float>& samples);
  // A clip of `sampleCount` samples that `render` makes when they are first read. A render
  // of another length is cut or padded with silence to `sampleCount`.
  AudioClip(std::string name, std::size_t sampleCount, Render render);
  static AudioClip fromInt16(std::string name, std::span<const std::int16_t> samples);
  // A clip played from `stream`, as long as it is.
  static AudioClip fromStream(std::string name, std::shared_ptr<const ClipStream> stream);

  // Float to 16-bit as SDL's converter does it (clipped to [-1, 1], times 32767, rounded to
  // nearest), so a clip sounds as it did when the device's converter made the mixer's copy.
  static std::int16_t toInt16(float sample);
  static Samples toInt16(const std::vector<float>& samples);

  const std::string& name() const { return name_; }
  // The samples; empty for a streamed clip. An on-demand clip's content is made on the first
  // call (of this or stream()).
  const Samples& samples() const;
  // The stream of a streamed clip (music), else nullptr.
  const ClipStream* stream() const;
  // Samples [first, first + out.size()) as floats in [-1, 1], zero past the end (main thread).
  void read(std::size_t first, std::span<float> out) const;
  std::size_t sampleCount() const { return sampleCount_; }
  // Whether the samples exist yet (always, except for an on-demand clip not read yet).
  bool synthesised() const { return !render_; }
  // Seconds at normal speed.
  double length() const { return static_cast<double>(sampleCount_) / kSampleRate; }
  std::uint64_t serial() const { return serial_; }

 private:
  struct Made {};  // picks the constructor of content made already
  AudioClip(Made /*tag*/, std::string name, Content content);
  const Content& content() const;

  std::string name_;
  mutable Content content_;
  mutable Render render_;                                   // empty once made
  mutable std::unique_ptr<ClipStream::Memory> readMemory_;  // read()'s, for a stream
  std::size_t sampleCount_;
  std::uint64_t serial_;
};

}  // namespace platform
