// SPDX-License-Identifier: MIT
// The pop of a HUD element: it swells to 1.35 times its size and shrinks back, one element at
// a time (the coin counter on every coin gain, a weapon or explosive button that received a
// gift). A request while an element pops is ignored.
//
// Hooks: Awake plugs it into the battle context (BattleContext::weaponPopups), OnDestroy
// unplugs it; Update grows and shrinks the element on the game clock.
//
// Ownership: the element is a weak handle to a HUD object; an element that goes mid-pop ends
// the effect. Sizes are local scales.
#pragma once

#include "context/WeaponPopups.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace deckguard {

class BattleContext;

class PopupAnimation : public platform::Component, public WeaponPopups {
 public:
  float size = 1.f;          // the element's scale now
  bool startEffect = false;  // growing
  bool isEffect = false;     // an effect runs
  bool shrinking = false;    // shrinking
  float originalSize = 1.f;  // the element's scale before the effect
  platform::Ref<platform::GameObject> objectToAnimate;

  static constexpr float kGrowth = 1.35f;  // the top of the swell, times the original size
  static constexpr float kRate = 2.f;      // scale units per second

  void PopupEffect(platform::GameObject& element);
  // WeaponPopups: a button that received a gift, the coin bar at a coin.
  void popUp(platform::GameObject& element) override { PopupEffect(element); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void apply(float s) const;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
