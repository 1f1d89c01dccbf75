// SPDX-License-Identifier: MIT
// Pressing a control as a player does, for the headless drivers (the sim script and the
// autoplay bot): the control bound to a handler, or where several share one, the control of
// that name; a tap in its middle when it is in front, a click as after scrolling to it when
// it lies off the screen.
#pragma once

#include <string_view>

namespace platform {
class Button;
class ScriptedInput;
}  // namespace platform

namespace deckguard::app {

// The enabled, interactable control bound to `handlerOrName`, or named so; nullptr when none.
platform::Button* findControl(std::string_view handlerOrName);
// Presses it at real time `now`; false when it is not there or not in front (under a panel).
bool pressControl(std::string_view handlerOrName, platform::ScriptedInput& input, double now);
// Presses this control the same way; false when it is not interactable or not in front.
bool pressButton(platform::Button& button, platform::ScriptedInput& input, double now);

}  // namespace deckguard::app
