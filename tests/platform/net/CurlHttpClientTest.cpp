// SPDX-License-Identifier: MIT
// The libcurl client against peers that misbehave in every way a network can: a loopback
// server written by hand, and the refusals that happen before any byte is sent.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpClient.h"
#include "support/RawHttpServer.h"

using platform::CurlHttpClient;
using platform::HttpCall;
using platform::HttpClient;
using platform::HttpRequest;
using testing_support::RawHttpServer;

namespace {

// Waits for the call as a headless run does, and hands back its reply.
platform::HttpReply await(CurlHttpClient& client, const std::shared_ptr<const HttpCall>& call) {
  // The 30 s are only an upper bound, as waitIdle ends when no call is left. EXPECT is used
  // because the fatal ASSERT macros cannot appear in a function that returns a value.
  EXPECT_TRUE(client.waitIdle(30.0));
  EXPECT_TRUE(call->done());
  return call->reply();
}

// Builds a request whose body repeats its address, which lets a test recognise the body on the
// server side. The 1 s total timeout keeps the tests with unresponsive peers short.
HttpRequest to(const std::string& url) {
  HttpRequest request;
  request.url = url;
  request.body = url;
  request.headers = {{"User-Agent", "Deckguard-Test"}};
  request.connectTimeout = 2.0;
  request.totalTimeout = 1.0;
  return request;
}

class CurlHttpClientTest : public testing::Test {
 protected:
  // HttpClient::send is static and goes through the current client, so each test installs its own.
  // TearDown clears the pointer before the member is destroyed, leaving no dangling client for the
  // next test.
  void SetUp() override { HttpClient::setCurrent(&client); }
  void TearDown() override { HttpClient::setCurrent(nullptr); }
  CurlHttpClient client;
};

}  // namespace

TEST_F(CurlHttpClientTest, PostsTheBodyWithTheHeadersAndReadsTheReply) {
  RawHttpServer server(
      [](int socket, const std::string&) { RawHttpServer::sendAll(socket, RawHttpServer::reply("ok")); });
  const auto reply = await(client, HttpClient::send(to(server.url())));
  ASSERT_TRUE(reply.ok()) << reply.error;
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "ok");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  // rfind with position 0 can match only at the very start, so this checks the prefix without
  // searching the whole request.
  EXPECT_EQ(requests[0].rfind("POST /Time.php HTTP/1.1\r\n", 0), 0u) << requests[0];
  EXPECT_NE(requests[0].find("User-Agent: Deckguard-Test\r\n"), std::string::npos);
  // The blank line ends the headers, so finding it directly followed by the address shows that the
  // address was sent as the body.
  EXPECT_NE(requests[0].find("\r\n\r\n" + server.url()), std::string::npos) << "the body is the address";
}

TEST_F(CurlHttpClientTest, EveryBrokenReplyIsAFailureWithoutABody) {
  struct Case {
    const char* name;
    RawHttpServer::Answer answer;
    const char* errorMentions;
  };
  const Case cases[] = {
      {"garbage", [](int s, const std::string&) { RawHttpServer::sendAll(s, "\x01\x02 not http at all\r\n\r\n"); }, ""},
      {"partial",
       [](int s, const std::string&) {
         // Promises 100 bytes but delivers 8. The piece looks like the start of a date, and must
         // not reach the caller as a body.
         RawHttpServer::sendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n01-05-20");
       },
       ""},
      {"huge",
       [](int s, const std::string&) { RawHttpServer::sendAll(s, RawHttpServer::reply(std::string(300000, '7'))); },
       "larger than"},
      {"server error", [](int s, const std::string&) { RawHttpServer::sendAll(s, RawHttpServer::reply("no", 500)); },
       "500"},
      {"redirect",
       [](int s, const std::string&) {
         // Nothing useful is expected on port 1. Following the redirect would end in a connection
         // error, so an error that mentions 302 shows that the redirect itself was treated as the
         // failure.
         RawHttpServer::sendAll(s, "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n");
       },
       "302"},
      {"closed at once", [](int, const std::string&) {}, ""},
  };
  for (const Case& c : cases) {
    // A new server for each case keeps one broken connection from affecting the next.
    RawHttpServer server(c.answer);
    const auto reply = await(client, HttpClient::send(to(server.url())));
    EXPECT_FALSE(reply.ok()) << c.name;
    EXPECT_TRUE(reply.body.empty()) << c.name;
    EXPECT_NE(reply.error.find(c.errorMentions), std::string::npos) << c.name << ": " << reply.error;
  }
}

TEST_F(CurlHttpClientTest, ASilentPeerFailsAtTheTotalTimeout) {
  RawHttpServer server([&](int, const std::string&) {
    // Holds the connection without a word for up to 3 s, in 10 ms naps so that the server can shut
    // down early once the client has given up.
    for (int i = 0; i < 300 && !server.stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  // A steady clock is needed here, since a change of the system time would distort the measured
  // span.
  const auto started = std::chrono::steady_clock::now();
  const auto reply = await(client, HttpClient::send(to(server.url())));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_FALSE(reply.ok());
  // The first letter is left out so that both "Timed out" and "timed out" match.
  EXPECT_NE(reply.error.find("imed out"), std::string::npos) << reply.error;
  // The limit leaves slack above the 1 s timeout but stays below the 3 s the peer would hold on,
  // so passing means the client ended the call and not the server.
  EXPECT_LT(seconds, 2.5) << "the 1 s total timeout ends the call";
}

TEST_F(CurlHttpClientTest, ASlowButCompleteReplyWithinTheTimeoutArrives) {
  RawHttpServer server([](int s, const std::string&) {
    const std::string whole = RawHttpServer::reply("01-05-2026/09:03:07");
    for (char byte : whole) {
      // Sending single bytes forces the client to put headers and body together from many small
      // reads. At 2 ms a byte, the 1 s timeout leaves room for at most about 500 bytes.
      RawHttpServer::sendAll(s, std::string_view(&byte, 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  const auto reply = await(client, HttpClient::send(to(server.url())));
  ASSERT_TRUE(reply.ok()) << reply.error;
  EXPECT_EQ(reply.body, "01-05-2026/09:03:07");
}

TEST_F(CurlHttpClientTest, RefusedAddressesFailAtOnceWithoutAConnection) {
  for (const char* url : {"http://time.example.org/Time.php", "ftp://127.0.0.1/Time.php", ""}) {
    const auto call = HttpClient::send(to(url));
    // Checked straight after send with no wait in between: a refused address has to come back as
    // an already finished call.
    ASSERT_TRUE(call->done()) << url;
    EXPECT_FALSE(call->reply().ok()) << url;
  }
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(CurlHttpClientTest, AClosedPortIsAFailure) {
  int port = 0;
  {
    // Lets the system pick a free port, then closes the server so that the number most likely has
    // no listener when the client connects.
    RawHttpServer gone([](int, const std::string&) {});
    port = gone.port();
  }
  const auto reply = await(client, HttpClient::send(to("http://127.0.0.1:" + std::to_string(port) + "/Time.php")));
  EXPECT_FALSE(reply.ok());
}

TEST_F(CurlHttpClientTest, SeveralCallsRunAtOnceAndEachGetsItsOwnReply) {
  RawHttpServer slow([&](int s, const std::string&) {
    // The delay opens a window in which the quick call can finish first, and still stays well
    // under the 1 s total timeout.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RawHttpServer::sendAll(s, RawHttpServer::reply("slow"));
  });
  RawHttpServer quick([](int s, const std::string&) { RawHttpServer::sendAll(s, RawHttpServer::reply("quick")); });
  const auto first = HttpClient::send(to(slow.url()));
  const auto second = HttpClient::send(to(quick.url()));
  EXPECT_EQ(client.inFlight(), 2u);
  while (!second->done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(first->done()) << "the quick call does not wait for the slow one";
  EXPECT_EQ(second->reply().body, "quick");
  EXPECT_EQ(await(client, first).body, "slow");
}

TEST(CurlHttpClient, DestroyingTheClientCancelsWhatIsInFlight) {
  RawHttpServer server([&](int, const std::string&) {
    for (int i = 0; i < 300 && !server.stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  std::shared_ptr<const HttpCall> call;
  {
    CurlHttpClient client;
    HttpRequest request = to(server.url());
    // Raised far above the life of the client, so the timeout cannot be what ends the call; only
    // the destructor can.
    request.totalTimeout = 20.0;
    // Posts on the client directly instead of through the static send, so no current client has to
    // be set and cleared around this block. The shared pointer keeps the call readable after the
    // client is gone.
    call = client.post(request);
    // Gives the request time to get under way, so that the destructor meets a call that is really
    // running.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(call->done());
  EXPECT_EQ(call->reply().error, "cancelled");
}

TEST(HttpClient, WithoutAClientACallFailsAtOnce) {
  HttpClient::setCurrent(nullptr);
  // An https address is acceptable to the URL policy, so the failure must come from the missing
  // client and not from the address.
  const auto call = HttpClient::send(to("https://time.example.org/Time.php"));
  ASSERT_TRUE(call->done());
  EXPECT_FALSE(call->reply().ok());
}
