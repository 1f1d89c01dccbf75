// SPDX-License-Identifier: MIT
// "RewardsPreview": the reward panels on a plain screen of their own, until the main menu hosts
// them (docs/rewards.md says how): the sunny sea as a backdrop, the daily calendar (which shows
// itself when a day is due), a button that opens the wheel of luck ("SpinWheel"), the daily
// timer and the bonus arrow. `sim --start RewardsPreview` and `play --start RewardsPreview`
// open it.
#pragma once

namespace platform {
class Engine;
}

namespace deckguard::screens {

class RewardsPreviewScreen {
 public:
  static constexpr const char* kName = "RewardsPreview";
  static void registerWith(platform::Engine& engine);
};

}  // namespace deckguard::screens
