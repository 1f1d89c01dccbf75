// SPDX-License-Identifier: MIT
#include "platform/net/UrlPolicy.h"

#include "platform/net/CurlLibrary.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace platform {

namespace {

// libcurl's functions; only called once CurlLibrary::get has found them.
const CurlLibrary& curl() {
  std::string unused;
  // Dereferenced without a test: check() returns early when loading fails, before anything here or
  // in the deleters can run.
  return *CurlLibrary::get(unused);
}

struct UrlDeleter {
  void operator()(CURLU* url) const { curl().curl_url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl().curl_free(text); }
};

// One part of a parsed address; empty when absent.
std::string part(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl().curl_url_get(url, which, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
  // curl allocated the text; the guard frees it after the return value has been copied from it.
  const std::unique_ptr<char, TextDeleter> owned(raw);
  return raw;
}

}  // namespace

bool UrlPolicy::isLoopbackHost(std::string_view host) {
  // Compared exactly, so the caller must pass lower case, as check() does.
  if (host == "localhost" || host == "[::1]") return true;
  const std::string text(host);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) != 1) return false;
  return (ntohl(v4.s_addr) >> 24) == 127;
}

std::string UrlPolicy::check(std::string_view url) {
  const std::string text(url);
  if (text.empty()) return "no address is set";
  if (std::string error; CurlLibrary::get(error) == nullptr) return error;
  const std::unique_ptr<CURLU, UrlDeleter> parsed(curl().curl_url());
  if (!parsed || curl().curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return "\"" + text + "\" is not an address";
  }
  const std::string scheme = part(parsed.get(), CURLUPART_SCHEME);
  // Host names compare without case.
  std::string host = part(parsed.get(), CURLUPART_HOST);
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  if (host.empty()) return "\"" + text + "\" names no host";
  if (scheme == "https") return {};
  if (scheme == "http") {
    if (isLoopbackHost(host)) return {};
    return "\"" + text + "\" uses plain HTTP to another machine; only HTTPS may leave this one";
  }
  return "\"" + text + "\" uses the scheme \"" + scheme + "\"; only https (and http to this machine) is allowed";
}

}  // namespace platform
