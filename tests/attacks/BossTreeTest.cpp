// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "AttackWorld.h"
#include "battle/MonsterCatalog.h"
#include "monsters/TreeBossBubble.h"
#include "monsters/TreeBossBubbles.h"
#include "monsters/TreeBossPhases.h"
#include "monsters/TreeBossRules.h"
#include "platform/path/PathFollower.h"
#include "screens/AttackTemplates.h"
#include "screens/MonsterTemplates.h"

using attacktest::AttackWorld;
using attacktest::fired;
using attacktest::testClip;
using attacktest::Types;
using deckguard::MonsterController;
using deckguard::TreeBossBubbles;
using deckguard::TreeBossPhases;
using deckguard::screens::AttackLayout;
using deckguard::screens::AttackTemplates;

namespace {

// The hits in these tests are worked out from this figure: 1100 leaves 500, 650 leaves 950. Change
// it and those hits must be worked out again, or they land in another phase.
constexpr float kTreeHealth = 1600.f;
// A slam takes this whole, a spit half of it (15) and a bubble a third (10), so a loss of ship
// health tells which attack caused it.
constexpr std::int32_t kTreePower = 30;

// Builds the tree's attacks in code, so that the timing and damage tests do not move when the
// shipped content is tuned. The results of testClip are dropped: the calls are made for their
// effect, so that the sound names used below belong to known clips.
AttackLayout treeLayout() {
  testClip("tree_spit");
  testClip("tree_bubble");
  testClip("tree_bubble_splash");
  AttackLayout l;
  l.projectiles.push_back({.templateName = "TreeSpit",
                           .owner = deckguard::SpitProjectile::SpitOwner::SpiderMama,
                           .looks = {"fx/spit_green"}});
  l.bubble = {.templateName = "TreeBubble",
              .sprite = "fx/bubble",
              .size = 0.5f,
              .speed = 4.f,
              .splashSound = "tree_bubble_splash"};
  AttackLayout::Kind kind;
  // The spit and the bubbles leave from the same child object, found by its name, so the monster
  // needs a child called "mouth". The last path point, (-6, 1), is where the splash test expects
  // the bubble to end.
  kind.tree = AttackLayout::Tree{.projectile = "TreeSpit",
                                 .mouth = "mouth",
                                 .speed = 8.f,
                                 .spitSound = "tree_spit",
                                 .bubbleFrom = "mouth",
                                 .bubbleSound = "tree_bubble",
                                 .path = nlohmann::json::parse(R"({"points": [[-3, 1.5], [-6, 1]]})")};
  l.kinds[Types::BossMushTree] = kind;
  return l;
}

// The boss tree, equipped as its template is, standing at `at`.
struct Tree {
  // The order matters: the templates and the mouth must exist before the monster is equipped,
  // because the layout refers to them by name, and the two components are fetched last because
  // equipping is what adds them.
  explicit Tree(AttackWorld& w, platform::Vec2 at = {1.f, 0.f}) : layout(treeLayout()) {
    AttackTemplates::registerWith(w.engine, layout);
    monster = &w.monster(Types::BossMushTree, at, kTreePower, kTreeHealth);
    w.engine.scene()
        .createObject("mouth", &AttackWorld::pictureOf(*monster))
        .transform()
        .setLocalPosition({-0.3f, 0.9f, 0.f});
    AttackTemplates::equipMonster(w.engine.scene(), monster->gameObject(), Types::BossMushTree, layout);
    bubbles = monster->gameObject().GetComponent<TreeBossBubbles>();
    phases = monster->gameObject().GetComponent<TreeBossPhases>();
    anim = AttackWorld::animOf(*monster);
    // Enough health that long runs cannot sink the ship, yet small enough that a float still holds
    // whole-number losses exactly. Tests that measure against 100 set the health again after
    // building the Tree.
    w.ship().health = 1e6f;
  }
  AttackLayout layout;
  MonsterController* monster = nullptr;
  TreeBossBubbles* bubbles = nullptr;
  TreeBossPhases* phases = nullptr;
  platform::Animator* anim = nullptr;
};

}  // namespace

TEST(BossTree, OneHitThroughBothThresholdsChangesPhaseTwiceAndStartsTheBubbles) {
  AttackWorld w;
  Tree t(w);
  ASSERT_NE(t.bubbles, nullptr);
  ASSERT_NE(t.phases, nullptr);
  w.frames(1);
  t.monster->DamageMonster(1100, -1);  // 1600 -> 500: below 1000 and below 533
  EXPECT_EQ(t.monster->rulesAs<deckguard::TreeBossRules>()->phase(), 2);
  EXPECT_TRUE(fired(t.anim, "Death_First"));
  EXPECT_TRUE(fired(t.anim, "Death_Second"));
  EXPECT_FALSE(fired(t.anim, "Death"));
  EXPECT_TRUE(t.bubbles->isBubbling()) << "the bubble attack begins in the same hit";
  // The two steps close in on the moment: nothing after 8.1 s, a bubble by 8.2 s, so the 8.15 s
  // wait is pinned to a tenth of a second.
  w.step(8.1);
  EXPECT_FALSE(t.bubbles->theBubble);
  w.step(0.1);
  ASSERT_TRUE(t.bubbles->theBubble) << "the first bubble 8.15 s after the hit";
  EXPECT_EQ(t.bubbles->theBubble->GetComponent<deckguard::TreeBossBubble>()->attackPower, kTreePower / 3);
}

TEST(BossTree, EveryBurstHasTwoOrThreeBubbles) {
  AttackWorld w(5);
  Tree t(w);
  w.frames(1);
  t.bubbles->InitiateBubbleAttack(4);
  t.bubbles->InitiateBubbleAttack(4);  // a second start must not double the bursts
  // One inner list for each burst, holding the times at which its bubbles appeared.
  std::vector<std::vector<double>> bursts;
  platform::Ref<platform::GameObject> last;
  const double start = w.now();
  // A full cycle is the 8.15 s pause plus one or two gaps of 0.15 s, so 8.45 s at the longest. The
  // window of 189.2 s therefore has room for 22 bursts, a little more than the 20 asked for below.
  while (w.now() - start < 22 * 8.6) {
    w.frames(1);
    // theBubble keeps pointing at the same bubble over many frames, so a bubble is counted only
    // when the reference changes. Looking after each frame is fine enough, as bubbles come about
    // nine frames apart.
    if (t.bubbles->theBubble && !(t.bubbles->theBubble == last)) {
      last = t.bubbles->theBubble;
      // One second lies well between the 0.15 s inside a burst and the 8.15 s between bursts. The
      // test for an empty list must come first, since back() on an empty vector is undefined; the
      // inner list is never empty because a time is pushed right after it is made.
      if (bursts.empty() || w.now() - bursts.back().back() > 1.0) bursts.emplace_back();
      bursts.back().push_back(w.now());
    }
  }
  ASSERT_GE(bursts.size(), 20u);
  std::set<std::size_t> sizes;
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& b = bursts[i];
    sizes.insert(b.size());
    EXPECT_GE(b.size(), 2u);
    EXPECT_LE(b.size(), 3u);
    for (std::size_t k = 1; k < b.size(); ++k) EXPECT_NEAR(b[k] - b[k - 1], 0.15, 0.03);
    if (i > 0) {
      // The pause runs from the last bubble of the burst before, not from its first, so a third
      // bubble pushes the next burst back by 0.15 s.
      EXPECT_NEAR(b.front() - bursts[i - 1].back(), 8.15, 0.05);
    }
  }
  EXPECT_EQ(sizes, (std::set<std::size_t>{2, 3})) << "the third bubble comes by chance";
  // Counts splashes, not bubbles thrown, because some bubbles may still be on their path when the
  // window closes. Had the second start replaced or added to the damage of 4, the sum would not
  // fit.
  EXPECT_FLOAT_EQ(w.ship().health, 1e6f - 4.f * static_cast<float>(w.plays(testClip("tree_bubble_splash"))));
}

TEST(BossTree, NoBurstBeginsOnceTheShipOrTheTreeIsGone) {
  for (const bool killTree : {false, true}) {
    SCOPED_TRACE(killTree);
    AttackWorld w;
    Tree t(w);
    w.frames(1);
    t.bubbles->InitiateBubbleAttack(4);
    // Four seconds fall inside the first wait of 8.15 s: the attack is running but has thrown
    // nothing yet, so the end of the ship or the tree must be noticed after the wait.
    w.step(4.0);
    if (killTree) {
      t.monster->DamageMonster(5000, -1);
    } else {
      w.ship().health = 0.f;
    }
    // Carries the clock to 14 s, well past the moment at which the first burst would have begun.
    w.step(10.0);
    EXPECT_FALSE(t.bubbles->theBubble);
    EXPECT_FALSE(t.bubbles->isBubbling());
  }
}

TEST(BossTree, ABubbleSplashesOnTheShipAtTheEndOfItsPath) {
  AttackWorld w;
  Tree t(w);
  w.frames(1);
  t.bubbles->InitiateBubbleAttack(12);
  // Stops between the first bubble at 8.15 s and the second at 8.30 s, so that exactly one has
  // been thrown and the sound count below is 1.
  w.step(8.2);
  ASSERT_TRUE(t.bubbles->theBubble);
  // Kept as a copy, because theBubble moves on to the next bubble of the burst while this one is
  // still under way.
  const platform::Ref<platform::GameObject> bubble = t.bubbles->theBubble;
  auto* follower = bubble->GetComponent<platform::PathFollower>();
  auto* splash = bubble->GetComponent<platform::Animator>();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(w.plays(testClip("tree_bubble")), 1);
  const float before = w.ship().health;
  while (!follower->reachedEnd()) w.frames(1);
  // The second bubble is 0.15 s behind on the same path, so when the loop above stops, this loss
  // comes from the first bubble alone.
  EXPECT_FLOAT_EQ(w.ship().health, before - 12.f);
  EXPECT_EQ(w.plays(testClip("tree_bubble_splash")), 1);
  const platform::Vec2 end = bubble->transform().position().xy();
  EXPECT_NEAR(end.x, -6.f, 1e-4f) << "the path's points are world points, wherever the tree stands";
  EXPECT_NEAR(end.y, 1.f, 1e-4f);
  w.frames(1);
  EXPECT_TRUE(splash->IsInState("Splash"));
  // With the frame above this makes about 0.72 s since the splash, still short of 0.8 s; the next
  // step brings it to about 0.87 s.
  w.step(0.7);
  EXPECT_TRUE(bubble);
  w.step(0.15);
  EXPECT_FALSE(bubble) << "removed 0.8 s after the splash";
}

TEST(BossTree, InItsFirstPhaseOnlyTheSlamFrameHurtsTheShip) {
  AttackWorld w;
  Tree t(w);
  w.ship().health = 100.f;
  // The stop is at x = 1, where the tree already stands, so it arrives without walking and its
  // first slam comes at time 0.
  auto& stop = w.stopAt(1.f);
  t.monster->EndPoint(&stop.transform());
  int slams = 0;
  const double start = w.now();
  // Forty seconds take in the slams at 0, 18 and 36 s and end before a fourth could come at 54 s.
  // The trigger is read after each frame, so two slams cannot be taken for one.
  while (w.now() - start < 40.0) {
    w.frames(1);
    if (fired(t.anim, "Attack")) ++slams;
  }
  EXPECT_TRUE(fired(t.anim, "Idle"));
  EXPECT_EQ(slams, 3) << "at 0, 18 and 36 s";
  EXPECT_FLOAT_EQ(w.ship().health, 100.f) << "the loop itself deals nothing";
  // The damage hangs on the slam frame of the animation, not on the attack loop. The event is
  // raised by hand here to stand for that frame.
  AttackWorld::event(*t.monster, "MushTreeAttack");
  EXPECT_FLOAT_EQ(w.ship().health, 100.f - kTreePower);
  EXPECT_TRUE(fired(w.shipAnim(), "Shocked"));
}

TEST(BossTree, SecondPhaseWalksOnAndSpitsEveryThreeSecondsOnce) {
  AttackWorld w;
  Tree t(w);
  w.ship().health = 100.f;
  t.monster->EndPoint(w.battle().field.toAndFroPoints[1]);  // x = 1, where it stands
  w.frames(2);
  t.monster->DamageMonster(650, -1);  // 950: the first phase only
  ASSERT_EQ(t.monster->rulesAs<deckguard::TreeBossRules>()->phase(), 1);
  AttackWorld::event(*t.monster, "MushTreeWalk");
  EXPECT_EQ(t.monster->bossStop(), &w.battle().field.toAndFroPoints[2]->gameObject());
  EXPECT_TRUE(t.monster->rulesAs<deckguard::TreeBossRules>()->sentToSecondStop());
  w.step(2.1);  // two units at one unit per second
  EXPECT_NEAR(t.monster->transform().position().x, w.battle().field.toAndFroPoints[2]->position().x, 0.011f);
  EXPECT_TRUE(fired(t.anim, "Idle2"));
  // The slam loop must have ended by now; from here on the spitting is kept by TreeBossPhases.
  EXPECT_FALSE(t.monster->isAttacking());
  EXPECT_TRUE(t.phases->isSpitting());

  // Counts the spit triggers over a stretch of game time. It looks before it advances, so a
  // trigger already waiting when the count starts is included.
  auto countSpits = [&](double seconds) {
    int spits = 0;
    const double from = w.now();
    while (w.now() - from < seconds) {
      if (fired(t.anim, "Attack_Spit")) ++spits;
      w.frames(1);
    }
    return spits;
  };
  EXPECT_EQ(countSpits(8.9), 3);
  // A thaw at the stop sends the tree through its arrival again; the spit loop stays one.
  t.monster->FreezeMe();
  t.monster->UnFreezeMe();
  // At one spit in three seconds, about nine seconds hold three. A second loop started by the thaw
  // would raise the count.
  EXPECT_EQ(countSpits(9.0), 3);

  // Read after the counting, since the loop only fires the animation trigger. The spit itself
  // leaves on the event below, so one event means one hit.
  const float before = w.ship().health;
  AttackWorld::event(*t.monster, "MushTreeSpit");
  ASSERT_TRUE(t.bubbles->lastSpit);
  EXPECT_EQ(&t.bubbles->randomSpitPoint->transform(), w.battle().field.spitPoints[8]);
  EXPECT_EQ(w.plays(testClip("tree_spit")), 1);
  w.step(2.0);
  const int halfPower = kTreePower / 2;  // the blow's damage, halved as whole numbers
  EXPECT_FLOAT_EQ(w.ship().health, before - static_cast<float>(halfPower));
}

TEST(BossTree, TheIdleSoundSkipsTheFirstIdleAndNeverCutsAnotherSound) {
  AttackWorld w;
  Tree t(w);
  const platform::AudioClip* walk = testClip("tree_walk", 5.f);
  const platform::AudioClip* phase = testClip("tree_phase", 5.f);
  const platform::AudioClip* idle = testClip("tree_idle", 5.f);
  t.monster->walkSfx_clip = walk;
  // The order carries meaning: the first entry is the phase sound and the second is the one the
  // idle event plays.
  t.monster->deathSfx_clip = {phase, idle};
  w.frames(1);
  platform::AudioSource* source = t.monster->audioSource();
  ASSERT_NE(source, nullptr);
  auto idlePlays = [&] { return w.audio->count("tree_idle", "BossMushTree"); };

  AttackWorld::event(*t.monster, "MushTreeIdle");
  EXPECT_EQ(idlePlays(), 0) << "the very first idle is silent";
  EXPECT_FALSE(t.monster->rulesAs<deckguard::TreeBossRules>()->firstIdlePending());
  AttackWorld::event(*t.monster, "MushTreeIdle");
  EXPECT_EQ(idlePlays(), 1);
  EXPECT_FLOAT_EQ(w.audio->plays().back().volume, 0.65f);

  // Fills the tree's own source with a sound that is not the walk. No time passes between the
  // events, so the clip is still playing when the idle comes.
  source->setClip(phase);
  source->Play();
  AttackWorld::event(*t.monster, "MushTreeIdle");
  EXPECT_EQ(idlePlays(), 1) << "another sound is playing";
  source->setClip(walk);
  source->Play();
  AttackWorld::event(*t.monster, "MushTreeIdle");
  EXPECT_EQ(idlePlays(), 2) << "the walk gives way";
  // The source is emptied first, so that the sound setting is the one thing left that can keep the
  // idle silent.
  source->Stop();
  w.store.SetBool(deckguard::keys::Sound, false);
  AttackWorld::event(*t.monster, "MushTreeIdle");
  EXPECT_EQ(idlePlays(), 2) << "with the sound switched off";
}

TEST(BossTree, TheShippedTreeRunsItsThreePhasesOnItsOwnAnimation) {
  AttackWorld w;
  std::string error;
  // The macro must be a string literal, as it is joined to the path while compiling.
  const auto catalog = deckguard::MonsterCatalog::load(DECKGUARD_SOURCE_DIR "/content/monsters.json", error);
  ASSERT_TRUE(catalog.has_value()) << error;
  ASSERT_TRUE(deckguard::screens::MonsterTemplates::registerWith(w.engine, *catalog, error)) << error;
  // Without a layout argument this takes the shipped attacks, unlike the Tree helper. Both sets of
  // templates must be registered before the boss is instantiated by name.
  AttackTemplates::registerWith(w.engine);
  const float full = 1e4f;
  w.ship().health = full;
  platform::GameObject& object = platform::Instantiate("BossMushTree", {1.5f, 0.f, 0.f});
  auto* tree = object.GetComponent<MonsterController>();
  ASSERT_NE(tree, nullptr);
  tree->EndPoint(w.battle().field.toAndFroPoints[1]);
  // Read from the monster and not written as a number, so the test still holds when the content
  // changes the tree's power.
  const float slam = static_cast<float>(tree->attackPower);

  w.step(5.0);
  EXPECT_FLOAT_EQ(w.ship().health, full - slam) << "one slam, from the slam frame of its animation";

  // Takes 40 percent off, then 30 percent further down. On a tree of 1600 that is 640, leaving
  // 960, and 480, leaving 480: each hit crosses one threshold.
  tree->DamageMonster(static_cast<std::int32_t>(tree->fullHealth() * 0.4f), -1);
  ASSERT_EQ(tree->rulesAs<deckguard::TreeBossRules>()->phase(), 1);
  w.step(9.0);
  EXPECT_EQ(tree->bossStop(), &w.battle().field.toAndFroPoints[2]->gameObject()) << "the end of Death_First";
  EXPECT_NEAR(tree->transform().position().x, w.battle().field.toAndFroPoints[2]->position().x, 0.02f);
  const float afterWalk = w.ship().health;
  const int spitDamage = tree->attackPower / 2;  // halved as whole numbers
  // The number of spits that landed is not fixed, so it is worked out from the loss and rounded.
  // The check two lines on then proves that the loss is a whole number of spits: with a power of
  // 30, a loss of 45 after the slam is three hits of 15.
  const int spitHits = static_cast<int>(std::lround((full - slam - afterWalk) / static_cast<float>(spitDamage)));
  EXPECT_GE(spitHits, 1) << "its spit frames throw at the ship";
  EXPECT_FLOAT_EQ(afterWalk, full - slam - static_cast<float>(spitHits * spitDamage));

  tree->DamageMonster(static_cast<std::int32_t>(tree->fullHealth() * 0.3f), -1);
  ASSERT_EQ(tree->rulesAs<deckguard::TreeBossRules>()->phase(), 2);
  const int popsBefore = w.audio->count("bubble_pop");
  // One burst fits: it begins 8.15 s after the hit and ends by 8.45 s, while the next cannot begin
  // before about 16.4 s. Hence two or three pops.
  w.step(12.0);
  const int pops = w.audio->count("bubble_pop") - popsBefore;
  EXPECT_GE(pops, 2);
  EXPECT_LE(pops, 3);
}
