// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

using namespace platform;

namespace {

// Feeds pointer, touch and back-key events into Input, by hand or through a timed script, and
// checks what game code sees frame by frame. The fixture steps an engine that has an InputSystem
// and takes one snapshot of the static Input state after each step. Events go into a queue, and a
// frame stops at a press or release, so quick taps spread over several frames. Events must
// therefore be fed or scripted before the frames that should show them.
constexpr double kFrame = 1.0 / 60.0;

// What Input reported in one frame.
struct FrameInput {
  bool down = false;
  bool held = false;
  bool up = false;
  bool back = false;
  Vec2 position{};
  int touches = 0;
};

// Steps the engine and records Input as game code sees it each frame.
class InputRun : public ::testing::Test {
 protected:
  // addSystem hands back a reference to the system it created, which is kept to reach its script.
  InputRun() : input_(engine_.addSystem<InputSystem>()) {}

  std::vector<FrameInput> run(int frames) {
    std::vector<FrameInput> seen;
    for (int i = 0; i < frames; ++i) {
      engine_.step(kFrame);
      // Read after the step and before the next one, since the down, up and back flags hold for a
      // single frame. The values are matched to FrameInput by position, so their order must follow
      // its fields.
      seen.push_back({Input::pointerDown(), Input::pointerHeld(), Input::pointerUp(), Input::backPressed(),
                      Input::pointerPosition(), Input::touchCount()});
    }
    return seen;
  }
  // Gives the zero-based index of the first frame in which the chosen flag is set, or -1 if none
  // has it. Index i is the state after i + 1 steps, so index 2 means 3/60 s.
  static int firstFrame(const std::vector<FrameInput>& seen, bool FrameInput::*flag) {
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (seen[i].*flag) return static_cast<int>(i);
    }
    return -1;
  }

  // Must stay declared before input_, because members are initialised in declaration order and
  // input_ is obtained from the engine.
  Engine engine_;
  InputSystem& input_;
};

}  // namespace

TEST_F(InputRun, PressAndReleaseBetweenFramesShowInTwoFrames) {
  Input::feedPointerDown({100.f, 200.f});
  // Both events are queued before any frame runs. Frame 0 takes the press alone and the release
  // waits for frame 1, so a tap shorter than a frame is still seen as down and then up.
  Input::feedPointerUp({110.f, 200.f});
  const auto seen = run(3);
  EXPECT_TRUE(seen[0].down);
  EXPECT_TRUE(seen[0].held);
  EXPECT_FALSE(seen[0].up);
  EXPECT_EQ(seen[0].position, (Vec2{100.f, 200.f}));
  EXPECT_EQ(seen[0].touches, 1);
  EXPECT_FALSE(seen[1].down);
  EXPECT_FALSE(seen[1].held);
  EXPECT_TRUE(seen[1].up);
  EXPECT_EQ(seen[1].position, (Vec2{110.f, 200.f}));
  EXPECT_EQ(seen[1].touches, 0);
  EXPECT_FALSE(seen[2].up);
}

TEST_F(InputRun, TouchCountCountsEveryFingerButOnlyThePrimaryMovesThePointer) {
  Input::feedPointerDown({10.f, 10.f});
  // The last argument is the finger; without it the event belongs to the primary one.
  Input::feedPointerDown({500.f, 500.f}, 1);
  Input::feedPointerDown({600.f, 600.f}, 2);
  auto seen = run(1);
  EXPECT_EQ(seen[0].touches, 3);
  EXPECT_EQ(seen[0].position, (Vec2{10.f, 10.f}));

  Input::feedPointerUp({500.f, 500.f}, 1);
  // Finger 2 travels to 700, but the pointer has to stay at 10, 10, where the primary finger
  // rests.
  Input::feedPointerMove({700.f, 700.f}, 2);
  seen = run(1);
  EXPECT_EQ(seen[0].touches, 2);
  EXPECT_TRUE(seen[0].held);
  EXPECT_EQ(seen[0].position, (Vec2{10.f, 10.f}));

  // The primary lifts while a second finger stays: the pointer is up, one touch remains.
  Input::feedPointerUp({10.f, 10.f});
  seen = run(1);
  EXPECT_TRUE(seen[0].up);
  EXPECT_EQ(seen[0].touches, 1);
}

TEST_F(InputRun, ScriptedTapPressesInOneFrameAndReleasesInTheNext) {
  input_.script().tap(0.05, {300.f, 400.f});
  const auto seen = run(8);
  // Real time reaches 0.05 s in the third frame (3/60 = 0.05).
  EXPECT_EQ(firstFrame(seen, &FrameInput::down), 2);
  // The release comes one frame after the press even though a tap is scripted at a single time.
  EXPECT_EQ(firstFrame(seen, &FrameInput::up), 3);
  EXPECT_EQ(seen[2].position, (Vec2{300.f, 400.f}));
  EXPECT_TRUE(input_.script().empty());
}

TEST_F(InputRun, ScriptedHoldAndBackKey) {
  input_.script().hold(0.0, {50.f, 60.f}, 0.1);
  // The back key falls due in the middle of the hold, at 3/60 s or index 2, and must not cut the
  // hold short.
  input_.script().back(0.05);
  const auto seen = run(10);
  EXPECT_EQ(firstFrame(seen, &FrameInput::down), 0);
  EXPECT_EQ(firstFrame(seen, &FrameInput::back), 2);
  EXPECT_EQ(firstFrame(seen, &FrameInput::up), 5);  // 6/60 = 0.1 s
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(seen[static_cast<std::size_t>(i)].held) << "frame " << i;
}

TEST_F(InputRun, ScriptedDragMovesTheHeldPointerAlongTheLine) {
  input_.script().drag(0.0, {0.f, 100.f}, {600.f, 100.f}, 0.1);
  const auto seen = run(10);
  ASSERT_TRUE(seen[0].down);
  EXPECT_EQ(seen[0].position, (Vec2{0.f, 100.f}));  // where it went down, not where it moved next
  // Frames 1 to 4 lie strictly between press and release, so x has to grow in each of them and
  // stay below the end point.
  for (int i = 1; i < 5; ++i) {
    const auto& f = seen[static_cast<std::size_t>(i)];
    EXPECT_TRUE(f.held) << "frame " << i;
    EXPECT_GT(f.position.x, seen[static_cast<std::size_t>(i) - 1].position.x) << "frame " << i;
    EXPECT_LT(f.position.x, 600.f) << "frame " << i;
  }
  EXPECT_EQ(firstFrame(seen, &FrameInput::up), 5);
  // The release is reported at the exact end of the line, not at the last position reached in
  // between.
  EXPECT_EQ(seen[5].position, (Vec2{600.f, 100.f}));
}

TEST_F(InputRun, APressIsReportedWhereItWentDownEvenWithMovesQueuedBehindIt) {
  Input::feedPointerDown({10.f, 10.f});
  Input::feedPointerMove({20.f, 20.f});
  Input::feedPointerMove({30.f, 30.f});
  // Frame 0 stops after the press. Frame 1 then takes both moves together, so only the last of
  // them, 30, 30, is visible.
  const auto seen = run(2);
  EXPECT_EQ(seen[0].position, (Vec2{10.f, 10.f}));
  EXPECT_TRUE(seen[1].held);
  EXPECT_EQ(seen[1].position, (Vec2{30.f, 30.f}));
}

TEST(ScriptedInput, EventsOfEqualTimeKeepTheirOrderAndLateOnesWait) {
  // Input is static and this test has no fixture, so it starts by dropping whatever earlier tests
  // left behind.
  Input::reset();
  ScriptedInput script;
  // Added first although it is due last: the script must order events by time, and by insertion
  // only where times are equal.
  script.up(1.0, {2.f, 2.f});
  script.down(0.5, {1.f, 1.f});
  script.move(1.0, {3.f, 3.f});  // same time as the up, queued after it
  // 0.4 is before the earliest event at 0.5, so all three stay pending and the frame sees no
  // press.
  script.feedDue(0.4);
  Input::beginFrame();
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_EQ(script.pending(), 3u);

  // An event due exactly at the given time counts as due, so this one call hands over all three.
  // The frames below then show the press, the release and the later move one after another.
  script.feedDue(1.0);
  EXPECT_TRUE(script.empty());
  Input::beginFrame();
  EXPECT_TRUE(Input::pointerDown());
  Input::beginFrame();
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{2.f, 2.f}));
  Input::beginFrame();
  EXPECT_EQ(Input::pointerPosition(), (Vec2{3.f, 3.f}));
}
