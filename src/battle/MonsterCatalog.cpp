// SPDX-License-Identifier: MIT
#include "battle/MonsterCatalog.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "monsters/MonsterKinds.h"

namespace deckguard {

// Turns the template list of a JSON content file into a vector that is searched by name. Entries
// are checked one at a time and collected in a local catalog, which is handed out only when the
// whole file has passed, so a caller never gets a partly filled one. A failed check surfaces as a
// ContentError, which becomes the error text and an empty result. The lookup by name also serves
// the loading itself, as the test for duplicates.
std::optional<MonsterCatalog> MonsterCatalog::load(const std::filesystem::path& file, std::string& error) {
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  MonsterCatalog catalog;
  try {
    const content::Fields top(*json, file.string());
    const nlohmann::json& list = top.array("monsters");
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Entries are counted from 1 in messages: index 0 is reported as "monster 1".
      const content::Fields f(list[i], fmt::format("{}: monster {}", file.string(), i + 1));
      // The look fields are read with the templates (screens/MonsterTemplates).
      f.onlyKnown({"template",      "monsterType",     "uniqueID",       "flyingMonster",  "rig",
                   "healthPower",   "speed",           "attackPower",    "monsterValue",   "to_and_FroMonster",
                   "animation",     "walkSfx_clip",    "walkSfx_volume", "attackSfx_clip", "attackSfx_volume",
                   "deathSfx_clip", "deathSfx_volume", "hitSfx_clip",    "hitSfx_volume",  "shellOffHitSfx_clip"});
      MonsterTemplateInfo info;
      info.templateName = f.text("template");
      const std::string kind = f.text("monsterType");
      const auto type = MonsterController::monsterTypeFromName(kind);
      // The dereference below relies on fail() throwing and not returning.
      if (!type) f.fail("monsterType", fmt::format("names no monster kind: \"{}\"", kind));
      info.monsterType = *type;
      info.uniqueID = f.text("uniqueID");
      info.flyingMonster = f.boolean("flyingMonster", false);
      info.rig = f.text("rig", "");
      info.healthPower = f.number("healthPower", info.healthPower);
      // Written as a negated comparison so that NaN, which compares false with everything, is
      // refused too.
      if (!(info.healthPower > 0.f)) f.fail("healthPower", "must be above 0");
      info.speed = f.number("speed", info.speed);
      info.attackPower = f.integer("attackPower", info.attackPower);
      info.monsterValue = f.integer("monsterValue", info.monsterValue);
      // Must come before the add below, or the entry would find itself.
      if (catalog.find(info.templateName) != nullptr) {
        f.fail("template", fmt::format("\"{}\" is listed twice", info.templateName));
      }
      catalog.add(std::move(info));
    }
    // The kinds' shared values are read by the monsters themselves (MonsterKinds::table);
    // they are checked here, with the templates, so a broken table refuses the battle.
    MonsterKinds::read(*json, file.string());
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
  return catalog;
}

const MonsterTemplateInfo* MonsterCatalog::find(std::string_view templateName) const {
  const auto it = std::find_if(templates_.begin(), templates_.end(),
                               [&](const MonsterTemplateInfo& t) { return t.templateName == templateName; });
  // The pointer leads into the vector, so a later add() may leave it dangling.
  return it == templates_.end() ? nullptr : &*it;
}

}  // namespace deckguard
