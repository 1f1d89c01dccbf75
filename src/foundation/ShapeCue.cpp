// SPDX-License-Identifier: MIT
#include "foundation/ShapeCue.h"

#include "foundation/PlayerOptions.h"
#include "platform/core/GameObject.h"

namespace deckguard {

// Hides the badge once at Awake; a later change of the option is not followed here.
void ShapeCue::Awake() {
  if (!PlayerOptions::isOn(PlayerOption::ShapeCues)) gameObject().SetActive(false);
}

}  // namespace deckguard
