// SPDX-License-Identifier: MIT
#include "app/ControlPress.h"

#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace deckguard::app {

namespace {

// Whether a press at `at` lands on the button (or on a picture of its own).
bool inFront(const platform::Button& button, platform::Vec2 at) {
  const platform::Graphic* hit = platform::UISystem::raycast(at);
  for (const platform::GameObject* o = hit != nullptr ? &hit->gameObject() : nullptr; o != nullptr; o = o->parent()) {
    if (o == &button.gameObject()) return true;
  }
  return false;
}

}  // namespace

platform::Button* findControl(std::string_view handlerOrName) {
  platform::Button* button = platform::Button::findByHandler(handlerOrName);
  return button != nullptr ? button : platform::Button::findByName(handlerOrName);
}

bool pressControl(std::string_view handlerOrName, platform::ScriptedInput& input, double now) {
  platform::Button* button = findControl(handlerOrName);
  return button != nullptr && pressButton(*button, input, now);
}

bool pressButton(platform::Button& button, platform::ScriptedInput& input, double now) {
  if (!button.interactable() || !button.gameObject().activeInHierarchy()) return false;
  const auto* rect = button.gameObject().GetComponent<platform::UIRect>();
  const platform::Vec2 at = rect != nullptr ? rect->worldRect().center() : platform::Vec2{-1.f, -1.f};
  // A control scrolled out of sight is pressed as the player would after scrolling to it.
  if (at.x < 0.f || at.y < 0.f || at.x > platform::Letterbox::kDesignWidth ||
      at.y > platform::Letterbox::kDesignHeight) {
    button.click();
    return true;
  }
  // Only a control in front takes the tap: one under a panel (the loader's, say) waits.
  if (!inFront(button, at)) return false;
  input.tap(now, at);
  return true;
}

}  // namespace deckguard::app
