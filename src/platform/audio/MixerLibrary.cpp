// SPDX-License-Identifier: MIT
#include "platform/audio/MixerLibrary.h"

#include <memory>

#include "platform/core/SharedLibrary.h"

namespace platform {

namespace {

// SDL2_mixer's soname has stayed at 2.0.so.0 through every SDL2 release.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

// Opens the sound mixer library at run time and fills a table of its functions. The table is all
// or nothing: one function not found leaves it null, and the error text is kept beside it.
struct Loaded {
  std::unique_ptr<MixerLibrary> table;
  std::string error;
};

Loaded load() {
  Loaded out;
  void* handle = SharedLibrary::open(kSoname, out.error);
  if (handle == nullptr) return out;
  auto table = std::make_unique<MixerLibrary>();
// Expands to one lookup per listed function; its return leaves load() itself and drops the
// half-filled table.
#define DECKGUARD_MIXER_LOOKUP(name)                                          \
  if (!SharedLibrary::find(handle, kSoname, #name, table->name, out.error)) { \
    return out;                                                               \
  }
  DECKGUARD_MIXER_FUNCTIONS(DECKGUARD_MIXER_LOOKUP)
#undef DECKGUARD_MIXER_LOOKUP
  out.table = std::move(table);
  return out;
}

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& error) {
  // Runs load() once, on the first call. A failure is kept as well: later calls do not try again
  // but still receive its message.
  static const Loaded loaded = load();
  if (!loaded.table) error = "the sound mixer library is not available: " + loaded.error;
  return loaded.table.get();
}

}  // namespace platform
