// SPDX-License-Identifier: MIT
#include "app/SimScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace deckguard::app {

namespace {

using nlohmann::json;

bool readPoint(const json& v, platform::Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

// Fills `a` from one entry; returns an error text, empty when the entry is good.
std::string readAction(const json& e, ScriptAction& a) {
  if (!e.is_object()) return "is not an object";
  if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0) return "needs \"t\", a time >= 0";
  a.t = e["t"].get<double>();
  if (e.contains("click")) {
    if (!e["click"].is_string() || e["click"].get<std::string>().empty()) return "\"click\" needs a handler name";
    a.kind = ScriptAction::Kind::Click;
    a.handler = e["click"].get<std::string>();
  } else if (e.contains("tap")) {
    const json& v = e["tap"];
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
    if (!e["weapon"].is_number_integer()) return "\"weapon\" needs a weapon id";
    a.kind = ScriptAction::Kind::Weapon;
    a.id = e["weapon"].get<int>();
  } else if (e.contains("drag")) {
    if (!e["drag"].is_number_integer() || e["drag"].get<int>() < 1 || e["drag"].get<int>() > 10)
      return "\"drag\" needs an explosive id 1..10";
    if (e.contains("to") && e["to"] == "monster") {
      a.toMonster = true;
    } else if (!e.contains("to") || !readPoint(e["to"], a.point)) {
      return "\"drag\" needs \"to\": [x, y] or \"monster\"";
    }
    if (e.contains("for")) {
      if (!e["for"].is_number() || e["for"].get<double>() <= 0) return "\"drag\" needs \"for\", a duration > 0";
      a.holdFor = e["for"].get<double>();
    }
    a.kind = ScriptAction::Kind::Drag;
    a.id = e["drag"].get<int>();
  } else if (e.contains("back")) {
    if (e["back"] != true) return "\"back\" needs true";
    a.kind = ScriptAction::Kind::Back;
  } else {
    return "has no action (click, tap, hold, autofire, collect, weapon, drag or back)";
  }
  return {};
}

}  // namespace

std::optional<std::vector<ScriptAction>> parseScript(const std::string& jsonText, std::string& error) {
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
    ScriptAction a;
    if (const std::string problem = readAction(doc[i], a); !problem.empty()) {
      error = fmt::format("script entry {} {}", i, problem);
      return std::nullopt;
    }
    actions.push_back(std::move(a));
  }
  std::stable_sort(actions.begin(), actions.end(), [](const auto& x, const auto& y) { return x.t < y.t; });
  return actions;
}

std::optional<std::vector<ScriptAction>> loadScript(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the script " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto actions = parseScript(text.str(), error);
  if (!actions) error = path + ": " + error;
  return actions;
}

}  // namespace deckguard::app
