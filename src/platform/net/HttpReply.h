// SPDX-License-Identifier: MIT
// What came back from one HTTP request: the status and body, or the reason it failed.
#pragma once

#include <string>

namespace platform {

struct HttpReply {
  // Empty when the exchange succeeded with a status below 400; otherwise why it did not
  // (a refused address, a timeout, a certificate that does not check, "HTTP status 500", a
  // reply over its size limit). The body of a failed call is empty.
  std::string error;
  long status = 0;
  std::string body;

  bool ok() const { return error.empty(); }
  static HttpReply failure(std::string why) {
    HttpReply reply;
    reply.error = std::move(why);
    return reply;
  }
};

}  // namespace platform
