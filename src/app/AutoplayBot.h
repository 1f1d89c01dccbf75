// SPDX-License-Identifier: MIT
// The autoplay bot's hands in a battle: before each frame it looks at the battle as a player
// sees it and gives one gesture at a time through the scripted-input backend, the same input a
// player's finger gives. In order of what matters most:
//   - a monster panel or the player's line: read it for a moment, then tap it away;
//   - the revive panel: a potion when there is one;
//   - the tutorial's hints: shoot the practice targets, wait for a practice crocodile's hint
//     before shooting it, tap the gift box, drag the dynamite onto the monsters, tap the boost;
//   - the gifts on the field: boxes, bubbles and dropped coins;
//   - the boost, when a crowd comes and a boost is in stock;
//   - an explosive of its slots onto the monster nearest the ship, when a crowd comes or a
//     boss is on the field, one every few seconds (after the tutorial levels);
//   - the weapon in hand, switched when it runs dry;
//   - and the aim: the monster nearest the ship, a tap for a per-tap gun, a hold for the
//     automatic ones.
// Everything it decides follows from the battle's state and the simulated clocks, so a run
// with one seed plays the same way every time.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Math.h"

namespace platform {
class Engine;
class GameObject;
class ScriptedInput;
}  // namespace platform

namespace deckguard {
class BattleContext;
class MonsterController;
class TutorialManager;
}  // namespace deckguard

namespace deckguard::app {

class AutoplayBot {
 public:
  // Seconds of real time.
  static constexpr double kReadPanelFor = 1.5;  // a monster panel or a line is read this long
  static constexpr double kReadHintFor = 1.5;   // a tutorial hint is read this long before it is followed
  static constexpr double kTapGap = 0.3;        // between two gestures
  static constexpr double kHoldFor = 0.45;      // an automatic gun's burst
  static constexpr double kDragFor = 0.6;       // a dynamite's drag
  static constexpr double kSwitchGap = 3.0;     // between two weapon switches
  static constexpr int kBoostCrowd = 6;         // monsters on the field that call for the boost
  static constexpr int kExplosiveCrowd = 4;     // monsters on the field that call for an explosive
  static constexpr double kExplosiveGap = 4.0;  // between two explosives

  // Before each frame of a battle.
  void beforeFrame(platform::ScriptedInput& input, double now);
  // A new battle begins: what the bot remembers of the last one goes.
  void reset();

  int revives() const { return revives_; }
  // A monster panel or the player's line is up in the battle now.
  static bool panelUp();
  // The battle on the screen now, or nullptr.
  static BattleContext* battle();

 private:
  bool readPanels(platform::ScriptedInput& input, double now);
  bool followHints(platform::ScriptedInput& input, double now, TutorialManager& tutorial);
  bool collectGifts(platform::ScriptedInput& input, double now);
  bool useBoost(platform::ScriptedInput& input, double now);
  bool switchWeapon(platform::ScriptedInput& input, double now);
  bool aim(platform::ScriptedInput& input, double now, const TutorialManager* tutorial);
  bool dragDynamite(platform::ScriptedInput& input, double now);
  bool useExplosive(platform::ScriptedInput& input, double now);
  // Drags the button of `kind` to the world point `to` and lets go there.
  bool dragExplosive(platform::ScriptedInput& input, double now, int kind, platform::Vec2 to);
  void tapWorld(platform::ScriptedInput& input, double now, platform::Vec2 world);
  bool tapControl(platform::ScriptedInput& input, double now, const char* handler);

  BattleContext* battle_ = nullptr;  // this frame's battle
  double busyUntil_ = 0.0;
  double panelSince_ = -1.0;                    // real time a monster panel or line came up
  const platform::GameObject* hint_ = nullptr;  // the hint being read
  double hintRead_ = 0.0;                       // seconds it has been read, panels left out
  double lastFrame_ = 0.0;
  double lastSwitch_ = -1e9;
  double lastExplosive_ = -1e9;
  int revives_ = 0;
};

}  // namespace deckguard::app
