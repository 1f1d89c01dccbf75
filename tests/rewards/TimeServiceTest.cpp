// SPDX-License-Identifier: MIT
// The time source against our real time service, started by the test on a free loopback port
// (plain and HTTPS with a certificate made for the test), and against peers that answer
// badly: garbage, half a reply, a huge one, none in time.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "RewardsWorld.h"
#include "platform/net/CurlHttpClient.h"
#include "support/RawHttpServer.h"
#include "support/TimeServiceProcess.h"

using deckguard::TimeSource;
using rewards_test::RewardsWorld;
using testing_support::RawHttpServer;
using testing_support::TempFolder;
using testing_support::TestCertificate;
using testing_support::TimeServiceProcess;

namespace {

// The source's answer is the service's clock, so it is within a minute of this machine's.
void expectNearNow(const TimeSource& source) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const platform::LocalDateTime mine{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                     local.tm_hour,        local.tm_min,     local.tm_sec};
  EXPECT_LT(std::abs(source.serviceTime().toSeconds() - mine.toSeconds()), 60) << source.timeData;
}

}  // namespace

TEST(TimeService, TheSourceReadsTheLocalServiceOverHttpAndHttps) {
  platform::CurlHttpClient client;
  {
    TimeServiceProcess service;
    ASSERT_TRUE(service.running());
    RewardsWorld w(&client);
    TimeSource& source = w.timeSource(service.url());
    w.frames(3);
    ASSERT_TRUE(TimeSource::connected());
    expectNearNow(source);
  }
  TempFolder folder("timesource");
  const auto cert = TestCertificate::make(folder.path(), "DNS:localhost,IP:127.0.0.1");
  ASSERT_TRUE(cert.ok);
  TimeServiceProcess service({"--cert", cert.cert.string(), "--key", cert.key.string()});
  ASSERT_TRUE(service.running());
  RewardsWorld w(&client);
  TimeSource& source = deckguard::TimeSource::create(
      w.engine.scene(), {.url = service.url("https", "localhost"), .caFile = cert.cert.string()});
  w.frames(3);
  ASSERT_TRUE(TimeSource::connected());
  expectNearNow(source);

  // The same service without the test's certificate trusted: no connection.
  source.settings.caFile.clear();
  source.GetTime();
  w.frames(2);
  EXPECT_FALSE(TimeSource::connected());
}

TEST(TimeService, AFixedAnswerIsReadAndALostServiceKeepsIt) {
  platform::CurlHttpClient client;
  auto service = std::make_unique<TimeServiceProcess>(std::vector<std::string>{"--fixed", "01-05-2026/09:03:07"});
  ASSERT_TRUE(service->running());
  RewardsWorld w(&client);
  TimeSource& source = w.timeSource(service->url());
  w.frames(3);
  ASSERT_TRUE(TimeSource::connected());
  EXPECT_EQ(source.GetCurrentDateNow(), 152026);

  service->stop();
  source.GetTime();
  w.frames(2);
  EXPECT_FALSE(TimeSource::connected());
  EXPECT_EQ(source.GetCurrentDateNow(), 152026);
  EXPECT_EQ(source.currentTime, "09:03:07");
}

// A fetch is waited for between frames, as headless runs do, so even a peer that never
// answers costs the game no simulated time: the fetch ends at its timeout, within a frame.
TEST(TimeService, BadRepliesLeaveTheLastGoodAnswerAndTakeNoSimulatedTime) {
  platform::CurlHttpClient client;
  TimeServiceProcess good({"--fixed", "01-05-2026/09:03:07"});
  ASSERT_TRUE(good.running());
  struct Case {
    const char* name;
    RawHttpServer::Answer answer;
  };
  std::atomic<bool> leave{false};
  const Case cases[] = {
      {"garbage", [](int s, const std::string&) { RawHttpServer::sendAll(s, RawHttpServer::reply("\x7f\x45LF?")); }},
      {"not http", [](int s, const std::string&) { RawHttpServer::sendAll(s, "SSH-2.0-OpenSSH\r\n"); }},
      {"partial",
       [](int s, const std::string&) {
         RawHttpServer::sendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 19\r\n\r\n12-17-2026/16:");
       }},
      {"half a date",
       [](int s, const std::string&) { RawHttpServer::sendAll(s, RawHttpServer::reply("12-17-2026/16:")); }},
      {"huge",
       [](int s, const std::string&) {
         RawHttpServer::sendAll(s, RawHttpServer::reply("12-17-2026/16:14:02" + std::string(1 << 20, ' ')));
       }},
      {"slow",
       [&leave](int, const std::string&) {
         for (int i = 0; i < 400 && !leave; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
       }},
  };
  for (const Case& c : cases) {
    leave = false;
    RewardsWorld w(&client);
    TimeSource& source = w.timeSource(good.url());
    w.frames(2);
    ASSERT_TRUE(TimeSource::connected()) << c.name;

    RawHttpServer bad(c.answer);
    source.settings.url = bad.url();
    source.settings.totalTimeout = 1.0;
    const double simulatedBefore = platform::Time::realtimeSinceStartup;
    const auto wallBefore = std::chrono::steady_clock::now();
    source.GetTime();
    w.frames(2);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    EXPECT_NEAR(platform::Time::realtimeSinceStartup - simulatedBefore, 2 * rewards_test::kFrame, 1e-9) << c.name;
    if (std::string_view(c.name) == "slow") {
      EXPECT_GE(wall, 0.9) << "the peer held the call to its timeout";
    }
    EXPECT_LT(wall, 5.0) << c.name;
    EXPECT_FALSE(TimeSource::connected()) << c.name;
    EXPECT_EQ(source.timeData, "01-05-2026/09:03:07") << c.name;
    EXPECT_EQ(source.hour, 9) << c.name;
    leave = true;
  }
}
