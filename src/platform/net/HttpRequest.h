// SPDX-License-Identifier: MIT
// One HTTP request as the game asks for it. Only POST is offered: the time service is the one
// peer, and it takes a POST.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
  // "https://host[:port]/path", or "http://" to a loopback host (see UrlPolicy).
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Seconds to set up the connection (TLS included), and for the whole exchange.
  double connectTimeout = 5.0;
  double totalTimeout = 10.0;
  // A reply body longer than this fails the call (a peer cannot make us hold a huge reply).
  std::size_t maxReplyBytes = 64 * 1024;
  // A PEM file of certificates to trust instead of the system's store, for a self-hosted
  // service with its own certificate authority (and the tests). Empty: the system's store.
  std::string caFile;
};

}  // namespace platform
