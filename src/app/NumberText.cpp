// SPDX-License-Identifier: MIT
#include "app/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace deckguard::app {

namespace {

// The value when from_chars reads all of `text` and it fits in T; nothing otherwise.
template <typename T>
std::optional<T> readWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops without an error at the first character it cannot use, so "12x" reads as 12
  // and only the end check refuses it.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

template <typename T>
std::optional<T> readFinite(std::string_view text) {
  const auto value = readWhole<T>(text);
  // from_chars accepts "inf" and "nan" as floating values, so they are turned away here.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> NumberText::finiteDouble(std::string_view text) { return readFinite<double>(text); }

// Reads straight into a float, so "1e39" is out of range here though `finiteDouble` takes it.
std::optional<float> NumberText::finiteFloat(std::string_view text) { return readFinite<float>(text); }

std::optional<std::int32_t> NumberText::int32(std::string_view text) { return readWhole<std::int32_t>(text); }

// from_chars knows a minus sign only for signed types, so "-1" fails at its first character.
std::optional<std::uint64_t> NumberText::uint64(std::string_view text) { return readWhole<std::uint64_t>(text); }

}  // namespace deckguard::app
