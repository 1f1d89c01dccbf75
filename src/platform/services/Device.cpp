// SPDX-License-Identifier: MIT
#include "platform/services/Device.h"

#include "platform/core/EventTrace.h"

namespace platform {

namespace {

Device*& currentDevice() {
  static Device* device = nullptr;
  return device;
}

}  // namespace

Device& Device::current() {
  // Without a device the calls are reported and do nothing else; the silent device has no
  // state of its own.
  static Device silent;
  Device* device = currentDevice();
  return device != nullptr ? *device : silent;
}

void Device::setCurrent(Device* device) { currentDevice() = device; }

void Device::keepScreenOn() {
  EventTrace::emit("device", {{"action", "keep_screen_on"}});
  onKeepScreenOn();
}

bool Device::openUrl(std::string_view url) {
  const std::string text(url);
  const bool opened = onOpenUrl(text);
  EventTrace::emit("device", {{"action", "open_url"}, {"url", text}, {"ok", opened}});
  return opened;
}

void Device::quit() {
  EventTrace::emit("device", {{"action", "quit"}});
  onQuit();
}

}  // namespace platform
