// SPDX-License-Identifier: MIT
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace platform {

// Keeps a button's look in step with its press state and turns presses into handler calls. Enabled
// buttons sit in one shared registry, which the find functions search by handler or object name.
// pointerDown sets pressed_ and runs the press listeners; pointerUp clears it and calls click if
// the press was still held and the lift is inside. Each change of state is followed by applyLook,
// which works out sprite, tint and scale afresh.
std::vector<Button*>& Button::registry() {
  static std::vector<Button*> buttons;
  return buttons;
}

std::function<void()>& Button::clickSoundHook() {
  static std::function<void()> hook;
  return hook;
}

void Button::setClickSound(std::function<void()> play) { clickSoundHook() = std::move(play); }

void Button::Awake() {
  if (targetGraphic == nullptr) targetGraphic = gameObject().GetComponent<Image>();
  rect_ = gameObject().GetComponent<UIRect>();
}

void Button::OnEnable() {
  auto& r = registry();
  // Appending keeps the registry in order of enabling, which is why the find functions return the
  // match enabled first.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  applyLook();
}

void Button::OnDisable() {
  std::erase(registry(), this);
  pressed_ = false;
  applyLook();
}

Button::State Button::state() const {
  if (!interactable_) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  // Drops a press in progress, so the lift that follows does not click even if the button is
  // interactable again by then.
  if (!on) pressed_ = false;
  applyLook();
}

void Button::setLooksDisabled(bool on) {
  looksDisabled_ = on;
  applyLook();
}

void Button::applyLook() {
  // Components added after Awake (a test, a builder adding the image later) are found here.
  if (targetGraphic == nullptr) targetGraphic = gameObject().GetComponent<Image>();
  if (rect_ == nullptr) rect_ = gameObject().GetComponent<UIRect>();
  // looksDisabled_ replaces only the Normal look: while held, such a button still shows as
  // pressed, and state() itself is unaffected.
  const State s = looksDisabled_ && state() == State::Normal ? State::Disabled : state();
  if (targetGraphic != nullptr) {
    targetGraphic->overrideSprite = s == State::Pressed    ? pressedSprite
                                    : s == State::Disabled ? disabledSprite
                                                           : nullptr;
    // The pressed tint applies with or without a pressed sprite, but the disabled tint only stands
    // in for a missing disabled sprite.
    targetGraphic->stateTint = s == State::Pressed                                 ? pressedTint
                               : s == State::Disabled && disabledSprite == nullptr ? disabledTint
                                                                                   : Color::white();
  }
  if (rect_ != nullptr) rect_->visualScale = s == State::Pressed ? pressedScale : 1.f;
}

void Button::bind(std::string name, std::function<void()> handler) {
  handlerName = std::move(name);
  addListener(std::move(handler));
}

void Button::click() {
  if (!interactable_) return;
  if (clickSound && clickSoundHook()) clickSoundHook()();
  if (EventTrace::enabled()) EventTrace::emit("click", {{"handler", handlerName}, {"object", gameObject().name()}});
  // By index and from a copy: a handler may add or clear handlers of this button.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    // size() is read again on each turn, so a handler added by another runs within this same
    // click, and clearing the list ends the loop after the current handler.
    const auto handler = handlers_[i];
    if (handler) handler();
  }
}

namespace {

// Stricter than click(), which looks at interactable_ alone: a button that is inactive, or whose
// canvas is absent or disabled, is not found by name.
bool pressable(const Button& b, bool interactable) {
  if (!interactable || !b.isActiveAndEnabled()) return false;
  const Canvas* canvas = b.gameObject().GetComponentInParent<Canvas>();
  return canvas != nullptr && canvas->isActiveAndEnabled();
}

}  // namespace

Button* Button::findByHandler(std::string_view name) {
  for (Button* b : registry()) {
    if (b->handlerName == name && pressable(*b, b->interactable_)) return b;
  }
  return nullptr;
}

Button* Button::findByName(std::string_view objectName) {
  for (Button* b : registry()) {
    if (b->gameObject().name() == objectName && pressable(*b, b->interactable_)) return b;
  }
  return nullptr;
}

void Button::pointerDown(const PointerEvent& /*e*/) {
  if (!interactable_) return;
  pressed_ = true;
  applyLook();
  // By index and from a copy, as clicks: a listener may change the listeners.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0; i < pressHandlers_.size(); ++i) {
    const auto handler = pressHandlers_[i];
    if (handler) handler();
  }
}

void Button::pointerUp(const PointerEvent& /*e*/, bool inside) {
  // Read before the reset, since click() depends on it. The look is restored first, so click
  // handlers run on a button that is no longer pressed.
  const bool wasPressed = pressed_;
  pressed_ = false;
  applyLook();
  if (wasPressed && inside) click();
}

void Button::pointerCancel() {
  pressed_ = false;
  applyLook();
}

}  // namespace platform
