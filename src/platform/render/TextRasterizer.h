// SPDX-License-Identifier: MIT
// The hook through which the window draws text items (DrawKind::Text). The text module
// implements it with its fonts; the window calls it in the sorted pass, so text layers with
// sprites exactly. Without one installed, text items are skipped.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

struct SDL_Renderer;

namespace platform {

// A text item placed on the output, in output pixels (SDL's: origin top-left, y down).
struct TextPlacement {
  const DrawItem* item = nullptr;  // the item: text, alignment, tint, flips
  float x = 0.f;                   // the item's rectangle
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;
  float fontPixels = 0.f;     // item->fontSize in output pixels
  float outlinePixels = 0.f;  // item->outlineWidth in output pixels
  float angle = 0.f;          // degrees clockwise on the output, as SDL_RenderCopyEx takes
  Vec2 center{};              // rotation centre, relative to (x, y)
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // Draws one text item on `renderer`, in the frame being drawn.
  virtual void drawText(SDL_Renderer& renderer, const TextPlacement& placement) = 0;
  // `renderer` is about to be destroyed: free every texture made with it.
  virtual void releaseTextures(SDL_Renderer& renderer) = 0;
};

}  // namespace platform
