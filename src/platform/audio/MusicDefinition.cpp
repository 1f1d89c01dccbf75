// SPDX-License-Identifier: MIT
#include "platform/audio/MusicDefinition.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/audio/AudioClip.h"
#include "platform/audio/DefinitionReader.h"
#include "platform/audio/SoundDefinition.h"

namespace platform {

namespace {

// Turns a JSON piece of music into a flat list of timed notes, and that list into samples. parse()
// indexes the instruments, reads the patterns through readLine() and unrolls the sequence,
// shifting a pattern's notes by the steps laid down before it. render() mixes the whole piece;
// renderRange() mixes one stretch of it and has to match render() sample for sample. Both, like
// sampleCount(), take a note's sound from voiceOf() and round its start in the same way, so a
// change to either rule must reach all three.
constexpr float kMinTempo = 20.f;
constexpr float kMaxTempo = 400.f;
constexpr int kMaxStepsPerBeat = 16;
constexpr float kDefaultGate = 0.9f;
constexpr int kA4 = 69;  // MIDI number of the 440 Hz A
constexpr float kA4Frequency = 440.f;
constexpr int kSemitonesPerOctave = 12;
constexpr int kMaxOctave = 8;

// A note within its pattern: `step` counts from the pattern's start, and parse() adds the steps of
// the patterns played before it.
struct PatternNote {
  int instrument;
  int step;
  int steps;
  float frequency;
};
struct Pattern {
  std::vector<PatternNote> notes;
  int steps = 0;
};

// One instrument's line of a pattern: its notes, and how many steps the line has.
int readLine(const std::string& line, int instrument, float ownFrequency, const DefinitionReader& pattern,
             const std::string& key, std::vector<PatternNote>& notes) {
  std::istringstream tokens(line);
  std::string token;
  int step = 0;
  // Both bounds start at the end of `notes`, which already holds the other instruments' lines, so
  // a leading "-" extends nothing and cannot lengthen another line's note.
  std::size_t heldFrom = notes.size();  // the notes of the chord that "-" extends
  std::size_t heldTo = notes.size();
  while (tokens >> token) {
    // A bar sign skips the ++step below, so it takes no time.
    if (token == "|") continue;
    if (token == ".") {
      // An empty range makes any "-" after a rest lengthen the rest instead of the note before it.
      heldFrom = heldTo = notes.size();
    } else if (token == "-") {
      for (std::size_t i = heldFrom; i < heldTo; ++i) ++notes[i].steps;
    } else {
      heldFrom = notes.size();
      std::size_t begin = 0;
      // The test is <= so that an empty part after a trailing "+" is looked at too: "C4+" yields
      // "C4" and then "", which fails as a note.
      while (begin <= token.size()) {
        const std::size_t end = std::min(token.find('+', begin), token.size());
        const std::string part = token.substr(begin, end - begin);
        const float f = part == "x" ? ownFrequency : MusicDefinition::noteFrequency(part);
        if (f <= 0.f) {
          pattern.fail(key, fmt::format("step {}: \"{}\" is not a note (C4, F#3, Bb2, x, -, .)", step + 1, part));
        }
        notes.push_back({instrument, step, 1, f});
        begin = end + 1;
      }
      heldTo = notes.size();
    }
    ++step;
  }
  return step;
}

}  // namespace

float MusicDefinition::noteFrequency(std::string_view name) {
  // Semitones above C, because octave numbers change at C and not at A: A and B are the top of
  // their octave.
  constexpr std::array<int, 7> kLetterSemitones{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.f;
  int semitone = kLetterSemitones[static_cast<std::size_t>(name[0] - 'A')];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  // The length is tested first, so name[i] is not read past the end for "C#". Exactly one octave
  // digit must remain, which also rejects "C10".
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '0' + kMaxOctave) return 0.f;
  const int octave = name[i] - '0';
  // C4 gives 5 * 12 + 0 = 60, nine semitones below A4, hence 440 * 2^(-9/12), about 261.6 Hz.
  // Accidentals may cross the octave: Cb4 gives 59, the same as B3.
  const int midi = (octave + 1) * kSemitonesPerOctave + semitone;
  return kA4Frequency * std::exp2(static_cast<float>(midi - kA4) / kSemitonesPerOctave);
}

MusicDefinition MusicDefinition::parse(const nlohmann::json& document) {
  DefinitionReader top(document, "");
  MusicDefinition m;
  m.tempo = top.number("tempo", m.tempo, kMinTempo, kMaxTempo);
  m.stepsPerBeat = static_cast<int>(top.integer("stepsPerBeat", m.stepsPerBeat, 1, kMaxStepsPerBeat));
  m.loop = top.boolean("loop", false);
  m.gain = top.number("gain", m.gain, 0.f, 1.f);

  const nlohmann::json* instruments = top.child("instruments");
  if (instruments == nullptr || !instruments->is_object() || instruments->empty()) {
    top.fail("instruments", "must name one or more instruments");
  }
  std::map<std::string, int, std::less<>> instrumentIndex;
  for (const auto& [name, value] : instruments->items()) {
    DefinitionReader r(value, top.path("instruments." + name));
    Instrument ins{name, SoundDefinition::parseVoice(r, SynthParams{}), r.number("gate", kDefaultGate, 0.f, 1.f)};
    r.finish();
    // The index is taken before the push, so it is the place the instrument is about to get; notes
    // refer to their instrument by it.
    instrumentIndex[name] = static_cast<int>(m.instruments.size());
    m.instruments.push_back(std::move(ins));
  }

  const nlohmann::json* patterns = top.child("patterns");
  if (patterns == nullptr || !patterns->is_object() || patterns->empty()) {
    top.fail("patterns", "must name one or more patterns");
  }
  std::map<std::string, Pattern, std::less<>> parsed;
  for (const auto& [name, value] : patterns->items()) {
    DefinitionReader r(value, top.path("patterns." + name));
    Pattern pattern;
    std::string firstLine;
    for (const auto& [instrument, line] : value.items()) {
      if (instrument == "comment") continue;
      const auto it = instrumentIndex.find(instrument);
      // The lines below use it->second, so this relies on fail() throwing.
      if (it == instrumentIndex.end()) r.fail(instrument, "no instrument of that name");
      if (!line.is_string()) r.fail(instrument, "must be a text of steps");
      r.child(instrument);
      const int steps =
          readLine(line.get<std::string>(), it->second,
                   m.instruments[static_cast<std::size_t>(it->second)].voice.frequency, r, instrument, pattern.notes);
      // The first instrument line sets the pattern's length and the others must equal it;
      // otherwise the patterns that follow would start at different steps for different
      // instruments.
      if (firstLine.empty()) {
        firstLine = instrument;
        pattern.steps = steps;
      } else if (steps != pattern.steps) {
        r.fail(instrument, fmt::format("has {} steps but \"{}\" has {}", steps, firstLine, pattern.steps));
      }
    }
    if (pattern.steps == 0) top.fail("patterns." + name, "has no steps");
    parsed[name] = std::move(pattern);
  }

  const nlohmann::json* sequence = top.child("sequence");
  if (sequence == nullptr || !sequence->is_array() || sequence->empty()) {
    top.fail("sequence", "must list one or more pattern names");
  }
  // A pattern may be listed repeatedly, and each use copies its notes. With A of 16 steps and B of
  // 8, the sequence A, B, A starts at steps 0, 16 and 24 and totals 40. Within a pattern the notes
  // are grouped by instrument line, so the finished list is not sorted by step.
  for (std::size_t i = 0; i < sequence->size(); ++i) {
    const nlohmann::json& entry = (*sequence)[i];
    const auto it = entry.is_string() ? parsed.find(entry.get<std::string>()) : parsed.end();
    if (it == parsed.end()) top.fail(fmt::format("sequence[{}]", i), fmt::format("no pattern named {}", entry.dump()));
    for (const PatternNote& n : it->second.notes) {
      m.notes.push_back({n.instrument, m.totalSteps + n.step, n.steps, n.frequency});
    }
    m.totalSteps += it->second.steps;
  }
  top.finish();
  return m;
}

// Depends on the note's instrument, steps and frequency only. render() and renderRange() key their
// synthesised notes by exactly these three, so anything else used here must join both keys.
SynthParams MusicDefinition::voiceOf(const Note& note) const {
  const Instrument& ins = instruments[static_cast<std::size_t>(note.instrument)];
  SynthParams p = ins.voice;
  p.frequency = note.frequency;
  if (ins.gate > 0.f) {
    // At tempo 120 with 4 steps per beat a step lasts 0.125 s, so 4 steps at gate 0.9 are held
    // 0.45 s; an attack of 0.05 s leaves 0.4 s of sustain. An attack longer than the hold gives a
    // sustain of 0.
    const auto held = static_cast<float>(ins.gate * static_cast<float>(note.steps) * stepSeconds());
    p.sustain = std::max(0.f, held - std::max(p.attack, Synth::kMinAttack));
  }
  return p;
}

std::size_t MusicDefinition::sampleCount() const {
  const double stepSamples = stepSeconds() * AudioClip::kSampleRate;
  std::size_t count = static_cast<std::size_t>(std::llround(totalSteps * stepSamples));
  // A looped piece folds its tails back to the start, so they add no length.
  if (loop) return count;
  for (const Note& note : notes) {
    const auto offset = static_cast<std::size_t>(std::llround(note.step * stepSamples));
    // Every note is checked because an early note with a long tail can end after the last one.
    count = std::max(count, offset + Synth::sampleCount(voiceOf(note)));
  }
  return count;
}

std::vector<float> MusicDefinition::render() const {
  const double stepSamples = stepSeconds() * AudioClip::kSampleRate;
  std::vector<float> out(static_cast<std::size_t>(std::llround(totalSteps * stepSamples)), 0.f);
  // Music repeats itself: each distinct (instrument, length, pitch) is synthesised once, and
  // let go after the last note that plays it (all of them at once would take several times
  // the piece's own size).
  using Key = std::tuple<int, int, float>;
  std::map<Key, std::size_t> lastUse;
  // Later notes overwrite earlier ones, leaving the index of the last note with that key.
  for (std::size_t i = 0; i < notes.size(); ++i) lastUse[{notes[i].instrument, notes[i].steps, notes[i].frequency}] = i;
  std::map<Key, std::vector<float>> rendered;
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const Note& note = notes[n];
    const Key key{note.instrument, note.steps, note.frequency};
    auto& samples = rendered[key];
    if (samples.empty()) samples = Synth::render(voiceOf(note));
    // The product is rounded, not the step length, so errors do not add up: at 5512.5 samples a
    // step, step 3 starts at 16538, not at 3 * 5513 = 16539.
    const auto offset = static_cast<std::size_t>(std::llround(note.step * stepSamples));
    if (loop) {
      // Wrap in whole runs rather than a modulo per sample.
      for (std::size_t j = 0, at = offset % out.size(); j < samples.size();) {
        // In a piece of 1000 samples, a note of 250 starting at 900 is added as 100 samples at 900
        // and then 150 at 0. A note longer than the piece goes round again.
        const std::size_t run = std::min(samples.size() - j, out.size() - at);
        for (std::size_t k = 0; k < run; ++k) out[at + k] += samples[j + k];
        j += run;
        at = 0;
      }
    } else {
      if (offset + samples.size() > out.size()) out.resize(offset + samples.size(), 0.f);
      for (std::size_t j = 0; j < samples.size(); ++j) out[offset + j] += samples[j];
    }
    if (lastUse[key] == n) rendered.erase(key);
  }
  for (float& s : out) s *= gain;
  return out;
}

}  // namespace platform

namespace platform {

void MusicDefinition::renderRange(std::size_t first, std::span<float> out, NoteCache& cache) const {
  std::fill(out.begin(), out.end(), 0.f);
  const std::size_t count = sampleCount();
  // With a count of 0 the fold of a looped piece would not advance and the loop below would not
  // end.
  if (count == 0 || out.empty()) return;
  const double stepSamples = stepSeconds() * AudioClip::kSampleRate;
  const std::size_t end = first + out.size();
  NoteCache rendered;  // the range's notes, once each
  for (const Note& note : notes) {
    const auto offset = static_cast<std::size_t>(std::llround(note.step * stepSamples));
    const std::size_t length = Synth::sampleCount(voiceOf(note));
    // The note covers [offset, offset + length) of the unrolled piece; a looped piece folds
    // that range back onto itself every `count` samples. Each sample adds its notes in the
    // order render() does: by note, and within a note from its start on.
    for (std::size_t fold = 0;; fold += count) {
      // With a piece of 1000, a note over [900, 1150) and the range [0, 100), fold 0 has no
      // overlap; fold 1000 gives [1000, 1100), which reads the note from its sample 100 on into
      // out[0].
      const std::size_t from = std::max(first + fold, offset);
      const std::size_t to = std::min(end + fold, offset + length);
      if (from < to) {
        const std::tuple<int, int, float> key{note.instrument, note.steps, note.frequency};
        auto& samples = rendered[key];
        if (samples.empty()) {
          const auto kept = cache.find(key);
          // Moving the samples empties the old cache entry, but `rendered` then holds the key and
          // is asked first for the rest of this range.
          samples = kept != cache.end() ? std::move(kept->second) : Synth::render(voiceOf(note));
        }
        const float* source = samples.data() + (from - offset);
        float* target = out.data() + (from - first - fold);
        for (std::size_t i = 0; i < to - from; ++i) target[i] += source[i];
      }
      // An unlooped piece has just one fold; a looped one stops once the note ends before the next
      // fold's range begins.
      if (!loop || offset + length <= first + fold + count) break;
    }
  }
  for (float& s : out) s *= gain;
  // Replacing the cache drops the notes that did not sound in this range.
  cache = std::move(rendered);
}

}  // namespace platform
