// SPDX-License-Identifier: MIT
#include "app/SimScreenshot.h"

#include <fmt/format.h>

#include "platform/core/Time.h"

namespace deckguard::app {

namespace {
constexpr int kShotWidth = 1920;
constexpr int kShotHeight = 1080;
// Absorbs rounding in summed frame times: with at_ = 2, a clock reading 1.9999999999 already
// counts as there.
constexpr double kTimeSlack = 1e-9;
}  // namespace

bool SimScreenshot::open(platform::Engine& engine, std::string& error) {
  if (!wanted()) return true;
  if (!window_.open(engine, "deckguard sim", kShotWidth, kShotHeight, error)) return false;
  return true;
}

void SimScreenshot::afterFrame() {
  const double now = realTime_ ? platform::Time::realtimeSinceStartup : platform::Time::time;
  // Either flag ends the attempts, so a failed write is not tried again on later frames.
  if (!wanted() || taken_ || failed_ || now + kTimeSlack < at_) return;
  taken_ = platform::saveScreenshot(file_);
  failed_ = !taken_;
}

bool SimScreenshot::succeeded(std::string& error) const {
  // Past this test the screenshot was wanted and not taken, so failed_ alone tells a failed write
  // from a time that never came.
  if (!wanted() || taken_) return true;
  error = failed_ ? fmt::format("--screenshot {}: the frame could not be written", file_)
                  : fmt::format("--screenshot {}: the run ended before {} time {:g}", file_,
                                realTime_ ? "real" : "game", at_);
  return false;
}

}  // namespace deckguard::app
