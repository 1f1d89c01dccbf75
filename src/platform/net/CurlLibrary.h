// SPDX-License-Identifier: MIT
// libcurl, opened the first time an address is checked or a request is posted: a run that
// talks to no server (every headless battle without --time-url) does not load it and the 24
// libraries it brings (TLS, IDN, compression; some 6 ms of CPU at every start).
//
// Thread-safe: the first call loads, later ones return the same table, which never changes.
#pragma once

// The functions are called through pointers, so curl's type-checking macros must not
// replace their names.
#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK
#endif
#include <curl/curl.h>

#include <string>

namespace platform {

#define DECKGUARD_CURL_FUNCTIONS(X) \
  X(curl_global_init)               \
  X(curl_easy_init)                 \
  X(curl_easy_setopt)               \
  X(curl_easy_getinfo)              \
  X(curl_easy_cleanup)              \
  X(curl_easy_strerror)             \
  X(curl_slist_append)              \
  X(curl_slist_free_all)            \
  X(curl_multi_init)                \
  X(curl_multi_cleanup)             \
  X(curl_multi_add_handle)          \
  X(curl_multi_remove_handle)       \
  X(curl_multi_perform)             \
  X(curl_multi_info_read)           \
  X(curl_multi_poll)                \
  X(curl_multi_wakeup)              \
  X(curl_url)                       \
  X(curl_url_set)                   \
  X(curl_url_get)                   \
  X(curl_url_cleanup)               \
  X(curl_free)

struct CurlLibrary {
#define DECKGUARD_CURL_POINTER(name) decltype(&::name) name = nullptr;
  DECKGUARD_CURL_FUNCTIONS(DECKGUARD_CURL_POINTER)
#undef DECKGUARD_CURL_POINTER

  // The loaded table, or nullptr with `error` saying what is missing.
  static const CurlLibrary* get(std::string& error);
};

}  // namespace platform
