// SPDX-License-Identifier: MIT
#include "FuzzInput.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace deckguard::fuzz {

// Gives the fuzz targets one folder per process, named by process id, and writes each input there
// as a file. The static local runs its initialiser once.
const std::filesystem::path& processTempFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("deckguard-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

std::filesystem::path writeInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
  auto path = processTempFolder() / name;
  // Truncation drops a longer earlier input; the stream closes on return, before the caller opens
  // the file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

std::filesystem::path contentFolder() { return std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content"; }

}  // namespace deckguard::fuzz
