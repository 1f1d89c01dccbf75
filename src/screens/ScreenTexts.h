// SPDX-License-Identifier: MIT
// The words of a screen, from a file of content/texts/ ({"key": "text", ...}, lists of texts
// for multi-line words such as credits). A missing or broken file, or a missing or non-text
// entry, is logged with the file's name and the field, and the screen shows the
// built-in words passed as fallbacks.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace deckguard::screens {

class ScreenTexts {
 public:
  explicit ScreenTexts(std::filesystem::path file);

  std::string text(std::string_view key, std::string_view fallback) const;
  std::vector<std::string> lines(std::string_view key) const;

 private:
  void complain(std::string_view key, std::string_view problem) const;

  std::filesystem::path file_;
  nlohmann::json json_;
};

}  // namespace deckguard::screens
