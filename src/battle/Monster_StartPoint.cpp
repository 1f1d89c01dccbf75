// SPDX-License-Identifier: MIT
#include "battle/Monster_StartPoint.h"

namespace deckguard {

void Monster_StartPoint::take() {
  isPointFree = false;
  // One release timer per taking: a timer left over from an earlier taking must not free
  // the point early after it was taken again.
  StopRoutine(release_);
  release_ = StartRoutine(release());
}

void Monster_StartPoint::Update() {
  if (!isPointFree && !release_) release_ = StartRoutine(release());
}

platform::Routine Monster_StartPoint::release() {
  co_await platform::WaitForSeconds(kReleaseSeconds);
  isPointFree = true;
  release_ = {};
}

}  // namespace deckguard
