// SPDX-License-Identifier: MIT
// Lays out the wheel of luck: a dimmed screen with the wheel panel (its ribbon, the wheel with
// its eight slices from content/rewards/wheel.json, each slice's reward picture and amount
// riding on the disc, the pegs, the hub showing the slice under the pointer, the pointer), the
// message window, the coin, boost and potion counters, the spin button ("Spin") with the
// cool-down's countdown under it, and the back button ("BackSpinWheel"). The wheel's physics
// rig is a root of its own in world space, far from the camera, with no pictures.
//
// Host it on a screen that covers the design area, inside the screen's builder (a
// Scene::BuildScope), after the time source exists (screens::startServices):
//
//   LuckWheelPanel wheel = buildLuckWheelPanel(scene, canvas, {.onBack = [menu] { menu->BackSpinWheel(); }});
//   // the menu's "SpinWheel" shows wheel.root, its "BackSpinWheel" hides it
//
// The panel is built hidden; show and hide `root`. Without `onBack`, the back button just
// hides the panel. A wheel table that cannot be read is logged and nothing is built (the
// result's root is null).
#pragma once

#include <functional>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard {
class LuckWheel;
class WheelCooldown;
}  // namespace deckguard

namespace deckguard::screens {

struct LuckWheelPanelOptions {
  std::function<void()> onBack;  // bound as "BackSpinWheel"
};

struct LuckWheelPanel {
  platform::GameObject* root = nullptr;  // "SpinWheel": the panel, hidden when built
  platform::GameObject* rig = nullptr;   // "WheelRig": the physics, in world space
  LuckWheel* wheel = nullptr;
  WheelCooldown* cooldown = nullptr;
};

LuckWheelPanel buildLuckWheelPanel(platform::Scene& scene, platform::GameObject& parent,
                                   const LuckWheelPanelOptions& options = {});

}  // namespace deckguard::screens
