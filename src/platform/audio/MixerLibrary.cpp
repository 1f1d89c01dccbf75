// SPDX-License-Identifier: MIT
#include "platform/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <memory>

namespace platform {

namespace {

// SDL2_mixer's soname has stayed at 2.0.so.0 through every SDL2 release.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  std::unique_ptr<MixerLibrary> table;
  std::string error;
};

Loaded load() {
  Loaded out;
  // Kept open for the rest of the process: its audio thread and chunks may live until the end.
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    out.error = std::string("cannot load ") + kSoname + (why != nullptr ? std::string(": ") + why : std::string());
    return out;
  }
  auto table = std::make_unique<MixerLibrary>();
#define DECKGUARD_MIXER_LOOKUP(name)                                       \
  table->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (table->name == nullptr) {                                            \
    out.error = std::string(kSoname) + " has no " #name;                   \
    return out;                                                            \
  }
  DECKGUARD_MIXER_FUNCTIONS(DECKGUARD_MIXER_LOOKUP)
#undef DECKGUARD_MIXER_LOOKUP
  out.table = std::move(table);
  return out;
}

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& error) {
  static const Loaded loaded = load();
  if (!loaded.table) error = "the sound mixer library is not available: " + loaded.error;
  return loaded.table.get();
}

}  // namespace platform
