// SPDX-License-Identifier: MIT
// The trigger child of a dragged item: it tells the item whether it is over the shooting
// area (the object tagged "ShootingArea") and which wave band (objects tagged "Wave", whose
// sprite's sorting layer names the band) it met last, entering or leaving.
//
// Hooks: Awake finds the item's DragController on the parent; OnTriggerEnter2D and
// OnTriggerExit2D (in the fixed step) report to it.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class DragController;

class DropZone : public platform::Component {
 public:
  void Awake() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;

 private:
  void meetBand(const platform::Collider2D& other) const;
  DragController* item_ = nullptr;
};

}  // namespace deckguard
