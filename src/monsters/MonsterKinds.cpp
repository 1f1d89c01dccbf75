// SPDX-License-Identifier: MIT
#include "monsters/MonsterKinds.h"

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "monsters/MonsterController.h"
#include "platform/core/Log.h"

namespace deckguard {

namespace {

// Turns the "kinds" object of the monster file into a table indexed by kind, and serves that table
// to the whole process. `read` checks names, fields and completeness and throws on the first
// problem; `load` turns that exception into an error text; `table` calls `load` once and keeps the
// outcome.
constexpr float kMaxInterval = 3600.f;  // seconds; a blow an hour apart is already no attack
constexpr float kMaxDivisor = 1.0e6f;

MonsterBlow readBlow(const content::Fields& kind, std::string_view key, const std::string& where) {
  // The key path goes into the field reader's label, so an error names the file, the kind and the
  // blow.
  const content::Fields f(kind.object(key), fmt::format("{}: \"{}\"", where, key));
  f.onlyKnown({"trigger", "damageDivisor", "interval"});
  MonsterBlow blow;
  blow.trigger = f.text("trigger", blow.trigger);
  if (blow.trigger.empty()) f.fail("trigger", "must name an animation trigger");
  // Above 0: the damage is a division, and a loop without a wait would never yield.
  blow.damageDivisor = f.number("damageDivisor", blow.damageDivisor, 0.f, kMaxDivisor);
  // The range given to `number` starts at 0, so 0 itself needs this check. Written as a negated
  // comparison, it also rejects NaN.
  if (!(blow.damageDivisor > 0.f)) f.fail("damageDivisor", "must be above 0");
  blow.interval = f.number("interval", blow.interval, 0.f, kMaxInterval);
  if (!(blow.interval > 0.f)) f.fail("interval", "must be above 0");
  return blow;
}

}  // namespace

MonsterKinds MonsterKinds::read(const nlohmann::json& json, const std::string& file) {
  const content::Fields top(json, file);
  const nlohmann::json& list = top.object("kinds");
  const content::Fields kinds(list, fmt::format("{}: \"kinds\"", file));
  MonsterKinds table;
  std::array<bool, kMonsterTypeCount> listed{};
  for (const auto& [name, entry] : list.items()) {
    const auto type = MonsterController::monsterTypeFromName(name);
    // The dereferences of `type` below rely on `fail` throwing instead of returning.
    if (!type) kinds.fail(name, "names no monster kind");
    const std::string where = fmt::format("{}: kind {}", file, name);
    const content::Fields f(entry, where);
    f.onlyKnown({"boss", "standing", "healedByDoctor", "attack", "shellOffAttack"});
    // The slot already holds the defaults, and each read passes the current value as its fallback,
    // so an omitted field keeps its default.
    MonsterKind& kind = table.kinds_[static_cast<std::size_t>(*type)];
    listed[static_cast<std::size_t>(*type)] = true;
    kind.boss = f.boolean("boss", kind.boss);
    kind.standing = f.boolean("standing", kind.standing);
    kind.healedByDoctor = f.boolean("healedByDoctor", kind.healedByDoctor);
    if (f.has("attack")) kind.attack = readBlow(f, "attack", where);
    // This blow starts from the `MonsterBlow` defaults, not from "attack": if it omits "interval"
    // it waits 1 second, even when "attack" says 3.
    if (f.has("shellOffAttack")) kind.shellOffAttack = readBlow(f, "shellOffAttack", where);
  }
  // Slots are checked in enum order, so with several kinds absent the lowest-numbered one is
  // reported.
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (!listed[i]) {
      kinds.fail(MonsterController::monsterTypeName(static_cast<MonsterTypes>(i)), "is missing: every kind is listed");
    }
  }
  return table;
}

std::optional<MonsterKinds> MonsterKinds::load(const std::filesystem::path& file, std::string& error) {
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    return read(*json, file.string());
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

const MonsterKinds& MonsterKinds::table() {
  // A function-local static is initialised once, so a failed load is not retried: the default
  // table stays until the process ends.
  static const MonsterKinds loaded = [] {
    std::string error;
    auto kinds = load(contentRoot() / "monsters.json", error);
    if (kinds) return *std::move(kinds);
    platform::Log::error("monster kinds: {}; every kind gets the plain rules", error);
    return MonsterKinds{};
  }();
  return loaded;
}

const MonsterKind& MonsterKinds::kind(MonsterTypes type) const {
  const auto i = static_cast<std::size_t>(type);
  // An out-of-range value, including a negative one that turns huge in the cast, gets the entry of
  // kind 0.
  return i < kinds_.size() ? kinds_[i] : kinds_[0];
}

}  // namespace deckguard
