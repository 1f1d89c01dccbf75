// SPDX-License-Identifier: MIT
#include "battle/SpawnPoint.h"

namespace deckguard {

void SpawnPoint::take() {
  isPointFree = false;
  // One release timer per taking: a timer left over from an earlier taking must not free
  // the point early after it was taken again.
  StopRoutine(release_);
  release_ = StartRoutine(release());
}

void SpawnPoint::Update() {
  if (!isPointFree && !release_) release_ = StartRoutine(release());
}

platform::Routine SpawnPoint::release() {
  co_await platform::WaitForSeconds(kReleaseSeconds);
  isPointFree = true;
  release_ = {};
}

}  // namespace deckguard
