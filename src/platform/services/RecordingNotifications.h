// SPDX-License-Identifier: MIT
// The notification facility of tests and headless runs: it keeps the pending notifications and
// every call in order, and reports each call to the EventTrace as "notification"
// {"action": "clear" | "cancel" | "schedule", "id", and for a schedule "delayMs", "repeatMs",
// "title", "text"}.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/Notifications.h"

namespace platform {

class RecordingNotifications final : public Notifications {
 public:
  void clearAll() override;
  void cancel(int id) override;
  void scheduleRepeating(const Notification& notification) override;

  // Scheduled and neither cancelled nor cleared, by id.
  const std::map<int, Notification>& pending() const { return pending_; }
  // "clear", "cancel 1", "schedule 1", in order.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::map<int, Notification> pending_;
  std::vector<std::string> calls_;
};

}  // namespace platform
