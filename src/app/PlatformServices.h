// SPDX-License-Identifier: MIT
// The platform services a run of the game uses, made current for as long as the object
// lives: the HTTP client (libcurl on its worker), the local notifications (the desktop's, or a
// recording one headless) and the device clock (the system's, or headless a clock that starts
// at a given time, by default the system's now, and runs on with the simulated real time).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/net/CurlHttpClient.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/LocalDateTime.h"
#include "platform/services/Notifications.h"

namespace deckguard::app {

struct PlatformServicesOptions {
  bool headless = true;
  std::filesystem::path dataDir;                   // the save folder: the reminders' record
  std::optional<platform::LocalDateTime> clockAt;  // headless: the device clock's start
};

class PlatformServices {
 public:
  explicit PlatformServices(const PlatformServicesOptions& options);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  platform::HttpClient& http() { return http_; }
  // Headless runs call this between frames: a fetch in flight ends (or times out) before the
  // next frame, so it takes no simulated time.
  void settleFetches();

 private:
  platform::CurlHttpClient http_;
  std::unique_ptr<platform::Notifications> notifications_;
  std::unique_ptr<platform::DeviceClock> clock_;
};

}  // namespace deckguard::app
