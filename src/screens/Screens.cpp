// SPDX-License-Identifier: MIT
#include "screens/Screens.h"

#include "platform/input/Input.h"

namespace deckguard::screens {

void installSystems(platform::Engine& engine, const SetupOptions& /*options*/) {
  engine.addSystem<platform::InputSystem>();
}

void registerContent(platform::Engine& /*engine*/) {}

bool selectLevel(int levelNumber, std::string& error) {
  error = "level " + std::to_string(levelNumber) + " does not exist";
  return false;
}

}  // namespace deckguard::screens
