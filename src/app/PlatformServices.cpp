// SPDX-License-Identifier: MIT
#include "app/PlatformServices.h"

#include "foundation/ContentRoot.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/ManualClock.h"
#include "platform/services/RecordingNotifications.h"
#include "platform/services/SystemClock.h"

namespace deckguard::app {

namespace {
// Longer than any fetch's total timeout: a safety net, not a rule.
constexpr double kLongestFetchSeconds = 60.0;
}  // namespace

PlatformServices::PlatformServices(const PlatformServicesOptions& options) {
  if (options.headless) {
    notifications_ = std::make_unique<platform::RecordingNotifications>();
    // A given `clockAt` sets the start; without one the system clock is read once, here.
    clock_ = std::make_unique<platform::ManualClock>(options.clockAt.value_or(platform::SystemClock{}.now()),
                                                     /*followsRealTime=*/true);
  } else {
    notifications_ = std::make_unique<platform::DesktopNotifications>(platform::DesktopNotifications::Settings{
        .recordFile = options.dataDir / "reminders.json", .iconFolder = contentRoot() / "art" / "ui"});
  }
  // The three current pointers do not own what they point to: the objects are this one's members,
  // so the destructor has to clear them.
  platform::HttpClient::setCurrent(&http_);
  platform::Notifications::setCurrent(notifications_.get());
  platform::DeviceClock::setCurrent(clock_.get());
}

PlatformServices::~PlatformServices() {
  // Cleared in the destructor's body, before the members are destroyed, so the current pointers
  // never name a dead service.
  platform::HttpClient::setCurrent(nullptr);
  platform::Notifications::setCurrent(nullptr);
  platform::DeviceClock::setCurrent(nullptr);
}

void PlatformServices::settleFetches() {
  // Returns at once when nothing is in flight; otherwise the calling thread waits here.
  if (http_.inFlight() > 0) http_.waitIdle(kLongestFetchSeconds);
}

}  // namespace deckguard::app
