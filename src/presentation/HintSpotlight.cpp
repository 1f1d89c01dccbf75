// SPDX-License-Identifier: MIT
#include "presentation/HintSpotlight.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

namespace deckguard {

using platform::Vec2;

namespace {

// With anchors and pivot at the bottom-left, `at` is the rectangle's lower-left corner. Negative
// sizes become zero.
void place(platform::UIRect* r, Vec2 at, Vec2 size) {
  if (r == nullptr) return;
  r->setLayout({.anchorMin = {0.f, 0.f},
                .anchorMax = {0.f, 0.f},
                .pivot = {0.f, 0.f},
                .anchoredPosition = at,
                .sizeDelta = {std::max(size.x, 0.f), std::max(size.y, 0.f)}});
}

}  // namespace

void HintSpotlight::LateUpdate() {
  const std::optional<Vec2> point = focus ? focus() : std::nullopt;
  // Without a point the first shade covers the whole screen and the others shrink to nothing.
  // Followers keep their last place.
  if (!point) {
    place(shades[0], {0.f, 0.f}, kScreen);
    for (std::size_t i = 1; i < shades.size(); ++i) place(shades[i], {}, {});
    if (ring != nullptr) ring->gameObject().SetActive(false);
    if (softHole != nullptr) softHole->gameObject().SetActive(false);
    return;
  }
  // Clamping keeps the shades on the screen when the hole hangs over an edge. A point at x = 50
  // with a hole 200 wide gives lo.x = 0 and hi.x = 150, so the left shade has no width.
  const Vec2 lo{std::clamp(point->x - hole.x * 0.5f, 0.f, kScreen.x),
                std::clamp(point->y - hole.y * 0.5f, 0.f, kScreen.y)};
  const Vec2 hi{std::clamp(point->x + hole.x * 0.5f, 0.f, kScreen.x),
                std::clamp(point->y + hole.y * 0.5f, 0.f, kScreen.y)};
  // The side shades take the full height, and the lower and upper ones only span the hole's width,
  // so no two overlap.
  place(shades[0], {0.f, 0.f}, {lo.x, kScreen.y});
  place(shades[1], {hi.x, 0.f}, {kScreen.x - hi.x, kScreen.y});
  place(shades[2], {lo.x, 0.f}, {hi.x - lo.x, lo.y});
  place(shades[3], {lo.x, hi.y}, {hi.x - lo.x, kScreen.y - hi.y});
  if (softHole != nullptr) {
    // Where the shades stop; past the screen's edge its picture is simply not seen.
    softHole->gameObject().SetActive(true);
    place(softHole, *point - hole * 0.5f, hole);
  }
  if (ring != nullptr) {
    ring->gameObject().SetActive(true);
    const Vec2 size = ring->sizeDelta;
    place(ring, *point - size * 0.5f, size);
  }
  // Followers are centred on the unclamped point plus their offset, so they may leave the screen
  // with it.
  for (const Follower& f : followers) {
    if (f.rect == nullptr) continue;
    const Vec2 size = f.rect->sizeDelta;
    place(f.rect, *point + f.offset - size * 0.5f, size);
  }
}

}  // namespace deckguard
