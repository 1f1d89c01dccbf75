// SPDX-License-Identifier: MIT
// Fits the 16:9 design space (1920x1080 screen units, origin bottom-left, y up) into a window
// of any size, centred, with bars on the long sides. Window coordinates are SDL's: origin
// top-left, y down, in whatever unit the caller gives (output pixels for drawing, window
// points for mouse events on high-DPI screens).
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct Letterbox {
  static constexpr float kDesignWidth = 1920.f;
  static constexpr float kDesignHeight = 1080.f;

  // The design area inside the window, in window coordinates, snapped to whole units so that
  // the bars have crisp edges.
  float x = 0.f;
  float y = 0.f;
  float width = kDesignWidth;
  float height = kDesignHeight;

  // The largest centred 16:9 area in a window of `windowWidth` x `windowHeight`. A window
  // with no area gives an empty box at the origin.
  static Letterbox fit(int windowWidth, int windowHeight);

  // Window units per design unit.
  float scale() const { return height / kDesignHeight; }
  // A window point to design units (points in the bars land outside 0..1920 x 0..1080).
  Vec2 toDesign(Vec2 window) const;
  // A design point to window coordinates.
  Vec2 toWindow(Vec2 design) const;
};

}  // namespace platform
