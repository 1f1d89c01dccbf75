// SPDX-License-Identifier: MIT
#include "rewards/Reminders.h"

#include "foundation/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Notifications.h"

namespace deckguard {

// Keeps one registered object in the shared services and, on pause or quit, schedules a randomly
// drawn text as a repeating notification. create builds the object, Awake registers it and clears
// old notifications, and both hooks go through schedule. The services' pointer decides which copy
// counts: an unregistered one neither schedules nor clears the registration.
Reminders* Reminders::current() {
  const Services* services = Services::find();
  return services != nullptr ? services->reminders.get() : nullptr;
}

Reminders& Reminders::create(platform::Scene& scene, std::vector<ReminderText> texts) {
  // With a live object, the texts passed in are dropped and the live one keeps its own.
  if (Reminders* live = current()) return *live;
  platform::GameObject& root = scene.createObject("Reminders");
  // The texts are in place before Awake runs, which is at once outside a build.
  Reminders* made = nullptr;
  {
    platform::Scene::BuildScope scope(scene);
    made = &root.AddComponent<Reminders>();
    made->texts = std::move(texts);
  }
  return *made;
}

platform::Notification Reminders::notificationFor(const ReminderText& row) {
  platform::Notification n;
  n.id = kNotificationId;
  n.delayMilliseconds = row.intervalMilliseconds;
  n.repeatMilliseconds = row.intervalMilliseconds;
  n.title = row.title;
  n.text = row.text;
  n.backgroundColor = {255, 68, 68, 255};
  n.sound = true;
  n.vibrate = true;
  n.lights = true;
  n.largeIcon = "app_icon";
  n.soundName.clear();
  n.channel = "default";
  return n;
}

void Reminders::Awake() {
  if (current() != nullptr && current() != this) {
    platform::Destroy(gameObject());
    return;
  }
  Services::get().reminders = this;
  if (gameObject().parent() == nullptr) gameObject().scene().DontDestroyOnLoad(gameObject());
  if (platform::Notifications* facility = platform::Notifications::current()) {
    facility->clearAll();
    facility->cancel(kNotificationId);
  }
}

void Reminders::OnDestroy() {
  // A duplicate destroyed by Awake also ends here; the check keeps it from unregistering the live
  // object. A match also means find() gave non-null services.
  if (current() == this) Services::find()->reminders.reset();
}

void Reminders::OnApplicationPause(bool /*paused*/) { schedule("PauseQuit"); }

void Reminders::OnApplicationQuit() { schedule("QuitButton"); }

void Reminders::schedule(std::string_view gameOverEvent) {
  if (current() != this) return;
  platform::Notifications* facility = platform::Notifications::current();
  if (facility != nullptr && !texts.empty()) {
    // The draw is used as an index, so the upper bound must be exclusive: three texts give 0, 1 or
    // 2.
    const int drawn = platform::Random::Range(0, static_cast<int>(texts.size()));
    facility->scheduleRepeating(notificationFor(texts[static_cast<std::size_t>(drawn)]));
  }
  // Sent even when there is no facility or no text to schedule.
  platform::Analytics::gameOver(gameOverEvent);
}

}  // namespace deckguard
