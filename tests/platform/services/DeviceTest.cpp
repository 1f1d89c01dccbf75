// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EventTrace.h"
#include "platform/services/Device.h"

using platform::Device;
using platform::EventTrace;
using platform::RecordingDevice;

namespace {

// Collects the "device" events of one test.
struct DeviceEvents {
  DeviceEvents() {
    // The sink holds this object's address. That is why copying is deleted, and why the destructor
    // takes the sink off before the events are gone.
    EventTrace::setSink([this](std::string_view kind, const nlohmann::json& fields) {
      if (kind == "device") events.push_back(fields);
    });
  }
  ~DeviceEvents() { EventTrace::setSink(nullptr); }
  DeviceEvents(const DeviceEvents&) = delete;
  DeviceEvents& operator=(const DeviceEvents&) = delete;
  std::vector<nlohmann::json> events;
};

}  // namespace

TEST(Device, CallsReachTheCurrentDeviceAndAreReported) {
  DeviceEvents trace;
  RecordingDevice device;
  Device::setCurrent(&device);
  Device::current().keepScreenOn();
  // The result is what the device answers; RecordingDevice keeps the address for the check below.
  EXPECT_TRUE(Device::current().openUrl("https://example.org/a?id=b"));
  Device::current().quit();
  // The device is a local, so it is taken off before it goes out of scope. What it recorded can
  // still be read.
  Device::setCurrent(nullptr);

  EXPECT_TRUE(device.screenKeptOn());
  EXPECT_TRUE(device.quitRequested());
  EXPECT_EQ(device.openedUrls(), std::vector<std::string>{"https://example.org/a?id=b"});
  // The events are read by index below, in the order of the calls.
  ASSERT_EQ(trace.events.size(), 3u);
  EXPECT_EQ(trace.events[0]["action"], "keep_screen_on");
  EXPECT_EQ(trace.events[1]["action"], "open_url");
  EXPECT_EQ(trace.events[1]["url"], "https://example.org/a?id=b");
  EXPECT_EQ(trace.events[2]["action"], "quit");
}

TEST(Device, WithoutADeviceTheCallsAreOnlyReported) {
  DeviceEvents trace;
  // Constructed but not set as current: creating a device must not install it.
  RecordingDevice unused;
  // current() can be called with no device set; the call is still traced.
  Device::current().quit();
  EXPECT_FALSE(unused.quitRequested());
  ASSERT_EQ(trace.events.size(), 1u);
  EXPECT_EQ(trace.events[0]["action"], "quit");
}
