// SPDX-License-Identifier: MIT
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

// a + (b - a) * s, but exactly b at s = 1 (floating-point a + (b - a) need not be b).
// Overshooting curves (back, elastic) pass s above 1 on their way and are kept.
float mix(float a, float b, float s) { return s == 1.f ? b : a + (b - a) * s; }

Vec3 mixAxes(Vec3 current, Vec3 from, Vec3 to, float s, std::uint8_t axes) {
  if (axes & TweenSystem::kX) current.x = mix(from.x, to.x, s);
  if (axes & TweenSystem::kY) current.y = mix(from.y, to.y, s);
  if (axes & TweenSystem::kZ) current.z = mix(from.z, to.z, s);
  return current;
}

}  // namespace

TweenSystem* TweenSystem::current() { return Engine::exists() ? Engine::current().system<TweenSystem>() : nullptr; }

TweenId TweenSystem::start(Request request) {
  Active& t = tweens_.emplace_back();
  t.id = nextId_++;
  t.target = Ref<GameObject>(request.target);
  t.createdFrame = Time::frameCount;
  t.delayLeft = std::max(request.options.delay, 0.f);
  request.duration = std::max(request.duration, 0.f);
  request.options.cycles = std::max(request.options.cycles, 0);
  t.req = std::move(request);
  return t.id;
}

const TweenSystem::Active* TweenSystem::find(TweenId id) const {
  for (const Active& t : tweens_) {
    if (t.id == id && !t.dead) return &t;
  }
  return nullptr;
}

void TweenSystem::cancel(TweenId id) {
  if (const Active* t = find(id)) const_cast<Active*>(t)->dead = true;
}

void TweenSystem::cancelAll(const GameObject& object) {
  for (Active& t : tweens_) {
    if (t.req.target == &object && t.target == &object) t.dead = true;
  }
}

bool TweenSystem::isActive(TweenId id) const { return find(id) != nullptr; }

bool TweenSystem::isTweening(const GameObject& object) const {
  return std::ranges::any_of(
      tweens_, [&](const Active& t) { return !t.dead && t.req.target == &object && t.target == &object; });
}

int TweenSystem::activeCount() const {
  return static_cast<int>(std::ranges::count_if(tweens_, [](const Active& t) { return !t.dead; }));
}

void TweenSystem::animate(float dt, float unscaledDt) {
  // Tweens started by callbacks during this pass land behind `count` and wait for the next
  // frame, like those started earlier in this frame (createdFrame).
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Active& t = tweens_[i];
    if (t.dead || t.createdFrame == Time::frameCount) continue;
    if (!advance(t, t.req.options.realTime ? unscaledDt : dt)) t.dead = true;
  }
  std::erase_if(tweens_, [](const Active& t) { return t.dead; });
}

bool TweenSystem::advance(Active& t, float dt) {
  const bool bound = t.req.target != nullptr;
  if (bound && (!t.target || t.target->destroyPending())) return false;

  if (t.delayLeft > 0.f) {
    if (dt < t.delayLeft) {
      t.delayLeft -= dt;
      return true;
    }
    dt -= t.delayLeft;
    t.delayLeft = 0.f;
  }
  if (!t.started) {
    capture(t);
    t.started = true;
  }

  const TweenOptions& o = t.req.options;
  const bool forever = o.loop != TweenLoop::Once && o.cycles == 0;
  const int totalLegs = o.loop == TweenLoop::Once ? 1 : o.cycles * legsPerCycle(t);
  const float duration = t.req.duration;
  const auto reverseLeg = [&](int leg) { return o.loop == TweenLoop::PingPong && leg % 2 == 1; };

  t.elapsed += dt;
  if (duration <= 0.f) {
    // Nothing to interpolate: land at once (an endless loop just holds the target).
    applyEnd(t, !forever && reverseLeg(totalLegs - 1));
    if (forever) return true;
    t.legsDone = totalLegs;
  }
  while (t.legsDone < totalLegs || forever) {
    if (t.elapsed < duration) {
      apply(t, reverseLeg(t.legsDone), t.elapsed / duration);
      return true;
    }
    // This leg is over; carry the spare time into the next so loops keep their period.
    t.elapsed -= duration;
    if (!forever && t.legsDone + 1 == totalLegs) {
      applyEnd(t, reverseLeg(t.legsDone));
      t.legsDone = totalLegs;
      break;
    }
    ++t.legsDone;
    if (forever) t.legsDone %= legsPerCycle(t);
  }

  // Finished. A value callback may have cancelled it on its last frame: then no callback.
  if (t.dead) return false;
  // Mark it over before the callback, which may start or cancel tweens.
  t.dead = true;
  if (auto done = std::move(t.req.options.onComplete)) done();
  return false;
}

void TweenSystem::capture(Active& t) {
  GameObject* object = t.target.get();
  if (object == nullptr) return;
  Transform& tr = object->transform();
  switch (t.req.kind) {
    case Kind::Move:
      t.req.from = t.req.options.local ? tr.localPosition() : tr.position();
      break;
    case Kind::Scale:
      t.req.from = tr.localScale();
      break;
    case Kind::RotateZ:
      t.req.from.x = t.req.options.local ? tr.localEulerZ() : tr.eulerZ();
      break;
    case Kind::Value:
    case Kind::Color:
      break;
  }
}

void TweenSystem::applyEnd(Active& t, bool reverse) {
  // The exact end value: `to` (or `from` at the end of a ping-pong's way back).
  apply(t, reverse, 1.f);
}

void TweenSystem::apply(Active& t, bool reverse, float share) {
  // The way back of a ping-pong runs the curve backwards in time, so it mirrors the way
  // out and lands exactly on `from` (u = 0); the way out lands exactly on `to` (u = 1).
  const Ease ease = t.req.options.ease;
  const float u = reverse ? evaluate(ease, 1.f - share) : evaluate(ease, share);
  const Vec3 from = t.req.from;
  const Vec3 to = t.req.to;
  GameObject* object = t.target.get();
  switch (t.req.kind) {
    case Kind::Move: {
      if (object == nullptr) return;
      Transform& tr = object->transform();
      if (t.req.options.local) {
        tr.setLocalPosition(mixAxes(tr.localPosition(), from, to, u, t.req.axes));
      } else {
        tr.setPosition(mixAxes(tr.position(), from, to, u, t.req.axes));
      }
      break;
    }
    case Kind::Scale:
      if (object == nullptr) return;
      object->transform().setLocalScale(mixAxes(object->transform().localScale(), from, to, u, t.req.axes));
      break;
    case Kind::RotateZ: {
      if (object == nullptr) return;
      const float angle = mix(from.x, to.x, u);
      if (t.req.options.local) {
        object->transform().setLocalEulerZ(angle);
      } else {
        object->transform().setEulerZ(angle);
      }
      break;
    }
    case Kind::Value:
      if (t.req.onValue) t.req.onValue(mix(from.x, to.x, u));
      break;
    case Kind::Color:
      if (t.req.onColor)
        t.req.onColor(u == 1.f ? t.req.colorTo : platform::Color::lerp(t.req.colorFrom, t.req.colorTo, u));
      break;
  }
}

}  // namespace platform
