// SPDX-License-Identifier: MIT
// The time service's answer, "MM-DD-YYYY/HH:MM:SS" (month, day and year separated by "-",
// "/", hour, minute and second separated by ":"; decimal numbers, leading zeros optional),
// read whole or not at all: a reply that is not exactly that form, or names a day or time
// that does not exist, is refused, so no half-read date ever reaches the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/LocalDateTime.h"

namespace deckguard {

struct TimeAnswer {
  std::string date;  // the part before "/", as the service wrote it
  std::string time;  // the part after "/"
  platform::LocalDateTime value;

  // Surrounding white space (a trailing newline) is allowed.
  static std::optional<TimeAnswer> parse(std::string_view text);
};

}  // namespace deckguard
