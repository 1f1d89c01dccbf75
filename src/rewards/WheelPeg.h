// SPDX-License-Identifier: MIT
// One peg on the wheel's rim, between two slices: a solid collider on the wheel's body that the
// pointer clicks over. It stands for the slice that comes under the pointer once the wheel has
// carried it past the pointer turning clockwise (`slice`), and for the one on its other side
// when the wheel carries it back (`sliceBack`, the settling nudge turns the wheel backwards).
// Its look on the panel (yellow, blue while the pointer touches it) is a picture the wheel
// keeps in place.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Image;
}

namespace deckguard {

class WheelPeg : public platform::Component {
 public:
  int slice = 1;  // 1..8, authored by the builder
  int sliceBack = 1;
  platform::Image* look = nullptr;  // the peg's picture on the panel
};

}  // namespace deckguard
