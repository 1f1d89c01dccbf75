// SPDX-License-Identifier: MIT
#include "screens/BootScreen.h"

#include "foundation/LoadingManager.h"
#include "foundation/ProgressStartup.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace deckguard::screens {

namespace {

// Runs once the first screen is active, before anything of the game reads the progress.
class BootRouter final : public platform::Component {
 public:
  void Start() override {
    ProgressStartup::run();
    LoadingManager::loadScreen(BootScreen::kFirstScreen);
  }
};

}  // namespace

void BootScreen::registerWith(platform::Engine& engine) {
  engine.registerScreen(kName, [](platform::Scene& scene) { scene.createObject("Boot").AddComponent<BootRouter>(); });
}

}  // namespace deckguard::screens
