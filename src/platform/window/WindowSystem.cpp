// SPDX-License-Identifier: MIT
#include "platform/window/WindowSystem.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ScreenCover.h"

namespace platform {

namespace {

// Turns SDL events into pointer input and pending state changes, and turns the scene into
// presented frames, PNG files or raw pixels. Events are converted from window points to design
// units and passed to Input, while quit, pause and focus changes wait in members until the caller
// asks for them. On-screen frames, screenshots and frame captures share drawFrame, which leaves
// the picture in the back buffer; only render presents it. The two capture paths read the pixels
// back straight after drawing, before any present.
enum class PointerPhase { Down, Move, Up };

// Mouse callers leave out `finger` and so act as Input::kPrimary; touch callers pass their slot
// index in fingers_.
void feed(PointerPhase phase, Vec2 design, int finger = Input::kPrimary) {
  switch (phase) {
    case PointerPhase::Down:
      Input::feedPointerDown(design, finger);
      break;
    case PointerPhase::Move:
      Input::feedPointerMove(design, finger);
      break;
    case PointerPhase::Up:
      Input::feedPointerUp(design, finger);
      break;
  }
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

// Members are initialised in declaration order, so window_ already holds the window when renderer_
// and throttle_ use it; the parameter is empty by then. `window` must not be null.
WindowSystem::WindowSystem(std::unique_ptr<Window> window, Drawing drawing)
    : window_(std::move(window)), renderer_(window_->renderer()), throttle_(window_->renderer()), drawing_(drawing) {}

// Draws without presenting, so the caller can still read the pixels. While a cover is shown it
// returns before the screen-load check, so a screen loaded behind the cover is noticed on the
// first scene frame after it.
void WindowSystem::drawFrame() {
  if (const CoverPicture* cover = ScreenCover::current()) {
    renderer_.drawCover(*cover);
    return;
  }
  renderer_.releaseCover();
  // A new screen draws from pages of its own; the last screen's go first.
  if (Engine::exists() && Engine::current().screenLoads() != screenLoads_) {
    // Only a difference matters: if the count goes from 3 to 5 between frames, the pages are
    // dropped once. This has to precede draw, which places the sprites it needs on the new pages.
    screenLoads_ = Engine::current().screenLoads();
    renderer_.screenChanged();
  }
  RenderRegistry::collect(list_);
  const Camera* camera = Camera::main();
  // Without a main camera the scene is drawn around a default Vec2.
  renderer_.draw(list_, camera != nullptr ? camera->center() : Vec2{});
}

void WindowSystem::render() {
  if (drawing_ != Drawing::EachFrame) return;
  drawFrame();
  SDL_RenderPresent(&window_->renderer());
  throttle_.framePresented();
}

void WindowSystem::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
      // Only a minimised window counts as the background; a restore from a maximised one
      // is no return.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
        // The latest change wins: a minimise and a restore before the next takePauseChange leave
        // false, not an empty value.
        minimized_ = true;
        pauseChange_ = true;
      }
      if ((event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) ||
          (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_)) {
        // Each accepted event flips focused_, so a pending change is always the opposite of the
        // new one. Starting focused, a loss stores false, a gain then clears it, and another loss
        // stores false again.
        focused_ = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // A loss and a return within one frame cancel out.
        focusChange_ = focusChange_ ? std::nullopt : std::optional<bool>(focused_);
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
        minimized_ = false;
        pauseChange_ = false;
      }
      break;
    case SDL_KEYDOWN:
      // Key repeats are dropped, so holding F11 toggles once and holding Escape gives one back.
      if (event.key.repeat != 0) break;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) Input::feedBack();
      if (event.key.keysym.sym == SDLK_F11) window_->toggleFullscreen();
      break;
    // Touches arrive twice, as fingers and as synthesised mouse events; the mouse copies
    // are dropped, and so are the finger copies SDL may make of real mouse events.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      feed(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
           window_->pointToDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      feed(PointerPhase::Move,
           window_->pointToDesign({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // A lifted finger leaves its old id in the slot, so `down` must be checked along with the
      // id.
      auto slot = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.down && f.id == event.tfinger.fingerId; });
      PointerPhase phase = PointerPhase::Move;
      if (event.type == SDL_FINGERDOWN) {
        // A new finger takes the lowest free id, so the primary pointer is the first one down.
        if (slot != fingers_.end()) break;
        // If fingers A and B hold slots 0 and 1 and A lifts, the next finger down takes slot 0
        // while B keeps 1.
        slot = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; });
        // With all ten slots taken, a further finger is ignored; its later motion and release find
        // no slot and are dropped below.
        if (slot == fingers_.end()) break;
        *slot = {event.tfinger.fingerId, true};
        phase = PointerPhase::Down;
      } else if (slot == fingers_.end()) {
        break;
      } else if (event.type == SDL_FINGERUP) {
        // Freeing the slot leaves the iterator valid, so the release is still fed under the
        // finger's own index.
        slot->down = false;
        phase = PointerPhase::Up;
      }
      // Finger positions are fractions of the window.
      int w = 0, h = 0;
      // The fractions are scaled to window points, which pointToDesign expects: (0.5, 0.25) in a
      // 1280x720 window is point (640, 180).
      SDL_GetWindowSize(&window_->sdlWindow(), &w, &h);
      feed(phase,
           window_->pointToDesign({event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)}),
           static_cast<int>(slot - fingers_.begin()));
      break;
    }
    default:
      break;
  }
}

// Draws a fresh frame itself, so it works in both Drawing modes.
bool WindowSystem::saveScreenshot(const std::string& path) {
  // Read back before presenting: after a present the back buffer's contents are undefined.
  drawFrame();
  SDL_Renderer& r = window_->renderer();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(&r, &w, &h);
  // RGBA32 means the bytes lie in R, G, B, A order on any machine. The surface may pad its rows,
  // so its own pitch is passed to the read.
  const std::unique_ptr<SDL_Surface, SurfaceDeleter> shot(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!shot || SDL_RenderReadPixels(&r, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
    Log::error("screenshot {}: cannot read the frame: {}", path, SDL_GetError());
    return false;
  }
  if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
    Log::error("screenshot {}: cannot write: {}", path, IMG_GetError());
    return false;
  }
  Log::info("screenshot {}: {}x{}", path, w, h);
  return true;
}

bool WindowSystem::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  drawFrame();
  SDL_Renderer& r = window_->renderer();
  SDL_GetRendererOutputSize(&r, &width, &height);
  // Widened before multiplying, so the product is not computed in int. A 1920x1080 frame takes
  // 8,294,400 bytes. Rows are packed without padding, which is why the pitch below is width * 4.
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // On failure `width`, `height` and the size of `rgba` have already been changed, so callers must
  // go by the return value.
  if (SDL_RenderReadPixels(&r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    Log::error("frame capture: cannot read the frame: {}", SDL_GetError());
    return false;
  }
  return true;
}

bool saveScreenshot(const std::string& path) {
  // Engine::exists is asked first, so current is reached only when there is an engine; a missing
  // engine and a missing window system both end in the null check below.
  WindowSystem* window = Engine::exists() ? Engine::current().system<WindowSystem>() : nullptr;
  if (window == nullptr) {
    Log::error("screenshot {}: there is no window", path);
    return false;
  }
  return window->saveScreenshot(path);
}

}  // namespace platform
