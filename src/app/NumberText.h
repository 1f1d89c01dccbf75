// SPDX-License-Identifier: MIT
// Strict reading of the numbers on the command line and in `--set` values: the whole text is
// the number, in plain decimal, with no spaces around it, no '+' and no hexadecimal; a value
// outside its type's range, or a floating one that is not finite ("nan", "inf", "1e400"), is
// refused. std::from_chars does the reading, so the locale plays no part.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace deckguard::app {

struct NumberText {
  static std::optional<double> finiteDouble(std::string_view text);
  static std::optional<float> finiteFloat(std::string_view text);
  static std::optional<std::int32_t> int32(std::string_view text);
  // 0 ... 18446744073709551615; a leading '-' is refused, never wrapped around.
  static std::optional<std::uint64_t> uint64(std::string_view text);
};

}  // namespace deckguard::app
