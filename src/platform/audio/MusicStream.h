// SPDX-License-Identifier: MIT
// A piece of music as a ClipStream: its samples are synthesised a range at a time from the
// definition (MusicDefinition::renderRange), exactly as the whole piece would be, so playing it
// holds a buffer or two instead of the piece. Synthesising a range costs about what that much
// of the whole render does (the menu theme: some 1 ms of CPU per second of music).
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
  void render(std::size_t first, std::span<float> out) const override { definition_->renderRange(first, out); }

 private:
  std::shared_ptr<const MusicDefinition> definition_;
  std::size_t sampleCount_;
};

}  // namespace platform
