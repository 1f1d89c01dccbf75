// SPDX-License-Identifier: MIT
// Runs every tween (see Tween.h) in frame phase 5 (EngineSystem::animate). Add one to the
// engine at start-up; the Tween calls find it through Engine::current().
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/tween/Tween.h"

namespace platform {

class TweenSystem : public EngineSystem {
 public:
  enum class Kind : std::uint8_t { Move, Scale, RotateZ, Value, Color };
  // Which components of a Vec3 a move or scale writes.
  enum Axes : std::uint8_t { kX = 1, kY = 2, kZ = 4, kXY = kX | kY, kXYZ = kX | kY | kZ };

  // What a Tween call asks for.
  struct Request {
    Kind kind = Kind::Value;
    std::uint8_t axes = kXYZ;
    GameObject* target = nullptr;
    Vec3 to{};
    Vec3 from{};  // value tweens (x) only; the others read their object at start
    platform::Color colorFrom{};
    platform::Color colorTo{};
    float duration = 0.f;
    std::function<void(float)> onValue;
    std::function<void(platform::Color)> onColor;
    TweenOptions options;
  };

  // The one in the current engine, or nullptr.
  static TweenSystem* current();

  TweenId start(Request request);
  void cancel(TweenId id);
  void cancelAll(const GameObject& object);
  bool isActive(TweenId id) const;
  bool isTweening(const GameObject& object) const;
  // Tweens still running (finished ones are dropped at the end of animate).
  int activeCount() const;

  void animate(float dt, float unscaledDt) override;

 private:
  struct Active {
    TweenId id = 0;
    Request req;
    Ref<GameObject> target;
    std::int64_t createdFrame = 0;
    float delayLeft = 0.f;
    float elapsed = 0.f;  // seconds into the current leg
    int legsDone = 0;
    bool started = false;
    bool dead = false;
  };

  // Returns false when the tween is over (finished or its object gone).
  bool advance(Active& t, float dt);
  static void apply(Active& t, bool reverse, float share);
  static void applyEnd(Active& t, bool reverse);
  static void capture(Active& t);
  static int legsPerCycle(const Active& t) { return t.req.options.loop == TweenLoop::PingPong ? 2 : 1; }
  const Active* find(TweenId id) const;

  // A deque keeps each tween where it is while callbacks start new ones.
  std::deque<Active> tweens_;
  TweenId nextId_ = 1;
};

}  // namespace platform
