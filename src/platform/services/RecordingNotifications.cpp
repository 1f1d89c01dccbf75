// SPDX-License-Identifier: MIT
#include "platform/services/RecordingNotifications.h"

#include "platform/core/EventTrace.h"

namespace platform {

// Records calls instead of showing anything: each one updates the pending map, adds a line to the
// call log and emits an event if tracing is on. clearAll() empties only the pending map, so the
// log keeps its history.
void RecordingNotifications::clearAll() {
  pending_.clear();
  calls_.emplace_back("clear");
  if (EventTrace::enabled()) EventTrace::emit("notification", {{"action", "clear"}});
}

void RecordingNotifications::cancel(int id) {
  pending_.erase(id);
  calls_.push_back("cancel " + std::to_string(id));
  if (EventTrace::enabled()) EventTrace::emit("notification", {{"action", "cancel"}, {"id", id}});
}

void RecordingNotifications::scheduleRepeating(const Notification& notification) {
  // Scheduling id 1 twice leaves one pending entry, the later one, but two lines in the log.
  pending_[notification.id] = notification;
  calls_.push_back("schedule " + std::to_string(notification.id));
  if (EventTrace::enabled()) {
    EventTrace::emit("notification", {{"action", "schedule"},
                                      {"id", notification.id},
                                      {"delayMs", notification.delayMilliseconds},
                                      {"repeatMs", notification.repeatMilliseconds},
                                      {"title", notification.title},
                                      {"text", notification.text}});
  }
}

}  // namespace platform
