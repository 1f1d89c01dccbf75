// SPDX-License-Identifier: MIT
#include "platform/net/HttpCall.h"

#include <utility>

namespace platform {

// Publishes the reply through a release store that pairs with the acquire load in done(); a second
// finish is ignored.
void HttpCall::finish(HttpReply reply) {
  if (done()) return;
  reply_ = std::move(reply);
  done_.store(true, std::memory_order_release);
}

std::shared_ptr<HttpCall> HttpCall::finished(HttpReply reply) {
  auto call = std::make_shared<HttpCall>();
  call->finish(std::move(reply));
  return call;
}

}  // namespace platform
