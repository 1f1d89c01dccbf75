// SPDX-License-Identifier: MIT
#include "platform/services/Notifications.h"

namespace platform {

namespace {
// Holds the process-wide facility pointer in a function-local static; current() returns null until
// setCurrent() stores one, so callers must check.
Notifications*& currentFacility() {
  static Notifications* facility = nullptr;
  return facility;
}
}  // namespace

Notifications* Notifications::current() { return currentFacility(); }
void Notifications::setCurrent(Notifications* facility) { currentFacility() = facility; }

}  // namespace platform
