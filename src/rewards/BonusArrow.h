// SPDX-License-Identifier: MIT
// An arrow that turns to a randomly drawn bonus slot (weights as WeightedDraw has them): from
// its angle z it turns up to 360 + the item's angle, one whole turn and then some, slowing as
// it nears the end but never below 10 degrees per second; it ticks each time it passes a mark
// (360 / the number of items, in whole degrees, apart, the first a mark after z) and plays the
// end sound when it arrives. The drawn item's id is only reported: nothing is granted.
//
// Runs on real time (a menu widget). Handler: "ChoiceRandom". Refused draws (weights above
// 100 percent) log the error and leave the arrow where it is.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "rewards/BonusItem.h"

namespace platform {
class AudioSource;
class Image;
}  // namespace platform

namespace deckguard {

class BonusArrow : public platform::Component {
 public:
  static constexpr float kMinimumSpeed = 10.f;  // degrees per second, added to what is left

  std::vector<BonusItem> bonusItems;
  platform::Image* arrow = nullptr;  // the picture that turns
  float arrowAngle = 0.f;            // degrees, 0..360 while at rest
  platform::AudioSource* tickSound = nullptr;
  platform::AudioSource* choiceEndedSound = nullptr;
  bool turning = false;
  std::optional<int> lastChoice;  // the id of the item drawn last

  void ChoiceRandom();

  // The turn's plan, for tests: the target angle and the tick marks it will pass.
  static float targetFor(float itemAngle) { return 360.f + itemAngle; }
  static float markSpacing(std::size_t itemCount);

 private:
  platform::Routine turn(float target);
};

}  // namespace deckguard
