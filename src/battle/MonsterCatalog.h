// SPDX-License-Identifier: MIT
// The monster templates by name (content/monsters.json): each template's kind, unique id,
// whether it flies, its rig and its template values. Wave entries name templates; the level loader checks the names
// here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monsters/MonsterController.h"

namespace deckguard {

struct MonsterTemplateInfo {
  std::string templateName;
  MonsterController::MonsterTypes monsterType = MonsterController::MonsterTypes::Default;
  std::string uniqueID;
  bool flyingMonster = false;
  std::string rig;  // the figure under content/art ("monsters/snail")
  // Template values of the kind.
  float healthPower = 100.f;
  float speed = 0.f;  // world units per second
  std::int32_t attackPower = 0;
  std::int32_t monsterValue = 2;
};

class MonsterCatalog {
 public:
  // Reads the catalogue; on a bad file returns nothing and sets `error` (naming the file and
  // the entry).
  static std::optional<MonsterCatalog> load(const std::filesystem::path& file, std::string& error);

  const MonsterTemplateInfo* find(std::string_view templateName) const;
  const std::vector<MonsterTemplateInfo>& all() const { return templates_; }
  void add(MonsterTemplateInfo info) { templates_.push_back(std::move(info)); }

 private:
  std::vector<MonsterTemplateInfo> templates_;
};

}  // namespace deckguard
