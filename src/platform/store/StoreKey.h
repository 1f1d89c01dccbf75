// SPDX-License-Identifier: MIT
// Composed keys: a literal prefix, a decimal id without leading zeros, a literal suffix.
//   storeKey("Weapon", 3, "Unlock") == "Weapon3Unlock"
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline std::string storeKey(std::string_view prefix, int id, std::string_view suffix = {}) {
  // The longest int in decimal: "-2147483648".
  constexpr std::size_t kMaxIdDigits = 11;
  std::string key;
  key.reserve(prefix.size() + kMaxIdDigits + suffix.size());
  key.append(prefix).append(std::to_string(id)).append(suffix);
  return key;
}

}  // namespace platform
