// SPDX-License-Identifier: MIT
// The HTTP client on libcurl: one worker thread drives every transfer through a curl multi
// handle, so several calls may be in flight at once and the main thread never waits on the
// network.
//
// Every transfer: POST with the request's headers and body; HTTPS checks the peer's
// certificate and that it names the host; only http and https, no redirects (a reply that
// redirects is a failure), the request's connect and total timeouts, a reply body capped at
// the request's size limit. A status of 400 or more is a failure named by its status.
//
// libcurl is opened (CurlLibrary) and the worker started with the first request, so a client
// that posts nothing costs nothing; when libcurl cannot be opened, every call fails saying so.
//
// Ownership: the client owns its thread and the curl handles; destroying it cancels the
// calls still in flight (they finish with "cancelled") and joins the thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpClient.h"

namespace platform {

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<const HttpCall> post(HttpRequest request) override;
  std::size_t inFlight() const override;
  bool waitIdle(double maxSeconds) override;

 private:
  struct Transfer;
  // Loads libcurl and starts the worker unless done; false with the reason. mutex_ held.
  bool startLocked(std::string& why);
  void run();
  void startQueued(void* multi);
  void finish(Transfer& transfer, HttpReply reply);

  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::deque<std::unique_ptr<Transfer>> queued_;   // posted, not yet handed to curl
  std::vector<std::unique_ptr<Transfer>> active_;  // handed to curl; the worker's own
  std::size_t inFlight_ = 0;                       // posted and not finished
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*, made with the first request; used by the worker, woken from any thread
  std::thread worker_;
};

}  // namespace platform
