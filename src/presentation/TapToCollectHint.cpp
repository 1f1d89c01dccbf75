// SPDX-License-Identifier: MIT
#include "presentation/TapToCollectHint.h"

#include "platform/core/GameObject.h"

namespace deckguard {

void TapToCollectHint::OnEnable() {
  showChildren(false);
  StartRoutine(showLater());
}

platform::Routine TapToCollectHint::showLater() {
  co_await platform::WaitForSeconds(kDelay);
  showChildren(true);
}

void TapToCollectHint::showChildren(bool on) {
  platform::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) t.GetChild(i).gameObject().SetActive(on);
}

}  // namespace deckguard
