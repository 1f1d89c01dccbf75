// SPDX-License-Identifier: MIT
// The ten explosive kinds the player drags onto the field, numbered as the saved progress,
// the slots and the items number them (1..10), and the ship's bomb (11), which shares the
// item marker. The buttons number the same kinds from 0 (id - 1).
//
// The table says, for each kind, how it is delivered (thrown by the player or dropped from
// above) and the default of its saved battle value. Counts live under "Explosive<id>Ammo" (foundation/ProgressKeys.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace deckguard {

enum class ExplosiveId : std::int32_t {
  Dynamite = 1,
  Molotov = 2,
  Iceberg = 3,
  Gasoline = 4,
  Mustard = 5,
  Anchor = 6,
  Bombastic = 7,
  Skull = 8,
  AirStrike = 9,
  Chest = 10,
  ShipBomb = 11,
};

struct ExplosiveKind {
  ExplosiveId id;
  std::string_view name;  // in events and logs
  bool thrown;            // thrown in an arc from the player's hand; else dropped from above
  // The value read from "Explosive<id>Damage" when that key is absent, for the kinds whose
  // battle value is saved there (blast damage, burn per second, freeze seconds, gas, skull
  // or strike damage); 0 for those that keep their template's own.
  std::int32_t damageDefault;
};

class ExplosiveKinds {
 public:
  static constexpr int kCount = 10;  // the player's kinds, ids 1..kCount

  static constexpr std::array<ExplosiveKind, kCount> kTable{{
      {ExplosiveId::Dynamite, "Dynamite", true, 100},
      {ExplosiveId::Molotov, "Molotov", true, 1},
      {ExplosiveId::Iceberg, "Iceberg", false, 5},
      {ExplosiveId::Gasoline, "Gasoline", true, 1},
      {ExplosiveId::Mustard, "Mustard", true, 1},
      {ExplosiveId::Anchor, "Anchor", false, 0},
      {ExplosiveId::Bombastic, "Bombastic", false, 0},
      {ExplosiveId::Skull, "Skull", true, 10},
      {ExplosiveId::AirStrike, "AirStrike", false, 50},
      {ExplosiveId::Chest, "Chest", false, 0},
  }};

  static constexpr bool valid(int id) { return id >= 1 && id <= kCount; }
  // The kind of id 1..10; nothing for any other number (a damaged slot key).
  static std::optional<ExplosiveId> fromId(int id) {
    if (!valid(id)) return std::nullopt;
    return static_cast<ExplosiveId>(id);
  }
  static constexpr int number(ExplosiveId id) { return static_cast<int>(id); }
  // The row of a player's kind (not the ship's bomb).
  static constexpr const ExplosiveKind& of(ExplosiveId id) { return kTable[static_cast<std::size_t>(number(id) - 1)]; }
  static constexpr bool isThrown(ExplosiveId id) { return id != ExplosiveId::ShipBomb && of(id).thrown; }
  static std::string_view nameOf(ExplosiveId id) { return id == ExplosiveId::ShipBomb ? "ShipBomb" : of(id).name; }
};

}  // namespace deckguard
