// SPDX-License-Identifier: MIT
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

namespace {

using Kind = TweenSystem::Kind;

// Turns each static Tween call into one TweenSystem::Request and passes it to the current engine's
// system, keeping no state of its own. Transform tweens go through transformTween, while value and
// color fill their own requests; both paths end in startTween. The system is looked up again on
// every call: without one, a start logs an error, a cancel does nothing and a query answers false.
TweenId startTween(TweenSystem::Request request) {
  TweenSystem* system = TweenSystem::current();
  if (system == nullptr) {
    Log::error("Tween: the engine has no TweenSystem; the tween is dropped");
    // TweenSystem numbers its tweens from 1, so a caller may keep this 0 and later pass it to
    // cancel or isActive without hitting a real tween.
    return 0;
  }
  return system->start(std::move(request));
}

// `from` stays unset here, because TweenSystem::capture reads it from the object once the delay is
// over.
TweenId transformTween(Kind kind, std::uint8_t axes, GameObject& object, Vec3 to, float duration,
                       TweenOptions&& options) {
  return startTween(
      {.kind = kind, .axes = axes, .target = &object, .to = to, .duration = duration, .options = std::move(options)});
}

}  // namespace

TweenId Tween::move(GameObject& object, Vec3 to, float duration, TweenOptions options) {
  return transformTween(Kind::Move, TweenSystem::kXYZ, object, to, duration, std::move(options));
}

TweenId Tween::moveX(GameObject& object, float to, float duration, TweenOptions options) {
  // The zeros are never applied: mixAxes starts from the object's position in that frame and
  // replaces only the masked axis, so a moveX and a moveY can run together on one object.
  return transformTween(Kind::Move, TweenSystem::kX, object, {to, 0.f, 0.f}, duration, std::move(options));
}

TweenId Tween::moveY(GameObject& object, float to, float duration, TweenOptions options) {
  return transformTween(Kind::Move, TweenSystem::kY, object, {0.f, to, 0.f}, duration, std::move(options));
}

TweenId Tween::scale(GameObject& object, Vec3 to, float duration, TweenOptions options) {
  return transformTween(Kind::Scale, TweenSystem::kXYZ, object, to, duration, std::move(options));
}

TweenId Tween::scaleX(GameObject& object, float to, float duration, TweenOptions options) {
  return transformTween(Kind::Scale, TweenSystem::kX, object, {to, 0.f, 0.f}, duration, std::move(options));
}

TweenId Tween::scaleY(GameObject& object, float to, float duration, TweenOptions options) {
  return transformTween(Kind::Scale, TweenSystem::kY, object, {0.f, to, 0.f}, duration, std::move(options));
}

TweenId Tween::rotateZ(GameObject& object, float degrees, float duration, TweenOptions options) {
  // The angle travels in x, where capture and apply expect it; the RotateZ branch of apply does
  // not read the axes mask.
  return transformTween(Kind::RotateZ, TweenSystem::kX, object, {degrees, 0.f, 0.f}, duration, std::move(options));
}

TweenId Tween::value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate,
                     TweenOptions options) {
  return startTween({.kind = Kind::Value,
                     .target = owner,
                     .to = {to, 0.f, 0.f},
                     .from = {from, 0.f, 0.f},
                     .duration = duration,
                     .onValue = std::move(onUpdate),
                     .options = std::move(options)});
}

TweenId Tween::color(GameObject* owner, Color from, Color to, float duration, std::function<void(Color)> onUpdate,
                     TweenOptions options) {
  return startTween({.kind = Kind::Color,
                     .target = owner,
                     .colorFrom = from,
                     .colorTo = to,
                     .duration = duration,
                     .onColor = std::move(onUpdate),
                     .options = std::move(options)});
}

void Tween::cancel(TweenId id) {
  // This only marks the tween dead and animate erases it after its loop, so a tween's own callback
  // may cancel it.
  if (TweenSystem* system = TweenSystem::current()) system->cancel(id);
}

void Tween::cancelAll(const GameObject& object) {
  if (TweenSystem* system = TweenSystem::current()) system->cancelAll(object);
}

bool Tween::isActive(TweenId id) {
  const TweenSystem* system = TweenSystem::current();
  return system != nullptr && system->isActive(id);
}

bool Tween::isTweening(const GameObject& object) {
  const TweenSystem* system = TweenSystem::current();
  return system != nullptr && system->isTweening(object);
}

}  // namespace platform
