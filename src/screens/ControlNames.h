// SPDX-License-Identifier: MIT
// The names a script's {"click": NAME} can press: every handler name a control of the game
// is bound to ("ReviveOK", "Weapon3"), and every control's own object name, which the runner
// falls back to where several controls share one handler (the shop's list entries
// "Weapons_Entry3", its tabs, its slots' close controls).
//
// Handlers are bound when a screen is built, so no list of them exists before a run. The
// names live in content/layouts/controls.json, the script vocabulary of the game; the
// control-name test in tests/screens builds every registered screen (and the stand-in for a
// missing one), for a new player and for a returning one, and fails, naming each difference,
// when a screen binds a name the file lacks or the file lists one that no screen binds.
// DECKGUARD_UPDATE_CONTROLS=1 on that test rewrites the file from what the screens bind.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace deckguard::screens {

class ControlNames {
 public:
  using Names = std::set<std::string, std::less<>>;

  ControlNames() = default;
  ControlNames(Names handlers, Names controls) : handlers_(std::move(handlers)), controls_(std::move(controls)) {}

  // Reads {"handlers": [...], "controls": [...]}; nothing, with `error` naming the file and
  // the field, when it cannot.
  static std::optional<ControlNames> load(const std::filesystem::path& file, std::string& error);
  // content/layouts/controls.json under the content root.
  static std::filesystem::path shippedFile();

  // A handler name or a control name of the game.
  bool clickable(std::string_view name) const { return handlers_.contains(name) || controls_.contains(name); }
  const Names& handlers() const { return handlers_; }
  const Names& controls() const { return controls_; }
  // The file's form, with `comment` first.
  nlohmann::ordered_json toJson(const std::string& comment) const;

 private:
  Names handlers_;
  Names controls_;
};

}  // namespace deckguard::screens
