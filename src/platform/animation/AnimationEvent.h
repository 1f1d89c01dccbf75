// SPDX-License-Identifier: MIT
// A call that a clip makes at a chosen time: the name of an operation on the animated
// object's AnimationEventReceiver, with optional arguments. Owned by its clip; receivers get
// a const reference that is valid for the duration of the call.
#pragma once

#include <string>

namespace platform {

struct AnimationEvent {
  float time = 0.f;  // seconds into the clip, 0..length
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0.f;
  std::string stringParameter;
};

}  // namespace platform
