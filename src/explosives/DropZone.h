// SPDX-License-Identifier: MIT
// The trigger child of a dragged item: it tells the item whether it is over the shooting
// area (the object tagged "ShootingArea") and which wave band (objects tagged "Wave", whose
// sprite's sorting layer names the band) it is over. The band in force is the one entered
// last among those the trigger still touches; leaving the last of them keeps the band just
// left. So a trigger that straddles the line between two bands, entering the next before it
// leaves the one before, ends in the band it moved into, not in the one it left.
//
// Hooks: Awake finds the item's DragController on the parent; OnTriggerEnter2D and
// OnTriggerExit2D (in the fixed step) report to it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace deckguard {

class DragController;

class DropZone : public platform::Component {
 public:
  void Awake() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;

 private:
  DragController* item_ = nullptr;
  std::vector<platform::Ref<platform::GameObject>> bands_;  // touched now, in the order entered
};

}  // namespace deckguard
