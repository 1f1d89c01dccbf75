// SPDX-License-Identifier: MIT
// Helpers shared by the fuzz targets: a temp folder of this process for loaders that take a
// path, and the checkout's content folder for targets that need real content beside the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace deckguard::fuzz {

// A folder under the system temp folder that belongs to this process (made on first use and
// reused by every input; several fuzzing jobs never share one).
const std::filesystem::path& processTempFolder();
// Writes the input bytes to `name` in the process's temp folder, replacing what was there,
// and returns the file's path.
std::filesystem::path writeInput(std::string_view name, const std::uint8_t* data, std::size_t size);
// The checkout's content/ folder.
std::filesystem::path contentFolder();

}  // namespace deckguard::fuzz
