// SPDX-License-Identifier: MIT
// The reminders that call the player back: when the game goes to the background (or comes
// back: the hook does not tell them apart) or quits, one of the reminder texts is drawn with
// equal chance and scheduled as notification 1, first shown after the row's interval and
// then again at that interval; when the game starts, every pending and shown reminder of the
// game is cleared.
//
// The rows (title, text, interval) come from content/rewards/reminders.json. The game-over
// event "PauseQuit" or "QuitButton" goes to the analytics service.
//
// Hooks: Awake (at game start) clears the notifications; OnApplicationPause and
// OnApplicationQuit schedule. Lives for the whole process (a persistent root, one copy),
// reached through foundation/Services.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Scene;
struct Notification;
}  // namespace platform

namespace deckguard {

struct ReminderText {
  std::int64_t intervalMilliseconds = 0;  // the delay before the first showing and between showings
  std::string title;
  std::string text;
};

class Reminders : public platform::Component {
 public:
  // The live reminders (the process-wide services' own), or nullptr.
  static Reminders* current();
  static constexpr int kNotificationId = 1;

  std::vector<ReminderText> texts;

  // Builds the reminders on a persistent root unless they exist; returns the live ones.
  static Reminders& create(platform::Scene& scene, std::vector<ReminderText> texts);
  // The notification for one row, with the settings every reminder shares.
  static platform::Notification notificationFor(const ReminderText& row);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void schedule(std::string_view gameOverEvent);
};

}  // namespace deckguard
