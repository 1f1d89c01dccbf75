// SPDX-License-Identifier: MIT
// One explosive button of the battle's HUD: it names the kind it starts (0-based, id - 1) and
// the template of the item it makes, and shows the kind's state: its count on a badge, a
// greyed picture when none is left (empty), and an iced picture with an hourglass while it
// cannot be pressed although it has a count (the iceberg while a freeze runs or an iceberg
// falls).
//
// Hooks: Awake takes the platform Button on its object and makes its press start the drag
// (`PowerupController::SelectPowerUpX`); Update refreshes the look when the count or the lock
// changed (no work on frames without a change).
//
// Ownership: the controller, labels and images are objects of the battle screen set by its
// builder; the button owns none of them.
#pragma once

#include <cstdint>
#include <string>

#include "explosives/ExplosiveKinds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace platform

namespace deckguard {

class PowerupController;

class PowerupButton : public platform::Component {
 public:
  std::string powerupObject;         // the draggable item's template
  std::int32_t selectedPowerup = 0;  // 0..9, the kind's id - 1

  PowerupController* controller = nullptr;   // builder
  platform::Image* icon = nullptr;           // builder: the kind's picture
  platform::Label* countLabel = nullptr;     // builder: the count on its badge
  platform::GameObject* lockMark = nullptr;  // builder: shown while locked

  static constexpr platform::Color kEmptyTint{0.45f, 0.45f, 0.5f, 0.75f};
  static constexpr platform::Color kLockedTint{0.55f, 0.8f, 1.f, 0.8f};
  static constexpr platform::Color kCountColour{1.f, 1.f, 1.f, 1.f};
  static constexpr platform::Color kEmptyCountColour{1.f, 0.55f, 0.5f, 1.f};

  ExplosiveId kind() const { return static_cast<ExplosiveId>(selectedPowerup + 1); }

  // The look this button shows now.
  enum class Look { Ready, Empty, Locked };
  Look look() const { return look_; }

  void Awake() override;
  void Update() override;

  // Applies the current look at once (the counters call it, so the badge never lags).
  void refresh();

 private:
  platform::Button* button_ = nullptr;
  Look look_ = Look::Ready;
  std::int32_t shownCount_ = -1;
  bool shown_ = false;
};

}  // namespace deckguard
