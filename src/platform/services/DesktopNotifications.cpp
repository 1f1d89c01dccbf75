// SPDX-License-Identifier: MIT
#include "platform/services/DesktopNotifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/DeviceClock.h"

// Schedules reminders as systemd user timers and keeps a JSON record of them. Scheduling stops the
// unit of the same id, starts a new one through the configured runner and then rewrites the
// record; cancelling does the stop and the rewrite only. settings_.useTimers decides whether
// systemd is called at all, while the record is kept either way. The default runner spawns the
// program directly, passing on this process's environment, and waits for it with a time limit.
extern char** environ;

namespace platform {

namespace {

constexpr auto kCommandTimeout = std::chrono::seconds(5);
constexpr std::int64_t kMillisecondsPerSecond = 1000;

// Walks the colon-separated PATH and accepts the first directory where the program is executable.
// Empty entries are skipped, and an unset PATH finds nothing.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    // For the last entry colon is npos, and substr then takes all that remains.
    const std::filesystem::path dir(std::string(rest.substr(0, colon)));
    if (!dir.empty() && access((dir / program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

// Seconds for systemd, at least one.
std::string seconds(std::int64_t milliseconds) {
  // Rounds up: 1500 ms gives (1500 + 999) / 1000 = 2, so "2s". A delay of 0 would give 0 and is
  // raised to "1s".
  return std::to_string(
             std::max<std::int64_t>(1, (milliseconds + kMillisecondsPerSecond - 1) / kMillisecondsPerSecond)) +
         "s";
}

nlohmann::json readRecord(const std::filesystem::path& file) {
  std::ifstream in(file);
  // A record that can't be opened, such as before the first reminder, counts as empty and logs
  // nothing.
  if (!in) return nlohmann::json::array();
  // With exceptions turned off, bad JSON yields a discarded value, which is not an array and so is
  // caught by the check below.
  nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
  if (!record.is_array()) {
    Log::warning("notifications: {} is damaged; its reminders are dropped", file.string());
    return nlohmann::json::array();
  }
  return record;
}

}  // namespace

bool DesktopNotifications::sessionTimersAvailable() {
  bool bus = false;
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') bus = true;
  // The runtime folder's "bus" socket is looked for only when the address variable is unset or
  // empty.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); !bus && runtime != nullptr && *runtime != '\0') {
    std::error_code ec;
    bus = std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
  }
  return bus && onPath("systemd-run") && onPath("systemctl") && onPath("notify-send");
}

// Returns the exit status, or -1 for an empty argv, a failed spawn, death by signal or a timeout.
int DesktopNotifications::runCommand(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  // The pointers refer to the strings in argv, which outlive the call. The extra slot is for the
  // null that ends the list.
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's input and output go to /dev/null, so it can't wait on the terminal or print to it.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;

  const auto deadline = std::chrono::steady_clock::now() + kCommandTimeout;
  for (;;) {
    int status = 0;
    // WNOHANG returns 0 while the child still runs, so the loop can check the deadline between
    // short sleeps.
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // The killed child must still be waited for, or it would remain as a zombie process.
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void DesktopNotifications::stopTimer(const std::string& unitPattern) {
  if (!settings_.useTimers) return;
  // A unit that is not loaded is no failure here: there was nothing to stop.
  settings_.run({"systemctl", "--user", "--quiet", "stop", unitPattern + ".timer", unitPattern + ".service"});
}

// Rewrites the record without the entries for dropId, then appends `add` unless it is null.
// Scheduling passes the same id for both, so a reminder replaces its older entry.
void DesktopNotifications::writeRecord(int dropId, const Notification* add) {
  nlohmann::json record = readRecord(settings_.recordFile);
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& entry : record) {
    // An entry with no id falls back to dropId and is therefore dropped, as is anything that isn't
    // an object.
    if (!entry.is_object() || entry.value("id", dropId) != dropId) kept.push_back(entry);
  }
  if (add != nullptr) {
    const LocalDateTime now = DeviceClock::localNow();
    kept.push_back({{"id", add->id},
                    {"title", add->title},
                    {"text", add->text},
                    {"scheduled", now.text()},
                    {"firstShowing", now.plusSeconds(add->delayMilliseconds / kMillisecondsPerSecond).text()},
                    {"repeatSeconds", add->repeatMilliseconds / kMillisecondsPerSecond},
                    {"timer", settings_.useTimers ? nlohmann::json(unitName(add->id)) : nlohmann::json(nullptr)}});
  }
  std::error_code ec;
  // With nothing pending the file is removed instead of being left as an empty array.
  if (kept.empty()) {
    std::filesystem::remove(settings_.recordFile, ec);
    return;
  }
  std::filesystem::create_directories(settings_.recordFile.parent_path(), ec);
  // Written beside the record and renamed over it, so a failed write leaves the old record in
  // place. The inner block closes the stream before the rename.
  const std::filesystem::path temporary = settings_.recordFile.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << kept.dump(2) << '\n';
    if (!out) {
      Log::warning("notifications: cannot write {}", temporary.string());
      return;
    }
  }
  std::filesystem::rename(temporary, settings_.recordFile, ec);
  if (ec) Log::warning("notifications: cannot write {}: {}", settings_.recordFile.string(), ec.message());
}

void DesktopNotifications::clearAll() {
  // systemctl expands the pattern itself, as no shell is involved, and it matches every loaded
  // reminder unit.
  stopTimer("deckguard-reminder-*");
  std::error_code ec;
  std::filesystem::remove(settings_.recordFile, ec);
}

void DesktopNotifications::cancel(int id) {
  stopTimer(unitName(id));
  writeRecord(id, nullptr);
}

void DesktopNotifications::scheduleRepeating(const Notification& notification) {
  // systemd-run refuses a unit name that is still loaded, so the old timer has to go first.
  stopTimer(unitName(notification.id));
  if (settings_.useTimers) {
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + unitName(notification.id),
                                     "--on-active=" + seconds(notification.delayMilliseconds)};
    // Without a repeat interval the timer fires once.
    if (notification.repeatMilliseconds > 0) {
      argv.push_back("--on-unit-active=" + seconds(notification.repeatMilliseconds));
    }
    argv.insert(argv.end(), {"--timer-property=AccuracySec=1min", "--", "notify-send", "--app-name=Deckguard"});
    if (!notification.largeIcon.empty()) {
      argv.push_back("--icon=" + (settings_.iconFolder / (notification.largeIcon + ".svg")).string());
    }
    // The first "--" ended systemd-run's options; this one ends notify-send's, so a title starting
    // with a dash is still read as text.
    argv.insert(argv.end(), {"--", notification.title, notification.text});
    if (settings_.run(argv) != 0) {
      Log::warning("notifications: systemd-run refused the reminder timer; it is only recorded");
      // Cleared before writeRecord runs, so the entry's "timer" is null. Later reminders are then
      // only recorded too.
      settings_.useTimers = false;
    }
  }
  writeRecord(notification.id, &notification);
}

}  // namespace platform
