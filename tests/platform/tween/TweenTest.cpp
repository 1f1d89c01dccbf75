// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

using namespace platform;

namespace {

// A power of two, so frame times add up exactly: 16 frames are 0.25 s.
constexpr double kFrame = 1.0 / 64.0;

// Gives each test a fresh engine with a TweenSystem in it. The tests create tweens through the
// static Tween calls, then advance time by whole frames and read the transforms back. With 64
// frames to the second, the usual 0.25 s tween ends on frame 16 and is half done on frame 8.
class TweenTest : public testing::Test {
 protected:
  TweenTest() : tweens(engine.addSystem<TweenSystem>()) {}
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  GameObject& object(const char* name = "o") { return engine.scene().createObject(name); }

  // Declared before the tweens reference because members are initialised in this order and the
  // constructor calls addSystem on the engine.
  Engine engine;
  TweenSystem& tweens;
};

}  // namespace

TEST_F(TweenTest, MoveScaleAndValueLandExactlyOnTheirTargetsAfterTheirDuration) {
  GameObject& o = object();
  o.transform().setPosition({0.1f, 0.2f, 0.f});
  Tween::move(o, {0.7f, -0.3f, 0.f}, 0.25f, {.ease = Ease::OutBack});
  Tween::scale(o, {1.3f, 0.3f, 1.f}, 0.25f, {.ease = Ease::InOutElastic});
  float value = 0.f;
  Tween::value(&o, 0.1f, 0.7f, 0.25f, [&](float v) { value = v; }, {.ease = Ease::InSine});

  frames(8);
  EXPECT_GT(o.transform().position().x, 0.7f);  // the back curve overshoots on its way
  frames(7);                                    // one frame short
  EXPECT_NE(o.transform().position(), (Vec3{0.7f, -0.3f, 0.f}));
  frames(1);
  // Compared exactly on purpose. Values such as 0.1 and 0.7 have no exact float form, so a start
  // plus a scaled difference could miss by a last bit; the final frame has to give the target
  // itself.
  EXPECT_EQ(o.transform().position(), (Vec3{0.7f, -0.3f, 0.f}));
  EXPECT_EQ(o.transform().localScale(), (Vec3{1.3f, 0.3f, 1.f}));
  EXPECT_EQ(value, 0.7f);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, HalfwayValueFollowsTheEasingAndStartsTheFrameAfterCreation) {
  GameObject& o = object();
  o.transform().setLocalScale({0.f, 1.f, 0.f});
  Tween::scaleX(o, 1.f, 0.25f, {.ease = Ease::InSine});
  // Creating a tween leaves the object untouched until the engine steps.
  EXPECT_EQ(o.transform().localScale().x, 0.f);
  frames(8);
  EXPECT_NEAR(o.transform().localScale().x, evaluate(Ease::InSine, 0.5f), 1e-6f);
  EXPECT_EQ(o.transform().localScale().y, 1.f);  // scaleX leaves the other axes alone
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheClockIsStoppedAndGameTimeTweensWait) {
  GameObject& real = object("real");
  GameObject& game = object("game");
  // Stops game time only; the engine is still stepped, which is what real-time tweens count.
  Time::timeScale = 0.f;
  bool realDone = false;
  Tween::scale(real, {2.f, 2.f, 2.f}, 0.25f, {.realTime = true, .onComplete = [&] { realDone = true; }});
  Tween::scale(game, {2.f, 2.f, 2.f}, 0.25f);
  // 20 frames are 0.3125 s, enough for the real-time tween to finish.
  frames(20);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(real.transform().localScale(), (Vec3{2.f, 2.f, 2.f}));
  EXPECT_EQ(game.transform().localScale(), Vec3::one());
  // Also restores the shared static for whatever runs next. The waiting tween has used none of its
  // time, so it needs a full 16 frames from here.
  Time::timeScale = 1.f;
  frames(16);
  EXPECT_EQ(game.transform().localScale(), (Vec3{2.f, 2.f, 2.f}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  GameObject& o = object();
  // 8 frames of delay, then 16 of movement. The start is read as 2 when the delay ends, so half
  // way is 2 + (4 - 2) * 0.5 = 3; a start read at creation would give 2.
  Tween::moveX(o, 4.f, 0.25f, {.delay = 0.125f});
  frames(4);
  o.transform().setPosition({2.f, 5.f, 0.f});  // moved during the delay
  frames(4);
  EXPECT_EQ(o.transform().position().x, 2.f);  // the delay (8 frames) just ended
  frames(8);
  EXPECT_FLOAT_EQ(o.transform().position().x, 3.f);  // half way from 2, not from 0
  EXPECT_EQ(o.transform().position().y, 5.f);        // moveX writes x only
  frames(8);
  EXPECT_EQ(o.transform().position().x, 4.f);
}

TEST_F(TweenTest, PingPongGoesThereAndBackForeverAndAFiniteOneEndsAtItsStart) {
  GameObject& rock = object("rock");
  Tween::rotateZ(rock, 5.f, 0.25f, {.ease = Ease::InOutSine, .local = true, .loop = TweenLoop::PingPong});
  std::vector<float> angles;
  for (int i = 0; i < 64; ++i) {
    frames(1);
    // Entry i is the angle after i + 1 frames, so index 15 is frame 16, the far end, and index 23
    // is frame 24, half way back.
    angles.push_back(rock.transform().localEulerZ());
  }
  EXPECT_NEAR(angles[15], 5.f, 1e-4f);   // there after 0.25 s
  EXPECT_NEAR(angles[31], 0.f, 1e-4f);   // back after 0.5 s
  EXPECT_NEAR(angles[47], 5.f, 1e-4f);   // and again
  EXPECT_NEAR(angles[23], 2.5f, 1e-4f);  // the way back mirrors the way out
  // With no cycle count given, the loop goes on until something ends it.
  EXPECT_TRUE(Tween::isTweening(rock));

  GameObject& once = object("once");
  once.transform().setPosition({0.1f, 0.f, 0.f});
  int done = 0;
  // One ping-pong cycle is the way out and the way back, 0.5 s. Two cycles take 1 s, so completion
  // falls on frame 64 and not on frame 63.
  Tween::moveX(once, 0.7f, 0.25f,
               {.ease = Ease::OutQuad, .loop = TweenLoop::PingPong, .cycles = 2, .onComplete = [&] { ++done; }});
  frames(63);
  EXPECT_EQ(done, 0);
  frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(once.transform().position().x, 0.1f);  // exactly its start
  EXPECT_FALSE(Tween::isTweening(once));
}

TEST_F(TweenTest, RestartLoopJumpsBackEachCycleAndLandsOnTheTargetAtTheEnd) {
  GameObject& o = object();
  int done = 0;
  Tween::scaleY(o, 3.f, 0.25f, {.loop = TweenLoop::Restart, .cycles = 2, .onComplete = [&] { ++done; }});
  frames(16);
  EXPECT_EQ(o.transform().localScale().y, 1.f);  // the second cycle begins at the start value
  frames(8);
  // Half way through the second cycle: 1 + (3 - 1) * 0.5 = 2.
  EXPECT_FLOAT_EQ(o.transform().localScale().y, 2.f);
  frames(8);
  // Only the last cycle stays on the target; the earlier one gave way to the start value on the
  // frame it ended.
  EXPECT_EQ(o.transform().localScale().y, 3.f);
  // Completion is called once for the whole loop, not once per cycle.
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DestroyingTheObjectEndsItsTweensWithoutCallbacks) {
  GameObject& o = object();
  int completions = 0;
  int updatesAfterDestroy = 0;
  bool destroyed = false;
  Tween::scale(o, {2.f, 2.f, 2.f}, 0.25f, {.onComplete = [&] { ++completions; }});
  // The object passed first owns this tween, so a tween that only calls a function also ends with
  // its object. The flag makes the counter ignore updates from before the destruction.
  Tween::value(&o, 0.f, 1.f, 0.25f, [&](float) { updatesAfterDestroy += destroyed ? 1 : 0; },
               {.onComplete = [&] { ++completions; }});
  frames(4);
  Destroy(o);
  destroyed = true;  // pending destruction already ends them
  // Well past the 12 frames both tweens had left, so a surviving one would have completed.
  frames(30);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updatesAfterDestroy, 0);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, CancelStopsWhereItStandsAndCancelAllTouchesOnlyThatObject) {
  GameObject& a = object("a");
  GameObject& b = object("b");
  bool called = false;
  const TweenId id = Tween::moveX(a, 1.f, 0.25f, {.onComplete = [&] { called = true; }});
  Tween::moveY(a, 1.f, 0.25f);
  Tween::moveY(b, 1.f, 0.25f);
  frames(8);
  Tween::cancel(id);
  // Inactive at once, without waiting for another frame.
  EXPECT_FALSE(Tween::isActive(id));
  frames(16);
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(a.transform().position().x, 0.5f);  // held where it was cancelled
  EXPECT_EQ(a.transform().position().y, 1.f);         // the other tween ran on

  Tween::scale(a, {2.f, 2.f, 2.f}, 1.f);
  Tween::rotateZ(a, 90.f, 1.f);
  Tween::scale(b, {2.f, 2.f, 2.f}, 1.f);
  Tween::cancelAll(a);
  EXPECT_FALSE(Tween::isTweening(a));
  EXPECT_TRUE(Tween::isTweening(b));
  Tween::cancel(9999);  // unknown: ignored
}

TEST_F(TweenTest, CompletionMayChainTheNextTweenAndLocalMovesFollowTheParent) {
  GameObject& parent = object("parent");
  parent.transform().setPosition({10.f, 0.f, 0.f});
  GameObject& child = engine.scene().createObject("child", &parent);
  // The callback creates a tween while the system is in the middle of its step, so the system has
  // to accept new tweens during its own update. The chained one gets its full 16 frames
  // afterwards.
  Tween::move(child, {1.f, 1.f, 0.f}, 0.25f, {.local = true, .onComplete = [&] {
                                                Tween::move(child, {0.f, 0.f, 0.f}, 0.25f, {.local = true});
                                              }});
  frames(16);
  EXPECT_EQ(child.transform().localPosition(), (Vec3{1.f, 1.f, 0.f}));
  // The parent stands at x 10, so local x 1 is world x 11.
  EXPECT_EQ(child.transform().position(), (Vec3{11.f, 1.f, 0.f}));
  frames(16);
  EXPECT_EQ(child.transform().localPosition(), (Vec3{0.f, 0.f, 0.f}));
}

TEST_F(TweenTest, ColourTweenBlendsEveryChannelAndLandsOnTheTarget) {
  Color seen{};
  const Color from{1.f, 0.f, 0.f, 1.f};
  const Color to{0.f, 0.2f, 1.f, 0.f};
  // With a null owner the tween is tied to no object, so no destruction ends it.
  Tween::color(nullptr, from, to, 0.25f, [&](Color c) { seen = c; });
  frames(8);
  EXPECT_FLOAT_EQ(seen.r, 0.5f);
  EXPECT_FLOAT_EQ(seen.a, 0.5f);
  frames(8);
  EXPECT_EQ(seen, to);
}

// Uses a plain TEST because the fixture would add the system. Id 0 is the answer when no tween was
// created.
TEST(TweenWithoutSystem, IsDroppedWithAnError) {
  Engine engine;
  GameObject& o = engine.scene().createObject("o");
  EXPECT_EQ(Tween::scale(o, {2.f, 2.f, 2.f}, 0.1f), 0u);
  EXPECT_FALSE(Tween::isTweening(o));
}
