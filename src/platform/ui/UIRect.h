// SPDX-License-Identifier: MIT
// The rectangle of a UI object, relative to its parent's rectangle: anchors (0..1 points of
// the parent's rectangle), a pivot (0..1 point of its own rectangle), a size delta and an
// anchored position.
//
// The anchored position IS the Transform's local position (x, y): the offset of this pivot
// from the anchor point (the anchors' box, read at the pivot). So tweens and game code that
// move a UI object's local position move it exactly as setting its anchored position does,
// and changing anchors or the parent's size moves it as the anchors say. The Transform's local
// scale scales the rectangle about its pivot, children included; rotation is not used by UI.
//
// Size = parent size * (anchorMax - anchorMin) + sizeDelta, in the parent's (unscaled) units.
// A parent without a UIRect passes its own parent's rectangle through; a Canvas is the whole
// 1920x1080 design area. World values are canvas units.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class GameObject;
class Scene;

// Every field of a rectangle at once, for builders: `rect.setLayout({.anchorMin = ...})`.
struct UILayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.f, 100.f};
};

class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.f, 100.f};
  // Extra scale about the pivot for drawing and hit-testing only (a held button shrinks);
  // children shrink with it. Not part of the Transform, so it never fights a scale tween.
  float visualScale = 1.f;

  void setLayout(const UILayout& layout);
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // Own size in the parent's unscaled units.
  Vec2 size() const;
  // In canvas units, after every scale up the chain.
  Rect worldRect() const;
  Vec2 worldPivot() const;
  bool containsPoint(Vec2 canvasPoint) const { return worldRect().contains(canvasPoint); }

  // Where an object sits, as the UI computes it down the hierarchy.
  struct Placement {
    Vec2 pivot{};          // world (canvas) position of the pivot
    Vec2 scale{1.f, 1.f};  // accumulated scale
    Vec2 size{};           // own size, unscaled
    Vec2 pivotNorm{0.5f, 0.5f};
    Rect rect() const;  // world rectangle
  };
  // The whole design area, as a Canvas places its root.
  static Placement canvasPlacement();
  // A child's placement from its parent's; `rect` is the child's UIRect or nullptr.
  static Placement childPlacement(const Placement& parent, const GameObject& child, const UIRect* rect);
  // Any object's placement, walking up to its Canvas (or the design area at the top).
  static Placement placementOf(const GameObject& object);
};

// A new child object of `parent` with a UIRect laid out as given: how screens build controls.
GameObject& uiObject(Scene& scene, GameObject& parent, std::string name, const UILayout& layout);

}  // namespace platform
