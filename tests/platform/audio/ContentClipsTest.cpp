// SPDX-License-Identifier: MIT
// Every sound and music definition the game ships reads without error and renders to a
// clip that is audible, finite and within [-1, 1]: one case per file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace audio_test;

namespace {

// Measured over every sample, so a short burst followed by long silence can fall below the floor
// although its peak is loud.
constexpr double kRmsFloor = 0.01;     // -40 dBFS over the whole clip
constexpr double kLongestSound = 8.0;  // seconds (the revive countdown runs 6 s); music may run longer
constexpr double kLongestMusic = 60.0;

// One test case. The kind is kept beside the path because the loader is told whether to read a
// sound or a piece of music and does not take it from the file.
struct DefinitionFile {
  std::filesystem::path path;
  bool isMusic;
};

// Runs while the test cases are being set up, before any test body, so it only gathers paths and
// leaves reading and checking to the cases.
std::vector<DefinitionFile> definitionFiles() {
  std::vector<DefinitionFile> files;
  const std::filesystem::path content = std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content";
  for (const auto& [folder, isMusic] : {std::pair{"sounds", false}, std::pair{"music", true}}) {
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and so adds no cases.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(content / folder, ec)) {
      // Only JSON files directly in the folder count; subfolders are not searched.
      if (e.path().extension() == ".json") files.push_back({e.path(), isMusic});
    }
  }
  // Directory order is unspecified, so sorting keeps the order of cases the same from run to run.
  // Whole paths are compared, which puts music before sounds.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return files;
}

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as
// DefinitionFile. Failures then name the file instead of dumping the struct's bytes.
void PrintTo(const DefinitionFile& f, std::ostream* os) { *os << f.path.string(); }

class ContentClip : public testing::TestWithParam<DefinitionFile> {
 protected:
  // The library is static and refuses a name it already holds, so a clip left behind could make a
  // later load of the same file fail.
  void TearDown() override { AudioLibrary::clear(); }
};

}  // namespace

TEST_P(ContentClip, ReadsAndRendersToAnAudibleCleanClip) {
  const DefinitionFile& file = GetParam();
  // Set up before the load so that the assertion below can print the loader's last log line as the
  // reason for a failure.
  LogCapture log;
  ASSERT_TRUE(AudioLibrary::loadFile(file.path, file.isMusic)) << (log.lines().empty() ? "" : log.lines().back());
  // A clip is named after its file without the extension: "coin.json" becomes "coin".
  const AudioClip* clip = AudioLibrary::find(file.path.stem().string());
  ASSERT_NE(clip, nullptr);
  // The synthesiser's own floats: their 16-bit copy is clipped to full scale, so a clip that
  // leaves [-1, 1] shows only here.
  const std::vector<float> s = AudioLibrary::renderFile(file.path, file.isMusic);
  ASSERT_FALSE(s.empty());
  // The separate rendering must be as long as the clip the library holds, or the checks below
  // would describe different sound.
  EXPECT_EQ(s.size(), clip->sampleCount());
  // The assertions stop at the first bad sample, so one broken clip does not print thousands of
  // failures. Finiteness comes first, so a NaN is reported as such and not as clipping.
  for (std::size_t i = 0; i < s.size(); ++i) {
    ASSERT_TRUE(std::isfinite(s[i])) << "sample " << i;
    ASSERT_LE(std::abs(s[i]), 1.f) << "clips at sample " << i << " (" << static_cast<double>(i) / AudioClip::kSampleRate
                                   << " s)";
  }
  EXPECT_GT(rms(s), kRmsFloor);
  EXPECT_LE(clip->length(), file.isMusic ? kLongestMusic : kLongestSound);
}

TEST_P(ContentClip, KnowsItsLengthBeforeItIsSynthesised) {
  // A clip made on demand takes its length from the definition alone; it must be the
  // length the synthesis gives, or headless and windowed runs would end voices apart.
  const DefinitionFile& file = GetParam();
  // Must be set before the load, as it decides whether the clip is synthesised then or left until
  // its samples are wanted.
  AudioLibrary::setSynthesisOnDemand(true);
  ASSERT_TRUE(AudioLibrary::loadFile(file.path, file.isMusic));
  const AudioClip* lazy = AudioLibrary::find(file.path.stem().string());
  ASSERT_NE(lazy, nullptr);
  EXPECT_FALSE(lazy->synthesised());
  // Copied out as a number, because the clip it comes from belongs to the library, which is
  // cleared before the comparison.
  const std::size_t announced = lazy->sampleCount();
  AudioLibrary::setSynthesisOnDemand(false);
  // The second load needs the name free again; without this the library would refuse the file as a
  // duplicate.
  AudioLibrary::clear();
  ASSERT_TRUE(AudioLibrary::loadFile(file.path, file.isMusic));
  const AudioClip* eager = AudioLibrary::find(file.path.stem().string());
  ASSERT_NE(eager, nullptr);
  EXPECT_TRUE(eager->synthesised());
  // Three lengths must agree: the one announced from the definition, the one rendered here, and
  // the one the eager clip holds as samples or stream.
  EXPECT_EQ(announced, AudioLibrary::renderFile(file.path, file.isMusic).size());
  // A sound holds its samples, music the stream it plays from; each as long as announced.
  if (file.isMusic) {
    // Music keeps no sample buffer, so code that reads samples() directly finds nothing there and
    // has to go through the stream.
    ASSERT_NE(eager->stream(), nullptr);
    EXPECT_TRUE(eager->samples().empty());
    EXPECT_EQ(announced, eager->stream()->sampleCount());
  } else {
    EXPECT_EQ(eager->stream(), nullptr);
    EXPECT_EQ(announced, eager->samples().size());
  }
}

TEST(ContentClips, TheGameHasItsSoundSet) {
  // The names the game's layouts refer to; each must exist as a definition.
  const std::vector<std::string> needed{"click",
                                        "coin",
                                        "error",
                                        "upgrade",
                                        "swoosh",
                                        "slide",
                                        "slide_back",
                                        "typing",
                                        "tally_tick",
                                        "shot_pistol",
                                        "shot_shotgun",
                                        "shot_double_shotgun",
                                        "shot_uzi",
                                        "shot_rifle",
                                        "shot_machinegun_loop",
                                        "flamethrower_loop",
                                        "zap_loop",
                                        "rocket_launch",
                                        "shot_sniper",
                                        "reload",
                                        "reload_shell",
                                        "reload_rocket",
                                        "empty_click",
                                        "weapon_switch",
                                        "explosion_small",
                                        "explosion_big",
                                        "hit_squish",
                                        "hit_shell",
                                        "hit_impact",
                                        "death_squish",
                                        "death_pop",
                                        "death_crunch",
                                        "death_boss",
                                        "bite",
                                        "slam",
                                        "ship_hit",
                                        "shield",
                                        "fire_loop",
                                        "freeze_loop",
                                        "gift_pop",
                                        "victory_sting",
                                        "defeat_sting",
                                        "wave_horn",
                                        "multi_kill",
                                        "splash",
                                        "bubble_pop",
                                        "web_shot",
                                        "spit",
                                        "buzz",
                                        "roar",
                                        "menu_theme",
                                        "battle_theme",
                                        "boss_theme",
                                        "boost_theme",
                                        "victory_jingle",
                                        "defeat_jingle"};
  // Takes the content root, not a single folder: the list above mixes sounds with music such as
  // "menu_theme", and one call must find both.
  AudioLibrary::loadFolder(std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content");
  const std::vector<std::string> names = AudioLibrary::names();
  // The binary search relies on names() being sorted; in any other order it could report clips
  // that exist as missing. EXPECT lets one run list every missing name.
  for (const std::string& n : needed) EXPECT_TRUE(std::binary_search(names.begin(), names.end(), n)) << n;
  // This test stands outside the fixture, so no TearDown empties the library for it.
  AudioLibrary::clear();
}

INSTANTIATE_TEST_SUITE_P(Content, ContentClip, testing::ValuesIn(definitionFiles()),
                         [](const testing::TestParamInfo<DefinitionFile>& info) {
                           // The prefix keeps case names unique when a sound and a piece of music
                           // share a file name. GoogleTest accepts only letters, digits and
                           // underscores here, so file names must keep to them too:
                           // "slide_back.json" gives "sound_slide_back".
                           return std::string(info.param.isMusic ? "music_" : "sound_") +
                                  info.param.path.stem().string();
                         });
