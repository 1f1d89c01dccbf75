// SPDX-License-Identifier: MIT
// Clips everything below its object to its rectangle: images are cut (their texture
// coordinates with them), labels are drawn only while their centre is inside, and nothing
// outside takes presses. A scroll view's viewport carries one.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class RectMask final : public Component {};

}  // namespace platform
