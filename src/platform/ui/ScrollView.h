// SPDX-License-Identifier: MIT
// A content rectangle moved by dragging inside a viewport. After the finger lifts the
// content glides on (inertia) and, with elastic movement, springs back inside the viewport;
// clamped movement never leaves it. Drag begin and end are reported to listeners.
//
// Paging: with `snapSpacing` above 0 the content snaps to pages that far apart when a drag
// ends (page n puts the content at -n * snapSpacing horizontally, +n * snapSpacing
// vertically), and snapTo(n) glides to page n. Listeners of onEndDrag run after that choice,
// so the game may pick another page.
//
// Runs on real time: lists must scroll while panels stop the game clock.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Rect.h"

namespace platform {

class Scrollbar;
class UIRect;

class ScrollView final : public Component, public PointerHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  static constexpr float kSnapRate = 10.f;        // each frame the glide covers dt * rate of the way left
  static constexpr float kSettleDistance = 0.5f;  // canvas units: close enough to land
  static constexpr float kStopSpeed = 1.f;        // canvas units per second: inertia ends

  UIRect* content = nullptr;
  UIRect* viewport = nullptr;  // this object's UIRect when empty
  bool horizontal = true;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;  // seconds, the spring back's time constant
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second
  Scrollbar* horizontalScrollbar = nullptr;
  Scrollbar* verticalScrollbar = nullptr;
  float snapSpacing = 0.f;  // content units between pages; 0 turns snapping off
  int pageCount = 0;        // pages to snap between; 0 for no upper limit
  std::vector<std::function<void()>> onBeginDrag;
  std::vector<std::function<void()>> onEndDrag;

  // 0 at the left or bottom end, 1 at the right or top end; 0 when the content fits.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 n);
  void setHorizontalNormalizedPosition(float n);
  void setVerticalNormalizedPosition(float n);

  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  bool snapping() const { return snapping_; }
  void snapTo(int page);
  // The page nearest to where the content is now.
  int nearestPage() const;

  // Advances inertia, springs and snapping; the UISystem calls it each frame.
  void step(float dt);

  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<ScrollView*>& active();

  bool acceptsDrag() const override { return content != nullptr; }
  void beginDrag(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;
  void endDrag(const PointerEvent& e) override;

 private:
  Rect viewRect() const;
  Vec2 contentPosition() const;
  void setContentPosition(Vec2 p);
  Vec2 parentScale() const;
  // What to add to the content position `p` (content units) to bring it inside the viewport.
  Vec2 boundsOffset(Vec2 p) const;
  Vec2 axes() const { return {horizontal ? 1.f : 0.f, vertical ? 1.f : 0.f}; }
  void syncFromScrollbars();
  void syncToScrollbars();
  static std::vector<ScrollView*>& registry();

  bool dragging_ = false;
  bool snapping_ = false;
  Vec2 velocity_{};
  Vec2 dragStart_{};  // content position when the drag began
  Vec2 snapTarget_{};
  Vec2 previous_{};
  bool hasPrevious_ = false;
  unsigned seenHorizontal_ = 0;
  unsigned seenVertical_ = 0;
};

}  // namespace platform
