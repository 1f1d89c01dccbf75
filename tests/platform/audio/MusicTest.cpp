// SPDX-License-Identifier: MIT
// The step sequencer: note names, held notes, chords, rests, lengths and looping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>

#include "AudioTestSupport.h"
#include "platform/audio/MusicDefinition.h"

using namespace platform;
using namespace audio_test;

namespace {

MusicDefinition music(const char* text) { return MusicDefinition::parse(nlohmann::json::parse(text)); }

}  // namespace

TEST(MusicDefinition, NoteNamesGiveEqualTemperedFrequencies) {
  struct Case {
    const char* name;
    float hz;
  };
  for (const Case c :
       {Case{"A4", 440.f}, Case{"A3", 220.f}, Case{"C4", 261.626f}, Case{"C#4", 277.183f}, Case{"Db4", 277.183f},
        Case{"Bb2", 116.541f}, Case{"E5", 659.255f}, Case{"C0", 16.352f}, Case{"B8", 7902.13f}}) {
    EXPECT_NEAR(MusicDefinition::noteFrequency(c.name), c.hz, c.hz * 1e-4) << c.name;
  }
  for (const char* bad : {"", "A", "H4", "a4", "C#", "C9", "C-1", "C44", "Cx4"}) {
    EXPECT_EQ(MusicDefinition::noteFrequency(bad), 0.f) << bad;
  }
}

TEST(MusicDefinition, StepsBecomeNotesWithHoldsRestsAndChords) {
  const MusicDefinition m = music(R"({
    "tempo": 120, "stepsPerBeat": 4,
    "instruments": {"lead": {"wave": "square"}, "drum": {"wave": "noise", "freq": 1000, "gate": 0}},
    "patterns": {
      "A": {"lead": "C4 - - . | E4+G4 - x .", "drum": "x . x . | x . . ."},
      "B": {"lead": "- A4 . .", "drum": ". . . x"}
    },
    "sequence": ["A", "B", "A"]
  })");
  EXPECT_EQ(m.totalSteps, 20);
  EXPECT_DOUBLE_EQ(m.stepSeconds(), 0.125);
  // The instruments are ordered by name: drum 0, lead 1.
  std::vector<MusicDefinition::Note> lead;
  for (const auto& n : m.notes) {
    if (n.instrument == 1) lead.push_back(n);
  }
  ASSERT_EQ(lead.size(), 9u);  // A: C4, E4, G4, x; B: A4; A again: 4 more
  EXPECT_EQ(lead[0].step, 0);
  EXPECT_EQ(lead[0].steps, 3);  // C4 held twice, then a rest
  EXPECT_NEAR(lead[0].frequency, 261.626f, 0.01f);
  EXPECT_EQ(lead[1].step, 4);  // the chord: both notes at step 4, each held for 2 steps
  EXPECT_EQ(lead[2].step, 4);
  EXPECT_EQ(lead[1].steps, 2);
  EXPECT_EQ(lead[2].steps, 2);
  EXPECT_FLOAT_EQ(lead[3].frequency, 440.f);  // "x" is the instrument's own frequency
  EXPECT_EQ(lead[4].step, 9);                 // a "-" at a pattern's start holds nothing: B's A4 is at its step 1
  EXPECT_EQ(lead[4].steps, 1);
  EXPECT_EQ(lead[5].step, 12);

  int drums = 0;
  for (const auto& n : m.notes) drums += n.instrument == 0 ? 1 : 0;
  EXPECT_EQ(drums, 7);
}

TEST(MusicDefinition, RenderedLengthAndLooping) {
  const char* kOnce = R"({
    "tempo": 150, "instruments": {"bell": {"wave": "sine", "gate": 0, "sustain": 0, "decay": 0.5}},
    "patterns": {"A": {"bell": ". . . C5"}}, "sequence": ["A"]
  })";
  const MusicDefinition once = music(kOnce);
  const std::vector<float> s = once.render();
  // 4 steps of 0.1 s; the last note (5 ms attack, 0.5 s decay) runs past them when not looped.
  EXPECT_NEAR(static_cast<double>(s.size()), static_cast<double>(seconds(0.3) + seconds(0.505)), 1.0);
  EXPECT_EQ(rms(s, 0, seconds(0.29)), 0.0);

  nlohmann::json loopText = nlohmann::json::parse(kOnce);
  loopText["loop"] = true;
  const std::vector<float> l = MusicDefinition::parse(loopText).render();
  EXPECT_EQ(l.size(), seconds(0.4));
  // The tail wraps around: the start of the loop rings with the last note.
  EXPECT_GT(rms(l, 0, seconds(0.1)), 0.01);
}

TEST(MusicDefinition, GateHoldsTheNoteForItsShareOfTheSteps) {
  const MusicDefinition m = music(R"({
    "tempo": 60, "stepsPerBeat": 1,
    "instruments": {"organ": {"wave": "sine", "attack": 0.01, "decay": 0.05, "gate": 0.5}},
    "patterns": {"A": {"organ": "C4 - - - . . . ."}}, "sequence": ["A"]
  })");
  const std::vector<float> s = m.render();
  // Four one-second steps at gate 0.5: two seconds held, then the 50 ms decay.
  EXPECT_GT(rms(s, seconds(1.8), seconds(1.95)), 0.2);
  EXPECT_LT(rms(s, seconds(2.06), seconds(3.0)), 1e-6);
}

TEST(MusicDefinition, RendersTheSameSamplesEveryTime) {
  const char* kText = R"({
    "tempo": 140, "loop": true,
    "instruments": {"hat": {"wave": "noise", "freq": 8000, "gate": 0, "sustain": 0, "decay": 0.04, "seed": 5},
                    "bass": {"wave": "triangle"}},
    "patterns": {"A": {"hat": "x x x x", "bass": "C2 - G2 -"}}, "sequence": ["A", "A"]
  })";
  EXPECT_EQ(music(kText).render(), music(kText).render());
}

TEST(MusicDefinition, RendersAnyRangeExactlyAsTheWholePiece) {
  // Every shipped piece, looped and not, read in buffers of two sizes that do not divide it:
  // the same floats, bit for bit, as rendering the whole piece, wrapped tails included.
  const std::filesystem::path folder = std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content" / "music";
  int pieces = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    const MusicDefinition m = MusicDefinition::parse(nlohmann::json::parse(in));
    const std::vector<float> whole = m.render();
    ASSERT_EQ(m.sampleCount(), whole.size());
    for (const std::size_t buffer : {std::size_t{4096}, std::size_t{20011}}) {
      std::vector<float> parts(whole.size(), 9.f);
      MusicDefinition::NoteCache cache;
      for (std::size_t at = 0; at < parts.size(); at += buffer) {
        m.renderRange(at, std::span(parts).subspan(at, std::min(buffer, parts.size() - at)), cache);
      }
      EXPECT_EQ(parts, whole) << "in buffers of " << buffer;
    }
    ++pieces;
  }
  EXPECT_GE(pieces, 6);
}

TEST(MusicDefinition, ALoopedPieceWrapsItsLastNoteIntoItsStart) {
  // Two steps of 0.125 s; the second note rings 0.3 s past the end of the piece.
  const MusicDefinition m = music(R"({
    "tempo": 120, "stepsPerBeat": 4, "loop": true,
    "instruments": {"bell": {"wave": "sine", "attack": 0.002, "decay": 0.4, "volume": 0.5, "gate": 0}},
    "patterns": {"A": {"bell": ". C5"}},
    "sequence": ["A"]
  })");
  const std::vector<float> whole = m.render();
  std::vector<float> start(seconds(0.05));
  MusicDefinition::NoteCache cache;
  m.renderRange(0, start, cache);
  EXPECT_GT(rms(start), 0.01);  // the tail, heard before the note starts again
  EXPECT_EQ(start, std::vector<float>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(start.size())));
}
