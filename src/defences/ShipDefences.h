// SPDX-License-Identifier: MIT
// The switch-board of the ship's defences: every defence the player owns is switched on for
// the battle, the others stay hidden. The defence objects are children of one container
// (`container`, which the victory sequence hides). The bomb shooter reads its own key.
//
// Hooks: Awake (the manager's first activation) plugs it into the battle context (`defences`) and switches the
// defences, so that they stand as owned before any Start of the screen runs (the ship's
// set-up reads the lifebuoy and metal-guard flags).
//
// Ownership: the six object pointers name objects of the ship's own tree.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace deckguard {

class BattleContext;

class ShipDefences : public platform::Component {
 public:
  // Defence ids, as the "Defence" + id + ... keys and the shop's catalogue number them.
  static constexpr int kBombShooterId = 1;
  static constexpr int kWebShooterId = 2;
  static constexpr int kSpikesId = 3;
  static constexpr int kMetalGuardId = 4;
  static constexpr int kTarBarrelId = 5;
  static constexpr int kLifebuoyId = 6;

  platform::GameObject* container = nullptr;  // holds the defence objects
  platform::GameObject* webShooter = nullptr;
  platform::GameObject* spikes = nullptr;
  platform::GameObject* lifebuoy = nullptr;
  platform::GameObject* metalGuard = nullptr;
  platform::GameObject* tarBarrel = nullptr;

  bool isLifebuoyActive = false;
  bool isWebShooterActive = false;
  bool isSpikesActive = false;
  // The layout may set these two beforehand; an owned defence switches them on.
  bool isMetalGuardActive = false;
  bool isTarBarrelActive = false;

  void Awake() override;
  void OnDestroy() override;

  // Hides the container of the defences (the victory sequence).
  void DisableDefense();

 private:
  void switchDefences();
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
