// SPDX-License-Identifier: MIT
// The device's own services that the game asks for by name: keeping the screen from dimming
// or sleeping, opening a web page (the store page of the rate-us buttons) and quitting the
// application. Every call is reported to the EventTrace as "device" {"action", ...}, so a
// headless run shows what the player's device would have done.
//
// One device is current at a time (`Device::current()`); it is owned by whoever set it (the
// program's start-up, a test) and must outlive its use. With none set, the calls are only
// reported. `RecordingDevice` is the stand-in of headless runs and tests: it remembers what
// was asked (the runner ends a run that asked to quit).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Device {
 public:
  virtual ~Device() = default;

  // The device in use; a silent one (it only reports) when none is set.
  static Device& current();
  static void setCurrent(Device* device);

  // Keeps the screen on for the rest of the process.
  void keepScreenOn();
  // Opens `url` in the device's browser or store application; false when it could not.
  bool openUrl(std::string_view url);
  // Asks the application to end after the current frame.
  void quit();

 protected:
  virtual void onKeepScreenOn() {}
  virtual bool onOpenUrl(const std::string& /*url*/) { return true; }
  virtual void onQuit() {}
};

class RecordingDevice final : public Device {
 public:
  bool screenKeptOn() const { return screenKeptOn_; }
  bool quitRequested() const { return quitRequested_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 protected:
  void onKeepScreenOn() override { screenKeptOn_ = true; }
  bool onOpenUrl(const std::string& url) override {
    openedUrls_.push_back(url);
    return true;
  }
  void onQuit() override { quitRequested_ = true; }

 private:
  bool screenKeptOn_ = false;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
};

}  // namespace platform
