// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "battle/LevelData.h"
#include "battle/MonsterCatalog.h"
#include "presentation/ResultSequence.h"

using deckguard::LevelData;
using deckguard::MonsterCatalog;
using Types = deckguard::MonsterController::MonsterTypes;
namespace fs = std::filesystem;

namespace {

// The build passes the source folder in as a macro, so the tests read the shipped content itself
// and a bad edit to a level file shows up here.
const fs::path kContent = fs::path(DECKGUARD_SOURCE_DIR) / "content";

// Loads the shipped catalog anew on each call. A failure is recorded with EXPECT, since ASSERT
// needs a function that returns void, and an empty catalog lets the caller carry on to its own
// checks.
MonsterCatalog catalog() {
  std::string error;
  auto c = MonsterCatalog::load(kContent / "monsters.json", error);
  EXPECT_TRUE(c.has_value()) << error;
  return c ? std::move(*c) : MonsterCatalog{};
}

// A scratch folder for broken files, removed at the end.
struct Scratch {
  // The process id in the name keeps test processes that run side by side apart. Within one
  // process the folder has the same name each time, which works because the previous one is
  // removed when its test ends.
  Scratch() : dir(fs::temp_directory_path() / ("deckguard-levels-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~Scratch() { fs::remove_all(dir); }
  // A copy would delete the folder on its own destruction while the original still uses it.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  fs::path write(const std::string& name, const std::string& text) const {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is returned. Writing to a name again replaces the old content.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  fs::path dir;
};

}  // namespace

TEST(LevelData, TheShippedLevelsLoad) {
  const MonsterCatalog monsters = catalog();
  EXPECT_EQ(monsters.all().size(), 20u);
  std::string error;
  const auto levels = LevelData::loadLevels(kContent / "levels", monsters, error);
  // Stops the test here, because everything below dereferences the optional.
  ASSERT_TRUE(levels.has_value()) << error;
  ASSERT_GE(levels->size(), 10u);
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const auto& level = (*levels)[i];
    // Levels are numbered from 1 while the index starts at 0, so this checks both the order and
    // the absence of gaps.
    EXPECT_EQ(level.levelNumber, static_cast<int>(i) + 1);
    EXPECT_FALSE(level.levelWave.empty());
    for (const auto& wave : level.levelWave) {
      for (const auto& entry : wave.monstersType) {
        // find returns a pointer that is dereferenced directly. That relies on the loader having
        // rejected names the catalog doesn't know.
        EXPECT_EQ(entry.uniqueID, monsters.find(entry.monster)->uniqueID);
        EXPECT_NE(entry.monsterType, Types::Tutorial) << "tutorial crocodiles belong to the tutorial waves";
      }
    }
  }
  // The battle screen's tutorial and debug waves come from the same folder but through a separate
  // call, so they don't appear among the numbered levels.
  const auto screen = LevelData::loadBattleScreenWaves(kContent / "levels", monsters, error);
  ASSERT_TRUE(screen.has_value()) << error;
  EXPECT_FALSE(screen->isDebugMode);
  ASSERT_FALSE(screen->tutorialWaves.empty());
  EXPECT_EQ(screen->tutorialWaves[0].monstersType[0].monsterType, Types::Tutorial);
  EXPECT_FALSE(screen->debugWaves.empty());
}

TEST(LevelData, TheCampaignHasItsBossesWhereTheMapDrawsThemAndItsTwoArenas) {
  const MonsterCatalog monsters = catalog();
  std::string error;
  const auto levels = LevelData::loadLevels(kContent / "levels", monsters, error);
  ASSERT_TRUE(levels.has_value()) << error;
  ASSERT_EQ(levels->size(), 80u);
  for (const auto& level : *levels) {
    // Adds the level number to failures inside the loop, which would otherwise not say which of
    // the 80 levels they mean.
    SCOPED_TRACE(level.levelNumber);
    int bosses = 0;
    for (const auto& wave : level.levelWave) {
      for (const auto& entry : wave.monstersType) {
        const bool boss = entry.monsterType == Types::BossScorpian || entry.monsterType == Types::BossMushTree ||
                          entry.monsterType == Types::BossSpiderMama;
        // Adds up monsters and not entries: one boss entry with a count of 3 weighs as much as
        // three entries with a count of 1.
        bosses += boss ? entry.monsterCount : 0;
      }
    }
    // Comparing the two truth values checks both directions at once: a boss level without a boss
    // fails, and so does a boss on an ordinary level.
    EXPECT_EQ(bosses > 0, deckguard::ResultSequence::isBossLevel(level.levelNumber))
        << "a boss level on the map brings a boss, and only a boss level does";
    if (level.levelNumber == 80) {
      EXPECT_EQ(bosses, 3) << "the last level brings the three bosses";
    }
    // Levels 1 to 20 belong to arena 1 and levels 21 to 80 to arena 2.
    EXPECT_EQ(level.arenaNumber, level.levelNumber <= 20 ? 1 : 2);
  }
}

TEST(LevelData, RecordsTakeTheirDefaultsAndTheTemplatesKind) {
  Scratch scratch;
  // The file leaves out the gifts, the wave's name and rate, and nearly all fields of the first
  // entry, so the values checked below are the loader's defaults. The second entry sets its count
  // and rate to show that given values win.
  const auto file = scratch.write("level_04.json", R"({"levelNumber": 4, "arenaNumber": 2,
    "levelWave": [{"monstersType": [{"monster": "Wasper"}, {"monster": "SpiderWeber", "monsterCount": 7, "monsterRate": 1.5}]}]})");
  std::string error;
  const auto level = LevelData::loadLevel(file, catalog(), error);
  ASSERT_TRUE(level.has_value()) << error;
  EXPECT_EQ(level->giftsQuantity, 1);
  const auto& wave = level->levelWave.at(0);
  EXPECT_EQ(wave.name, "Wave");
  EXPECT_EQ(wave.monsterTypeRate, 0.f);
  const auto& wasp = wave.monstersType.at(0);
  EXPECT_EQ(wasp.name, "Monster");
  EXPECT_EQ(wasp.monsterCount, 1);
  EXPECT_TRUE(wasp.isFlyingMonster) << "a flying kind flies without being told";
  EXPECT_EQ(wasp.monsterType, Types::Wasper);
  EXPECT_EQ(wave.monstersType.at(1).monsterCount, 7) << "the cap of spider entries is the spawner's";
}

// Each row breaks one rule in an otherwise small file and lists the pieces of text the error must
// contain. Waves and entries are counted from 1 in the messages, so a misspelt monster in the
// second entry of the second wave is reported as "wave 2" and "entry 2".
TEST(LevelData, BrokenFilesNameTheFileLevelWaveAndEntry) {
  struct Case {
    const char* file;
    const char* text;
    // Each text is searched for on its own, so the wording and order of the message may change as
    // long as these pieces stay in it.
    std::vector<std::string> mentions;
  };
  // The misspelt field "monsterCont" must be refused, or the entry would quietly get the default
  // count of 1. The number rows go past what the types hold: 1e400 is above the largest double,
  // about 1.8e308, and 3000000000 is above the 32-bit limit of 2147483647. In the last row the
  // oversized number is in the file's name.
  const std::vector<Case> cases = {
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [
          {"monstersType": [{"monster": "Snail"}]},
          {"monstersType": [{"monster": "Snail"}, {"name": "Oops", "monster": "Snial"}]}]})",
       {"level_03.json", "level 3", "wave 2", "entry 2", "\"Oops\"", "Snial"}},
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [
          {"monstersType": [{"monster": "Snail", "monsterCount": 0}]}]})",
       {"level 3", "wave 1", "entry 1", "monsterCount", "at least 1"}},
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [
          {"monstersType": [{"monster": "Snail", "monsterRate": -1}]}]})",
       {"wave 1", "entry 1", "monsterRate"}},
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [
          {"monstersType": [{"monster": "Snail", "monsterCont": 2}]}]})",
       {"entry 1", "monsterCont", "not a known field"}},
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [
          {"monstersType": [{"monster": "Snail", "isFlyingMonster": true}]}]})",
       {"entry 1", "isFlyingMonster"}},
      {"level_03.json", R"({"levelNumber": 3, "arenaNumber": 3, "levelWave": []})", {"level 3", "arenaNumber"}},
      {"level_03.json", R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": []})", {"level 3", "no waves"}},
      {"level_03.json",
       R"({"levelNumber": 5, "arenaNumber": 1, "levelWave": []})",
       {"level_03.json", "levelNumber", "5"}},
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [{"monstersType": []}]})",
       {"wave 1", "no entries"}},
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": "one", "levelWave": []})",
       {"arenaNumber", "whole number"}},
      {"level_03.json", R"({"levelNumber": 3, )", {"level_03.json", "not valid JSON"}},
      // A wave entry's name must be a text; the name is not taken for a label then.
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [{"monstersType": [{"name": 7, "monster": "Snail"}]}]})",
       {"level_03.json", "wave 1", "entry 1", "\"name\" must be a text"}},
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [{"monstersType": [{"name": {"a": 1}, "monster": "Snail"}]}]})",
       {"entry 1", "\"name\" must be a text"}},
      // Numbers the game cannot hold are errors of the file, not aborts.
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [{"monstersType": [{"monster": "Snail", "monsterRate": 1e400}]}]})",
       {"level_03.json", "monsterRate", "overflow"}},
      {"level_03.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": [{"monstersType": [{"monster": "Snail", "monsterCount": 3000000000}]}]})",
       {"entry 1", "monsterCount", "out of range"}},
      {"level_99999999999.json",
       R"({"levelNumber": 3, "arenaNumber": 1, "levelWave": []})",
       {"level_99999999999.json", "levelNumber", "beyond"}},
  };
  Scratch scratch;
  for (const auto& c : cases) {
    // Most rows share a file name, so each write replaces the file of the case before.
    const auto file = scratch.write(c.file, c.text);
    // Declared inside the loop, so a message left by one case can't satisfy the next one.
    std::string error;
    EXPECT_FALSE(LevelData::loadLevel(file, catalog(), error).has_value()) << c.text;
    for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error << "\nshould mention " << m;
  }
}

// Both files are valid by themselves, so loading can only fail because the numbers jump from 1 to
// 3. The message has to name the missing level 2, not the file after the gap.
TEST(LevelData, LevelsMustRunWithoutGaps) {
  Scratch scratch;
  // The part after the level number, shared by both files. It starts with a comma because it is
  // appended to an object that is still open.
  const char* body = R"(, "arenaNumber": 1, "levelWave": [{"monstersType": [{"monster": "Snail"}]}]})";
  scratch.write("level_01.json", std::string(R"({"levelNumber": 1)") + body);
  scratch.write("level_03.json", std::string(R"({"levelNumber": 3)") + body);
  std::string error;
  EXPECT_FALSE(LevelData::loadLevels(scratch.dir, catalog(), error).has_value());
  EXPECT_NE(error.find("level 2 is missing"), std::string::npos) << error;
}

TEST(MonsterCatalog, RejectsUnknownKindsAndDuplicates) {
  Scratch scratch;
  std::string error;
  auto file = scratch.write("m.json", R"({"monsters": [{"template": "A", "monsterType": "Snale", "uniqueID": "03"}]})");
  EXPECT_FALSE(MonsterCatalog::load(file, error).has_value());
  EXPECT_NE(error.find("monster 1"), std::string::npos) << error;
  EXPECT_NE(error.find("Snale"), std::string::npos) << error;
  // Overwrites the first file. The two records are identical, so they clash in template and id
  // alike, and the test doesn't depend on which of the two is noticed first.
  file = scratch.write("m.json", R"({"monsters": [{"template": "A", "monsterType": "Snail", "uniqueID": "03"},
                                                  {"template": "A", "monsterType": "Snail", "uniqueID": "03"}]})");
  EXPECT_FALSE(MonsterCatalog::load(file, error).has_value());
  // The error string still held the first message before this load; "twice" can only be found if
  // the second load wrote its own.
  EXPECT_NE(error.find("twice"), std::string::npos) << error;
}
