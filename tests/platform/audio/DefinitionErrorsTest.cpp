// SPDX-License-Identifier: MIT
// A broken definition file is reported with its file and field, and its clip is silence;
// nothing throws out of the library and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// The label serves as file name, clip name and test name at once, so it must be unique and made of
// letters, digits and underscores.
struct BrokenCase {
  const char* label;
  bool isMusic;
  const char* text;
  // Matched as a part of the line, so a row may give just the field and leave the rest of the
  // wording free.
  const char* message;  // what the log line must say, besides the file name
};

// Each row must lead to exactly one log line. List positions in field paths count from 0, so
// "layers[1].decay" is the second layer, while steps of a note line count from 1: in "C4 H4" the
// bad note is step 2. In the uneven pattern, "C2 . ." has three steps and "C4 ." two.
const BrokenCase kBroken[] = {
    {"not_json", false, R"({"wave": "sine", )", "not valid JSON: \"wave\""},
    {"not_object", false, R"([1, 2])", "the file must hold a JSON object"},
    {"bad_wave", false, R"({"wave": "squar"})", "field \"wave\": unknown waveform \"squar\""},
    {"wave_not_text", false, R"({"wave": 3})", "field \"wave\": unknown waveform 3"},
    {"wrong_type", false, R"({"freq": "high"})", "field \"freq\": must be a number"},
    {"out_of_range", false, R"({"volume": 1.5})", "field \"volume\": 1.5 is outside 0 to 1"},
    {"misspelt", false, R"({"frq": 440})", "field \"frq\": unknown field"},
    {"bad_seed", false, R"({"wave": "noise", "seed": 1.5})", "field \"seed\": must be a whole number"},
    {"empty_layers", false, R"({"layers": []})", "field \"layers\": must be a list of one or more voices"},
    {"bad_layer_field", false, R"({"layers": [{"freq": 300}, {"decay": -1}]})", "field \"layers[1].decay\""},
    {"loop_in_layer", false, R"({"layers": [{"loop": true}]})", "field \"layers[0].loop\": belongs at the top"},
    {"no_instruments", true, R"({"patterns": {}, "sequence": []})", "field \"instruments\""},
    {"bad_instrument", true,
     R"({"instruments": {"lead": {"wave": "sine", "gate": 2}}, "patterns": {"A": {"lead": "C4"}}, "sequence": ["A"]})",
     "field \"instruments.lead.gate\""},
    {"bad_note", true, R"({"instruments": {"lead": {}}, "patterns": {"A": {"lead": "C4 H4"}}, "sequence": ["A"]})",
     "field \"patterns.A.lead\": step 2: \"H4\" is not a note"},
    {"unknown_instrument", true,
     R"({"instruments": {"lead": {}}, "patterns": {"A": {"bass": "C2"}}, "sequence": ["A"]})",
     "field \"patterns.A.bass\": no instrument of that name"},
    {"uneven_lines", true,
     R"({"instruments": {"lead": {}, "bass": {}}, "patterns": {"A": {"bass": "C2 . .", "lead": "C4 ."}}, "sequence": ["A"]})",
     "field \"patterns.A.lead\": has 2 steps but \"bass\" has 3"},
    {"unknown_pattern", true,
     R"({"instruments": {"lead": {}}, "patterns": {"A": {"lead": "C4"}}, "sequence": ["A", "B"]})",
     "field \"sequence[1]\": no pattern named \"B\""},
    {"bad_tempo", true,
     R"({"tempo": 0, "instruments": {"lead": {}}, "patterns": {"A": {"lead": "C4"}}, "sequence": ["A"]})",
     "field \"tempo\""},
};

class BrokenDefinition : public testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("deckguard_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  // Runs even when an ASSERT has ended the test early, so neither the silent clip nor the folder
  // is left for the next case.
  void TearDown() override {
    AudioLibrary::clear();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST_P(BrokenDefinition, IsReportedWithFileAndFieldAndPlaysSilence) {
  const BrokenCase& c = GetParam();
  const std::filesystem::path file = dir_ / (std::string(c.label) + ".json");
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // library reads it.
  std::ofstream(file) << c.text;

  LogCapture log;
  EXPECT_FALSE(AudioLibrary::loadFile(file, c.isMusic));
  // An ASSERT because the next line takes the first entry. A second line would mean that one
  // mistake was reported twice.
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  EXPECT_NE(line.find(file.string()), std::string::npos) << line;
  EXPECT_NE(line.find(c.message), std::string::npos) << line;

  // Even a failed load registers a clip under the file's name, so callers that look it up get
  // silence and not null.
  const AudioClip* clip = AudioLibrary::find(c.label);
  ASSERT_NE(clip, nullptr);
  // The tolerance leaves room for rounding to whole samples, each about 0.02 ms long.
  EXPECT_NEAR(clip->length(), AudioLibrary::kSilenceSeconds, 1e-3);
  // Without this check an empty buffer would pass the loop below, which would then test nothing.
  ASSERT_EQ(clip->samples().size(), clip->sampleCount());
  for (const std::int16_t s : clip->samples()) ASSERT_EQ(s, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenDefinition, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.label); });

TEST(AudioLibrary, FindsByNameWarnsOnceForUnknownNamesAndKeepsTheFirstOfTwoNames) {
  LogCapture log;
  EXPECT_EQ(AudioLibrary::find("no_such_clip"), nullptr);
  // The repeated lookup is deliberate: it must return null again without adding a second warning.
  EXPECT_EQ(AudioLibrary::find("no_such_clip"), nullptr);
  EXPECT_EQ(log.count("no clip named \"no_such_clip\""), 1);

  const AudioClip* a = AudioLibrary::add("fixture", std::vector<float>(10, 0.5f));
  const AudioClip* b = AudioLibrary::add("fixture", std::vector<float>(20, 0.1f));
  // The second add() changes nothing and hands back the first clip, so the count stays at 10
  // samples and does not become 20.
  EXPECT_EQ(a, b);
  EXPECT_EQ(AudioLibrary::find("fixture"), a);
  EXPECT_EQ(a->sampleCount(), 10u);

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("deckguard_audio_dup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The definition itself is valid, so the taken name is the only reason left for the load to
  // fail.
  std::ofstream(dir / "fixture.json") << R"({"wave": "sine"})";
  EXPECT_FALSE(AudioLibrary::loadFile(dir / "fixture.json", false));
  EXPECT_TRUE(log.contains("the name \"fixture\" is taken"));
  // Unlike a broken file, a refused duplicate does not put silence in place of the clip already
  // there.
  EXPECT_EQ(AudioLibrary::find("fixture"), a);
  std::filesystem::remove_all(dir);
  // Empties the static library for later tests; the clip pointers above are not used after it.
  AudioLibrary::clear();
}

TEST(AudioLibrary, SynthesisesOnFirstUseOnceAndFromTheDefinition) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("deckguard_audio_lazy_" + std::to_string(::getpid()));
  // The folder handed to loadFolder is the parent; definitions of sounds are looked up in "sounds"
  // below it.
  std::filesystem::create_directories(dir / "sounds");
  std::ofstream(dir / "sounds" / "beep.json") << R"({"wave": "sine", "freq": 880, "sustain": 0.2, "decay": 0})";
  // The return value is the number of definitions loaded, here the single beep.
  EXPECT_EQ(AudioLibrary::loadFolder(dir), 1);
  const AudioClip* first = AudioLibrary::find("beep");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "beep");
  // The zero decay is raised to a shortest length of 0.005 s, so the clip lasts 0.21 s and not
  // 0.205 s; the tolerance of 0.1 ms is tight enough to tell the two apart.
  EXPECT_NEAR(first->length(), 0.005 + 0.2 + 0.005, 1e-4);  // default attack, sustain, shortest decay
  EXPECT_EQ(AudioLibrary::find("beep"), first);             // the same clip, not made again
  std::filesystem::remove_all(dir);
  AudioLibrary::clear();
}
