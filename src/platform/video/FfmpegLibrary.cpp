// SPDX-License-Identifier: MIT
#include "platform/video/FfmpegLibrary.h"

#include <dlfcn.h>

#include <memory>

namespace platform {

namespace {

struct Loaded {
  std::unique_ptr<FfmpegLibrary> table;
  std::string error;
};

// "libavformat.so.59" for the version the headers are of.
std::string soname(const char* lib, int major) { return "lib" + std::string(lib) + ".so." + std::to_string(major); }

Loaded load() {
  Loaded out;
  struct Handle {
    const char* lib;
    int major;
    void* handle = nullptr;
  };
  Handle handles[] = {{"avutil", LIBAVUTIL_VERSION_MAJOR},         {"swresample", LIBSWRESAMPLE_VERSION_MAJOR},
                      {"swscale", LIBSWSCALE_VERSION_MAJOR},       {"avcodec", LIBAVCODEC_VERSION_MAJOR},
                      {"avformat", LIBAVFORMAT_VERSION_MAJOR}};
  for (Handle& h : handles) {
    const std::string name = soname(h.lib, h.major);
    // Kept open for the rest of the process: decoders made from it may live until the end.
    h.handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h.handle == nullptr) {
      const char* why = dlerror();
      out.error = "cannot load " + name + (why != nullptr ? std::string(": ") + why : std::string());
      return out;
    }
  }
  const auto handleOf = [&handles](const char* lib) -> void* {
    for (const Handle& h : handles) {
      if (std::string_view(h.lib) == lib) return h.handle;
    }
    return nullptr;
  };
  auto table = std::make_unique<FfmpegLibrary>();
#define DECKGUARD_FFMPEG_LOOKUP(lib, name)                                                        \
  table->name = reinterpret_cast<decltype(&::name)>(dlsym(handleOf(#lib), #name));               \
  if (table->name == nullptr) {                                                                   \
    out.error = "lib" #lib " has no " #name;                                                      \
    return out;                                                                                   \
  }
  DECKGUARD_FFMPEG_FUNCTIONS(DECKGUARD_FFMPEG_LOOKUP)
#undef DECKGUARD_FFMPEG_LOOKUP
  out.table = std::move(table);
  return out;
}

}  // namespace

const FfmpegLibrary* FfmpegLibrary::get(std::string& error) {
  static const Loaded loaded = load();
  if (!loaded.table) error = "FFmpeg's libraries are not available: " + loaded.error;
  return loaded.table.get();
}

}  // namespace platform
