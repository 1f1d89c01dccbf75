// SPDX-License-Identifier: MIT
// What renderers hand to the render system each frame: a flat list of items, sorted once
// by (space, layer, order, submission) and drawn in one batched pass. Headless runs collect
// the list too (tests check layering) but never rasterise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace platform {

enum class DrawSpace : std::uint8_t {
  World,   // world units, through the camera
  Canvas,  // the UI canvas's 1920x1080 reference units, origin bottom-left
};

enum class DrawKind : std::uint8_t {
  Sprite,  // `sprite` stretched over the item's rectangle
  Rect,    // a solid rectangle of `tint`
  Text,    // `text` in `fontSize` (units of the item's space), aligned in the rectangle
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  DrawSpace space = DrawSpace::World;
  int layer = 1;  // sortingLayerIndex
  int order = 0;  // within the layer, higher in front
  const Sprite* sprite = nullptr;
  Vec2 position{};      // where the pivot lands
  Vec2 size{1.f, 1.f};  // full width and height
  Vec2 pivot{0.5f, 0.5f};
  float angle = 0.f;  // degrees, counter-clockwise about the pivot
  Color tint{};
  bool flipX = false;
  bool flipY = false;
  // Part of the sprite shown, 0..1 from the bottom-left (filled images, bars). The
  // rectangle above is the whole sprite's; only the matching part of it is drawn.
  float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
  // Sprites: the picture added over itself (additive blending) this many times, a fraction
  // for the last: 0 draws it plainly, 1 doubles its colours (a hit's flash, a muzzle's fire),
  // 2 nearly whitens it. Colours are clamped at white; transparent texels add nothing.
  float glow = 0.f;
  // Text items.
  const std::string* text = nullptr;  // owned by the submitting component for the frame
  float fontSize = 0.f;
  TextAlign align = TextAlign::Center;
  // An outline around the glyphs, in the item's units (as fontSize), rasterised with the text
  // at the output's pixel size; 0 draws none.
  float outlineWidth = 0.f;
  Color outlineColor{};
  std::uint32_t sequence = 0;  // submission order, filled by the list
};

class DrawList {
 public:
  void clear() { items_.clear(); }
  void add(DrawItem item) {
    item.sequence = static_cast<std::uint32_t>(items_.size());
    items_.push_back(item);
  }
  const std::vector<DrawItem>& items() const { return items_; }
  std::vector<DrawItem>& items() { return items_; }
  // Back to front: world before canvas, then layer, then order, then submission. Sorts
  // small keys and moves each item once; the buffers keep their capacity between frames.
  void sort();

 private:
  // An item's place in the order as two words compared in turn, and where the item is.
  struct SortKey {
    std::uint64_t high;  // space, layer
    std::uint64_t low;   // order, submission
    std::uint32_t index;
  };
  std::vector<DrawItem> items_;
  std::vector<SortKey> keys_;
  std::vector<DrawItem> sorted_;
};

// Anything that draws derives from Renderer and is collected by the render system.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void submit(DrawList& list) const = 0;

 private:
  friend class RenderRegistry;
  static constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);
  mutable std::size_t registrySlot_ = kNotRegistered;  // its place in the registry's list
};

}  // namespace platform
