// SPDX-License-Identifier: MIT
// Plays a `--script` into the game through the same input a player gives: each action, once
// the game clock reaches its time, becomes taps, holds or drags on the scripted-input
// backend. A click waits for its control to be visible and interactable, up to a minute of
// real time, and then fails the run with a message naming it; a drag waits so for the button
// of its explosive (shown only when the kind is in one of the battle's slots).
#pragma once

#include <string>
#include <vector>

#include "app/SimScript.h"

namespace platform {
class Engine;
class ScriptedInput;
}  // namespace platform

namespace deckguard::app {

class ScriptDriver {
 public:
  static constexpr double kClickPatience = 60.0;  // seconds of real time
  // Autofire taps the nearest monster this often; automatic weapons fire while held, so
  // each tap is a short hold.
  static constexpr double kAutofirePeriod = 0.25;
  static constexpr double kAutofireHold = 0.2;
  // A drag from an explosive button to its release point takes this long unless the action
  // says otherwise (seconds of real time).
  static constexpr double kDragSeconds = 0.4;
  // ... and the finger rests this long on the release point before it lets go.
  static constexpr double kDragRest = 0.15;
  // Collecting taps every gift on the field this often, between the autofire's holds.
  static constexpr double kCollectPeriod = 0.5;

  explicit ScriptDriver(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}

  // Before each frame: queues the input of every action that is due.
  void beforeFrame(platform::Engine& engine);
  // False once an action could not be carried out; `error()` says which and why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool finished() const { return next_ >= actions_.size(); }

 private:
  // Carries out one due action; false when it must wait (its control is not there yet).
  bool perform(const ScriptAction& a, platform::ScriptedInput& input, double now);
  void autofire(platform::ScriptedInput& input, double now);
  // Taps every gift on the field from `now` on; the time after the last tap.
  static double tapGifts(platform::ScriptedInput& input, double now);

  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
  double waitingSince_ = -1.0;  // real time the current action started waiting
  bool autofire_ = false;
  double nextAutofire_ = 0.0;
  bool collect_ = false;
  double nextCollect_ = 0.0;
  std::string error_;
};

}  // namespace deckguard::app
