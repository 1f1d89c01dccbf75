// SPDX-License-Identifier: MIT
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Brings up SDL video, a window and its renderer in one call, then answers questions about size,
// refresh rate and fullscreen. Window::open fills in a Window step by step, and any early return
// destroys the partly built object, whose destructor undoes only the steps that succeeded. The
// sizes and the fullscreen state are asked of SDL on each call instead of being stored, so a
// resize needs no notification here.
constexpr int kDefaultRefreshRate = 60;
constexpr const char* kDefaultDriver = "opengl";
constexpr const char* kFallbackDriver = "software";

// SDL reads these hints while it creates the renderer, so they have to be set before the last
// line. Index -1 lets SDL choose a driver, and the driver hint steers that choice. Returns null on
// failure, with the reason left in SDL_GetError.
SDL_Renderer* createRenderer(SDL_Window* window, const char* driver, bool vsync) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const bool software = SDL_strcmp(driver, kFallbackDriver) == 0;
  // The software renderer draws into the window's surface. Left to itself, SDL shows that
  // surface through a second, OpenGL renderer (its "framebuffer acceleration"): on Mesa's
  // llvmpipe that upload and copy cost more than the software renderer's whole frame. The
  // window system's own framebuffer (X11 shared memory, the offscreen driver's buffer) shows
  // it for a fraction of that. Drivers without one (Wayland) keep SDL's texture.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  return SDL_CreateRenderer(window, -1, flags);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  // SDL picks its video driver during SDL_InitSubSystem, so the hint must come first.
  if (options.offscreen && std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  auto w = std::make_unique<Window>(Key{});
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video driver: ") + SDL_GetError();
    return nullptr;
  }
  // Set only after the init succeeded, so the destructor balances exactly one successful
  // SDL_InitSubSystem.
  w->videoInitialised_ = true;
  // PNG for screenshots; SVG needs no initialisation.
  IMG_Init(IMG_INIT_PNG);

  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (w->window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }

  const std::string wanted = options.renderDriver.empty() ? kDefaultDriver : options.renderDriver;
  w->renderer_ = createRenderer(w->window_, wanted.c_str(), options.vsync);
  // The reason is logged before the second attempt, which may replace SDL's error text. When
  // software was the driver asked for, there is no retry.
  if (w->renderer_ == nullptr && wanted != kFallbackDriver) {
    Log::info("window: the {} renderer is unavailable ({}), using software", wanted, SDL_GetError());
    w->renderer_ = createRenderer(w->window_, kFallbackDriver, options.vsync);
  }
  if (w->renderer_ == nullptr) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  // The hint is only a preference, so the name and vsync state come from the renderer that was
  // really made, not from the options.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  w->rendererName_ = info.name != nullptr ? info.name : "";
  w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  Log::info("window: {}x{} points, {} renderer{}", options.width, options.height, w->rendererName_,
            w->vsync_ ? ", vsync" : "");
  return w;
}

Window::~Window() {
  // Reverse order of creation: the renderer draws into the window, and both need the video
  // subsystem.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // A negative index must not reach SDL_GetCurrentDisplayMode. SDL reports a rate of 0 when it is
  // unknown.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return kDefaultRefreshRate;
  return mode.refresh_rate;
}

Letterbox Window::pixelLetterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Letterbox::fit(w, h);
}

Letterbox Window::pointLetterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::fit(w, h);
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so either kind of
// fullscreen gives true.
bool Window::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::toggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::warning("window: cannot change fullscreen: {}", SDL_GetError());
  }
}

}  // namespace platform
