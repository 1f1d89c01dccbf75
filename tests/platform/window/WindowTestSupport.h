// SPDX-License-Identifier: MIT
// Options for a small hidden test window, and reading its pixels back. Tests that need a
// window skip (GTEST_SKIP) when Window::open fails: no video driver can open one here.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/window/Window.h"

namespace testing_support {

inline platform::WindowOptions testWindowOptions(int w, int h, const std::string& driver = {}) {
  return {.title = "test",
          .width = w,
          .height = h,
          .hidden = true,
          .offscreen = true,
          .vsync = false,
          .renderDriver = driver};
}

struct Rgba {
  Uint8 r, g, b, a;
};

inline Rgba pixelAt(SDL_Renderer& renderer, int x, int y) {
  Uint32 p = 0;
  const SDL_Rect one{x, y, 1, 1};
  SDL_RenderReadPixels(&renderer, &one, SDL_PIXELFORMAT_RGBA32, &p, sizeof(p));
  const auto* c = reinterpret_cast<const Uint8*>(&p);
  return {c[0], c[1], c[2], c[3]};
}

// The colour class of a pixel: 'r', 'g', 'b', 'k' (black), 'w' (white), '?' (a blend).
inline char colourOf(Rgba p) {
  const auto hi = [](Uint8 v) { return v > 200; };
  const auto lo = [](Uint8 v) { return v < 55; };
  if (hi(p.r) && lo(p.g) && lo(p.b)) return 'r';
  if (lo(p.r) && hi(p.g) && lo(p.b)) return 'g';
  if (lo(p.r) && lo(p.g) && hi(p.b)) return 'b';
  if (lo(p.r) && lo(p.g) && lo(p.b)) return 'k';
  if (hi(p.r) && hi(p.g) && hi(p.b)) return 'w';
  return '?';
}

inline std::string squareSvg(const char* fill) {
  return std::string(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill=")") +
         fill + R"("/></svg>)";
}

}  // namespace testing_support
