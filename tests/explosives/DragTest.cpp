// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExplosivesWorld.h"
#include "context/FakeParts.h"
#include "platform/core/EventTrace.h"
#include "platform/render/SpriteRenderer.h"

using namespace explosivestest;
using deckguard::screens::ExplosiveTemplates;

namespace {

// These are screen points, for moveToScreen(), while moveTo() takes world positions. kStripBottom
// shares its x with kStrip and its y with kBelowArea, so going from it to kBelowArea leaves the
// strip and changes nothing else.
constexpr Vec2 kStrip{1860.f, 540.f};       // screen point inside the right strip
constexpr Vec2 kStripBottom{1860.f, 15.f};  // ... below the shooting area as well
constexpr Vec2 kBelowArea{1700.f, 15.f};    // left of the strip, still below the area

platform::Color tintOf(const char* html) {
  platform::Color c{};
  platform::Color::parseHtml(html, c);
  return c;
}

platform::Color drawnTint(const DragController& item) {
  return item.gameObject().GetComponentInChildren<platform::SpriteRenderer>()->color();
}

// Collects the drag events of a test.
struct DragEvents {
  // The sink keeps a pointer to this object, so it must stay where it was built. Each entry is
  // "result:reason", and a drag without a reason ends in a bare colon, as in "accepted:".
  DragEvents() {
    platform::EventTrace::setSink([this](std::string_view kind, const nlohmann::json& fields) {
      if (kind == "drag") results.push_back(fields.value("result", "") + ":" + fields.value("reason", ""));
    });
  }
  // Without this, a later event would write into a destroyed vector.
  ~DragEvents() { platform::EventTrace::setSink(nullptr); }
  std::vector<std::string> results;
};

}  // namespace

TEST(DragRelease, InTheRightStripTheItemIsDiscardedAndNothingIsSpent) {
  ExplosivesWorld world;
  DragEvents events;
  world.frames(1);
  world.press(ExplosiveId::Dynamite);
  // The item is first brought to a legal place, so the checks after the next move see the strip
  // itself turn it illegal and change its tint.
  world.moveTo({2.f, -1.f});
  ASSERT_NE(world.item(), nullptr);
  EXPECT_TRUE(world.item()->isLegalArea);
  EXPECT_EQ(drawnTint(*world.item()), tintOf("#FFFFFF"));
  world.moveToScreen(kStrip);
  EXPECT_FALSE(world.item()->isLegalArea);
  EXPECT_EQ(drawnTint(*world.item()), tintOf("#FF5D42"));
  world.release();
  world.frames(1);
  EXPECT_EQ(world.item(), nullptr);
  EXPECT_EQ(world.controller->count(ExplosiveId::Dynamite), 5);
  // The controller's count and the saved count are checked separately, as a discard must leave
  // both alone.
  EXPECT_EQ(world.store.GetInt("Explosive1Ammo"), 5);
  EXPECT_TRUE(world.context().firingAllowed);
  EXPECT_EQ(events.results, (std::vector<std::string>{"discarded:strip"}));
}

// The pointer is held for three frames without moving, so the item is never carried out to the
// field.
TEST(DragRelease, APressThatNeverLeavesTheButtonsIsDiscarded) {
  ExplosivesWorld world;
  world.frames(1);
  world.press(ExplosiveId::Skull);
  world.frames(3);
  world.release();
  world.frames(1);
  EXPECT_EQ(world.item(), nullptr);
  EXPECT_EQ(world.controller->count(ExplosiveId::Skull), 5);
}

// Legality depends on the path as well as the place. Coming out of the strip, kBelowArea is legal;
// the next test reaches the same point from the field and finds it illegal.
TEST(DragRelease, LeavingTheStripMakesTheItemLegalAtOnceEvenOutsideTheShootingArea) {
  ExplosivesWorld world;
  world.frames(1);
  world.press(ExplosiveId::Dynamite);
  world.moveToScreen(kStripBottom);
  ASSERT_NE(world.item(), nullptr);
  EXPECT_FALSE(world.item()->isLegalArea);
  world.moveToScreen(kBelowArea);
  EXPECT_TRUE(world.item()->isLegalArea);
  EXPECT_EQ(drawnTint(*world.item()), tintOf("#FFFFFF"));
  world.release();
  EXPECT_TRUE(world.item()->released);
  EXPECT_EQ(world.controller->count(ExplosiveId::Dynamite), 4);
  EXPECT_EQ(world.store.GetInt("Explosive1Ammo"), 4);
}

TEST(DragRelease, OutsideTheShootingAreaTheItemIsDiscarded) {
  ExplosivesWorld world;
  world.frames(1);
  world.press(ExplosiveId::Molotov);
  // Visiting the field first takes the item out of the strip, so the next move counts as leaving
  // the shooting area and not as leaving the buttons.
  world.moveTo({2.f, -1.f});
  world.moveToScreen(kBelowArea);
  EXPECT_FALSE(world.item()->isLegalArea);
  world.release();
  world.frames(1);
  EXPECT_EQ(world.item(), nullptr);
  EXPECT_EQ(world.controller->count(ExplosiveId::Molotov), 5);
}

// The monster stands at x 6, so the releases at 0.5 and 1.5 are 5.5 and 4.5 units away. They
// bracket the allowed distance without pinning its exact value.
TEST(DragRelease, WithTheFireLockedOnlyAReleaseNearTheFirstMonsterIsTaken) {
  ExplosivesWorld world;
  DragEvents events;
  world.monster({6.f, -1.f});
  world.frames(1);
  world.context().fireLocked = true;
  world.drag(ExplosiveId::Dynamite, {0.5f, -1.f});  // 5.5 units away
  world.frames(1);
  EXPECT_EQ(world.item(), nullptr);
  EXPECT_EQ(world.controller->count(ExplosiveId::Dynamite), 5);
  world.drag(ExplosiveId::Dynamite, {1.5f, -1.f});  // 4.5 units away
  ASSERT_NE(world.item(), nullptr);
  EXPECT_TRUE(world.item()->released);
  EXPECT_EQ(world.controller->count(ExplosiveId::Dynamite), 4);
  EXPECT_EQ(events.results, (std::vector<std::string>{"discarded:fire_lock", "accepted:"}));
}

TEST(DragRelease, APanelOpeningBeforeTheReleaseRemovesTheItemAndSpendsNothing) {
  ExplosivesWorld world;
  world.frames(1);
  world.press(ExplosiveId::Dynamite);
  world.moveTo({2.f, -1.f});
  world.context().anyPanel = true;
  world.frames(2);
  EXPECT_EQ(world.item(), nullptr);
  world.context().anyPanel = false;
  // The finger is lifted only after the panel has closed and the item is gone; this late release
  // must not spend anything either.
  world.release();
  EXPECT_EQ(world.controller->count(ExplosiveId::Dynamite), 5);
}

// The wait can end only on a frame, so the throw may start up to one frame late. With 0.09 s
// frames, 0.18 s is too early for a wait of 0.2 s and the throw starts at 0.27 s, within the limit
// of 0.29 s.
TEST(DragThrow, BeginsFromTheHandTwoTenthsOfASecondAfterTheReleaseAtAnyFrameRate) {
  for (const double dt : {1.0 / 60.0, 1.0 / 20.0, 0.09}) {
    ExplosivesWorld world;
    world.frames(1);
    world.press(ExplosiveId::Dynamite);
    world.moveTo({3.f, -1.f});
    // The pointer is lifted by hand so that the frame handling the release also lasts dt; the wait
    // is then measured from the game time after that frame.
    platform::Input::feedPointerUp(world.finger);
    world.engine.step(dt);
    DragController* item = world.item();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->released);
    const double releasedAt = platform::Time::time;
    // The one-second limit keeps a throw that never starts from hanging the loop; the assertion
    // after it then reports the failure.
    while (!item->throwing && platform::Time::time - releasedAt < 1.0) {
      EXPECT_NE(item->transform().position(), world.hand->transform().position());
      world.engine.step(dt);
    }
    ASSERT_TRUE(item->throwing) << dt;
    EXPECT_GE(platform::Time::time - releasedAt, DragController::kThrowWaitSeconds - 1e-6) << dt;
    EXPECT_LT(platform::Time::time - releasedAt, DragController::kThrowWaitSeconds + dt + 1e-6) << dt;
    EXPECT_EQ(item->transform().position(), world.hand->transform().position()) << dt;
  }
}

TEST(DragThrow, APauseInFlightRemovesTheItemWithoutABlastAndItsCountStaysSpent) {
  ExplosivesWorld world;
  world.monster({5.f, -1.f});
  world.frames(1);
  world.drag(ExplosiveId::Dynamite, {5.f, -1.f});
  // Half a second is longer than the wait in the hand, so the item is already in flight when the
  // panel opens.
  world.step(0.5);
  ASSERT_NE(world.item(), nullptr);
  ASSERT_TRUE(world.item()->throwing);
  world.context().anyPanel = true;
  world.frames(2);
  EXPECT_EQ(world.item(), nullptr);
  world.context().anyPanel = false;
  // Two more seconds with the panel closed give a blast that was merely postponed the time to show
  // up.
  world.step(2.0);
  EXPECT_TRUE(world.withTemplate(ExplosiveTemplates::kDynamiteEffect).empty());
  EXPECT_EQ(world.context().monsters.front()->health(), kMonsterHealth);
  EXPECT_EQ(world.controller->count(ExplosiveId::Dynamite), 4);
  EXPECT_EQ(world.store.GetInt("Explosive1Ammo"), 4);
}

// The release at (-2, 2) is far from the monster, so only a redirected throw can end at (4, -1),
// one unit above the monster at (4, -2).
TEST(DragThrow, DuringTheBattleTutorialEveryThrowLandsOneUnitAboveTheFirstMonster) {
  ExplosivesWorld world({1, 2}, 5, {.battle = false, .dynamite = true});
  world.monster({4.f, -2.f});
  world.frames(1);
  world.drag(ExplosiveId::Dynamite, {-2.f, 2.f});
  world.stepUntil([&] { return world.item() == nullptr; }, 5.0);
  const auto blasts = world.withTemplate(ExplosiveTemplates::kDynamiteEffect);
  ASSERT_EQ(blasts.size(), 1u);
  const Vec3 at = blasts[0]->transform().position();
  EXPECT_NEAR(at.x, 4.f, 1e-4f);
  EXPECT_NEAR(at.y, -1.f, 1e-4f);
}

// The fake tutorial counts the calls, so the test fails if the drag animations are ended twice as
// well as if they are never ended.
TEST(DragThrow, ReleasingTheDynamiteEndsItsTutorial) {
  ExplosivesWorld world({1}, 5, {.battle = true, .dynamite = false});
  int ended = 0;
  fakes::Tutorial tutorial(world.context());
  tutorial.endDragAnimations = [&ended] { ++ended; };
  world.frames(1);
  world.drag(ExplosiveId::Dynamite, {2.f, -1.f});
  EXPECT_EQ(ended, 1);
}

// An item over no band is treated like one over the first. There the can also shifts 0.1 to the
// right, from x 3 to 3.1, while in the other bands, and for the skull everywhere, x is kept.
TEST(DragLanding, GasolineAndSkullsLandOnTheWaterLineOfTheirBand) {
  const struct {
    const char* band;
    Vec2 gasoline;
    Vec2 skull;
  } cases[] = {
      {"", {3.1f, 0.f}, {3.f, 0.297f}},
      {"MonsterLayer1", {3.1f, 0.f}, {3.f, 0.297f}},
      {"MonsterLayer2", {3.f, -0.76f}, {3.f, -0.279f}},
      {"MonsterLayer3", {3.f, -1.4f}, {3.f, -0.953f}},
      {"MonsterLayer4", {3.f, -2.1f}, {3.f, -1.646f}},
      {"MonsterLayer5", {3.f, -2.73f}, {3.f, -2.278f}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DragController::gasolineLanding(3.f, c.band), c.gasoline) << c.band;
    EXPECT_EQ(DragController::skullLanding(3.f, c.band), c.skull) << c.band;
  }
}

TEST(DragLanding, AGasolineCanReleasedOverTheThirdBandLiesOnItsWaterLineInItsLayer) {
  ExplosivesWorld world;
  world.frames(1);
  world.drag(ExplosiveId::Gasoline, {1.f, -1.75f});
  ASSERT_NE(world.item(), nullptr);
  // The band is the one under the release at y -1.75; the landing height then comes from the band,
  // so the can rests at -1.4 and not where it was let go.
  EXPECT_EQ(world.item()->waveBandLayer, "MonsterLayer3");
  world.stepUntil([&] { return world.item() == nullptr; }, 5.0);
  ASSERT_EQ(world.controller->gasolineCans.size(), 1u);
  GameObject& can = *world.controller->gasolineCans[0];
  EXPECT_NEAR(can.transform().position().x, 1.f, 1e-3f);
  EXPECT_NEAR(can.transform().position().y, -1.4f, 1e-4f);
  std::vector<platform::SpriteRenderer*> sprites;
  can.GetComponentsInChildren(sprites, true);
  // An empty list would let the layer loop below pass without checking anything.
  ASSERT_FALSE(sprites.empty());
  for (const auto* s : sprites) EXPECT_EQ(s->sortingLayerName(), "MonsterLayer3");
  const auto splashes = world.withTemplate(world.content->splash);
  ASSERT_EQ(splashes.size(), 1u);
  const auto* splashSprite = splashes[0]->GetComponentInChildren<platform::SpriteRenderer>();
  EXPECT_EQ(splashSprite->sortingLayerName(), "MonsterLayer3");
}

// Small steps make the trigger overlap both bands for a while, so leaving the old band comes after
// entering the new one. That late exit must not clear or replace the newer band, in either
// direction.
TEST(DragLanding, ASlowDragAcrossALaneLineEndsInTheBandItMovedInto) {
  ExplosivesWorld world({4});
  world.frames(1);
  world.press(ExplosiveId::Gasoline);
  world.moveTo({1.f, -1.f});
  ASSERT_EQ(world.item()->waveBandLayer, "MonsterLayer2");
  // Steps smaller than the trigger: it enters the third band before it leaves the second.
  for (float y = -1.f; y >= -1.75f; y -= 0.05f) world.moveTo({1.f, y});
  EXPECT_EQ(world.item()->waveBandLayer, "MonsterLayer3");
  EXPECT_NEAR(world.item()->targetDestination.y, -1.4f, 1e-5f);
  // And back up: the second again once the trigger has left the third.
  for (float y = -1.75f; y <= -1.1f; y += 0.05f) world.moveTo({1.f, y});
  EXPECT_EQ(world.item()->waveBandLayer, "MonsterLayer2");
  // The destination has to follow the band back, from the third's water line at -1.4 to the
  // second's at -0.76.
  EXPECT_NEAR(world.item()->targetDestination.y, -0.76f, 1e-5f);
  world.release();
}

// pickLane decides only when there is no band: 0.2 gives layer 4 and 0.8 gives layer 3. With a
// band it is ignored, as the first band stays on layer 3 at 0.2 and the fourth stays on layer 4 at
// 0.9.
TEST(DragLanding, AnchorsTakeTheNearerOfTwoLanesByTheirBand) {
  const struct {
    const char* band;
    float pickLane;
    const char* layer;
    float lo, hi;
  } cases[] = {
      {"", 0.2f, "MonsterLayer4", -1.3f, -1.f},
      {"", 0.8f, "MonsterLayer3", -0.61f, -0.38f},
      {"MonsterLayer1", 0.2f, "MonsterLayer3", -0.6f, -0.35f},
      {"MonsterLayer3", 0.9f, "MonsterLayer3", -0.6f, -0.35f},
      {"MonsterLayer4", 0.9f, "MonsterLayer4", -1.3f, -1.f},
      {"MonsterLayer5", 0.1f, "MonsterLayer4", -1.3f, -1.f},
  };
  for (const auto& c : cases) {
    // 0 and 1 are the ends of the pick and 0.5 its middle, so the height is checked at both limits
    // of its range.
    for (const float pickHeight : {0.f, 0.5f, 1.f}) {
      const auto place = DragController::anchorPlace(c.band, c.pickLane, pickHeight);
      EXPECT_EQ(place.layer, c.layer) << c.band;
      EXPECT_GE(place.height, c.lo) << c.band;
      EXPECT_LE(place.height, c.hi) << c.band;
    }
  }
}

TEST(DragLanding, ADroppedAnchorFallsFromAboveIntoItsLane) {
  ExplosivesWorld world({6});
  world.frames(1);
  world.drag(ExplosiveId::Anchor, {0.f, -2.4f});  // over the fourth band
  ASSERT_NE(world.item(), nullptr);
  EXPECT_TRUE(world.item()->dropping);
  // Released at y -2.4 and lifted 10 units, it starts at 7.6; the bound of 7 leaves room for the
  // fall during the frames already played.
  EXPECT_GT(world.item()->transform().position().y, 7.f);  // lifted 10 units
  world.stepUntil([&] { return world.item() == nullptr; }, 5.0);
  const auto anchors = world.withTemplate(world.content->anchor.name);
  ASSERT_EQ(anchors.size(), 1u);
  const Vec3 at = anchors[0]->transform().position();
  EXPECT_NEAR(at.x, 0.f, 1e-3f);
  // The height within the lane is picked, so the test accepts the lane's whole range where x must
  // match the release point.
  EXPECT_GE(at.y, -1.3f);
  EXPECT_LE(at.y, -1.f);
  std::vector<platform::SpriteRenderer*> sprites;
  anchors[0]->GetComponentsInChildren(sprites, true);
  for (const auto* s : sprites) EXPECT_EQ(s->sortingLayerName(), "MonsterLayer4");
}
