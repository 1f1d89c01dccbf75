// SPDX-License-Identifier: MIT
// Which addresses the game may talk to: HTTPS anywhere (the certificate and the host name are
// checked by the client), plain HTTP only to this machine (a local service needs no
// certificate, and nothing in clear leaves the machine). No other scheme.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class UrlPolicy {
 public:
  // Empty when `url` may be used; otherwise a message that names the address and the rule.
  static std::string check(std::string_view url);
  // "localhost", an address in 127.0.0.0/8, or [::1].
  static bool isLoopbackHost(std::string_view host);
};

}  // namespace platform
