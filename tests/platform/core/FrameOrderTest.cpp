// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace platform;
using testing_support::countOf;
using testing_support::indexOf;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Notes the phases the engine offers to systems.
class PhaseSystem : public EngineSystem {
 public:
  explicit PhaseSystem(Journal& j) : j_(j) {}
  void beginFrame() override { j_.push_back("sys.input"); }
  void fixedStep(float) override { j_.push_back("sys.fixed"); }
  void animate(float, float) override { j_.push_back("sys.animate"); }
  void render() override { j_.push_back("sys.render"); }

 private:
  Journal& j_;
};

class Timed : public Recorder {
 public:
  using Recorder::Recorder;
  void Start() override {
    Recorder::Start();
    StartRoutine(run());
    Invoke(&Timed::delayed, 0.f);
  }
  Routine run() {
    co_await NextFrame();
    note("routine");
    co_await EndOfFrame();
    note("endOfFrame");
  }
  void delayed() { note("invoke"); }
};

}  // namespace

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  engine.addSystem<PhaseSystem>(j);
  engine.scene().createObject("o").AddComponent<Timed>(j, "c");
  engine.step(kFrame);  // Start, routine and invoke registered
  j.clear();
  engine.step(0.021);  // long enough for exactly one fixed step
  const std::vector<std::string> expected = {
      "sys.input", "c.FixedUpdate", "sys.fixed",    "c.Update",     "c.routine",
      "c.invoke",  "sys.animate",   "c.LateUpdate", "c.endOfFrame", "sys.render",
  };
  EXPECT_EQ(j, expected);
}

TEST(FrameOrder, ObjectsCreatedDuringAFrameStartInTheNextOne) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  struct Spawner : Component {
    Journal* j = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      gameObject().scene().createObject("late").AddComponent<Recorder>(*j, "late");
    }
  };
  engine.scene().createObject("s").AddComponent<Spawner>().j = &j;
  engine.step(kFrame);
  // Awake and OnEnable at once, but no Start, Update or LateUpdate in the creating frame.
  EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
  engine.step(kFrame);
  EXPECT_EQ(indexOf(j, "late.Start"), 2);
  EXPECT_EQ(indexOf(j, "late.Update"), 3);
}

TEST(FrameOrder, FixedStepsFollowGameTimeAndStopWithTheClock) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  engine.scene().createObject("o").AddComponent<Recorder>(j, "c");
  engine.step(kFrame);
  j.clear();
  for (int i = 0; i < 60; ++i) engine.step(kFrame);
  EXPECT_EQ(countOf(j, "c.FixedUpdate"), 50);  // one second of 0.02 s steps

  Time::timeScale = 0.f;
  j.clear();
  const double gameTime = Time::time;
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  EXPECT_EQ(countOf(j, "c.FixedUpdate"), 0);
  EXPECT_EQ(countOf(j, "c.Update"), 30);
  EXPECT_DOUBLE_EQ(Time::time, gameTime);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.f);
  EXPECT_NEAR(Time::unscaledDeltaTime, kFrame, 1e-6);

  Time::timeScale = 0.5f;
  j.clear();
  for (int i = 0; i < 60; ++i) engine.step(kFrame);
  EXPECT_EQ(countOf(j, "c.FixedUpdate"), 25);
}

TEST(FrameOrder, FastForwardMultipliesTheRulesScaleAndLeavesRealTimeAlone) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  engine.scene().createObject("o").AddComponent<Recorder>(j, "c");
  engine.step(kFrame);
  Time::fastForward = 2.f;
  j.clear();
  const double gameStart = Time::time, realStart = Time::realtimeSinceStartup;
  for (int i = 0; i < 60; ++i) engine.step(kFrame);
  EXPECT_EQ(countOf(j, "c.FixedUpdate"), 100);  // two seconds of game time in one of real time
  EXPECT_NEAR(Time::time - gameStart, 2.0, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup - realStart, 1.0, 1e-6);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.f) << "the rules' scale is not touched";

  Time::timeScale = 0.f;  // a panel: the clock stands, fast or not
  j.clear();
  const double stood = Time::time;
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  EXPECT_EQ(countOf(j, "c.FixedUpdate"), 0);
  EXPECT_DOUBLE_EQ(Time::time, stood);
  Time::timeScale = 1.f;
  Time::fastForward = 1.f;
}

TEST(FrameOrder, FixedUpdateSeesTheFixedStepAsDeltaTime) {
  Engine engine;
  struct Probe : Component {
    float seen = -1.f;
    bool inFixed = false;
    void FixedUpdate() override {
      seen = Time::deltaTime;
      inFixed = Time::inFixedStep;
    }
  };
  auto& p = engine.scene().createObject("o").AddComponent<Probe>();
  engine.step(kFrame);
  engine.step(0.1);
  EXPECT_FLOAT_EQ(p.seen, Time::fixedDeltaTime);
  EXPECT_TRUE(p.inFixed);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
  EXPECT_FALSE(Time::inFixedStep);
}

TEST(FrameOrder, AVeryLongFrameIsCappedAndRealTimeStillCounts) {
  Engine engine;
  engine.step(2.0);
  EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
  EXPECT_NEAR(Time::time, Time::maximumDeltaTime, 1e-6);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 2.0);
}

TEST(FrameOrder, ApplicationHooksReachActiveComponentsOutsideTheFrame) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  engine.scene().createObject("on").AddComponent<Recorder>(j, "on");
  GameObject& off = engine.scene().createObject("off");
  off.AddComponent<Recorder>(j, "off");
  off.SetActive(false);
  auto& disabled = engine.scene().createObject("disabled").AddComponent<Recorder>(j, "disabled");
  disabled.setEnabled(false);
  engine.scene().createObject("fresh").AddComponent<Recorder>(j, "fresh");  // awake, not started
  j.clear();

  engine.applicationPause(true);
  engine.applicationPause(false);
  engine.applicationFocus(false);
  engine.applicationFocus(true);
  engine.applicationQuit();
  EXPECT_EQ(j, (Journal{"on.Pause", "fresh.Pause", "on.Resume", "fresh.Resume", "on.Blur", "fresh.Blur", "on.Focus",
                        "fresh.Focus", "on.Quit", "fresh.Quit"}));
}

namespace {
// Overrides nothing itself: every hook comes from Recorder.
class InheritsEveryHook : public Recorder {
 public:
  using Recorder::Recorder;
};
// Overrides one per-frame hook only.
class LateOnly : public Component {
 public:
  explicit LateOnly(Journal& j) : j_(j) {}
  void LateUpdate() override { j_.push_back("late.LateUpdate"); }

 private:
  Journal& j_;
};
class ExitOnly : public Component {
 public:
  void OnTriggerExit2D(Collider2D& /*other*/) override {}
};
}  // namespace

TEST(FrameOrder, PerFrameHooksReachEveryClassThatOverridesThemItselfOrThroughABase) {
  EXPECT_EQ(Component::overriddenHooks<Component>(), 0);
  EXPECT_EQ(Component::overriddenHooks<LateOnly>(), Component::kLateUpdateHook);
  EXPECT_EQ(Component::overriddenHooks<ExitOnly>(), Component::kTriggerHooks);
  EXPECT_EQ(Component::overriddenHooks<InheritsEveryHook>(),
            Component::kFixedUpdateHook | Component::kUpdateHook | Component::kLateUpdateHook);

  Journal j;
  Engine engine;
  GameObject& o = engine.scene().createObject("o");
  o.AddComponent<LateOnly>(j);
  o.AddComponent<InheritsEveryHook>(j, "heir");
  engine.step(kFrame);
  j.clear();
  engine.step(0.021);
  EXPECT_EQ(j, (Journal{"heir.FixedUpdate", "heir.Update", "late.LateUpdate", "heir.LateUpdate"}));
}

TEST(FrameOrder, StartAndUpdateKeepCreationOrderAcrossLateStartsAndDestruction) {
  // b waits on an inactive object while a and c start; once it starts, the three update in
  // the order they were made, and a destroyed one leaves the others in that order.
  Journal j;
  Engine engine;
  GameObject& a = engine.scene().createObject("a");
  a.AddComponent<Recorder>(j, "a");
  GameObject& b = engine.scene().createObject("b");
  b.SetActive(false);
  b.AddComponent<Recorder>(j, "b");
  engine.scene().createObject("c").AddComponent<Recorder>(j, "c");
  engine.step(kFrame);
  engine.step(kFrame);
  b.SetActive(true);
  j.clear();
  engine.step(kFrame);
  const auto updates = [&j] {
    Journal out;
    for (const auto& e : j) {
      if (e.ends_with(".Start") || e.ends_with(".Update")) out.push_back(e);
    }
    return out;
  };
  EXPECT_EQ(updates(), (Journal{"b.Start", "a.Update", "b.Update", "c.Update"}));
  Destroy(a);
  engine.step(kFrame);
  j.clear();
  engine.scene().createObject("d").AddComponent<Recorder>(j, "d");
  engine.step(kFrame);
  engine.step(kFrame);
  // Made between frames, d starts in the next one, before the updates.
  EXPECT_EQ(updates(), (Journal{"d.Start", "b.Update", "c.Update", "d.Update", "b.Update", "c.Update", "d.Update"}));
}
