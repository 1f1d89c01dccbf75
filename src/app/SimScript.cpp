// SPDX-License-Identifier: MIT
#include "app/SimScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "foundation/AllWeapons.h"
#include "screens/ControlNames.h"

namespace deckguard::app {

namespace {

using nlohmann::json;

// The deepest bracket nesting of a JSON text, brackets inside strings not counted; stops
// counting once past `limit`. Malformed text is left for the parser to name.
int nestingDepth(const std::string& text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  // The test on `deepest` ends the scan early: with a limit of 8, the ninth open bracket sets it
  // to 9 and the loop stops, so the result is never more than limit + 1.
  for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Without this skip, the quote in \" would end the string early, and brackets in the rest
        // of that string would be counted as nesting.
        ++i;  // the escaped character
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Takes exactly two numbers, whole or fractional. `out` is written only on success, so a failed
// call leaves the caller's point as it was.
bool readPoint(const json& v, platform::Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

// Fills `a` from one entry; returns an error text, empty when the entry is good.
std::string readAction(const json& e, const screens::ControlNames& names, ScriptAction& a) {
  if (!e.is_object()) return "is not an object";
  // The order of the tests matters: on a const json, operator[] with a missing key is undefined,
  // so contains() has to come first here and in the branches below.
  if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0) return "needs \"t\", a time >= 0";
  a.t = e["t"].get<double>();
  // The first key found in this chain decides the action: an entry with both "click" and "tap" is
  // read as a click and its "tap" is ignored.
  if (e.contains("click")) {
    if (!e["click"].is_string() || e["click"].get<std::string>().empty()) return "\"click\" needs a handler name";
    a.kind = ScriptAction::Kind::Click;
    a.handler = e["click"].get<std::string>();
    // Checked while parsing, so a misspelled name refuses the whole script instead of turning up
    // as a click that finds nothing during the run.
    if (!names.clickable(a.handler)) {
      return fmt::format("\"click\": no control of the game has the handler or the name \"{}\"", a.handler);
    }
  } else if (e.contains("tap")) {
    const json& v = e["tap"];
    // Comparing json with a text is simply false for other types, so an array falls through to
    // readPoint, and an unknown word fails there and gets the error.
    if (v == "monster") {
      a.kind = ScriptAction::Kind::TapMonster;
    } else if (v == "gift") {
      a.kind = ScriptAction::Kind::TapGifts;
    } else if (readPoint(v, a.point)) {
      a.kind = ScriptAction::Kind::TapAt;
    } else {
      return "\"tap\" needs [x, y], \"monster\" or \"gift\"";
    }
  } else if (e.contains("hold")) {
    if (!readPoint(e["hold"], a.point)) return "\"hold\" needs [x, y]";
    // A hold must state its duration, whereas a drag may leave it out.
    if (!e.contains("for") || !e["for"].is_number() || e["for"].get<double>() <= 0) {
      return "\"hold\" needs \"for\", a duration > 0";
    }
    a.kind = ScriptAction::Kind::HoldAt;
    a.holdFor = e["for"].get<double>();
  } else if (e.contains("autofire")) {
    if (!e["autofire"].is_boolean()) return "\"autofire\" needs true or false";
    a.kind = ScriptAction::Kind::Autofire;
    a.on = e["autofire"].get<bool>();
  } else if (e.contains("collect")) {
    if (!e["collect"].is_boolean()) return "\"collect\" needs true or false";
    a.kind = ScriptAction::Kind::Collect;
    a.on = e["collect"].get<bool>();
  } else if (e.contains("weapon")) {
    const json& id = e["weapon"];
    // Weapon 0, the default weapon, is a weapon id but has no button to tap.
    if (!id.is_number_integer() || id.get<std::int64_t>() < 1 || id.get<std::int64_t>() > kWeaponCount) {
      return fmt::format("\"weapon\" needs the id of a weapon with a button, 1 to {}, got {}", kWeaponCount, id.dump());
    }
    a.kind = ScriptAction::Kind::Weapon;
    // The 64-bit range check above makes this narrowing to int exact.
    a.id = id.get<int>();
  } else if (e.contains("drag")) {
    // Compared in 64 bits: an id past int's range must not wrap into 1..10.
    if (!e["drag"].is_number_integer() || e["drag"].get<std::int64_t>() < 1 || e["drag"].get<std::int64_t>() > 10)
      return "\"drag\" needs an explosive id 1..10";
    // With "monster" no point is read: a.point keeps its default and toMonster marks the target
    // instead.
    if (e.contains("to") && e["to"] == "monster") {
      a.toMonster = true;
    } else if (!e.contains("to") || !readPoint(e["to"], a.point)) {
      return "\"drag\" needs \"to\": [x, y] or \"monster\"";
    }
    // Leaving out "for" keeps holdFor at 0, which stands for the driver's own length. An explicit
    // 0 is refused, so the two cannot be confused.
    if (e.contains("for")) {
      if (!e["for"].is_number() || e["for"].get<double>() <= 0) return "\"drag\" needs \"for\", a duration > 0";
      a.holdFor = e["for"].get<double>();
    }
    a.kind = ScriptAction::Kind::Drag;
    a.id = e["drag"].get<int>();
  } else if (e.contains("back")) {
    // Only the JSON value true matches; false, 1 and "true" are refused. Unlike autofire and
    // collect, this action has no off state.
    if (e["back"] != true) return "\"back\" needs true";
    a.kind = ScriptAction::Kind::Back;
  } else {
    return "has no action (click, tap, hold, autofire, collect, weapon, drag or back)";
  }
  return {};
}

}  // namespace

std::optional<std::vector<ScriptAction>> parseScript(const std::string& jsonText, const screens::ControlNames& names,
                                                     std::string& error) {
  if (jsonText.size() > kMaxScriptBytes) {
    error = fmt::format("the script is larger than {} bytes", kMaxScriptBytes);
    return std::nullopt;
  }
  if (nestingDepth(jsonText, kMaxScriptNesting) > kMaxScriptNesting) {
    error = fmt::format("the script nests brackets deeper than {} levels", kMaxScriptNesting);
    return std::nullopt;
  }
  // With exceptions off, malformed text gives a discarded value instead of a throw, so this
  // failure reaches the caller through `error` like the others.
  const json doc = json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "the script is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_array()) {
    error = "the script must be a JSON list of actions";
    return std::nullopt;
  }
  std::vector<ScriptAction> actions;
  actions.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    // A fresh action for each entry, so fields its kind does not set keep their defaults and
    // nothing carries over from the entry before.
    ScriptAction a;
    if (const std::string problem = readAction(doc[i], names, a); !problem.empty()) {
      // The problem text completes this sentence. Entries count from 0, so "script entry 2" is the
      // third in the list.
      error = fmt::format("script entry {} {}", i, problem);
      return std::nullopt;
    }
    actions.push_back(std::move(a));
  }
  // Sorting waits until every entry is read, so the index in an error is the position in the file.
  // Entries at t = 2, 1, 1 come out with the two at 1 first, in their written order.
  std::stable_sort(actions.begin(), actions.end(), [](const auto& x, const auto& y) { return x.t < y.t; });
  return actions;
}

std::optional<std::vector<ScriptAction>> loadScript(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + path;
    return std::nullopt;
  }
  // Reads at most one byte past the limit, so that neither a huge file nor an endless pipe
  // is taken into memory.
  std::string text;
  // The extra byte tells a full file from one that is too long: 1048576 bytes pass, while anything
  // longer yields a count of 1048577 and is refused below.
  text.resize(kMaxScriptBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the eof and fail bits, which is the normal case here; only
  // bad() means that the read itself broke.
  if (in.bad()) {
    error = "cannot read the script " + path;
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error = fmt::format("{}: the script is larger than {} bytes (1 MiB) and is refused", path, kMaxScriptBytes);
    return std::nullopt;
  }
  const auto names = screens::ControlNames::load(screens::ControlNames::shippedFile(), error);
  if (!names) {
    error = "cannot check the script's clicks: " + error;
    return std::nullopt;
  }
  auto actions = parseScript(text, *names, error);
  // parseScript knows only the text, so the path is put in front here.
  if (!actions) error = path + ": " + error;
  return actions;
}

}  // namespace deckguard::app
