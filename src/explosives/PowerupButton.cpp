// SPDX-License-Identifier: MIT
#include "explosives/PowerupButton.h"

#include <fmt/format.h>

#include "explosives/PowerupController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace deckguard {

// Turns a press into a drag request to the controller and mirrors the controller's count and lock
// state on the badge, picture and lock mark. Both the frame update and the controller's count
// changes go through refresh, which remembers what it last drew.
void PowerupButton::Awake() {
  button_ = gameObject().GetComponent<platform::Button>();
  if (button_ != nullptr) {
    button_->addPressListener([this] {
      if (controller != nullptr) controller->SelectPowerUpX(*this);
    });
  }
}

void PowerupButton::Update() { refresh(); }

void PowerupButton::refresh() {
  if (controller == nullptr) return;
  const std::int32_t count = controller->count(kind());
  // Empty is tested before Locked, so an iceberg with count 0 looks empty even during a freeze.
  const Look now = count <= 0 ? Look::Empty : controller->isLockedForPress(kind()) ? Look::Locked : Look::Ready;
  if (shown_ && now == look_ && count == shownCount_) return;
  shown_ = true;
  look_ = now;
  // The remembered count starts at -1, so a first count of 0 still writes its text.
  if (count != shownCount_ && countLabel != nullptr) countLabel->setText(fmt::format("{}", count));
  shownCount_ = count;
  if (countLabel != nullptr) countLabel->color = now == Look::Empty ? kEmptyCountColour : kCountColour;
  if (icon != nullptr) {
    icon->color = now == Look::Empty ? kEmptyTint : now == Look::Locked ? kLockedTint : platform::Color::white();
  }
  if (lockMark != nullptr) lockMark->SetActive(now == Look::Locked);
}

}  // namespace deckguard
