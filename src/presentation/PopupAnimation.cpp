// SPDX-License-Identifier: MIT
#include "presentation/PopupAnimation.h"

#include "context/BattleContext.h"
#include "platform/core/Time.h"

namespace deckguard {

// Runs one pop as a small state machine: a request records the element's scale and raises the
// growing flag, then Update passes through growing, shrinking and idle, with isEffect barring new
// requests until the end.
void PopupAnimation::Awake() {
  battle_ = platform::Ref<BattleContext>(BattleContext::of(*this));
  BattleContext::plug(battle_->weaponPopups, static_cast<WeaponPopups*>(this));
}

void PopupAnimation::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->weaponPopups, static_cast<WeaponPopups*>(this));
}

void PopupAnimation::PopupEffect(platform::GameObject& element) {
  if (isEffect) return;
  startEffect = true;
  isEffect = true;
  shrinking = false;
  objectToAnimate = platform::Ref<platform::GameObject>(element);
  originalSize = element.transform().localScale().x;
  size = originalSize;
}

void PopupAnimation::apply(float s) const {
  if (objectToAnimate) objectToAnimate->transform().setLocalScale({s, s, 0.f});
}

void PopupAnimation::Update() {
  if (!isEffect) return;
  if (!objectToAnimate) {
    startEffect = shrinking = isEffect = false;
    return;
  }
  const float dt = platform::Time::deltaTime;
  if (startEffect) {
    apply(size);
    size += kRate * dt;
    // From scale 1 the swell passes 1.35 after about 0.175 s and takes about as long to come back.
    if (size >= originalSize * kGrowth) {
      startEffect = false;
      shrinking = true;
    }
  } else if (shrinking) {
    apply(size);
    size -= kRate * dt;
    if (size <= originalSize) {
      // The last step can fall below the original scale, so the exact value is written to end on.
      apply(originalSize);
      shrinking = false;
      isEffect = false;
    }
  }
}

}  // namespace deckguard
