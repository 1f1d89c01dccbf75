// SPDX-License-Identifier: MIT
#include "presentation/TapToCollectHint.h"

#include "platform/core/GameObject.h"

namespace deckguard {

// Switches the direct children only and leaves this object active; the delayed half runs as a
// routine, so OnEnable returns at once.
void TapToCollectHint::OnEnable() {
  showChildren(false);
  StartRoutine(showLater());
}

platform::Routine TapToCollectHint::showLater() {
  co_await platform::WaitForSeconds(kDelay);
  showChildren(true);
}

void TapToCollectHint::showChildren(bool on) {
  for (platform::Transform* child : transform().children()) child->gameObject().SetActive(on);
}

}  // namespace deckguard
