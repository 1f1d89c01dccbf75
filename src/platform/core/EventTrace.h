// SPDX-License-Identifier: MIT
// Structured events for the headless runner's `--events` file: screens loaded, spawns,
// sounds, flushes, log lines and the like. Emitting is free when nobody listens, so call
// `enabled()` before building a payload on a hot path.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace platform {

class EventTrace {
 public:
  using Sink = std::function<void(std::string_view kind, const nlohmann::json& fields)>;

  static bool enabled() { return static_cast<bool>(sink()); }
  static void emit(std::string_view kind, const nlohmann::json& fields = nlohmann::json::object()) {
    if (auto& s = sink()) s(kind, fields);
  }
  static void setSink(Sink s) { sink() = std::move(s); }

 private:
  static Sink& sink() {
    static Sink s;
    return s;
  }
};

}  // namespace platform
