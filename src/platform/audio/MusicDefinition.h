// SPDX-License-Identifier: MIT
// A piece of music as data, read from a JSON file in content/music/ and rendered by a tiny
// step sequencer into one clip (the format is described in docs/audio.md).
//
// Instruments are synth voices (the fields of a sound definition) plus a "gate": the
// fraction of a note's length that the key is held; a gate of 0 keeps the voice's own
// envelope (drums, plucks). Patterns hold one line of steps per instrument:
//   "C4 E4 G4 - C5 . x C4+E4+G4"
// a note name with octave (C4, F#3, Bb2) starts a note, "-" holds the previous one for
// another step, "." is a rest, "x" plays the instrument at its own frequency, "+" joins
// notes into a chord, "|" may separate bars and is ignored. The sequence lists patterns in
// playing order. A looped piece wraps its last notes' tails around to its start, so it
// loops without a seam.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/Synth.h"

namespace platform {

struct MusicDefinition {
  struct Instrument {
    std::string name;
    SynthParams voice;
    float gate = 0.9f;  // 0..1; 0 = keep the voice's own sustain
  };
  struct Note {
    int instrument = 0;       // index into `instruments`
    int step = 0;             // first step, counted over the whole piece
    int steps = 1;            // length in steps
    float frequency = 440.f;  // hertz
  };

  float tempo = 120.f;   // beats per minute
  int stepsPerBeat = 4;  // a step is a sixteenth note at 4
  bool loop = false;
  float gain = 1.f;  // 0..1: the piece's level in the mix, applied to the whole piece
  std::vector<Instrument> instruments;
  std::vector<Note> notes;  // the sequence unrolled
  int totalSteps = 0;

  // Throws DefinitionError naming the field at fault.
  static MusicDefinition parse(const nlohmann::json& document);
  // The frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb2"; 0 when malformed.
  static float noteFrequency(std::string_view name);

  double stepSeconds() const { return 60.0 / (static_cast<double>(tempo) * stepsPerBeat); }
  std::vector<float> render() const;
  // The notes a reader of ranges synthesised for its last range, so that a note sounding over
  // several consecutive ranges is synthesised once; notes that did not sound in the last range
  // are let go. One per reader (not shared between threads).
  using NoteCache = std::map<std::tuple<int, int, float>, std::vector<float>>;
  // Samples [first, first + out.size()) of render()'s result, bit for bit, synthesising only
  // the notes that sound in that range (a looped piece's wrapped tails included); the range
  // lies within sampleCount(). For playing the piece a buffer at a time.
  void renderRange(std::size_t first, std::span<float> out, NoteCache& cache) const;
  // How many samples render() returns, without rendering.
  std::size_t sampleCount() const;
  // The synth voice that plays `note`.
  SynthParams voiceOf(const Note& note) const;
};

}  // namespace platform
