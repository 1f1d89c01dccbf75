// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Counts how many frames of the routine's locals are alive, to show frames are freed.
struct Tracker {
  // Points at a counter in the host, which must still exist when the routine's frame is freed.
  int* alive;
  explicit Tracker(int* a) : alive(a) { ++*alive; }
  ~Tracker() { --*alive; }
  // A copy would lower the count without having raised it.
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;
};

class Host : public Component {
 public:
  std::vector<std::string> log;
  int liveFrames = 0;
  double resumedAt = -1.0;
  bool flag = false;

  Routine waitGame(float s) {
    // This local lives in the routine's frame, so its destructor runs when the routine finishes
    // and also when the frame is freed in the middle of a wait.
    Tracker t(&liveFrames);
    co_await WaitForSeconds(s);
    // Records the clock that its wait follows; waitReal records real time instead, so both can be
    // checked against one second.
    resumedAt = Time::time;
    log.emplace_back("game");
  }
  Routine waitReal(float s) {
    co_await WaitForSecondsRealtime(s);
    resumedAt = Time::realtimeSinceStartup;
    log.emplace_back("real");
  }
  Routine waitFlag() {
    co_await WaitUntil([this] { return flag; });
    log.emplace_back("flag");
  }
  Routine inner() {
    log.emplace_back("inner.start");
    co_await WaitForSeconds(0.5f);
    log.emplace_back("inner.end");
  }
  Routine immediate() {
    log.emplace_back("immediate");
    // The co_return is what makes this a coroutine, as it has no wait.
    co_return;
  }
  Routine outer() {
    log.emplace_back("outer.start");
    co_await inner();
    co_await immediate();  // a nested routine that never waits goes on at once
    log.emplace_back("outer.end");
  }
  Routine forever() {
    Tracker t(&liveFrames);
    for (;;) {
      co_await NextFrame();
      log.emplace_back("tick");
    }
  }

  void ping() { log.emplace_back("ping"); }
  void tock() { log.emplace_back("tock"); }
};

// Members are built in the order written, and each one needs the one before: the engine makes the
// object, and the object makes the host.
struct Fixture : ::testing::Test {
  Engine engine;
  GameObject& object = engine.scene().createObject("host");
  Host& host = object.AddComponent<Host>();
};

}  // namespace

using Routines = Fixture;

TEST_F(Routines, GameTimeWaitStopsWithTheClockRealTimeWaitDoesNot) {
  host.StartRoutine(host.waitGame(1.f));
  host.StartRoutine(host.waitReal(1.f));
  Time::timeScale = 0.f;
  // Two real seconds pass while game time stands still, so only the real-time wait can end.
  engine.run(2.0);
  EXPECT_EQ(host.log, (std::vector<std::string>{"real"}));
  EXPECT_NEAR(host.resumedAt, 1.0, kFrame + 1e-9);
  Time::timeScale = 1.f;
  engine.run(1.0);
  EXPECT_EQ(host.log.back(), "game");
  // A wait ends on a frame, so the time may be off by up to one frame. The game wait needed its
  // full second after the clock was let go.
  EXPECT_NEAR(host.resumedAt, 1.0, kFrame + 1e-9);
}

TEST_F(Routines, WaitOfExactlyNFramesResumesOnTheNthFrame) {
  // Six frames are 0.1 s, and as a float that is slightly more than 0.1. Without some tolerance in
  // the wait, it would end on the seventh frame.
  host.StartRoutine(host.waitGame(static_cast<float>(6 * kFrame)));
  for (int i = 0; i < 5; ++i) engine.step(kFrame);
  EXPECT_TRUE(host.log.empty());
  engine.step(kFrame);
  EXPECT_EQ(host.log.size(), 1u);
}

TEST_F(Routines, WaitUntilChecksFromTheNextFrame) {
  host.StartRoutine(host.waitFlag());
  engine.step(kFrame);
  EXPECT_TRUE(host.log.empty());
  host.flag = true;
  engine.step(kFrame);
  EXPECT_EQ(host.log, (std::vector<std::string>{"flag"}));
}

TEST_F(Routines, NestedRoutinesRunInsideTheirCaller) {
  host.StartRoutine(host.outer());
  // No step has been run yet: StartRoutine runs the routine straight away, into the nested one and
  // up to its first wait.
  EXPECT_EQ(host.log, (std::vector<std::string>{"outer.start", "inner.start"}));
  // Just past the nested wait of 0.5 s. Everything after that wait then follows in one go.
  engine.run(0.6);
  EXPECT_EQ(host.log, (std::vector<std::string>{"outer.start", "inner.start", "inner.end", "immediate", "outer.end"}));
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Routines, StopRoutineEndsItAndFreesItsFrame) {
  const RoutineId id = host.StartRoutine(host.forever());
  engine.step(kFrame);
  engine.step(kFrame);
  // Starting runs up to the first NextFrame without a tick, and each of the two steps then adds
  // one.
  EXPECT_EQ(host.log.size(), 2u);
  host.StopRoutine(id);
  engine.step(kFrame);
  EXPECT_EQ(host.log.size(), 2u);
  // The routine never ends by itself, so a count of zero shows that stopping it destroyed its
  // frame.
  EXPECT_EQ(host.liveFrames, 0);
  EXPECT_FALSE(engine.routines().isRunning(id));
}

TEST_F(Routines, DeactivatingTheOwnerCancelsAndReactivatingDoesNotResume) {
  host.StartRoutine(host.forever());
  host.StartRoutine(host.waitGame(0.1f));
  object.SetActive(false);
  engine.run(0.5);
  object.SetActive(true);
  engine.run(0.5);
  // No step ran before the object was switched off, so not even one tick was logged, and a full
  // second of waiting afterwards brings nothing back.
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(host.liveFrames, 0);
  // Starting on an inactive object is refused.
  object.SetActive(false);
  EXPECT_FALSE(host.StartRoutine(host.forever()));
}

TEST_F(Routines, DestroyingTheOwnerCancelsSafely) {
  host.StartRoutine(host.forever());
  host.StartRoutine(host.outer());
  // Leaves one routine waiting in a loop and the other waiting inside a nested one, so both kinds
  // are cancelled in mid-wait.
  engine.step(kFrame);
  Destroy(object);
  engine.step(kFrame);
  engine.run(1.0);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Routines, ARoutineMayStopItselfAndOthers) {
  struct SelfStopper : Component {
    int steps = 0;
    Routine run() {
      for (;;) {
        ++steps;
        // Called from the routine that is being stopped, which still runs on to its next wait. It
        // must not be resumed after that, so the count stays at 3: one step at the start and one
        // in each of two frames.
        if (steps == 3) StopAllRoutines();
        co_await NextFrame();
      }
    }
  };
  auto& s = object.AddComponent<SelfStopper>();
  s.StartRoutine(s.run());
  engine.run(0.5);
  EXPECT_EQ(s.steps, 3);
}

TEST_F(Routines, InvokeAndInvokeRepeatingRunOnGameTimeAndCancel) {
  host.Invoke(&Host::ping, 0.5f);
  host.InvokeRepeating(&Host::tock, 0.f, 0.25f);
  EXPECT_TRUE(host.IsInvoking(&Host::ping));
  // The extra millisecond makes sure that the call due at exactly one second is not missed through
  // rounding.
  engine.run(1.0 + 1e-3);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "ping"), 1);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "tock"), 5);  // 0, .25, .5, .75, 1
  // A single call stops counting as pending once it has run; a repeating one goes on until it is
  // cancelled.
  EXPECT_FALSE(host.IsInvoking(&Host::ping));

  host.CancelInvoke(&Host::tock);
  EXPECT_FALSE(host.IsInvoking(&Host::tock));
  Time::timeScale = 1.f;
  engine.run(1.0);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "tock"), 5);
}

TEST_F(Routines, InvokeWaitsWhileTheClockIsStoppedAndDiesWithItsComponent) {
  host.Invoke(&Host::ping, 0.1f);
  Time::timeScale = 0.f;
  engine.run(1.0);
  EXPECT_TRUE(host.log.empty());
  Time::timeScale = 1.f;
  // The call is still pending here because the stopped clock never reached its 0.1 s. Destroying
  // the component must drop it while the object stays.
  Destroy(host);
  engine.run(1.0);
  SUCCEED();  // under the sanitizers a call into the freed component would fail here
  EXPECT_EQ(engine.scene().find("host")->GetComponent<Host>(), nullptr);
}
