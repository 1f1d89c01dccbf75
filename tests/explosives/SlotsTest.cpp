// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ExplosivesWorld.h"
#include "platform/ui/Image.h"

using namespace explosivestest;
using deckguard::PowerupSlots;
using deckguard::keys::explosiveAmmo;
using deckguard::keys::slotExplosiveId;

// Checks how saved slots and counts become buttons, and what a press on a button does to the gun
// and the dragged item. Each test writes its slots and counts to a fresh store through the
// ExplosivesWorld constructor, which builds the controller from them. It then changes counts
// through the controller or feeds the pointer, and compares the controller, the buttons, the store
// and the shared battle context. The saved ids start at 1 with 0 for an empty slot, while the
// controller's list of active kinds starts at 0, so id 9 is listed as 8.
TEST(ExplosiveSlots, EquippedSlotsShowTheirButtonsAndListTheirKindsSorted) {
  ExplosivesWorld world({3, 1, 0, 9});
  // The world leaves the controller null when the explosives' content cannot be loaded, and the
  // lines below use it unchecked.
  ASSERT_NE(world.controller, nullptr);
  EXPECT_EQ(world.controller->activePowerups(), (std::vector<std::int32_t>{0, 2, 8}));
  for (int id = 1; id <= 10; ++id) {
    const bool shown = id == 1 || id == 3 || id == 9;
    EXPECT_EQ(world.button(static_cast<ExplosiveId>(id)).gameObject().activeSelf(), shown) << id;
  }
  // Shown in id order on the first places; the fourth place shows the empty slot's frame.
  const PowerupSlots& slots = *world.controller->slots;
  const auto placeOf = [&](ExplosiveId id) {
    return world.button(id).gameObject().GetComponent<platform::UIRect>()->anchoredPosition();
  };
  EXPECT_EQ(placeOf(ExplosiveId::Dynamite), slots.places[0]->anchoredPosition());
  EXPECT_EQ(placeOf(ExplosiveId::Iceberg), slots.places[1]->anchoredPosition());
  EXPECT_EQ(placeOf(ExplosiveId::AirStrike), slots.places[2]->anchoredPosition());
  // A taken place hides its own frame, since the button now stands on it.
  EXPECT_FALSE(slots.places[0]->gameObject().activeSelf());
  EXPECT_TRUE(slots.places[3]->gameObject().activeSelf());
}

TEST(ExplosiveSlots, TheDynamiteTutorialPutsTheDynamiteInSlotOne) {
  // Both tutorial keys are left out of the store, which is what brings the tutorial's slot change
  // into play.
  ExplosivesWorld world({7, 2}, 5, {.battle = false, .dynamite = false});
  EXPECT_EQ(world.controller->activePowerups(), (std::vector<std::int32_t>{0, 1}));
  // The dynamite replaces kind 7 in the store as well as on screen, while slot two keeps its kind
  // 2.
  EXPECT_EQ(world.store.GetInt(slotExplosiveId(1)), 1);
  EXPECT_TRUE(world.button(ExplosiveId::Dynamite).gameObject().activeSelf());
  EXPECT_FALSE(world.button(ExplosiveId::Bombastic).gameObject().activeSelf());
}

TEST(ExplosiveSlots, AStoreThatNamesNoKindLeavesThatSlotEmpty) {
  // Neither 42 nor -3 is a kind from 1 to 10, and 0 means empty, so just id 2 is left, listed as
  // 1.
  ExplosivesWorld world({42, 2, -3, 0});
  EXPECT_EQ(world.controller->activePowerups(), (std::vector<std::int32_t>{1}));
}

TEST(ExplosiveCounts, AreReadAtCreationAndEveryChangeIsSavedAndFlushedAtOnce) {
  ExplosivesWorld world({1, 9}, 3);
  EXPECT_EQ(world.controller->count(ExplosiveId::AirStrike), 3);
  world.frames(1);
  EXPECT_EQ(world.button(ExplosiveId::AirStrike).countLabel->text(), "3");

  // A gift of 2 to the air-strike button.
  world.controller->RefreshCounterValues(2, world.button(ExplosiveId::AirStrike));
  EXPECT_EQ(world.controller->count(ExplosiveId::AirStrike), 5);
  EXPECT_EQ(world.button(ExplosiveId::AirStrike).countLabel->text(), "5");
  EXPECT_EQ(world.store.GetInt(explosiveAmmo(9)), 5);
  // Nothing is waiting to be written, so the new count was flushed within the call and not on a
  // later frame.
  EXPECT_EQ(world.store.dirtyCount(), 0u);

  // A count never goes below zero, whatever a caller asks.
  world.controller->addCount(ExplosiveId::AirStrike, -9);
  // 5 less 9 would be -4; the count stops at 0 and the button turns to its empty look.
  EXPECT_EQ(world.controller->count(ExplosiveId::AirStrike), 0);
  EXPECT_EQ(world.button(ExplosiveId::AirStrike).look(), deckguard::PowerupButton::Look::Empty);
}

TEST(ExplosiveCounts, AChangeOfTheMolotovCountLetsFiresBurnAgain) {
  ExplosivesWorld world;
  world.context().firesOut = true;
  // The gasoline count is changed first to show that the flag is cleared by the molotov's count
  // and not by just any change.
  world.controller->addCount(ExplosiveId::Gasoline, 1);
  EXPECT_TRUE(world.context().firesOut);
  world.controller->addCount(ExplosiveId::Molotov, 1);
  EXPECT_FALSE(world.context().firesOut);
}

TEST(ExplosivePress, BlocksTheGunAndMakesTheItemOnlyWhenTheKindMayBeUsed) {
  ExplosivesWorld world({1, 3}, 0);
  // Every count starts at 0 in this world, so the iceberg can be used and the dynamite cannot.
  world.controller->addCount(ExplosiveId::Iceberg, 2);
  world.frames(1);
  ASSERT_TRUE(world.context().firingAllowed);

  // No dynamite left: nothing is made, but the gun stays blocked until the next tap.
  world.press(ExplosiveId::Dynamite);
  EXPECT_FALSE(world.context().firingAllowed);
  EXPECT_EQ(world.item(), nullptr);
  world.release();

  // An iceberg still falling: a second one is refused.
  world.context().icebergDropping = true;
  world.press(ExplosiveId::Iceberg);
  EXPECT_EQ(world.item(), nullptr);
  EXPECT_EQ(world.button(ExplosiveId::Iceberg).look(), deckguard::PowerupButton::Look::Locked);
  {
    // The kind only waits: its mark is the hourglass, never the padlock of a slot not bought.
    const platform::GameObject* mark = world.button(ExplosiveId::Iceberg).lockMark;
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    const auto* image = mark->GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, world.content->buttons.wait);
    EXPECT_NE(image->sprite->name, world.content->buttons.lock);
  }
  world.release();

  world.context().icebergDropping = false;
  world.press(ExplosiveId::Iceberg);
  ASSERT_NE(world.item(), nullptr);
  EXPECT_EQ(world.item()->kind(), ExplosiveId::Iceberg);
  // The press itself spends nothing.
  EXPECT_EQ(world.controller->count(ExplosiveId::Iceberg), 2);
}

TEST(ExplosivePress, ATapOnTheFieldGivesTheGunBack) {
  ExplosivesWorld world({1}, 0);
  world.frames(1);
  world.press(ExplosiveId::Dynamite);
  world.release();
  // Letting go of the button does not free the gun, so the check at the end can pass only through
  // the tap on the field.
  ASSERT_FALSE(world.context().firingAllowed);
  platform::Input::feedPointerDown(ExplosivesWorld::screenOf({0.f, 0.f}));
  world.frames(1);
  EXPECT_TRUE(world.context().firingAllowed);
}
