// SPDX-License-Identifier: MIT
// SDL events into Input (design units through the letterbox), quitting, and the loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/window/RunWindowed.h"
#include "platform/window/WindowSystem.h"

using namespace platform;
using testing_support::testWindowOptions;

namespace {

// Builds a zeroed event, so the fields not set here read as 0. x and y are window points counted
// from the top-left, as SDL reports them. The default `which` of 0 is not SDL_TOUCH_MOUSEID, the
// id SDL gives to mouse events it makes up from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger coordinates are fractions of the whole window, bars included, and not points: in an
// 800x600 window a y of 0.125 is point 75, the top edge of the picture. The id ties the down,
// motion and up events of one finger together.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// What Input shows after one frame's events.
struct Frame {
  const char* what;
  std::vector<SDL_Event> events;
  // down, up and back hold for the one frame of their event; held lasts from the press to the
  // release.
  bool down, held, up, back;
  int touches;
  // In design units with y pointing up, so the picture's top-left is (0, 1080).
  Vec2 position;
};

}  // namespace

TEST(WindowEvents, MouseTouchAndKeysReachInputInDesignUnits) {
  std::string why;
  // 800x600 points: the picture is 800x450 at y 75..525.
  auto window = Window::open(testWindowOptions(800, 600), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  WindowSystem system(std::move(window));
  Input::reset();

  // The rows share one Input and run in order, each starting from the state the row before left,
  // so they can't be reordered or dropped singly. Points turn into design units by 1920 / 800 =
  // 2.4: x * 2.4 and 1080 - (y - 75) * 2.4. Point (400, 600) gives (960, 1080 - 1260 = -180),
  // which shows that positions in the bars are not clamped to the picture.
  const std::vector<Frame> frames = {
      {"left press in the middle",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300)},
       true,
       true,
       false,
       false,
       1,
       {960, 540}},
      {"drag to the picture's top-left", {mouseMotion(0, 75)}, false, true, false, false, 1, {0, 1080}},
      {"release at the bottom-right",
       {mouseButton(SDL_MOUSEBUTTONUP, 800, 525)},
       false,
       false,
       true,
       false,
       0,
       {1920, 0}},
      {"into the bottom bar", {mouseMotion(400, 600)}, false, false, false, false, 0, {960, -180}},
      {"right button and touch copies of the mouse are ignored",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       false,
       false,
       false,
       false,
       0,
       {960, -180}},
      {"first finger is the pointer",
       {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)},
       true,
       true,
       false,
       false,
       1,
       {960, 540}},
      {"a second finger only counts",
       {finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f), finger(SDL_FINGERMOTION, 78, 0.f, 0.5f)},
       false,
       true,
       false,
       false,
       2,
       {960, 540}},
      {"the first finger moves the pointer",
       {finger(SDL_FINGERMOTION, 77, 0.75f, 0.125f)},
       false,
       true,
       false,
       false,
       2,
       {1440, 1080}},
      {"the first finger lifts", {finger(SDL_FINGERUP, 77, 0.75f, 0.125f)}, false, false, true, false, 1, {1440, 1080}},
      {"the second lifts", {finger(SDL_FINGERUP, 78, 0.f, 0.5f)}, false, false, false, false, 0, {1440, 1080}},
      {"Escape is back", {key(SDLK_ESCAPE)}, false, false, false, true, 0, {1440, 1080}},
      {"a held key repeating is not", {key(SDLK_ESCAPE, 1)}, false, false, false, false, 0, {1440, 1080}},
      {"a phone's back key", {key(SDLK_AC_BACK)}, false, false, false, true, 0, {1440, 1080}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    for (const SDL_Event& e : f.events) system.handleEvent(e);
    // Has to follow the events: the checks below read the frame that this call opens from what was
    // fed before it.
    Input::beginFrame();
    EXPECT_EQ(Input::pointerDown(), f.down);
    EXPECT_EQ(Input::pointerHeld(), f.held);
    EXPECT_EQ(Input::pointerUp(), f.up);
    EXPECT_EQ(Input::backPressed(), f.back);
    EXPECT_EQ(Input::touchCount(), f.touches);
    EXPECT_NEAR(Input::pointerPosition().x, f.position.x, 1e-3f);
    EXPECT_NEAR(Input::pointerPosition().y, f.position.y, 1e-3f);
  }
  // None of the rows, Escape included, may have asked to quit.
  EXPECT_FALSE(system.quitRequested());
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  system.handleEvent(close);
  EXPECT_TRUE(system.quitRequested());
}

TEST(WindowEvents, F11TogglesFullscreen) {
  std::string why;
  auto window = Window::open(testWindowOptions(640, 360), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  WindowSystem system(std::move(window));
  ASSERT_FALSE(system.window().isFullscreen());
  system.handleEvent(key(SDLK_F11));
  EXPECT_TRUE(system.window().isFullscreen());
  system.handleEvent(key(SDLK_F11));
  EXPECT_FALSE(system.window().isFullscreen());
}

TEST(RunWindowed, StepsTheEngineAndReturnsWhenTheWindowCloses) {
  std::string why;
  // The probe window is a temporary, gone before the loop opens its own.
  if (!Window::open(testWindowOptions(320, 180), why)) GTEST_SKIP() << "no window can open here: " << why;
  Engine engine;
  // With no WindowSystem yet, the loop opens one from its options.
  const RunWindowedOptions options{.window = testWindowOptions(320, 180), .maxFrames = 3, .pace = false};
  EXPECT_EQ(runWindowed(engine, options), 0);
  EXPECT_EQ(Time::frameCount, 3);
  // The system the loop added stays in the engine after the run has returned.
  ASSERT_NE(engine.system<WindowSystem>(), nullptr);
  EXPECT_GT(Time::realtimeSinceStartup, 0.0);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL copies the event into its queue, where it waits for the next run; pushed before the first
  // run, it would have ended that one instead.
  SDL_PushEvent(&quit);
  EXPECT_EQ(runWindowed(engine, {.maxFrames = 0, .pace = false}), 0);
  EXPECT_EQ(Time::frameCount, 3) << "the quit came before any frame";
}
