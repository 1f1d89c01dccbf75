// SPDX-License-Identifier: MIT
// Marks an object as a panel that the game shows and hides with SetActive. Each time it
// becomes active or inactive it reports a "panel" event {"name", "shown"} to the EventTrace,
// which the headless runner records and watches (a "victory" panel ends `--until victory`).
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {

class Panel final : public Component {
 public:
  // The reported name; the object's name when empty.
  std::string name;

  const std::string& panelName() const;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void report(bool shown) const;
};

}  // namespace platform
