// SPDX-License-Identifier: MIT
#include "panels/FocusPause.h"

#include "context/BattleContext.h"
#include "foundation/PlayerOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace deckguard {

namespace {

// Climbs from the object through its parents and compares by address, so the root itself counts as
// within.
bool isWithin(const platform::GameObject& object, const platform::GameObject& root) {
  for (const platform::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

}  // namespace

void FocusPause::Awake() { battle_ = platform::Ref<BattleContext>(BattleContext::of(*this)); }

void FocusPause::OnApplicationFocus(bool focused) {
  if (focused || !PlayerOptions::isOn(PlayerOption::PauseOnFocusLoss)) return;
  // The flag is up from the objectives introduction until it closes, and again once paused, so a
  // second focus loss does not click again. Without a battle context this check is skipped.
  if (battle_ && battle_->anyPanel) return;
  platform::Button* button = gameObject().GetComponent<platform::Button>();
  const platform::UIRect* rect = gameObject().GetComponent<platform::UIRect>();
  if (button == nullptr || rect == nullptr || !button->interactable()) return;
  // Only the centre of the button is probed. The graphic hit may belong to a child of the button,
  // so ancestry is tested rather than equality.
  const platform::Graphic* hit = platform::UISystem::raycast(rect->worldRect().center());
  if (hit == nullptr || !isWithin(hit->gameObject(), gameObject())) return;
  button->click();
}

}  // namespace deckguard
