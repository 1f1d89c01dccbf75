// SPDX-License-Identifier: MIT
// The HTTP client as the game sees it: post a request, get a call that finishes later.
// Nothing here blocks the frame: a routine waits for the call with WaitUntil.
//
// One client is current at a time (`HttpClient::current()`), owned by whoever set it (the
// program's start-up, a test) and alive for as long as it is current. `HttpClient::send`
// goes through it; with none set, or for an address that UrlPolicy refuses, the call is
// finished at once with the reason.
//
// Headless runs keep a fetch out of simulated time: between frames they call waitIdle, so a
// call that the game started in one frame has finished (or timed out) before the next frame,
// whatever the network's speed. A run against a local service is repeatable that way.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/net/HttpCall.h"
#include "platform/net/HttpRequest.h"

namespace platform {

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Starts a POST; the address has been checked by UrlPolicy already.
  virtual std::shared_ptr<const HttpCall> post(HttpRequest request) = 0;
  // Calls started and not finished yet.
  virtual std::size_t inFlight() const = 0;
  // Blocks until no call is in flight or `maxSeconds` of wall time have passed; true when
  // idle. Every call ends within its own total timeout, so this never waits much longer.
  virtual bool waitIdle(double maxSeconds) = 0;

  static HttpClient* current();
  static void setCurrent(HttpClient* client);

  // Checks the address, then posts through the current client.
  static std::shared_ptr<const HttpCall> send(HttpRequest request);
};

}  // namespace platform
