// SPDX-License-Identifier: MIT
// A shape badge of a pickup (coins: a circle, ammunition: a square, explosives: a star), shown
// only while the option "ShapeCues" is on, so a player who cannot tell the colours apart
// still tells the kinds apart. Off, the pickup looks exactly as drawn.
//
// Hooks: Awake (when its template is built) hides the badge's object when the option is off.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class ShapeCue : public platform::Component {
 public:
  void Awake() override;
};

}  // namespace deckguard
