// SPDX-License-Identifier: MIT
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SvgHeader.h"

namespace platform {

namespace fs = std::filesystem;

SpriteLibrary::Library& SpriteLibrary::library() {
  static Library lib;
  return lib;
}

const Sprite* SpriteLibrary::insert(std::string_view name, Vec2 size, Vec2 pivot, Source source) {
  Library& lib = library();
  const std::string key(name);
  // The first registration of a name wins: the existing sprite comes back and the size, pivot and
  // source passed here are ignored.
  if (const auto it = lib.byName.find(key); it != lib.byName.end()) return it->second;
  Sprite& s = lib.sprites.emplace_back();
  s.name = key;
  // The id is the sprite's index, and source() uses it to index `sources`. Both deques must
  // therefore grow together, one entry each per sprite.
  s.id = static_cast<std::uint32_t>(lib.sprites.size() - 1);
  s.size = size;
  s.pivot = pivot;
  lib.sources.push_back(std::move(source));
  // The map keeps the address of the deque element, which stays valid because sprites are only
  // ever appended.
  lib.byName.emplace(key, &s);
  lib.warnedMissing.erase(key);
  return &s;
}

const Sprite* SpriteLibrary::find(std::string_view name) {
  Library& lib = library();
  const std::string key(name);
  if (const auto it = lib.byName.find(key); it != lib.byName.end()) return it->second;
  // insert() reports true only the first time a name enters the set, which limits the warning to
  // one per name.
  if (lib.warnedMissing.insert(key).second) Log::warning("sprite \"{}\" is not in the art", key);
  return nullptr;
}

const Sprite* SpriteLibrary::add(std::string_view name, Vec2 size, Vec2 pivot) { return insert(name, size, pivot, {}); }

const Sprite* SpriteLibrary::addSvg(std::string_view name, std::string svgText) {
  // Checked before parsing, so a taken name returns its sprite even when the new text is not
  // usable.
  if (const auto it = library().byName.find(std::string(name)); it != library().byName.end()) return it->second;
  std::string error;
  const auto header = SvgHeader::parse(svgText, error);
  if (!header) {
    Log::error("sprite \"{}\": {}", name, error);
    return nullptr;
  }
  // Art of 250 x 100 pixels becomes 2.5 x 1 world units.
  return insert(name, header->size / kPixelsPerUnit, header->pivot.value_or(Vec2{0.5f, 0.5f}),
                {.file = {}, .svgText = std::move(svgText), .texelScale = header->texelScale});
}

int SpriteLibrary::loadFolder(const fs::path& artRoot) {
  Library& lib = library();
  lib.root = artRoot;
  std::error_code ec;
  std::vector<fs::path> files;
  // The error_code overloads report failures through `ec` instead of throwing. An error that ends
  // the walk returns 0 before any sprite is inserted, though `root` has already been set.
  for (fs::recursive_directory_iterator it(artRoot, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".svg") files.push_back(it->path());
  }
  if (ec) {
    Log::error("art folder {}: {}", artRoot.string(), ec.message());
    return 0;
  }
  // Sorted, so sprite ids (and atlas layouts) are the same on every run.
  std::sort(files.begin(), files.end());

  int found = 0;
  std::string error;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that failed to open has its fail bit set without end-of-file, so it is logged and
    // skipped while the others still load.
    if (!in.good() && !in.eof()) {
      Log::error("art {}: cannot be read", file.string());
      continue;
    }
    const auto header = SvgHeader::parse(text, error);
    if (!header) {
      Log::error("art {}: {}", file.string(), error);
      continue;
    }
    // generic_string() uses forward slashes on every platform, so the names components look up do
    // not depend on the system's separator.
    const std::string name = file.lexically_relative(artRoot).replace_extension().generic_string();
    insert(name, header->size / kPixelsPerUnit, header->pivot.value_or(Vec2{0.5f, 0.5f}),
           {.file = file, .svgText = {}, .texelScale = header->texelScale});
    // Counts each file whose header parsed, including one whose name was already registered and so
    // added no new sprite.
    ++found;
  }
  return found;
}

const std::deque<Sprite>& SpriteLibrary::all() { return library().sprites; }

const fs::path& SpriteLibrary::artRoot() { return library().root; }

// at() checks the range, so an id beyond the registered sprites throws std::out_of_range instead
// of reading past the end.
const SpriteLibrary::Source& SpriteLibrary::source(const Sprite& sprite) { return library().sources.at(sprite.id); }

}  // namespace platform
