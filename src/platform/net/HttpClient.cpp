// SPDX-License-Identifier: MIT
#include "platform/net/HttpClient.h"

#include <utility>

#include "platform/net/UrlPolicy.h"

namespace platform {

namespace {
// Sends each request through the address check first and the current client second, so a refused
// address reports its own reason even when no client is set.
HttpClient*& currentClient() {
  // Handed out by reference, so the getter and the setter work on this one slot.
  static HttpClient* client = nullptr;
  return client;
}
}  // namespace

HttpClient* HttpClient::current() { return currentClient(); }
void HttpClient::setCurrent(HttpClient* client) { currentClient() = client; }

std::shared_ptr<const HttpCall> HttpClient::send(HttpRequest request) {
  if (std::string refused = UrlPolicy::check(request.url); !refused.empty()) {
    return HttpCall::finished(HttpReply::failure(std::move(refused)));
  }
  HttpClient* client = current();
  if (client == nullptr) return HttpCall::finished(HttpReply::failure("no network client is set up"));
  return client->post(std::move(request));
}

}  // namespace platform
