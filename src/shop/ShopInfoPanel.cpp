// SPDX-License-Identifier: MIT
#include "shop/ShopInfoPanel.h"

namespace deckguard {

// Breaks a text into lines by adding one word at a time and closing the line when the next word
// and its space would pass the limit. With length 7, "ab cde fgh" gives "ab cde" and "fgh", since
// 6 + 1 + 3 is 10.
std::vector<std::string> ShopInfoPanel::wrap(std::string_view text, std::size_t length) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::string_view word =
        text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
    at = space == std::string_view::npos ? text.size() : space + 1;
    // Repeated, leading and trailing spaces produce empty words, which are dropped here.
    if (word.empty()) continue;
    // The test for an empty line keeps an overlong word from pushing a blank line ahead of itself.
    if (!line.empty() && line.size() + 1 + word.size() > length) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace deckguard
