// SPDX-License-Identifier: MIT
#include "app/SimOptions.h"

#include <fmt/format.h>

#include <cstdio>

#include "app/NumberText.h"

namespace deckguard::app {

// Turns the text of command-line options into typed values, or into an empty result when the text
// is malformed. The three parsers share no state and touch neither store nor clock, so they can
// run in any order before the simulation is set up. Two of them explain a refusal through `error`,
// which they leave alone on success; the clock parser only refuses.
std::optional<PresetValue> parsePreset(const std::string& text, std::string& error) {
  const auto eq = text.find('=');
  // The colon is searched for after the first '=', so later separators belong to the value:
  // "k=text:a=b:c" gives key "k" and value "a=b:c".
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
    const auto v = NumberText::int32(value);
    if (!v) {
      error = "--set " + p.key + ": \"" + value + "\" is not a 32-bit integer";
      return std::nullopt;
    }
    // The C++ type assigned here picks the variant's alternative, and SimRunner chooses the store
    // setter by it.
    p.value = *v;
  } else if (type == "float") {
    const auto v = NumberText::finiteFloat(value);
    if (!v) {
      error = "--set " + p.key + ": \"" + value + "\" is not a finite number";
      return std::nullopt;
    }
    p.value = *v;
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
  // %n is not counted in sscanf's result, so a full match is 7. It records how much was read,
  // which exposes trailing text: "2026-01-05 09:03:07x" reads 19 of 20 characters.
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
    // A bare "scene:" fails the length test and falls through to the general error.
    u.kind = UntilCondition::Kind::Scene;
    u.scene = text.substr(6);
  } else if (text.starts_with("time:")) {
    const auto t = NumberText::finiteDouble(std::string_view(text).substr(5));
    // Both ends are allowed: 86400 passes, 86400.5 is refused.
    if (!t || *t < 0.0 || *t > kMaxSimSeconds) {
      error =
          fmt::format("--until time:T expects a number of seconds from 0 to {:g}, got \"{}\"", kMaxSimSeconds, text);
      return std::nullopt;
    }
    u.kind = UntilCondition::Kind::Time;
    u.time = *t;
  } else {
    error = "--until expects victory, defeat, result, scene:NAME or time:T, got \"" + text + "\"";
    return std::nullopt;
  }
  return u;
}

}  // namespace deckguard::app
