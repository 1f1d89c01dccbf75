// SPDX-License-Identifier: MIT
#include "battle/LevelData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <regex>

#include <fmt/format.h>

#include "foundation/ContentJson.h"

namespace deckguard {

namespace fs = std::filesystem;
using content::ContentError;
using content::Fields;

namespace {

// Turns one JSON entry into a Monster, starting from the struct's defaults for optional keys. Each
// failed check must leave through `fail` as a ContentError, because the code after it relies on
// the check; `info`, for instance, is dereferenced right after its null test. The public loaders
// catch the error and turn it into their `error` text.
Monster readEntry(const nlohmann::json& json, const std::string& where, const MonsterCatalog& catalog) {
  const Fields f(json, where);
  // Without this, a misspelt optional key would pass unnoticed and its default would be used
  // instead.
  f.onlyKnown({"name", "monster", "isFlyingMonster", "monsterCount", "monsterRate"});
  Monster m;
  m.name = f.text("name", m.name);
  m.monster = f.text("monster");
  const MonsterTemplateInfo* info = catalog.find(m.monster);
  if (info == nullptr) f.fail("monster", fmt::format("names no monster template: \"{}\"", m.monster));
  // Type and ID are taken from the template alone; a file that tries to set them is stopped by the
  // key list above.
  m.monsterType = info->monsterType;
  m.uniqueID = info->uniqueID;
  // A flying kind needs a flying path and a walking one an end point: the entry's flag must
  // agree with the template, and defaults to it.
  const auto flying = f.optionalBoolean("isFlyingMonster");
  if (flying && *flying != info->flyingMonster) {
    f.fail("isFlyingMonster", fmt::format("must be {} for \"{}\"", info->flyingMonster, m.monster));
  }
  m.isFlyingMonster = info->flyingMonster;
  m.monsterCount = f.integer("monsterCount", m.monsterCount);
  if (m.monsterCount < 1) f.fail("monsterCount", "must be at least 1");
  m.monsterRate = f.number("monsterRate", m.monsterRate);
  // Written as a negated comparison so that NaN, which compares false with everything, is rejected
  // along with negative rates. The wave's monsterTypeRate is tested the same way.
  if (!(m.monsterRate >= 0.f)) f.fail("monsterRate", "must not be negative");
  return m;
}

// Shared by loadLevel and loadWaves. Waves and entries keep the order of the file, and the first
// problem ends the read, so a caller gets either the full list or a ContentError. `where` grows
// with each nesting level and becomes the start of the messages.
std::vector<Wave> readWaves(const nlohmann::json& list, const std::string& where, const MonsterCatalog& catalog) {
  if (list.empty()) throw ContentError{fmt::format("{}: has no waves", where)};
  std::vector<Wave> waves;
  waves.reserve(list.size());
  for (std::size_t w = 0; w < list.size(); ++w) {
    // Messages count from 1, so index 0 is reported as "wave 1"; entries are counted likewise.
    const std::string waveWhere = fmt::format("{}, wave {}", where, w + 1);
    const Fields f(list[w], waveWhere);
    f.onlyKnown({"name", "monsterTypeRate", "monstersType"});
    Wave wave;
    wave.name = f.text("name", wave.name);
    wave.monsterTypeRate = f.number("monsterTypeRate", wave.monsterTypeRate);
    if (!(wave.monsterTypeRate >= 0.f)) f.fail("monsterTypeRate", "must not be negative");
    const nlohmann::json& entries = f.array("monstersType");
    if (entries.empty()) f.fail("monstersType", "has no entries");
    for (std::size_t e = 0; e < entries.size(); ++e) {
      // The entry's name labels its messages when it is a text; any other name is reported
      // by the entry's own read.
      const nlohmann::json& record = entries[e];
      // For a record that is not an object `name` becomes end(), so the next line leaves the label
      // empty without dereferencing it, and readEntry receives the record as it is.
      const auto name = record.is_object() ? record.find("name") : record.end();
      const std::string label = name != record.end() && name->is_string() ? name->get<std::string>() : std::string{};
      // The third entry of the second wave, named "Boss", is labelled "..., wave 2, entry 3
      // ("Boss")"; without a name the bracketed part is dropped.
      const std::string entryWhere = label.empty() ? fmt::format("{}, entry {}", waveWhere, e + 1)
                                                   : fmt::format("{}, entry {} (\"{}\")", waveWhere, e + 1, label);
      wave.monstersType.push_back(readEntry(entries[e], entryWhere, catalog));
    }
    waves.push_back(std::move(wave));
  }
  return waves;
}

// A level file's name: "level_07.json" gives 7. A name of that form whose number no level can
// have (beyond 32 bits) gives kUnnumberable, so that it is reported instead of read as another.
constexpr std::int64_t kUnnumberable = -1;
std::optional<std::int64_t> levelNumberOfFileName(const fs::path& file) {
  static const std::regex pattern(R"(level_(\d+)\.json)");
  std::smatch m;
  // Must be a named string that outlives `m`, because the match holds iterators into it.
  const std::string name = file.filename().string();
  if (!std::regex_match(name, m, pattern)) return std::nullopt;
  const std::string digits = m[1].str();
  std::int64_t number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Digits too long for 64 bits are caught by `ec`. The last test catches numbers that parse but
  // don't fit a level number: 2147483647 passes, 2147483648 does not.
  if (ec != std::errc{} || end != digits.data() + digits.size() || number > std::numeric_limits<std::int32_t>::max()) {
    return kUnnumberable;
  }
  return number;
}

}  // namespace

// Reads one level and checks it against its file name. On failure the result is empty and `error`
// holds the message. The level number is read first, through `top`, whose messages can name only
// the file; the remaining values go through `fields`, whose messages name the level as well.
std::optional<LevelDefinition> LevelData::loadLevel(const fs::path& file, const MonsterCatalog& catalog,
                                                    std::string& error) {
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    const Fields top(*json, file.string());
    top.onlyKnown({"levelNumber", "arenaNumber", "giftsQuantity", "levelWave"});
    LevelDefinition level;
    level.levelNumber = top.integer("levelNumber");
    if (level.levelNumber < 1) top.fail("levelNumber", "must be at least 1");
    // kUnnumberable is tested first, otherwise its -1 would appear as a level number in the
    // mismatch message. A file whose name has another form skips both checks and may carry any
    // number from 1 up.
    if (const auto fromName = levelNumberOfFileName(file); fromName && *fromName == kUnnumberable) {
      top.fail("levelNumber", "cannot match the file's name: its number is beyond any level's");
    } else if (fromName && *fromName != level.levelNumber) {
      top.fail("levelNumber", fmt::format("is {} but the file is named for level {}", level.levelNumber, *fromName));
    }
    const std::string where = fmt::format("{}: level {}", file.string(), level.levelNumber);
    const Fields fields(*json, where);
    level.arenaNumber = fields.integer("arenaNumber");
    if (level.arenaNumber < 1 || level.arenaNumber > kArenaCount) {
      fields.fail("arenaNumber", fmt::format("must be 1 to {}", kArenaCount));
    }
    level.giftsQuantity = fields.integer("giftsQuantity", level.giftsQuantity);
    if (level.giftsQuantity < 0) fields.fail("giftsQuantity", "must not be negative");
    level.levelWave = readWaves(fields.array("levelWave"), where, catalog);
    return level;
  } catch (const ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

// All or nothing: the first file that fails ends the load with that file's error. A folder that
// can be listed but holds no level files gives an empty list, not an error.
std::optional<std::vector<LevelDefinition>> LevelData::loadLevels(const fs::path& folder, const MonsterCatalog& catalog,
                                                                  std::string& error) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // Passes over tutorial.json and debug.json. A name with an unusable number still counts as a
    // value here, so the file is kept and loadLevel reports it.
    if (entry.is_regular_file() && levelNumberOfFileName(entry.path())) files.push_back(entry.path());
  }
  // A folder that can't be opened gives an end iterator, so the loop above does nothing; `ec`
  // tells this case from an empty folder.
  if (ec) {
    error = fmt::format("{}: cannot be listed: {}", folder.string(), ec.message());
    return std::nullopt;
  }
  std::vector<LevelDefinition> levels;
  for (const auto& file : files) {
    auto level = loadLevel(file, catalog, error);
    if (!level) return std::nullopt;
    levels.push_back(std::move(*level));
  }
  // Directory iteration has no defined order, and the gap check below compares each level with its
  // index.
  std::sort(levels.begin(), levels.end(),
            [](const LevelDefinition& a, const LevelDefinition& b) { return a.levelNumber < b.levelNumber; });
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int expected = static_cast<int>(i) + 1;
    // With levels 1, 2, 4, index 2 expects 3, finds 4 and reports level 3. A repeated number stops
    // here too: 1, 2, 2 also fails at index 2.
    if (levels[i].levelNumber != expected) {
      error = fmt::format("{}: level {} is missing (levels must be numbered 1, 2, 3, ... without gaps)",
                          folder.string(), expected);
      return std::nullopt;
    }
  }
  return levels;
}

// Accepts "isDebugMode" without reading it, so that debug.json passes the key check;
// loadBattleScreenWaves reads the flag itself.
std::optional<std::vector<Wave>> LevelData::loadWaves(const fs::path& file, const MonsterCatalog& catalog,
                                                      std::string& error) {
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    const Fields top(*json, file.string());
    top.onlyKnown({"waves", "isDebugMode"});
    return readWaves(top.array("waves"), file.string(), catalog);
  } catch (const ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

// Both files must load; a failure in either gives an empty result, with `error` set by the step
// that failed.
std::optional<BattleScreenWaves> LevelData::loadBattleScreenWaves(const fs::path& folder, const MonsterCatalog& catalog,
                                                                  std::string& error) {
  BattleScreenWaves result;
  auto tutorial = loadWaves(folder / "tutorial.json", catalog, error);
  if (!tutorial) return std::nullopt;
  auto debug = loadWaves(folder / "debug.json", catalog, error);
  if (!debug) return std::nullopt;
  // Read a second time because loadWaves returns only the waves and not the document that holds
  // the flag.
  const auto json = content::readJsonFile(folder / "debug.json", error);
  if (!json) return std::nullopt;
  try {
    // The flag is optional: without it debug mode is off.
    result.isDebugMode = Fields(*json, (folder / "debug.json").string()).boolean("isDebugMode", false);
  } catch (const ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
  result.tutorialWaves = std::move(*tutorial);
  result.debugWaves = std::move(*debug);
  return result;
}

}  // namespace deckguard
