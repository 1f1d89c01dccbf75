// SPDX-License-Identifier: MIT
// The `--script` file of `deckguard sim`: a JSON list of timed input actions, each due at or
// after its game time `t`:
//   {"t": 2.5, "click": "ReviveOK"}            the control bound to that handler
//   {"t": 1, "tap": [x, y]}                    a tap at world coordinates
//   {"t": 1, "hold": [x, y], "for": 1.5}       a press held for that many seconds
//   {"t": 1, "tap": "monster"}                 a tap at the first live monster
//   {"t": 1, "tap": "gift"}                    a tap on every gift on the field
//   {"t": 1, "autofire": true}                 keep aiming at the nearest monster (false: stop)
//   {"t": 1, "collect": true}                  keep tapping the gifts on the field (false: stop)
//   {"t": 1, "weapon": 3}                      a tap on the button of weapon id 3
//   {"t": 1, "drag": 2, "to": [x, y]}          drag explosive id 2 from its button to there and
//                                              let go ("for": seconds the drag takes, 0.4)
//   {"t": 1, "drag": 2, "to": "monster"}       the same onto the first live monster
//   {"t": 1, "back": true}                     the back key (Escape)
//
// A script is checked whole when it loads: a click names a handler or a control that some
// screen of the game builds (ControlNames: content/layouts/controls.json), a weapon is one
// with a button (ids 1 to 8; 0, the default weapon, has none). A script is at most
// kMaxScriptBytes long and nests at most kMaxScriptNesting brackets deep, both checked
// before it is parsed, so a huge or pathological file is refused without the memory a parse
// of it would take.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "screens/ControlNames.h"

namespace deckguard::app {

struct ScriptAction {
  enum class Kind { Click, TapAt, HoldAt, TapMonster, TapGifts, Autofire, Collect, Weapon, Drag, Back };
  Kind kind = Kind::TapAt;
  double t = 0.0;          // game seconds
  std::string handler;     // Click: a handler's name, or a control's name
  platform::Vec2 point{};  // TapAt, HoldAt, Drag (the release point)
  double holdFor = 0.0;    // HoldAt, seconds of game time; Drag: its length (0 = the driver's own)
  bool toMonster = false;  // Drag onto the first live monster
  bool on = true;          // Autofire, Collect
  int id = 0;              // Weapon, Drag
};

inline constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;  // 1 MiB
// A script is a list of objects holding points: three levels; the rest is room to spare.
inline constexpr int kMaxScriptNesting = 8;

// Parses a script; actions come back sorted by time (stable for equal times). On failure
// returns nothing with `error` naming the entry and what is wrong with it.
std::optional<std::vector<ScriptAction>> parseScript(const std::string& jsonText, const screens::ControlNames& names,
                                                     std::string& error);
// Reads and parses a script file, checking its clicks against the game's shipped names.
std::optional<std::vector<ScriptAction>> loadScript(const std::string& path, std::string& error);

}  // namespace deckguard::app
