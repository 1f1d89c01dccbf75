// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SortingLayers.h"

using namespace platform;

namespace {

// Checks the order in which draw items come out of a DrawList and the lookup that turns layer
// names into the indices it sorts by. Items are added with a space, a layer index and an order,
// and sort() arranges them by those keys in turn, with the order of adding as the last one. An
// item's sequence number tells which add() it came from, and the tests use it to recognise items
// after sorting.
struct Submitted {
  std::string_view name;
  DrawSpace space;
  std::string_view layer;
  int order;
};

}  // namespace

TEST(DrawList, SortsBackToFrontBySpaceLayerOrderThenSubmission) {
  // Submitted in this order; drawn in the order of the expectation below.
  const std::vector<Submitted> submitted = {
      {"hud", DrawSpace::Canvas, "Background", -5},
      {"monsterA", DrawSpace::World, "MonsterLayer3", 0},
      {"effect", DrawSpace::World, "Effects", -100},
      {"sea", DrawSpace::World, "Background", 10},
      {"monsterB", DrawSpace::World, "MonsterLayer3", -1},
      {"monsterC", DrawSpace::World, "MonsterLayer3", 0},
      {"ship", DrawSpace::World, "Default", 0},
      {"misspelt", DrawSpace::World, "MonsterLayer9", 3},  // unknown: Default
      {"front", DrawSpace::World, "FrontMostLayer", -3},
      {"low", DrawSpace::World, "MonsterLayer1", 50},
      {"hudTop", DrawSpace::Canvas, "Background", -5},
      {"button", DrawSpace::Canvas, "Background", 2},
  };
  const std::vector<std::string_view> expected = {"sea",      "ship",  "misspelt", "low", "monsterB", "monsterA",
                                                  "monsterC", "front", "effect",   "hud", "hudTop",   "button"};

  DrawList list;
  for (const Submitted& s : submitted) {
    list.add({.space = s.space, .layer = sortingLayerIndex(s.layer), .order = s.order});
  }
  list.sort();
  ASSERT_EQ(list.items().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The sequence is the index into submitted. monsterA and monsterC tie on space, layer and
    // order, so they keep their turn, behind monsterB with order -1; hud follows effect because
    // the space outranks the layer.
    EXPECT_EQ(submitted[list.items()[i].sequence].name, expected[i]) << "position " << i;
  }
}

TEST(DrawList, LayerNamesKeepTheirPlaceAndUnknownNamesAreReported) {
  bool known = true;
  EXPECT_EQ(sortingLayerIndex("Background", &known), 0);
  EXPECT_TRUE(known);
  EXPECT_LT(sortingLayerIndex("MonsterLayer1"), sortingLayerIndex("MonsterLayer6"));
  EXPECT_LT(sortingLayerIndex("MonsterLayer6"), sortingLayerIndex("FrontMostLayer"));
  // Lookup minds the case, so this spelling is unknown: it gets Default's index and the flag turns
  // false.
  EXPECT_EQ(sortingLayerIndex("monsterlayer1", &known), sortingLayerIndex("Default"));
  EXPECT_FALSE(known);
}

TEST(DrawList, OrdersAtTheEndsOfTheRangeAndItemsAddedAfterASortKeepTheOrder) {
  DrawList list;
  // Both ends of int in one layer: a comparison that subtracts the orders would overflow here.
  list.add({.layer = 1, .order = std::numeric_limits<int>::max()});
  list.add({.layer = 1, .order = std::numeric_limits<int>::min()});
  list.add({.layer = 1, .order = -1});
  list.add({.layer = 1, .order = 0});
  list.sort();
  // More items after a sort (a label added to a collected list), then sorted again.
  list.add({.layer = 0, .order = std::numeric_limits<int>::max()});
  list.add({.layer = 1, .order = -1});
  list.sort();
  // Item 4 leads by its layer, despite the largest order. In layer 1 the smallest order (1) comes
  // first, then the two at -1 in the order of adding (2, 5), then 0 (3) and the largest (0).
  const std::vector<std::uint32_t> expected = {4, 1, 2, 5, 3, 0};
  ASSERT_EQ(list.items().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(list.items()[i].sequence, expected[i]) << "position " << i;
  }
}
