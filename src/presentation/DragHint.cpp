// SPDX-License-Identifier: MIT
#include "presentation/DragHint.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

namespace deckguard {

using platform::Vec2;

namespace {

void place(platform::UIRect* r, Vec2 at) {
  if (r == nullptr) return;
  const Vec2 size = r->sizeDelta;
  r->setLayout(
      {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .anchoredPosition = at - size * 0.5f, .sizeDelta = size});
}

}  // namespace

void DragHint::OnEnable() {
  const Vec2 start = from ? from().value_or(fallbackFrom) : fallbackFrom;
  // The fractions leave out both ends, where the button and the target are. Three dots get s =
  // 0.25, 0.5 and 0.75, and with arcHeight 90 they rise 67.5, 90 and 67.5 above the line.
  for (std::size_t i = 0; i < dots.size(); ++i) {
    const float s = static_cast<float>(i + 1) / static_cast<float>(dots.size() + 1);
    place(dots[i], start + (to - start) * s + Vec2{0.f, arcHeight * 4.f * s * (1.f - s)});
  }
  place(target, to);
  place(mover, start);
  if (hand == nullptr) return;
  // The drag repeats without end, so the earlier one must stop before the hand is reset, or two
  // tweens would move it.
  platform::Tween::cancel(drag_);
  hand->transform().setLocalPosition({0.f, 0.f, 0.f});
  drag_ = platform::Tween::move(
      *hand, {to.x - start.x, to.y - start.y, 0.f}, seconds,
      {.ease = platform::Ease::InOutSine, .realTime = true, .local = true, .loop = platform::TweenLoop::Restart});
}

}  // namespace deckguard
