// SPDX-License-Identifier: MIT
#include "platform/video/FfmpegLibrary.h"

#include <memory>

#include "platform/core/SharedLibrary.h"

namespace platform {

namespace {

// Opens FFmpeg's shared libraries and fills the table of function pointers, once per process.
// get() runs load() through a function-local static, so the result is kept whether it succeeded or
// not: a failed load is not tried again, and later calls report the same error. load() stops at
// the first library or function it cannot find.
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
  // Libraries come after the ones they depend on: avutil first, avformat last.
  Handle handles[] = {{"avutil", LIBAVUTIL_VERSION_MAJOR},
                      {"swresample", LIBSWRESAMPLE_VERSION_MAJOR},
                      {"swscale", LIBSWSCALE_VERSION_MAJOR},
                      {"avcodec", LIBAVCODEC_VERSION_MAJOR},
                      {"avformat", LIBAVFORMAT_VERSION_MAJOR}};
  for (Handle& h : handles) {
    const std::string name = soname(h.lib, h.major);
    h.handle = SharedLibrary::open(name, out.error);
    if (h.handle == nullptr) return out;
  }
  const auto handleOf = [&handles](const char* lib) -> void* {
    for (const Handle& h : handles) {
      if (std::string_view(h.lib) == lib) return h.handle;
    }
    return nullptr;
  };
  // Filled aside and moved into out.table only after the last lookup succeeds, so a partly filled
  // table never reaches get()'s callers.
  auto table = std::make_unique<FfmpegLibrary>();
#define DECKGUARD_FFMPEG_LOOKUP(lib, name)                                               \
  if (!SharedLibrary::find(handleOf(#lib), "lib" #lib, #name, table->name, out.error)) { \
    return out;                                                                          \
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
