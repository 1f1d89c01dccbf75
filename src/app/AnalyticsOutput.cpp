// SPDX-License-Identifier: MIT
#include "app/AnalyticsOutput.h"

namespace deckguard::app {

// Registers a file-writing analytics service when enabled; otherwise leaves the current one
// untouched.
AnalyticsOutput::AnalyticsOutput(bool enabled, const std::filesystem::path& dataDir) {
  if (!enabled) return;
  backend_.emplace(dataDir / kFileName);
  platform::Analytics::setCurrent(&*backend_);
}

AnalyticsOutput::~AnalyticsOutput() {
  // Clears only its own registration, so a service set later stays.
  if (backend_ && platform::Analytics::current() == &*backend_) platform::Analytics::setCurrent(nullptr);
}

}  // namespace deckguard::app
