// SPDX-License-Identifier: MIT
#include "platform/ui/Panel.h"

#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"

namespace platform {

// Reports a panel's showing and hiding as trace events; both hooks go through one method, which
// does nothing while tracing is off.
const std::string& Panel::panelName() const { return name.empty() ? gameObject().name() : name; }

void Panel::OnEnable() { report(true); }
void Panel::OnDisable() { report(false); }

void Panel::report(bool shown) const {
  if (EventTrace::enabled()) EventTrace::emit("panel", {{"name", panelName()}, {"shown", shown}});
}

}  // namespace platform
