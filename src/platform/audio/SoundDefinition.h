// SPDX-License-Identifier: MIT
// A sound effect as data: one synth voice, or several layers mixed together, read from a
// JSON file in content/sounds/ (the format is described in docs/audio.md).
//
// A single voice is a flat object of synth fields ({"wave": "square", "freq": 440, ...}).
// A layered sound has "layers": a list of such objects; fields at the top are defaults for
// every layer, so a shared filter is written once. "loop": true marks a sound that is
// played looped: its end is cross-faded into its start so the loop has no seam.
// "length" sets the clip's length exactly: a plain sound is padded with silence or cut; a
// looped one wraps what sounds past its end around to its start instead of cross-fading,
// so a loop of repeated shots keeps its rhythm across the seam.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/DefinitionReader.h"
#include "platform/audio/Synth.h"

namespace platform {

struct SoundDefinition {
  std::vector<SynthParams> layers;
  bool loop = false;
  float crossfade = 0.05f;  // seconds of the loop's end blended into its start
  float length = 0.f;       // seconds; 0 = as long as the longest layer
  float gain = 1.f;         // 0..1: the cue's level in the mix, applied to the whole sound

  // Throws DefinitionError naming the field at fault.
  static SoundDefinition parse(const nlohmann::json& document);
  // Reads the synth fields of one voice; absent fields keep their value in `base`.
  static SynthParams parseVoice(DefinitionReader& reader, const SynthParams& base);

  std::vector<float> render() const;
  // How many samples render() returns, without rendering.
  std::size_t sampleCount() const;
};

}  // namespace platform
