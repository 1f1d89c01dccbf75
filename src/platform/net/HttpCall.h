// SPDX-License-Identifier: MIT
// One request in flight. The client's worker finishes it once; the main thread polls done()
// (a routine waits with WaitUntil) and then reads the reply. The reply is written before
// done() turns true and never changes after, so reading it needs no lock.
//
// Ownership: shared between the client (until it finishes the call) and the caller.
#pragma once

#include <atomic>
#include <memory>

#include "platform/net/HttpReply.h"

namespace platform {

class HttpCall {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Valid once done(); an empty failed reply before.
  const HttpReply& reply() const { return reply_; }

  // Called once by the client, from any thread.
  void finish(HttpReply reply);

  // A call that is finished already (a refused request, a test double's answer).
  static std::shared_ptr<HttpCall> finished(HttpReply reply);

 private:
  HttpReply reply_;
  std::atomic<bool> done_{false};
};

}  // namespace platform
