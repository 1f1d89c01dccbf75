// SPDX-License-Identifier: MIT
// Draws a sorted DrawList on an SDL_Renderer in one pass: world items through the camera,
// canvas items through the letterbox, both clipped to the 16:9 design area with black bars
// around it. Sprites and rectangles are atlas copies (SDL_RenderCopyExF, which SDL batches);
// text items go to the installed TextRasterizer. Opaque pictures drawn untinted skip blending.
// On the software renderer, a picture drawn within half a pixel of its texel size is copied
// 1:1 at a whole-pixel position, which that renderer does several times faster than scaling.
//
// Placement of an item, in output pixels: the pivot lands on the item's position; the
// rectangle is size x (pixels per unit) with the pivot at `pivot` of it; flips mirror the
// picture about the pivot; the angle turns it counter-clockwise about the pivot; only the
// u0..u1 x v0..v1 part of the rectangle (and of the picture) is drawn.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/ScreenCover.h"
#include "platform/render/TextRasterizer.h"
#include "platform/window/SpriteAtlas.h"

namespace platform {

class WindowRenderer {
 public:
  // Atlas pages are kept in `cache` between runs (the default follows $XDG_CACHE_HOME).
  explicit WindowRenderer(SDL_Renderer& renderer, AtlasCache cache = AtlasCache());
  ~WindowRenderer();
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  // Text items are skipped while none is installed. Not owned; it must outlive this or be
  // replaced first.
  void setTextRasterizer(TextRasterizer* text) { text_ = text; }

  // Draws the frame: clears to black, then every item of `list` (already sorted) with the
  // camera centred on `cameraCenter`. Lays the atlas out again first when the output's pixel
  // scale has moved too far or new sprites exist, and makes the pages the list draws from
  // that are not made yet. Does not present.
  void draw(const DrawList& list, Vec2 cameraCenter);

  // Draws a full-screen cover instead of the scene: black, and the picture (when it has
  // one) as large as the output allows with its aspect kept. Its pixels go to one streaming
  // texture, uploaded only when the picture's version changes. Does not present.
  void drawCover(const CoverPicture& picture);
  // Frees the cover's texture (the window does when no cover is shown any more).
  void releaseCover();
  // A new screen was built: the atlas drops its pages, and the next frame places what it
  // draws on fresh ones.
  void screenChanged() { atlas_.releasePages(); }

  // Output pixels per art pixel for a world sprite at scale 1, for this letterbox.
  static float pixelScale(const Letterbox& box);

  // What the last frame drew: textured copies issued (glow copies included) and the output
  // pixels they covered, clipped to the design area (a turned copy counts its whole
  // rectangle). The rasterisers' work grows with the pixels; neither depends on how busy
  // the machine is, so benchmarks report them beside the times.
  struct FrameStats {
    int copies = 0;
    double pixels = 0.0;
  };
  const FrameStats& lastFrameStats() const { return stats_; }

  const SpriteAtlas& atlas() const { return atlas_; }
  // The design area of the last frame, in output pixels.
  const Letterbox& letterbox() const { return box_; }

 private:
  void drawItem(const DrawItem& item, Vec2 cameraCenter);

  SDL_Renderer* renderer_;
  SpriteAtlas atlas_;
  TextRasterizer* text_ = nullptr;
  Letterbox box_;
  bool snapToTexels_ = false;            // software renderer: copy 1:1 where the size allows
  SDL_Texture* coverTexture_ = nullptr;  // IYUV, the cover picture's size
  int coverWidth_ = 0;
  int coverHeight_ = 0;
  std::uint64_t coverVersion_ = 0;  // the picture version in the texture (0: none)
  FrameStats stats_;
};

}  // namespace platform
