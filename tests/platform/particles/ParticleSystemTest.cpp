// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleUpdateSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"

using namespace platform;

namespace {

// A power of two, so frame times and rate debts add up exactly.
constexpr double kFrame = 1.0 / 64.0;
constexpr float kStep = 1.f / 64.f;

// Particles that outlive every test unless a test says otherwise.
ParticleSettings burstOnly(std::vector<ParticleBurst> bursts, float duration = 1.f, bool loop = false) {
  // With a rate of zero the counts come from the bursts alone, and the pool of 200 is larger than
  // any count these tests reach, so nothing is cut off. Fields not listed keep their defaults.
  return {.duration = duration,
          .loop = loop,
          .maxParticles = 200,
          .rateOverTime = 0.f,
          .bursts = std::move(bursts),
          .startLifetime = {100.f, 100.f}};
}

class ParticleTest : public testing::Test {
 protected:
  ParticleTest() {
    // Without this system, stepping the engine would not advance the effects.
    engine.addSystem<ParticleUpdateSystem>();
    // Random is shared by the whole process, so each test seeds it to get the same particles
    // whatever ran before.
    Random::seed(7);
  }
  void frames(int n) {
    // 64 frames make exactly one second, the unit behind the counts in the tests below.
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  // Takes the settings by value, so a test can change its own copy afterwards and create a second,
  // different effect from it.
  ParticleSystem& effect(ParticleSettings s, GameObject* parent = nullptr) {
    return engine.scene().createObject("effect", parent).AddComponent<ParticleSystem>(std::move(s));
  }

  Engine engine;
};

}  // namespace

TEST_F(ParticleTest, BurstsEmitExactlyTheirCountOncePerCycle) {
  ParticleSystem& once = effect(burstOnly({{0.f, 7}, {0.5f, 5}}));
  ParticleSystem& looping = effect(burstOnly({{0.f, 7}, {0.5f, 5}}, 1.f, true));
  frames(16);  // 0.25 s
  EXPECT_EQ(once.particleCount(), 7);
  frames(32);  // 0.75 s
  EXPECT_EQ(once.particleCount(), 12);
  // 16 + 32 + 80 = 128 frames, exactly 2 s. The looping effect has emitted 2 × 12 = 24 by then,
  // and the burst at the start of its third cycle belongs to the next step.
  frames(80);  // 2 s
  EXPECT_EQ(once.particleCount(), 12);
  EXPECT_FALSE(once.isEmitting());
  EXPECT_EQ(looping.particleCount(), 24);  // two whole cycles
  frames(1);
  EXPECT_EQ(looping.particleCount(), 31);  // the third begins with its first burst
}

TEST_F(ParticleTest, RateEmitsItsParticlesPerSecond) {
  ParticleSystem& ps =
      effect({.duration = 5.f, .maxParticles = 200, .rateOverTime = 10.f, .startLifetime = {100.f, 100.f}});
  // Each frame adds 10 / 64 = 0.15625 of a particle, which a float holds exactly. After 64 frames
  // the sum is 10, and after 192 it is 30.
  frames(64);
  EXPECT_EQ(ps.particleCount(), 10);
  frames(128);
  EXPECT_EQ(ps.particleCount(), 30);
}

TEST_F(ParticleTest, IsAliveTurnsFalseInTheStepTheLastParticleDies) {
  ParticleSettings s = burstOnly({{0.f, 3}}, 0.25f);
  s.startLifetime = {0.5f, 0.5f};
  ParticleSystem& ps = effect(s);
  // Emitted in step 1 at age 0; they age from step 2 and die when their age reaches 0.5.
  frames(16);
  EXPECT_FALSE(ps.isEmitting());  // the cycle is over
  EXPECT_TRUE(ps.IsAlive());
  // After 32 frames the particles are 31/64 s old, because the step that emitted them did not age
  // them. The next step brings them to 0.5 s and ends them.
  frames(16);
  EXPECT_EQ(ps.particleCount(), 3);
  EXPECT_TRUE(ps.IsAlive());
  frames(1);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, IsAliveCountsChildSystems) {
  // The root has no bursts and no rate, so only the child can keep it alive.
  ParticleSystem& root = effect(burstOnly({}, 0.25f));
  ParticleSettings child = burstOnly({{0.f, 1}}, 0.25f);
  child.startLifetime = {1.f, 1.f};
  ParticleSystem& sub = effect(child, &root.gameObject());
  // 0.5 s is past both 0.25 s cycles but within the 1 s life of the child's particle. The 40
  // frames that follow make 1.125 s in all, which is beyond it.
  frames(32);
  EXPECT_EQ(root.particleCount(), 0);
  EXPECT_FALSE(root.isEmitting());
  EXPECT_TRUE(root.IsAlive());  // the child's particle still lives
  frames(40);
  EXPECT_FALSE(sub.IsAlive());
  EXPECT_FALSE(root.IsAlive());
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndStopClearEndsThemAtOnce) {
  ParticleSettings s{.duration = 1.f, .maxParticles = 200, .rateOverTime = 32.f, .startLifetime = {0.5f, 0.5f}};
  ParticleSystem& soft = effect(s);
  ParticleSystem& hard = effect(s);
  frames(16);
  // 32 per second for 0.25 s gives 8. Checked before stopping, since the comparison below needs
  // particles to be there.
  ASSERT_EQ(soft.particleCount(), 8);
  soft.Stop();
  hard.Stop(true);
  EXPECT_EQ(hard.particleCount(), 0);
  EXPECT_FALSE(hard.IsAlive());
  // The oldest particle is now at most 24/64 = 0.375 s old, so none has reached its 0.5 s yet. A
  // further 32 frames take them all past it.
  frames(8);
  EXPECT_EQ(soft.particleCount(), 8);  // no new ones, the old ones live on
  EXPECT_TRUE(soft.IsAlive());
  frames(32);
  EXPECT_FALSE(soft.IsAlive());
  soft.Play();  // a stopped system plays again from a fresh cycle
  EXPECT_TRUE(soft.isEmitting());
  EXPECT_EQ(soft.cycleTime(), 0.f);
}

TEST_F(ParticleTest, TurningLoopOffWhilePlayingFinishesTheCurrentCycle) {
  ParticleSystem& ps = effect(burstOnly({{0.f, 1}}, 0.5f, true));
  // Cycles of 0.5 s have begun at 0 and at 0.5 s, each with its one particle.
  frames(48);  // 0.75 s: two cycles begun
  EXPECT_EQ(ps.particleCount(), 2);
  ps.loop = false;
  frames(15);  // up to 0.984 s: still in the second cycle
  EXPECT_TRUE(ps.isEmitting());
  // The 64th frame reaches 1.0 s, where the second cycle ends. With loop off, no third one may
  // begin.
  frames(1);
  EXPECT_FALSE(ps.isEmitting());
  // Another full second would show a third burst if the effect had started again.
  frames(64);
  EXPECT_EQ(ps.particleCount(), 2);
}

TEST_F(ParticleTest, SimulateAdvancesASystemAndItsChildrenWhileTheClockStandsStill) {
  ParticleSettings s{.duration = 5.f, .maxParticles = 200, .rateOverTime = 10.f, .startLifetime = {100.f, 100.f}};
  ParticleSystem& root = effect(s);
  ParticleSettings child = burstOnly({{0.5f, 4}}, 2.f);
  child.playOnAwake = false;  // Simulate starts a system that has not played yet
  ParticleSystem& sub = effect(child, &root.gameObject());
  // Scaled time stands still from here on, so the update system adds nothing, while unscaled time
  // keeps running.
  Time::timeScale = 0.f;
  frames(64);
  EXPECT_EQ(root.particleCount(), 0);
  EXPECT_EQ(root.cycleTime(), 0.f);
  for (int i = 0; i < 64; ++i) {
    // The step comes first because it sets the unscaledDeltaTime that Simulate is given.
    engine.step(kFrame);
    // Called on the root only; the child has to advance along with it.
    root.Simulate(Time::unscaledDeltaTime);
  }
  // 64 steps of 1/64 s make 1 s, so the rate of 10 gives 10 particles, and the child has passed
  // its burst of 4 at 0.5 s.
  EXPECT_EQ(root.particleCount(), 10);
  EXPECT_EQ(sub.particleCount(), 4);
  EXPECT_EQ(root.cycleTime(), 1.f);  // advanced from where it was, not restarted
  EXPECT_TRUE(sub.isEmitting());
}

TEST_F(ParticleTest, UnscaledSystemsRunOnRealTimeAndGameTimeOnesStopWithTheClock) {
  ParticleSettings s{.duration = 5.f, .maxParticles = 200, .rateOverTime = 8.f, .startLifetime = {100.f, 100.f}};
  ParticleSystem& game = effect(s);
  // The first effect already holds its own copy, so this changes only the second one.
  s.useUnscaledTime = true;
  ParticleSystem& real = effect(s);
  Time::timeScale = 0.f;
  frames(64);
  EXPECT_EQ(game.particleCount(), 0);
  EXPECT_EQ(real.particleCount(), 8);
}

TEST_F(ParticleTest, ThePoolNeverGrowsPastItsSize) {
  ParticleSystem& ps =
      effect({.maxParticles = 20, .rateOverTime = 1000.f, .bursts = {{0.f, 50}}, .startLifetime = {100.f, 100.f}});
  // The burst of 50 alone exceeds the 20 places, and the rate asks for about 15 more in every
  // frame. The surplus is dropped and the capacity stays as it was.
  const int pool = ps.capacity();
  EXPECT_EQ(pool, 20);
  frames(30);
  EXPECT_EQ(ps.particleCount(), 20);
  EXPECT_EQ(ps.capacity(), pool);
}

TEST_F(ParticleTest, ParticlesAreDrawnAsSpritesInTheirLayerWithColourAndSizeOverLife) {
  // The sprite is twice as wide as it is high, which is why the drawn height below is half the
  // width.
  const Sprite* spark = SpriteLibrary::add("test/particles/spark", {0.5f, 0.25f});
  ParticleSettings s = burstOnly({{0.f, 1}});
  s.startLifetime = {1.f, 1.f};
  s.startSpeed = {0.f, 0.f};
  s.startSize = {2.f, 2.f};
  // A straight fall from full size to nothing, so at half its life the particle has a factor of
  // 0.5.
  s.sizeOverLifetime.keys = {{0.f, 1.f}, {1.f, 0.f}};
  s.startColor = {1.f, 1.f, 1.f, 1.f};
  s.endColor = {1.f, 0.f, 0.f, 0.f};
  s.sprite = "test/particles/spark";
  s.sortingLayer = "Effects";
  s.sortingOrder = 3;
  ParticleSystem& ps = effect(s);
  ps.gameObject().transform().setPosition({4.f, 1.f, 0.f});
  frames(1);   // emitted, age 0
  frames(32);  // half its life
  DrawList list;
  // Called directly, which yields the draw items without a renderer.
  ps.submit(list);
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& item = list.items()[0];
  EXPECT_EQ(item.kind, DrawKind::Sprite);
  EXPECT_EQ(item.sprite, spark);
  EXPECT_EQ(item.layer, sortingLayerIndex("Effects"));
  EXPECT_EQ(item.order, 3);
  EXPECT_EQ(item.position, (Vec2{4.f, 1.f}));
  EXPECT_FLOAT_EQ(item.size.x, 1.f);   // 2 × half the curve
  EXPECT_FLOAT_EQ(item.size.y, 0.5f);  // the sprite's aspect
  // Green and alpha both run from 1 to 0 over the life, so halfway they stand at 0.5.
  EXPECT_FLOAT_EQ(item.tint.g, 0.5f);
  EXPECT_FLOAT_EQ(item.tint.a, 0.5f);
  // The effect must also be in the registry, from which all renderers can be reached.
  EXPECT_NE(std::find(RenderRegistry::all().begin(), RenderRegistry::all().end(), &ps), RenderRegistry::all().end());
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheirObjectAndWorldParticlesStayBehind) {
  ParticleSettings s = burstOnly({{0.f, 1}});
  // Without speed the particle stays where it was emitted, so any offset drawn later comes from
  // moving the object.
  s.startSpeed = {0.f, 0.f};
  ParticleSystem& local = effect(s);
  s.simulationSpace = SimulationSpace::World;
  ParticleSystem& world = effect(s);
  // Both particles must be emitted at the origin before the objects move; otherwise the two spaces
  // would give the same result.
  frames(1);
  local.gameObject().transform().setPosition({3.f, 0.f, 0.f});
  world.gameObject().transform().setPosition({3.f, 0.f, 0.f});
  DrawList list;
  local.submit(list);
  world.submit(list);
  // Items come in the order of the submit calls, so index 0 is the local effect and index 1 the
  // world one.
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_EQ(list.items()[0].position, (Vec2{3.f, 0.f}));
  EXPECT_EQ(list.items()[1].position, (Vec2{0.f, 0.f}));
  EXPECT_EQ(list.items()[0].kind, DrawKind::Rect);  // no sprite: squares of the tint
}

TEST_F(ParticleTest, GravityAndSpeedMoveParticlesInTheirConeAndDisablingClearsThem) {
  ParticleSettings s = burstOnly({{0.f, 20}});
  s.startSpeed = {2.f, 2.f};
  s.direction = 0.f;
  // The full opening of the cone, so particles leave up to 45 degrees to either side of the
  // direction.
  s.spread = 90.f;
  s.gravity = {0.f, -4.f};
  ParticleSystem& ps = effect(s);
  // This frame only emits the particles at age 0, so the 64 that follow are exactly one second of
  // flight.
  frames(1);
  frames(64);  // one second of flight
  DrawList list;
  ps.submit(list);
  ASSERT_EQ(list.items().size(), 20u);
  for (const DrawItem& item : list.items()) {
    // Within 45 degrees of +x at 2 units/s, then pulled down by 4 units/s² for a second
    // (stepped, so a little over the exact 2 units of drop).
    EXPECT_GT(item.position.x, 1.4f);
    // At 45 degrees the speed of 2 splits into about 1.414 along each axis. Stepped gravity adds
    // up to 4 / 64² × (64 × 65 / 2) = 2.03 units of drop, which lies between the 1.9 and 2.1 used
    // as bounds.
    EXPECT_LT(item.position.y, 1.42f - 1.9f);
    EXPECT_GT(item.position.y, -1.42f - 2.1f);
  }
  // No frame runs after this, so the particles have to go at the moment of disabling.
  ps.gameObject().SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, AnEffectWithItsOwnRandomLeavesTheSeededSequenceAlone) {
  ParticleSettings s = burstOnly({{0.f, 20}});
  // Ranges for speed and size and a circle to emit from give the effect reasons to draw random
  // numbers, so sharing the game's sequence would be noticed.
  s.startSpeed = {1.f, 3.f};
  s.startSize = {0.1f, 0.4f};
  s.shape = ParticleShape::Circle;
  s.radius = 0.5f;
  // The numbers the game draws next, with no effect at all.
  Random::seed(11);
  const float expected = Random::value();

  // The same seed again: the next value equals the expected one only if nothing draws in between.
  Random::seed(11);
  ParticleSystem& own = effect(s);
  // Set before the first step, because the burst draws its numbers when it is emitted.
  own.useOwnRandom(42);
  frames(4);
  // Without this check the comparison below would also pass if nothing had been emitted.
  ASSERT_EQ(own.particleCount(), 20);
  EXPECT_EQ(Random::value(), expected) << "the effect drew from the game's sequence";

  Random::seed(11);
  // The counterpart without its own stream proves that the comparison above can fail, as the same
  // 20 particles now shift the game's sequence.
  ParticleSystem& shared = effect(s);
  frames(4);
  ASSERT_EQ(shared.particleCount(), 20);
  EXPECT_NE(Random::value(), expected) << "an effect without a stream of its own draws from the game's";
}
