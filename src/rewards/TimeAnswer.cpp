// SPDX-License-Identifier: MIT
#include "rewards/TimeAnswer.h"

#include <array>
#include <charconv>

namespace deckguard {

namespace {

// Turns the time service's reply into a checked date and time. parse trims the ends, splits the
// text at the first "/", has threeNumbers read each half, and asks LocalDateTime::valid about the
// six numbers before it fills in the result. A failure at one of these steps gives nullopt. The
// limit of four digits keeps each number well inside an int.
constexpr std::size_t kMaxDigits = 4;

std::string_view trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Exactly three decimal numbers of 1..4 digits joined by `separator`.
bool threeNumbers(std::string_view text, char separator, std::array<int, 3>& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The last piece takes all that is left, so a fourth number fails the digit test: "1-2-3-4"
    // ends with the piece "3-4".
    const std::size_t end = i + 1 < out.size() ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return false;
    const std::string_view piece = text.substr(0, end);
    if (piece.empty() || piece.size() > kMaxDigits) return false;
    for (char c : piece) {
      if (c < '0' || c > '9') return false;
    }
    // The result needs no check: the piece is one to four digits and nothing else, so the value is
    // at most 9999.
    std::from_chars(piece.data(), piece.data() + piece.size(), out[i]);
    text.remove_prefix(end == text.size() ? end : end + 1);
  }
  return true;
}

}  // namespace

std::optional<TimeAnswer> TimeAnswer::parse(std::string_view text) {
  text = trimmed(text);
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view date = text.substr(0, slash);
  const std::string_view time = text.substr(slash + 1);
  std::array<int, 3> mdy{};
  std::array<int, 3> hms{};
  if (!threeNumbers(date, '-', mdy) || !threeNumbers(time, ':', hms)) return std::nullopt;
  TimeAnswer answer;
  // The month comes first: "01-05-2026" gives mdy {1, 5, 2026}, so the year is at index 2.
  answer.value = {.year = mdy[2], .month = mdy[0], .day = mdy[1], .hour = hms[0], .minute = hms[1], .second = hms[2]};
  if (!answer.value.valid()) return std::nullopt;
  answer.date = std::string(date);
  answer.time = std::string(time);
  return answer;
}

}  // namespace deckguard
