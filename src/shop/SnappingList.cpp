// SPDX-License-Identifier: MIT
#include "shop/SnappingList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "shop/ShopWindows.h"
#include "shop/UiPosition.h"

namespace deckguard {

namespace {
// Keeps a row of entries centred: a frame's update finds the entry nearest the middle, eases the
// panel towards it or towards a requested one, and refreshes the card. tempScroll marks a request
// and glideTarget_ tells the two kinds apart: at -1 the hold lasts until it is released, while an
// index ends by itself on arrival.
constexpr int kKnownEntries = 9;  // D = 0, 500, ... 4000 give the ids 1 to 9
}

// With entries 500 apart, index 3 gives 1500 and so id 4; index 9 gives 4500, past the known nine,
// and so the fallback id.
int SnappingList::ItemId_Calculator() const {
  const int d = std::abs(itemDistance * minItemNum);
  if (d % kEntrySpacing == 0 && d / kEntrySpacing < kKnownEntries) return d / kEntrySpacing + 1;
  return kFallbackId;
}

void SnappingList::ManualLerpToItem(int itemNum) {
  tempScroll = true;
  manualNum = itemNum;
  glideTarget_ = -1;
}

void SnappingList::CloseManualLerp() {
  tempScroll = false;
  glideTarget_ = -1;
}

void SnappingList::StartDragging() {
  dragging = true;
  // A drag takes over from a glide the player asked for (not from an announcement's).
  if (glideTarget_ >= 0) CloseManualLerp();
  setEntriesInteractable(false);
}

void SnappingList::EndDragging() {
  dragging = false;
  setEntriesInteractable(true);
}

// A new request may replace a running glide. The index is kept in range: with eight entries, 9
// becomes 7 and -1 becomes 0.
void SnappingList::GlideTo(int index) {
  if (totalItems.empty() || (tempScroll && glideTarget_ < 0)) return;  // an announcement holds the list
  index = std::clamp(index, 0, static_cast<int>(totalItems.size()) - 1);
  tempScroll = true;
  manualNum = index;
  glideTarget_ = index;
}

void SnappingList::setEntriesInteractable(bool on) {
  for (platform::Button* b : entryButtons) {
    if (b != nullptr) b->setInteractable(on);
  }
}

void SnappingList::OnEnable() {
  if (windows != nullptr) windows->currentList = this;
}

void SnappingList::Start() {
  distanceFromCenter.assign(totalItems.size(), 0.f);
  // The gap between the first two entries serves for the whole row, so the entries must be evenly
  // spaced.
  if (totalItems.size() >= 2) {
    const auto* first = totalItems[0]->GetComponent<platform::UIRect>();
    const auto* second = totalItems[1]->GetComponent<platform::UIRect>();
    if (first != nullptr && second != nullptr)
      itemDistance = static_cast<int>(std::abs(second->anchoredPosition().x - first->anchoredPosition().x));
  }
}

void SnappingList::Update() {
  if (mainScrollPanel == nullptr || centerOfScrollingPanel == nullptr || totalItems.empty()) return;
  distanceFromCenter.resize(totalItems.size());
  const float middle = uiPosition(*centerOfScrollingPanel).x;
  float best = 0.f;
  for (std::size_t i = 0; i < totalItems.size(); ++i) {
    distanceFromCenter[i] = std::abs(middle - uiPosition(*totalItems[i]).x);
    // Ties go to the later entry.
    if (i == 0 || distanceFromCenter[i] <= best) {
      best = distanceFromCenter[i];
      minItemNum = static_cast<int>(i);
    }
  }
  if (previousButton != nullptr) previousButton->setInteractable(minItemNum > 0);
  if (nextButton != nullptr) nextButton->setInteractable(minItemNum + 1 < static_cast<int>(totalItems.size()));
  float target = 0.f;
  if (tempScroll) {
    target = -static_cast<float>(manualNum * itemDistance);
  } else if (dragging) {
    return;
  } else {
    target = -static_cast<float>(itemDistance * minItemNum);
  }
  platform::Vec2 at = mainScrollPanel->anchoredPosition();
  // Capped at 1 so a long frame reaches the target and does not pass it; at 0.2, a panel at -1000
  // heading for -1500 moves to -1100.
  const float t = std::clamp(platform::Time::deltaTime * kGlideRate, 0.f, 1.f);
  at.x += (target - at.x) * t;
  mainScrollPanel->setAnchoredPosition(at);
  // Easing nears the target in ever smaller steps, so less than one unit counts as arrival. The
  // free snap then has the same target, so nothing jumps.
  if (glideTarget_ >= 0 && minItemNum == glideTarget_ && std::abs(target - at.x) < 1.f) CloseManualLerp();
  if (refreshCard) refreshCard();
}

}  // namespace deckguard
