// SPDX-License-Identifier: MIT
#include "app/SimOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace deckguard::app {

namespace {

bool parseInt32(const std::string& s, std::int32_t& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(v);
  return true;
}

bool parseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(s.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

std::optional<PresetValue> parsePreset(const std::string& text, std::string& error) {
  const auto eq = text.find('=');
  const auto colon = eq == std::string::npos ? std::string::npos : text.find(':', eq + 1);
  if (eq == std::string::npos || eq == 0 || colon == std::string::npos) {
    error = "--set expects KEY=TYPE:VALUE (TYPE is int, float, bool or text), got \"" + text + "\"";
    return std::nullopt;
  }
  PresetValue p;
  p.key = text.substr(0, eq);
  const std::string type = text.substr(eq + 1, colon - eq - 1);
  const std::string value = text.substr(colon + 1);
  if (type == "int") {
    std::int32_t v = 0;
    if (!parseInt32(value, v)) {
      error = "--set " + p.key + ": \"" + value + "\" is not a 32-bit integer";
      return std::nullopt;
    }
    p.value = v;
  } else if (type == "float") {
    float v = 0.f;
    if (!parseFloat(value, v)) {
      error = "--set " + p.key + ": \"" + value + "\" is not a finite number";
      return std::nullopt;
    }
    p.value = v;
  } else if (type == "bool") {
    if (value != "true" && value != "false") {
      error = "--set " + p.key + ": a bool is true or false, got \"" + value + "\"";
      return std::nullopt;
    }
    p.value = value == "true";
  } else if (type == "text") {
    p.value = value;
  } else {
    error = "--set " + p.key + ": unknown type \"" + type + "\" (int, float, bool or text)";
    return std::nullopt;
  }
  return p;
}

std::optional<platform::LocalDateTime> parseClock(const std::string& text) {
  platform::LocalDateTime t;
  char separator = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &separator, &t.hour, &t.minute,
                  &t.second, &consumed) != 7 ||
      static_cast<std::size_t>(consumed) != text.size() || (separator != ' ' && separator != 'T') || !t.valid()) {
    return std::nullopt;
  }
  return t;
}

std::optional<UntilCondition> parseUntil(const std::string& text, std::string& error) {
  UntilCondition u;
  if (text == "victory") {
    u.kind = UntilCondition::Kind::Victory;
  } else if (text == "defeat") {
    u.kind = UntilCondition::Kind::Defeat;
  } else if (text == "result") {
    u.kind = UntilCondition::Kind::Result;
  } else if (text.starts_with("scene:") && text.size() > 6) {
    u.kind = UntilCondition::Kind::Scene;
    u.scene = text.substr(6);
  } else if (text.starts_with("time:")) {
    float t = 0.f;
    if (!parseFloat(text.substr(5), t) || t < 0.f) {
      error = "--until time:T expects a non-negative number of seconds, got \"" + text + "\"";
      return std::nullopt;
    }
    u.kind = UntilCondition::Kind::Time;
    u.time = t;
  } else {
    error = "--until expects victory, defeat, result, scene:NAME or time:T, got \"" + text + "\"";
    return std::nullopt;
  }
  return u;
}

}  // namespace deckguard::app
