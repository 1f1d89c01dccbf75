// SPDX-License-Identifier: MIT
// A tappable control. Pressing it shows the pressed look (the pressed sprite if any, a darker
// tint and a slight shrink) until the finger lifts; lifting over the same button clicks it,
// lifting elsewhere does not. A button that is not interactable shows its disabled sprite or
// a grey tint and swallows presses without clicking.
//
// Handlers are bound with a name (the operation of the game they call, e.g. "ReviveOK"), so
// the headless runner's script can find the control for `{"click": "ReviveOK"}`. Press
// listeners run when the finger goes down on an interactable button, before any click: a
// control that starts something under the finger (a drag out of the button) listens there.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class Image;
class UIRect;

class Button final : public Component, public PointerHandler {
 public:
  enum class State { Normal, Pressed, Disabled };

  // The look that changes; the Image on this object when left empty.
  Image* targetGraphic = nullptr;
  const Sprite* pressedSprite = nullptr;   // optional
  const Sprite* disabledSprite = nullptr;  // optional; without it the disabled tint greys
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledTint{0.55f, 0.55f, 0.55f, 0.85f};
  float pressedScale = 0.95f;
  // Whether a click plays the global click sound. Off by default: most of the game's
  // handlers play their own sound, or none.
  bool clickSound = false;
  std::string handlerName;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Shows the disabled look while the button stays interactable: a control that cannot act
  // now but still answers a tap with its reason (an error sound, a note).
  bool looksDisabled() const { return looksDisabled_; }
  void setLooksDisabled(bool on);
  State state() const;

  // Sets handlerName and adds the handler.
  void bind(std::string name, std::function<void()> handler);
  void addListener(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  void removeAllListeners() {
    handlers_.clear();
    pressHandlers_.clear();
  }
  // Runs when a press goes down on this button while it is interactable.
  void addPressListener(std::function<void()> handler) { pressHandlers_.push_back(std::move(handler)); }
  // Runs the handlers as a tap would; does nothing when not interactable.
  void click();

  // The enabled, active, interactable button bound to `name` under an enabled canvas, or
  // nullptr; the first one enabled wins when several match.
  static Button* findByHandler(std::string_view name);
  // The same by the name of the button's object, for controls that share one handler (the
  // tabs, the slots' close controls, the level map's buttons).
  static Button* findByName(std::string_view objectName);
  // Played on clicks of buttons with clickSound; the sound service sets it.
  static void setClickSound(std::function<void()> play);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool acceptsPress() const override { return true; }
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e, bool inside) override;
  void pointerCancel() override;

 private:
  void applyLook();
  bool looksDisabled_ = false;
  static std::vector<Button*>& registry();
  static std::function<void()>& clickSoundHook();

  std::vector<std::function<void()>> handlers_;
  std::vector<std::function<void()>> pressHandlers_;
  UIRect* rect_ = nullptr;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform
