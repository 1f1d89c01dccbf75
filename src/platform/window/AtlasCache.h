// SPDX-License-Identifier: MIT
// Rasterised atlas pages kept on disk between runs, so a start-up reads a page instead of
// rasterising its SVGs again. A page is found by a key the atlas computes from everything its
// pixels depend on (each picture's SVG bytes, name, place and size, the pixel scale, the
// rasteriser's version); a changed file or another scale simply gives another key.
//
// Files live in `$XDG_CACHE_HOME/deckguard/atlas` (else `$HOME/.cache/deckguard/atlas`), one
// per page, named by the key, the texels run-length coded. A file that is short, damaged or
// of another format reads as a miss and is rewritten. Writes go to a temporary name and are
// renamed into place, so a reader never sees half a page. The folder is held under
// kMaxBytes by prune(): the least recently used pages go first.
//
// load() may run on several threads at once (each reads its own file); store() and prune()
// run on one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class AtlasCache {
 public:
  static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{128} * 1024 * 1024;

  // What the atlas keeps per picture besides its texels.
  struct Picture {
    std::int32_t width = 0;  // the rasterised size inside its slot, in texels
    std::int32_t height = 0;
    bool opaque = false;
  };
  struct Page {
    int width = 0;
    int height = 0;
    std::vector<Picture> pictures;      // in the page's packing order
    std::vector<std::uint32_t> texels;  // width x height, rows top-down, RGBA32
  };

  // The default folder from the environment; no cache when neither variable is set.
  AtlasCache();
  // Pages in `folder` (tests); an empty path keeps nothing.
  explicit AtlasCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The page stored under `key`, if a whole one of that size with `pictureCount` pictures is
  // there. A hit marks the file as recently used.
  std::optional<Page> load(std::uint64_t key, int width, int height, std::size_t pictureCount) const;
  // Stores the page under `key`; failures (no folder, a full disk) are logged and forgotten.
  void store(std::uint64_t key, const Page& page) const;
  // Removes the least recently used pages while the folder holds more than kMaxBytes. Call
  // after a run of stores.
  void prune() const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path fileFor(std::uint64_t key) const;

  std::filesystem::path folder_;
};

}  // namespace platform
