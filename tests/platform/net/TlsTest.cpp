// SPDX-License-Identifier: MIT
// HTTPS against the real time service, with certificates made by openssl for the test: the
// peer's certificate must be trusted and must name the host that was asked for.
#include <gtest/gtest.h>

#include <regex>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpClient.h"
#include "support/TimeServiceProcess.h"

using platform::CurlHttpClient;
using platform::HttpClient;
using platform::HttpRequest;
using testing_support::TempFolder;
using testing_support::TestCertificate;
using testing_support::TimeServiceProcess;

namespace {

// Fetches the time over HTTPS and plain HTTP from a service process started by each test, and
// checks which certificates the client accepts. Each fetch creates its own client, makes it
// current for the send, waits for it to go idle and clears it again, so no connection or trust
// setting carries over. The caFile argument names the certificate to trust; passing the service's
// own certificate makes it trusted, while another one makes the chain check fail.
platform::HttpReply fetch(const std::string& url, const std::string& caFile) {
  CurlHttpClient client;
  HttpClient::setCurrent(&client);
  HttpRequest request;
  request.url = url;
  request.body = url;
  request.caFile = caFile;
  const auto call = HttpClient::send(request);
  client.waitIdle(30.0);
  HttpClient::setCurrent(nullptr);
  return call->reply();
}

}  // namespace

TEST(Tls, ATrustedCertificateForTheHostGetsTheTime) {
  TempFolder folder("tls");
  // Both spellings of the local host are listed, because the loop below asks once by address and
  // once by name and each must match an entry.
  const auto cert = TestCertificate::make(folder.path(), "DNS:localhost,IP:127.0.0.1");
  ASSERT_TRUE(cert.ok);
  TimeServiceProcess service({"--cert", cert.cert.string(), "--key", cert.key.string()});
  ASSERT_TRUE(service.running());

  for (const char* host : {"127.0.0.1", "localhost"}) {
    const auto reply = fetch(service.url("https", host), cert.cert.string());
    ASSERT_TRUE(reply.ok()) << host << ": " << reply.error;
    EXPECT_TRUE(std::regex_match(reply.body, std::regex(R"(\d\d-\d\d-\d{4}/\d\d:\d\d:\d\d)"))) << reply.body;
  }
}

TEST(Tls, AnUntrustedOrMisnamedCertificateIsRefused) {
  TempFolder folder("tls");
  // The last argument keeps the three certificates apart within one folder.
  const auto right = TestCertificate::make(folder.path(), "DNS:localhost,IP:127.0.0.1", "right");
  const auto misnamed = TestCertificate::make(folder.path(), "DNS:time.example.org", "misnamed");
  const auto stranger = TestCertificate::make(folder.path(), "DNS:localhost,IP:127.0.0.1", "stranger");
  ASSERT_TRUE(right.ok && misnamed.ok && stranger.ok);

  {
    TimeServiceProcess service({"--cert", misnamed.cert.string(), "--key", misnamed.key.string()});
    ASSERT_TRUE(service.running());
    // The service's own certificate is trusted here, so the chain is accepted and only the host
    // name can cause the refusal.
    const auto reply = fetch(service.url("https"), misnamed.cert.string());
    EXPECT_FALSE(reply.ok()) << "trusted, but it names another host";
    EXPECT_NE(reply.error.find("host name"), std::string::npos) << reply.error;
  }
  {
    TimeServiceProcess service({"--cert", right.cert.string(), "--key", right.key.string()});
    ASSERT_TRUE(service.running());
    // The stranger names the right hosts but is a different certificate from the one served, so
    // here trust fails and not the name.
    for (const std::string& trusted : {stranger.cert.string(), std::string()}) {
      const auto reply = fetch(service.url("https"), trusted);
      EXPECT_FALSE(reply.ok()) << "signed by nobody we trust: " << trusted;
      EXPECT_NE(reply.error.find("certificate"), std::string::npos) << reply.error;
    }
  }
}

TEST(Tls, PlainHttpToTheLocalServiceWorks) {
  TimeServiceProcess service;
  ASSERT_TRUE(service.running());
  const auto reply = fetch(service.url(), "");
  ASSERT_TRUE(reply.ok()) << reply.error;
  // dd-mm-yyyy style date, slash and time take 10 + 1 + 8 = 19 characters.
  EXPECT_EQ(reply.body.size(), 19u) << reply.body;
}
