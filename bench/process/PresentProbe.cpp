// SPDX-License-Identifier: MIT
// A probe preloaded into the game (LD_PRELOAD) by startup.py. It passes a few SDL calls on to
// SDL and writes one line to stderr at each of these moments, with the CLOCK_MONOTONIC time in
// seconds ("[probe] present at 1234.567890"):
//   loaded    the probe's constructor: every library is loaded and relocated, main() is next;
//   window    SDL_CreateWindow is called (content is read, the window and GL context follow);
//   renderer  SDL_CreateRenderer has returned (the OpenGL context exists);
//   present   the first SDL_RenderPresent has returned: the first screen is on show.
// Each is reported once, so the first screen's moments are measured from outside without
// touching the game.
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>

struct SDL_Window;
struct SDL_Renderer;

namespace {

using CreateWindowFn = SDL_Window* (*)(const char*, int, int, int, int, std::uint32_t);
using CreateRendererFn = SDL_Renderer* (*)(SDL_Window*, int, std::uint32_t);
using PresentFn = void (*)(SDL_Renderer*);

void mark(const char* name) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "[probe] %s at %.6f\n", name,
               static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
}

template <typename Fn>
Fn next(const char* symbol) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
}

__attribute__((constructor)) void loaded() { mark("loaded"); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h,
                                                                    std::uint32_t flags) {
  static const auto real = next<CreateWindowFn>("SDL_CreateWindow");
  static bool reported = false;
  if (!reported) {
    reported = true;
    mark("window");
  }
  return real != nullptr ? real(title, x, y, w, h, flags) : nullptr;
}

__attribute__((visibility("default"))) SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index,
                                                                        std::uint32_t flags) {
  static const auto real = next<CreateRendererFn>("SDL_CreateRenderer");
  static bool reported = false;
  SDL_Renderer* renderer = real != nullptr ? real(window, index, flags) : nullptr;
  if (!reported && renderer != nullptr) {
    reported = true;
    mark("renderer");
  }
  return renderer;
}

__attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = next<PresentFn>("SDL_RenderPresent");
  static bool reported = false;
  if (real != nullptr) real(renderer);
  if (!reported) {
    reported = true;
    mark("present");
  }
}

}  // extern "C"
