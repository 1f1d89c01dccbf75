// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "AttackWorld.h"
#include "monsters/AnchorAttack.h"
#include "monsters/AnchorDrop.h"

using attacktest::AttackWorld;
using attacktest::fired;
using attacktest::Types;
using deckguard::AnchorAttack;
using deckguard::AnchorDrop;

namespace {

// Measures how an anchor sinks and breaks under damage, and how a monster halts to beat it. Most
// tests place the anchor far off at x -10 and call StopAndAttack themselves, so no collision takes
// part; one lets the monster walk into it. The first blow lands at once and the next ones a second
// apart, each taking a third of the monster's attack power: 10 for a power of 30. A broken anchor
// is destroyed, so tests watch it through a Ref that turns false.
AnchorDrop& anchor(AttackWorld& w, platform::Vec2 at) {
  platform::Scene& scene = w.engine.scene();
  platform::Scene::BuildScope scope(scene);
  auto& o = scene.createObject("Ancher");
  o.transform().setPosition({at.x, at.y, 0.f});
  o.AddComponent<platform::CircleCollider2D>(0.3f).setIsTrigger(true);
  return o.AddComponent<AnchorDrop>();
}

}  // namespace

TEST(Ancher, SinksOneStagePerHitAndBreaksAtZero) {
  struct Hit {
    float power;
    float health;
    float sunk;  // total sinking so far
    bool broken;
  };
  // An anchor starts at 50 and sinks 0.5 per stage, at most one stage per hit. In the last
  // sequence 45 and 40 leave it in place and 35 reaches the first stage.
  const std::vector<std::vector<Hit>> sequences = {
      {{20.f, 30.f, 0.5f, false}, {20.f, 10.f, 1.f, false}, {10.f, 0.f, 1.5f, true}},
      {{45.f, 5.f, 0.5f, false}},  // one hit from 50 to 5 reaches only the first stage
      {{5.f, 45.f, 0.f, false}, {5.f, 40.f, 0.f, false}, {5.f, 35.f, 0.5f, false}},
  };
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    SCOPED_TRACE(i);
    AttackWorld w;
    AnchorDrop& a = anchor(w, {0.f, -1.f});
    EXPECT_FLOAT_EQ(a.health, 50.f) << "whole from its first activation";
    // Taken while the anchor exists, because the reference a cannot tell whether its object is
    // gone.
    const platform::Ref<platform::GameObject> object = a.gameObject();
    for (const Hit& h : sequences[i]) {
      a.DamageAnchor(h.power);
      EXPECT_FLOAT_EQ(a.health, h.health);
      EXPECT_NEAR(a.transform().position().y, -1.f - h.sunk, 1e-5f);
      // The position after the last hit is read before this frame, since the broken object is gone
      // once it has run.
      w.frames(1);
      EXPECT_EQ(!object, h.broken);
      if (!object) break;
    }
  }
}

TEST(AncherAttack, AMonsterBeatsTwoAnchorsInTurnThenWalksOn) {
  AttackWorld w;
  auto& m = w.monster(Types::Crocodile, {2.f, 0.f}, 30);  // 10 per blow
  AnchorDrop& first = anchor(w, {-10.f, 0.f});
  AnchorDrop& second = anchor(w, {-10.f, 0.5f});
  const platform::Ref<platform::GameObject> firstObject = first.gameObject(), secondObject = second.gameObject();
  // A monster's set-up runs in its first frame, so that has to pass before it is told to attack.
  w.frames(1);
  auto* anim = AttackWorld::animOf(m);
  AnchorAttack::of(m).StopAndAttack(first);
  AnchorAttack::of(m).StopAndAttack(second);
  EXPECT_FALSE(m.mayMove());
  EXPECT_TRUE(m.attackingAnchor());
  EXPECT_EQ(m.anchors().size(), 2u);
  EXPECT_FLOAT_EQ(first.health, 40.f) << "the first blow comes at once";
  EXPECT_FLOAT_EQ(second.health, 50.f) << "the second anchor waits its turn";

  // Blows at 0, 1, 2, 3, 4 s break the first; the second is beaten from that moment on.
  w.step(3.95);
  // The blows at 0, 1, 2 and 3 s took 40 of the first anchor's 50.
  ASSERT_TRUE(firstObject);
  EXPECT_FLOAT_EQ(first.health, 10.f);
  EXPECT_FLOAT_EQ(second.health, 50.f);
  // This crosses 4 s: the fifth blow breaks the first anchor and the second takes its first blow
  // in the same moment.
  w.step(0.1);
  EXPECT_FALSE(firstObject);
  EXPECT_FLOAT_EQ(second.health, 40.f);
  EXPECT_EQ(m.anchors().size(), 1u);
  EXPECT_TRUE(fired(anim, "Attack"));
  EXPECT_FALSE(fired(anim, "Walk"));
  const float standing = m.transform().position().x;
  // The second anchor has 40 left, so the blows at 5, 6, 7 and 8 s finish it, just before this
  // wait ends at 8.05 s.
  w.step(4.0);
  EXPECT_FALSE(secondObject);
  EXPECT_TRUE(m.anchors().empty());
  EXPECT_FALSE(m.attackingAnchor());
  EXPECT_FALSE(m.anchorStepRunning());
  EXPECT_TRUE(m.mayMove());
  EXPECT_TRUE(fired(anim, "Walk"));
  EXPECT_FALSE(anim->GetBool("Attack")) << "the attack trigger is reset";
  EXPECT_FLOAT_EQ(m.transform().position().x, standing) << "it stood while beating";
}

TEST(AncherAttack, AMonsterWalkingIntoAnAnchorStopsAtIt) {
  AttackWorld w;
  auto& end = w.stopAt(-6.f);
  auto& m = w.monster(Types::Crocodile, {1.f, 0.f}, 30);
  // The end point lies beyond the anchor, so without a stop the monster would keep walking past x
  // -1.
  m.EndPoint(&end.transform());
  AnchorDrop& a = anchor(w, {-1.f, 0.f});
  w.step(2.0);
  EXPECT_TRUE(m.attackingAnchor());
  EXPECT_FALSE(m.mayMove());
  EXPECT_LT(a.health, 50.f);
  const float stoppedAt = m.transform().position().x;
  // Both circles have radius 0.3, so they touch with the centres 0.6 apart, near x -0.4.
  EXPECT_GT(stoppedAt, -1.f) << "it stops on touching, before the anchor's centre";
  w.step(1.0);
  EXPECT_FLOAT_EQ(m.transform().position().x, stoppedAt);
}

TEST(AncherAttack, FreezingStopsTheBeatingAndUnfreezingResumesItOnTheSameAnchor) {
  AttackWorld w;
  auto& m = w.monster(Types::Crocodile, {2.f, 0.f}, 30);
  AnchorDrop& a = anchor(w, {-10.f, 0.f});
  w.frames(1);
  AnchorAttack::of(m).StopAndAttack(a);
  // Covers the blows at 0 and 1 s: 50 - 2 * 10 = 30.
  w.step(1.05);
  EXPECT_FLOAT_EQ(a.health, 30.f);
  m.FreezeMe();
  w.step(3.0);
  EXPECT_FLOAT_EQ(a.health, 30.f) << "a frozen monster does not beat";
  EXPECT_EQ(m.anchors().size(), 1u) << "the anchor it stood at stays listed";
  m.UnFreezeMe();
  EXPECT_FLOAT_EQ(a.health, 20.f) << "the beating begins again at once";
  // A quick freeze and thaw inside the wait must not add a second beating beside the first.
  w.step(0.5);
  m.FreezeMe();
  m.UnFreezeMe();
  EXPECT_FLOAT_EQ(a.health, 10.f);
  // A beating left over from the first thaw would strike 0.5 s into this wait and break the
  // anchor, so the unchanged 10 shows that the freeze ended it.
  w.step(0.7);
  EXPECT_FLOAT_EQ(a.health, 10.f) << "one blow a second";
  const platform::Ref<platform::GameObject> object = a.gameObject();
  // Brings the time since the second thaw to 1.1 s, past the next blow.
  w.step(0.4);
  EXPECT_FALSE(object) << "the next blow, a second after the last, breaks it";
}

TEST(AncherAttack, AnAnchorDroppedOnAFrozenMonsterWaitsForTheThaw) {
  AttackWorld w;
  auto& m = w.monster(Types::Crocodile, {2.f, 0.f}, 30);
  AnchorDrop& a = anchor(w, {-10.f, 0.f});
  w.frames(1);
  m.FreezeMe();
  AnchorAttack::of(m).StopAndAttack(a);
  w.step(2.0);
  EXPECT_FLOAT_EQ(a.health, 50.f);
  EXPECT_EQ(m.anchors().size(), 1u);
  EXPECT_FALSE(m.mayMove()) << "it does not walk through the anchor";
  m.UnFreezeMe();
  EXPECT_FLOAT_EQ(a.health, 40.f);
}

TEST(AncherAttack, ADeadMonsterStopsBeating) {
  AttackWorld w;
  auto& m = w.monster(Types::Crocodile, {2.f, 0.f}, 30);
  AnchorDrop& a = anchor(w, {-10.f, 0.f});
  w.frames(1);
  AnchorAttack::of(m).StopAndAttack(a);
  // The first blow has already landed, which is why the anchor ends at 40 and not 50.
  m.DamageMonster(1000, -1);
  EXPECT_TRUE(m.isDead());
  w.step(3.0);
  EXPECT_FLOAT_EQ(a.health, 40.f);
}

TEST(AncherAttack, AShipAttackGoesOnBesideTheAnchor) {
  AttackWorld w;
  // The stop is at the monster's own position, so it begins attacking the ship without a walk.
  auto& end = w.stopAt(1.f);
  auto& m = w.monster(Types::Crocodile, {1.f, 0.f}, 6);
  m.EndPoint(&end.transform());
  w.frames(2);
  ASSERT_TRUE(m.isAttacking());
  AnchorDrop& a = anchor(w, {-10.f, 0.f});
  AnchorAttack::of(m).StopAndAttack(a);
  // Both beatings strike three times in this span. The ship takes the full 6 per blow and ends at
  // 82; the anchor takes a third, 2, and ends at 44.
  w.step(2.5);
  EXPECT_FLOAT_EQ(w.ship().health, 100.f - 3.f * 6.f) << "blows at 0, 1 and 2 s";
  EXPECT_FLOAT_EQ(a.health, 50.f - 3.f * 2.f);
}
