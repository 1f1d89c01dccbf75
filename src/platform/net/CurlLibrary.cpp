// SPDX-License-Identifier: MIT
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <memory>

namespace platform {

namespace {

// libcurl's soname has stayed at 4 since 2006, across its 7.x and 8.x releases.
constexpr const char* kSoname = "libcurl.so.4";

struct Loaded {
  std::unique_ptr<CurlLibrary> table;
  std::string error;
};

Loaded load() {
  Loaded out;
  // Kept open for the rest of the process: handles made from it may live until the end.
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    out.error = std::string("cannot load ") + kSoname + (why != nullptr ? std::string(": ") + why : std::string());
    return out;
  }
  auto table = std::make_unique<CurlLibrary>();
#define DECKGUARD_CURL_LOOKUP(name)                                             \
  table->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));      \
  if (table->name == nullptr) {                                                 \
    out.error = std::string(kSoname) + " has no " #name;                        \
    return out;                                                                 \
  }
  DECKGUARD_CURL_FUNCTIONS(DECKGUARD_CURL_LOOKUP)
#undef DECKGUARD_CURL_LOOKUP
  out.table = std::move(table);
  return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& error) {
  static const Loaded loaded = load();
  if (!loaded.table) error = "the network library is not available: " + loaded.error;
  return loaded.table.get();
}

}  // namespace platform
