// SPDX-License-Identifier: MIT
// A piece of music as a ClipStream: its samples are synthesised a range at a time from the
// definition (MusicDefinition::renderRange), exactly as the whole piece would be, so playing it
// holds a buffer or two and the notes sounding in it instead of the piece. Each reader's
// Memory keeps the notes of its last range, so a note sounding over several ranges is
// synthesised once.
//
// Threads: immutable; render() may run on several threads at once (the device's music feeder,
// the main thread for the null backend's mix).
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicDefinition.h"

namespace platform {

class MusicStream final : public ClipStream {
 public:
  explicit MusicStream(std::shared_ptr<const MusicDefinition> definition)
      : definition_(std::move(definition)), sampleCount_(definition_->sampleCount()) {}

  std::size_t sampleCount() const override { return sampleCount_; }
  std::unique_ptr<Memory> memory() const override { return std::make_unique<Notes>(); }
  void render(std::size_t first, std::span<float> out, Memory& memory) const override {
    definition_->renderRange(first, out, static_cast<Notes&>(memory).cache);
  }

 private:
  struct Notes final : Memory {
    MusicDefinition::NoteCache cache;
  };
  std::shared_ptr<const MusicDefinition> definition_;
  std::size_t sampleCount_;
};

}  // namespace platform
