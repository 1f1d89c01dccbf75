// SPDX-License-Identifier: MIT
// Tweens: move, scale or rotate an object, or drive a value or a colour, from where it is
// to a target over a time with an easing curve. Made with the static calls below, run by
// the engine's TweenSystem (add it once: engine.addSystem<TweenSystem>()), which advances
// them in frame phase 5 and sets the exact target on the last frame.
//
// Timing: a tween made in frame F first advances in frame F+1 and runs on game time
// (Time::deltaTime) unless `realTime` is set, in which case it ignores Time::timeScale.
// The start value of move, scale and rotate is read when the delay is over.
// A tween bound to an object ends silently (no callback) once that object is destroyed or
// pending destruction; tweens are owned by the TweenSystem, never by the caller.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace platform {

class GameObject;

// 0 names no tween.
using TweenId = std::uint64_t;

enum class TweenLoop : std::uint8_t {
  Once,      // from -> to, then done
  Restart,   // from -> to, jump back to from, again
  PingPong,  // from -> to -> from, again ("back and forth"); each way takes the duration
};

struct TweenOptions {
  Ease ease = Ease::Linear;
  float delay = 0.f;      // seconds before it starts, on the tween's own clock
  bool realTime = false;  // real time: runs while Time::timeScale is 0
  bool local = false;     // move and rotate: local to the parent instead of world (scale is always local)
  TweenLoop loop = TweenLoop::Once;
  int cycles = 0;  // with a loop: cycles to play (a ping-pong cycle is there and back); 0 = forever
  // After the last cycle set its end value. Never for endless loops, cancelled tweens or
  // tweens whose object went away.
  std::function<void()> onComplete;
};

class Tween {
 public:
  // World position (or local with options.local) to `to`; moveX/moveY change only that axis.
  static TweenId move(GameObject& object, Vec3 to, float duration, TweenOptions options = {});
  static TweenId moveX(GameObject& object, float to, float duration, TweenOptions options = {});
  static TweenId moveY(GameObject& object, float to, float duration, TweenOptions options = {});
  // Local scale to `to`; scaleX/scaleY change only that axis.
  static TweenId scale(GameObject& object, Vec3 to, float duration, TweenOptions options = {});
  static TweenId scaleX(GameObject& object, float to, float duration, TweenOptions options = {});
  static TweenId scaleY(GameObject& object, float to, float duration, TweenOptions options = {});
  // Rotation about the view axis to `degrees` (world, or local with options.local). The
  // angle is interpolated as a number from the current z angle in (-180, 180], so a target
  // of 360 from 0 turns once round.
  static TweenId rotateZ(GameObject& object, float degrees, float duration, TweenOptions options = {});
  // Calls `onUpdate` each frame with a value from `from` to `to` (exactly `to` last). With
  // an `owner` the tween ends with that object; without one only cancel() ends it.
  static TweenId value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate,
                       TweenOptions options = {});
  static TweenId color(GameObject* owner, Color from, Color to, float duration, std::function<void(Color)> onUpdate,
                       TweenOptions options = {});

  // Ends a tween where it stands, without its callback. Unknown or finished ids are ignored.
  static void cancel(TweenId id);
  // Ends every tween bound to `object` (not its children's).
  static void cancelAll(const GameObject& object);
  static bool isActive(TweenId id);
  static bool isTweening(const GameObject& object);
};

}  // namespace platform
