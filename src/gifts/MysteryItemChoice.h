// SPDX-License-Identifier: MIT
// Which item a tapped gift box releases. The choice remembers the last gift across battles
// ("LastGift"), so two boxes in a row do not give the same thing by the same rule, and it
// runs the first-gift progression of the tutorial levels ("FreeCoinFirst": 0 for a new
// player, 1 once the dynamite of the first box is chosen, 2 once it has arrived, 3 once the
// 500-coin item of level 2 is made).
//
// The procedure is pure: it reads what it needs from `Situation`, draws its numbers from
// the `draw` function given (integers in [a, b), the game's random source in battle) and
// answers with the item and the keys to write. The gift box applies the answer.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace deckguard {

class MysteryItemChoice {
 public:
  // What the choice reads.
  struct Situation {
    bool dynamiteTutorialDone = false;         // "DynamiteTutorial" is not 0
    std::int32_t freeCoinFirst = 0;            // "FreeCoinFirst"
    std::string lastGift;                      // "LastGift" ("" when absent)
    std::int32_t weaponSlot2 = 0;              // "Slot2WeaponId"
    std::int32_t weaponSlot3 = 0;              // "Slot3WeaponId"
    bool anyExplosiveSlot = false;             // one of "Slot1ExplosiveId".."Slot4ExplosiveId" is at least 1
    std::vector<std::int32_t> activePowerups;  // 0-based kinds of the equipped slots, ascending
    std::int32_t levelNumber = 1;
  };

  enum class Item { Coin, Ammunition, Explosive };

  // What the box releases and what changes in the saved progress.
  struct Choice {
    Item item = Item::Coin;
    // Ammunition: the weapon id (2..8) whose template is used and whose button is the target.
    std::int32_t weaponId = 0;
    // Explosive: the item template (index of the kinds' templates) and the 0-based kind of
    // the button it flies to and is credited on. They differ for rule 5f from level 5 on.
    std::int32_t explosiveTemplate = 0;
    std::int32_t explosiveTarget = 0;
    std::optional<std::string> lastGift;        // the new "LastGift", when it changes
    std::optional<std::int32_t> freeCoinFirst;  // the new "FreeCoinFirst", when it changes
    // The rule that decided, for tests and logs: "1", "2", "3", "5a" .. "5f", "6".
    std::string rule;
  };

  // Integers in [a, b).
  using Draw = std::function<std::int32_t(std::int32_t a, std::int32_t b)>;

  // `coinGiftProbability`: the percent share of coin items among plain draws (rule 3).
  static Choice choose(const Situation& situation, std::int32_t coinGiftProbability, const Draw& draw);

  // The chance of each kind of item the next box gives in `situation`: every sequence of
  // draws the procedure can make, each weighed by its probability (shares summing to 1).
  struct Odds {
    double coin = 0.0;
    double ammunition = 0.0;
    double explosive = 0.0;
  };
  static Odds odds(const Situation& situation, std::int32_t coinGiftProbability);

  // The "LastGift" texts.
  static constexpr const char* kCoin = "Coin";
  static constexpr const char* kSlot3OfTwo = "W_2_2";  // ammunition for slot 3, both slots set
  static constexpr const char* kSlot2OfTwo = "W_2_1";  // ammunition for slot 2, both slots set
  static constexpr const char* kSlot2Only = "W_1_0";   // ammunition for slot 2, slot 3 empty
  static constexpr const char* kSlot3Only = "W_2_0";   // ammunition for slot 3, slot 2 empty
  static std::string explosiveGift(std::int32_t drawn) { return fmt::format("P_{}", drawn); }

  // From this level on, rule 5f uses the first explosive template.
  static constexpr std::int32_t kFirstTemplateFromLevel = 5;
  // "FreeCoinFirst" stages.
  static constexpr std::int32_t kDynamiteChosen = 1;
  static constexpr std::int32_t kDynamiteArrived = 2;
  static constexpr std::int32_t kBigCoinsMade = 3;
};

}  // namespace deckguard
