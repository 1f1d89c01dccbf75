// SPDX-License-Identifier: MIT
#include "platform/ui/CentredRow.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

namespace platform {

namespace {

// Places the shown members side by side as one block centred on centreX: a first pass adds up
// widths and gaps, a second sets positions from the left edge.
bool shown(const UIRect* rect) { return rect != nullptr && rect->gameObject().activeSelf(); }

}  // namespace

void CentredRow::arrange() {
  float width = 0.f;
  int count = 0;
  for (const Member& m : members) {
    if (!shown(m.rect)) continue;
    width += m.rect->size().x;
    ++count;
  }
  if (count == 0) return;
  width += gap * static_cast<float>(count - 1);
  float left = centreX - width * 0.5f;
  for (const Member& m : members) {
    if (!shown(m.rect)) continue;
    const float w = m.rect->size().x;
    // With centreX 0, gap 10, widths 100 and 50 and pivots of 0.5, left starts at -80 and x
    // becomes -30, then 55.
    const float x = left + w * m.rect->pivot.x;
    m.rect->setAnchoredPosition({x, m.rect->anchoredPosition().y});
    if (m.attached != nullptr) m.attached->setAnchoredPosition({x, m.attached->anchoredPosition().y});
    left += w + gap;
  }
}

}  // namespace platform
