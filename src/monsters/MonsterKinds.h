// SPDX-License-Identifier: MIT
// What every monster of a kind shares, whatever its template: the "kinds" table of
// content/monsters.json. A boss (a wider health bar, wounds carried over a revive, the boss
// dialogues), a standing kind (placed at a spider point, never walks), whether the spider
// doctor heals it, and the blow of its attack loop at the ship. The kinds' own rules (the
// snail's shell, the boss tree's phases, ...) are the kind rules beside the monster
// (monsters/MonsterKindRules).
//
// The table is read once per process, on first use, from the content root. A file that cannot
// be read is reported with its name and field by MonsterCatalog::load (the battle screen is
// then not offered); `table()` itself then logs the error once and answers every kind with
// the defaults below, so nothing aborts.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/MonsterTypes.h"

namespace deckguard {

// One blow of the attack loop: the animation trigger fired, the ship's damage as the attack
// power divided by `damageDivisor`, and the seconds of game time to the next blow.
struct MonsterBlow {
  std::string trigger = "Attack";
  float damageDivisor = 1.f;
  float interval = 1.f;
};

struct MonsterKind {
  bool boss = false;
  bool standing = false;  // placed at a spider point; never walks
  bool healedByDoctor = true;
  MonsterBlow attack;
  // The snail's blow once it has left its shell; the plain blow for every other kind.
  std::optional<MonsterBlow> shellOffAttack;
};

class MonsterKinds {
 public:
  // Reads the "kinds" object of a parsed content/monsters.json (`file` names it in errors);
  // every kind must be listed once. Throws content::ContentError.
  static MonsterKinds read(const nlohmann::json& top, const std::string& file);
  // Reads `file`; nothing, with `error` naming the file and the field, when it is broken.
  static std::optional<MonsterKinds> load(const std::filesystem::path& file, std::string& error);
  // The table of the content root's monsters.json, read on first use.
  static const MonsterKinds& table();
  // The kind `type` of the table.
  static const MonsterKind& of(MonsterTypes type) { return table().kind(type); }

  const MonsterKind& kind(MonsterTypes type) const;

 private:
  std::array<MonsterKind, kMonsterTypeCount> kinds_{};
};

}  // namespace deckguard
