// SPDX-License-Identifier: MIT
#include "platform/window/AtlasCache.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Writes atlas pages to files and reads them back, checking them on the way in. store() codes the
// texels, sums pictures and payload, and writes header, pictures and payload in that order. load()
// reads in the same order, returns nullopt at the first mismatch and decodes only after the
// checksum agrees. Both sides share the structs, checksum() and the run format, so a change of
// layout must be made on both and needs a new magic. A hit also refreshes the file's time, which
// prune() sorts by.
constexpr std::array<char, 8> kMagic = {'D', 'G', 'A', 'T', 'L', 'A', 'S', '2'};
constexpr std::uint32_t kRunBit = 0x80000000u;
constexpr std::uint32_t kMaxCount = 0x7FFFFFFFu;
// A run costs two words and may split a literal, costing another length: 1 2 2 3 takes five words
// as one literal but would take six with the pair as a run.
constexpr std::size_t kMinRun = 3;  // shorter repeats stay in the literal they interrupt

// Written and read as raw bytes in the machine's own byte order. The fields fill 40 bytes without
// padding, so no indeterminate bytes reach the file.
struct Header {
  std::array<char, 8> magic{};
  std::uint64_t key = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t pictureCount = 0;
  std::uint32_t payloadWords = 0;
  std::uint64_t checksum = 0;  // of the pictures and the payload
};
struct StoredPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t opaque = 0;
};

// Values that do not start with a slash are passed over, so a relative path cannot put the cache
// under the working directory. The empty path turns load() and store() off.
fs::path defaultFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/') {
    return fs::path(xdg) / "deckguard" / "atlas";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    return fs::path(home) / ".cache" / "deckguard" / "atlas";
  }
  return {};
}

// A damaged file must not draw wrong pictures: every stored word counts.
std::uint64_t checksum(const std::uint32_t* words, std::size_t count, std::uint64_t sum = 0x9e3779b97f4a7c15ull) {
  // Multiplying after each xor makes the order of the words count, and passing a previous result
  // as `sum` chains two arrays into one checksum.
  for (std::size_t i = 0; i < count; ++i) sum = (sum ^ words[i]) * 0x100000001b3ull;
  return sum;
}

// Runs of one texel (transparent margins, flat fills) become a count and the texel; the rest
// is copied as literal stretches, each after its length.
std::vector<std::uint32_t> encode(const std::vector<std::uint32_t>& texels) {
  // Four 7s followed by 5 6 become 0x80000004 7 2 5 6: the run with its texel, then a literal of
  // two.
  std::vector<std::uint32_t> out;
  out.reserve(texels.size() / 4);
  std::size_t literalStart = 0;
  const auto flushLiteral = [&](std::size_t end) {
    while (literalStart < end) {
      const std::size_t n = std::min<std::size_t>(end - literalStart, kMaxCount);
      out.push_back(static_cast<std::uint32_t>(n));
      out.insert(out.end(), texels.begin() + static_cast<std::ptrdiff_t>(literalStart),
                 texels.begin() + static_cast<std::ptrdiff_t>(literalStart + n));
      literalStart += n;
    }
  };
  std::size_t i = 0;
  while (i < texels.size()) {
    std::size_t j = i + 1;
    while (j < texels.size() && texels[j] == texels[i] && j - i < kMaxCount) ++j;
    // literalStart lags behind i, so a repeat too short for a run is simply picked up by the next
    // literal flush.
    if (j - i >= kMinRun) {
      // The pending literal must go out before the run, since decode() rebuilds the texels in word
      // order.
      flushLiteral(i);
      out.push_back(kRunBit | static_cast<std::uint32_t>(j - i));
      out.push_back(texels[i]);
      literalStart = j;
    }
    i = j;
  }
  flushLiteral(texels.size());
  return out;
}

// False when the words do not make exactly `texels.size()` texels.
bool decode(const std::uint32_t* words, std::size_t count, std::vector<std::uint32_t>& texels) {
  std::size_t at = 0, w = 0;
  while (w < count) {
    const std::uint32_t control = words[w++];
    const std::size_t n = control & kMaxCount;
    // `at` never passes the size, so the subtraction cannot wrap. encode() writes no zero counts;
    // rejecting oversized ones here keeps the writes below inside the buffer.
    if (n == 0 || n > texels.size() - at) return false;
    if ((control & kRunBit) != 0) {
      if (w >= count) return false;
      std::fill_n(texels.begin() + static_cast<std::ptrdiff_t>(at), n, words[w++]);
    } else {
      if (n > count - w) return false;
      std::memcpy(texels.data() + at, words + w, n * sizeof(std::uint32_t));
      w += n;
    }
    at += n;
  }
  return at == texels.size();
}

}  // namespace

AtlasCache::AtlasCache() : folder_(defaultFolder()) {}

fs::path AtlasCache::fileFor(std::uint64_t key) const {
  char name[32];
  // Zero padding gives every key 16 digits: 0x2a becomes 000000000000002a.page, 21 characters that
  // fit the buffer.
  std::snprintf(name, sizeof name, "%016llx.page", static_cast<unsigned long long>(key));
  return folder_ / name;
}

std::optional<AtlasCache::Page> AtlasCache::load(std::uint64_t key, int width, int height,
                                                 std::size_t pictureCount) const {
  if (folder_.empty() || width <= 0 || height <= 0) return std::nullopt;
  const fs::path file = fileFor(key);
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Header header;
  // The key is checked inside the file too, so a page renamed to another key is a miss.
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic || header.key != key ||
      header.width != width || header.height != height || header.pictureCount != pictureCount) {
    return std::nullopt;
  }
  Page page{.width = width, .height = height, .pictures = {}, .texels = {}};
  std::vector<StoredPicture> stored(pictureCount);
  if (!in.read(reinterpret_cast<char*>(stored.data()),
               static_cast<std::streamsize>(stored.size() * sizeof(StoredPicture)))) {
    return std::nullopt;
  }
  const std::size_t texelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // A page never codes to more than one control word per texel beyond its texels.
  if (header.payloadWords > 2 * texelCount + 1) return std::nullopt;
  std::vector<std::uint32_t> words(header.payloadWords);
  if (!in.read(reinterpret_cast<char*>(words.data()),
               static_cast<std::streamsize>(words.size() * sizeof(std::uint32_t))) ||
      in.peek() != std::char_traits<char>::eof()) {
    return std::nullopt;
  }
  // Same order as in store(): the pictures' sum seeds the payload's. StoredPicture is three 4-byte
  // fields, so it divides evenly into words.
  const std::uint64_t sum = checksum(reinterpret_cast<const std::uint32_t*>(stored.data()),
                                     stored.size() * sizeof(StoredPicture) / sizeof(std::uint32_t));
  if (checksum(words.data(), words.size(), sum) != header.checksum) return std::nullopt;
  page.texels.resize(texelCount);
  if (!decode(words.data(), words.size(), page.texels)) return std::nullopt;
  page.pictures.reserve(pictureCount);
  for (const StoredPicture& s : stored) {
    if (s.width < 0 || s.height < 0 || s.width > width || s.height > height) return std::nullopt;
    page.pictures.push_back({s.width, s.height, s.opaque != 0});
  }
  std::error_code ignored;
  // A failed touch costs only the page's place in prune()'s order, so the hit still stands.
  fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);  // recently used
  return page;
}

void AtlasCache::store(std::uint64_t key, const Page& page) const {
  if (folder_.empty()) return;
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) {
    Log::warning("atlas cache: cannot make {}: {}", folder_.string(), error.message());
    return;
  }
  const std::vector<std::uint32_t> words = encode(page.texels);
  Header header{.magic = kMagic,
                .key = key,
                .width = page.width,
                .height = page.height,
                .pictureCount = static_cast<std::uint32_t>(page.pictures.size()),
                .payloadWords = static_cast<std::uint32_t>(words.size())};
  std::vector<StoredPicture> stored;
  stored.reserve(page.pictures.size());
  for (const Picture& p : page.pictures) stored.push_back({p.width, p.height, p.opaque ? 1u : 0u});

  header.checksum = checksum(words.data(), words.size(),
                             checksum(reinterpret_cast<const std::uint32_t*>(stored.data()),
                                      stored.size() * sizeof(StoredPicture) / sizeof(std::uint32_t)));

  const fs::path file = fileFor(key);
  fs::path temporary = file;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(stored.data()),
              static_cast<std::streamsize>(stored.size() * sizeof(StoredPicture)));
    out.write(reinterpret_cast<const char*>(words.data()),
              static_cast<std::streamsize>(words.size() * sizeof(std::uint32_t)));
    // Closing flushes the buffer, so a full disk shows in the stream's state before it is tested.
    out.close();
    if (!out) {
      Log::warning("atlas cache: cannot write {}", temporary.string());
      fs::remove(temporary, error);
      return;
    }
  }
  fs::rename(temporary, file, error);
  if (error) {
    Log::warning("atlas cache: cannot store {}: {}", file.string(), error.message());
    fs::remove(temporary, error);
    return;
  }
}

void AtlasCache::prune() const {
  struct Stored {
    fs::path path;
    std::uintmax_t bytes;
    fs::file_time_type used;
  };
  std::vector<Stored> pages;
  std::uintmax_t total = 0;
  std::error_code error;
  // A missing folder or an empty path sets `error` and gives an empty range, so nothing is pruned.
  for (const fs::directory_entry& e : fs::directory_iterator(folder_, error)) {
    if (e.path().extension() != ".page") continue;
    std::error_code entryError;
    const std::uintmax_t bytes = e.file_size(entryError);
    const fs::file_time_type used = e.last_write_time(entryError);
    if (entryError) continue;
    pages.push_back({e.path(), bytes, used});
    total += bytes;
  }
  if (total <= kMaxBytes) return;
  std::sort(pages.begin(), pages.end(), [](const Stored& a, const Stored& b) { return a.used < b.used; });
  for (const Stored& p : pages) {
    if (total <= kMaxBytes) break;
    // Only a file really removed lowers the total. With pages of 60, 50 and 40 MiB, oldest first,
    // the 60 goes and the remaining 90 end the loop.
    if (fs::remove(p.path, error)) total -= p.bytes;
  }
}

}  // namespace platform
