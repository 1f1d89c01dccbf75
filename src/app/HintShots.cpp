// SPDX-License-Identifier: MIT
#include "app/HintShots.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Time.h"

namespace deckguard::app {

namespace {
constexpr int kShotWidth = 1920;
constexpr int kShotHeight = 1080;
}  // namespace

bool HintShots::open(platform::Engine& engine, std::string& error) {
  // No folder means no pictures are wanted. That is a success without a window, and the null
  // `system()` then turns `hintShown` and `afterFrame` into no-ops.
  if (folder_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    error = fmt::format("cannot make {}: {}", folder_, ec.message());
    return false;
  }
  if (!window_.open(engine, "deckguard autoplay", kShotWidth, kShotHeight, error)) return false;
  return true;
}

void HintShots::hintShown(std::string_view name) {
  if (window_.system() == nullptr) return;
  pending_.push_back({std::string(name)});
}

void HintShots::afterFrame(double dt) {
  if (window_.system() == nullptr || pending_.empty()) return;
  Pending& p = pending_.front();
  if (shown_ && !shown_(p.name)) {
    // Answered before its moment came: no picture.
    pending_.erase(pending_.begin());
    return;
  }
  // Only the front hint gathers time, and covered frames add none. With frames of 0.5 s in the
  // clear it reaches 0.5, 1.0, then 1.5, and is drawn on the third.
  if (!covered_ || !covered_()) p.clear += dt;
  if (p.clear < kSettle) return;
  // The name is built before the erase, which ends the life of `p`. Only written pictures count
  // towards the number.
  const std::string file =
      (std::filesystem::path(folder_) / fmt::format("{:02}_{}.png", written_.size() + 1, p.name)).string();
  pending_.erase(pending_.begin());
  if (window_.system()->saveScreenshot(file)) {
    written_.push_back(file);
  } else {
    failed_ = true;
  }
}

}  // namespace deckguard::app
