// SPDX-License-Identifier: MIT
#include "platform/net/CurlLibrary.h"

#include <memory>

#include "platform/core/SharedLibrary.h"

namespace platform {

namespace {

// libcurl's soname has stayed at 4 since 2006, across its 7.x and 8.x releases.
constexpr const char* kSoname = "libcurl.so.4";

struct Loaded {
  std::unique_ptr<CurlLibrary> table;
  std::string error;
};

// All or nothing: the table is handed out only when every listed function was found. At the first
// missing one the result has a null table and the error that names it.
Loaded load() {
  Loaded out;
  void* handle = SharedLibrary::open(kSoname, out.error);
  if (handle == nullptr) return out;
  auto table = std::make_unique<CurlLibrary>();
// Expands to one lookup per listed function, with the name serving as both symbol and table
// member.
#define DECKGUARD_CURL_LOOKUP(name)                                           \
  if (!SharedLibrary::find(handle, kSoname, #name, table->name, out.error)) { \
    return out;                                                               \
  }
  DECKGUARD_CURL_FUNCTIONS(DECKGUARD_CURL_LOOKUP)
#undef DECKGUARD_CURL_LOOKUP
  out.table = std::move(table);
  return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& error) {
  // Runs once, even with several threads calling; a failed load is kept as well, so later calls
  // report the same error without trying again.
  static const Loaded loaded = load();
  if (!loaded.table) error = "the network library is not available: " + loaded.error;
  return loaded.table.get();
}

}  // namespace platform
