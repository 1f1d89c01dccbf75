// SPDX-License-Identifier: MIT
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleUpdateSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"

namespace platform {

namespace {

// Shortest cycle accepted, so that one long frame cannot spin through endless cycles.
constexpr float kMinDuration = 0.01f;

// An inactive object hides its whole subtree, while a disabled system is only skipped itself and
// its children are still visited. The callable is passed on by reference, so state it gathers is
// kept across the recursion.
template <class F>
void visitChildSystems(const Transform& parent, F& f) {
  for (const Transform* child : parent.children()) {
    const GameObject& object = child->gameObject();
    if (!object.activeInHierarchy()) continue;
    if (auto* ps = object.GetComponent<ParticleSystem>(); ps != nullptr && ps->enabled()) f(*ps);
    visitChildSystems(*child, f);
  }
}

Vec2 unit(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

}  // namespace

template <class F>
void ParticleSystem::forEachInTree(F&& f) {
  // The root is visited whatever its own enabled state; only the descendants are filtered.
  f(*this);
  visitChildSystems(transform(), f);
}

template <class F>
bool ParticleSystem::anyInTree(F&& f) const {
  bool any = f(*this);
  // Once one system matches, `f` is not called again, though the walk itself runs to its end.
  auto check = [&](const ParticleSystem& ps) { any = any || f(ps); };
  if (!any) visitChildSystems(transform(), check);
  return any;
}

void ParticleSystem::configure(ParticleSettings settings) {
  // Settings filled in code have not passed the loader's limits. Without a positive duration, a
  // looping advance() would never use up its time step.
  settings.maxParticles = std::max(settings.maxParticles, 1);
  settings.duration = std::max(settings.duration, kMinDuration);
  settings_ = std::move(settings);
  // advance() reads this member, not the copy in settings_, so a later change to it takes effect
  // without another configure().
  loop = settings_.loop;
  useUnscaledTime = settings_.useUnscaledTime;

  // A new vector is swapped in because clear() would keep the old capacity. Live particles are
  // dropped, but emitting_ is left alone, so a running system carries on from the start of a
  // cycle.
  std::vector<Particle> pool;
  pool.reserve(static_cast<std::size_t>(settings_.maxParticles));
  particles_.swap(pool);
  cycleTime_ = 0.f;
  emitDebt_ = 0.f;

  sprite_ = settings_.sprite.empty() ? nullptr : SpriteLibrary::find(settings_.sprite);
  bool known = false;
  layer_ = sortingLayerIndex(settings_.sortingLayer, &known);
  if (!known) Log::warning("ParticleSystem: unknown sorting layer \"{}\", drawing in Default", settings_.sortingLayer);
}

void ParticleSystem::beginCycle() {
  cycleTime_ = 0.f;
  emitDebt_ = 0.f;
  emitting_ = true;
  played_ = true;
}

void ParticleSystem::Play() {
  forEachInTree([](ParticleSystem& ps) {
    // A system that is already emitting is not restarted. One that has stopped begins a new cycle
    // beside any particles still alive.
    if (!ps.emitting_) ps.beginCycle();
  });
}

void ParticleSystem::Stop(bool clear) {
  forEachInTree([clear](ParticleSystem& ps) {
    // Without `clear`, the living particles keep moving until their lifetimes end.
    ps.emitting_ = false;
    if (clear) ps.particles_.clear();
  });
}

void ParticleSystem::Clear() {
  forEachInTree([](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive() const {
  return anyInTree([](const ParticleSystem& ps) { return ps.emitting_ || !ps.particles_.empty(); });
}

void ParticleSystem::Simulate(float dt) {
  forEachInTree([dt](ParticleSystem& ps) {
    // played_ stays set when a one-shot effect ends, so repeated calls let it die out instead of
    // starting it again.
    if (!ps.played_) ps.beginCycle();
    ps.advance(dt);
  });
}

void ParticleSystem::advance(float dt) {
  // Written as a negation so that a NaN step is turned away as well.
  if (!(dt > 0.f)) return;

  // Gravity points along world axes; a local-space system feels it turned into its frame.
  Vec2 gravity = settings_.gravity;
  if (settings_.simulationSpace == SimulationSpace::Local && gravity != Vec2{}) {
    // For an object turned by 90 degrees, gravity (0, -10) becomes (-10, 0) in its frame; submit()
    // turns the motion back, so it points down in the world.
    gravity = transform().rotation().inverse().rotate(gravity).xy();
  }
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // `i` is not advanced, so the particle moved into this slot still gets its own update in
      // this step.
      p = particles_.back();  // order within one system does not matter
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    ++i;
  }

  // Emission walks the cycle clock; a step that crosses the end of a cycle emits the rest
  // of that cycle, then (when looping) the start of the next.
  float remaining = dt;
  // With a duration of 1, a clock at 0.9 and a step of 0.3, this emits [0.9, 1) and then, when
  // looping, [0, 0.2). It runs after the movement above, so new particles are not aged in the step
  // that creates them.
  while (emitting_) {
    const float end = settings_.duration;
    const float reach = cycleTime_ + remaining;
    if (reach < end) {
      emitSpan(cycleTime_, reach);
      cycleTime_ = reach;
      break;
    }
    emitSpan(cycleTime_, end);
    remaining = reach - end;
    if (!loop) {
      cycleTime_ = end;
      emitting_ = false;
      break;
    }
    cycleTime_ = 0.f;
    if (remaining <= 0.f) break;
  }
}

void ParticleSystem::emitSpan(float from, float to) {
  // [from, to) spans of consecutive steps tile the cycle, so each burst fires exactly once.
  emitDebt_ += settings_.rateOverTime * (to - from);
  // The fraction is carried over: at 10 per second and steps of 0.016 s the debt grows by 0.16, so
  // the seventh step reaches 1.12, emits one and keeps 0.12.
  const int owed = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(owed);
  emit(owed);
  for (const ParticleBurst& b : settings_.bursts) {
    if (b.time >= from && b.time < to) emit(b.count);
  }
}

float ParticleSystem::draw(float a, float b) { return ownRandom_ ? own_.range(a, b) : Random::Range(a, b); }

void ParticleSystem::emit(int count) {
  const ParticleSettings& s = settings_;
  const bool world = s.simulationSpace == SimulationSpace::World;
  const Vec2 axis = unit(s.direction);
  // Particles that find the pool full are lost, not postponed: emitSpan has already taken them off
  // the debt.
  for (int k = 0; k < count && particleCount() < s.maxParticles; ++k) {
    const float angle = s.shape == ParticleShape::Circle
                            ? draw(0.f, 360.f)
                            : s.direction + (s.spread > 0.f ? draw(-s.spread / 2.f, s.spread / 2.f) : 0.f);
    const Vec2 dir = unit(angle);
    Vec2 offset{};
    if (s.radius > 0.f) {
      // A circle starts along the particle's own direction. A cone starts on a line across its
      // axis: for direction 90 the axis is (0, 1) and the base runs along x.
      offset = s.shape == ParticleShape::Circle ? dir * draw(0.f, s.radius)
                                                : Vec2{-axis.y, axis.x} * draw(-s.radius, s.radius);
    }
    // Braced initialisers are evaluated in written order, so reordering the fields would change
    // which random value each one gets.
    Particle p{.position = offset,
               .velocity = dir * pick(s.startSpeed),
               .age = 0.f,
               .lifetime = pick(s.startLifetime),
               .size = pick(s.startSize),
               .rotation = pick(s.startRotation),
               .angularVelocity = pick(s.angularVelocity)};
    if (world) {
      const Transform& tr = transform();
      p.position = tr.transformPoint(offset).xy();
      // Velocity is only rotated, so the object's scale does not change the speed.
      p.velocity = tr.rotation().rotate(p.velocity).xy();
    }
    particles_.push_back(p);  // within the reserved pool: no allocation
  }
}

void ParticleSystem::submit(DrawList& list) const {
  if (particles_.empty()) return;
  const ParticleSettings& s = settings_;
  const bool local = s.simulationSpace == SimulationSpace::Local;
  // A local-space effect is placed, turned and scaled by its object as a whole.
  const Transform& tr = transform();
  const Vec3 origin = local ? tr.position() : Vec3{};
  const Quat turn = local ? tr.rotation() : Quat{};
  const float baseAngle = local ? turn.zAngle() : 0.f;
  const Vec3 scale = local ? tr.lossyScale() : Vec3::one();
  // A sprite 2 wide and 1 high gives 0.5, so a particle of size 4 is drawn 4 by 2; without a
  // sprite it is square.
  const float aspect = sprite_ != nullptr && sprite_->size.x > 0.f ? sprite_->size.y / sprite_->size.x : 1.f;

  for (const Particle& p : particles_) {
    // A lifetime of zero counts as fully aged, which avoids dividing by it.
    const float life = p.lifetime > 0.f ? clamp01(p.age / p.lifetime) : 1.f;
    const float size = p.size * s.sizeOverLifetime.evaluate(life);
    DrawItem item;
    item.kind = sprite_ != nullptr ? DrawKind::Sprite : DrawKind::Rect;
    item.space = s.drawSpace;
    item.layer = layer_;
    item.order = s.sortingOrder;
    item.sprite = sprite_;
    // World-space positions were transformed when emitted, so applying the object again would move
    // them twice.
    item.position = local ? (origin + turn.rotate(Vec3::scale(scale, p.position))).xy() : p.position;
    item.size = {size * scale.x, size * aspect * scale.y};
    item.angle = baseAngle + p.rotation;
    item.tint = Color::lerp(s.startColor, s.endColor, life);
    item.glow = s.glow;
    list.add(item);
  }
}

void ParticleSystem::OnEnable() {
  if (ParticleUpdateSystem* system = ParticleUpdateSystem::current()) {
    system->add(*this);
  } else {
    Log::error("ParticleSystem on \"{}\": the engine has no ParticleUpdateSystem; it only moves by Simulate",
               gameObject().name());
  }
  RenderRegistry::add(this);
  // Must come before beginCycle(), which sets the flag again. Without playOnAwake it stays false,
  // so the first Simulate starts a cycle.
  played_ = false;
  if (settings_.playOnAwake) beginCycle();
}

void ParticleSystem::OnDisable() {
  if (ParticleUpdateSystem* system = ParticleUpdateSystem::current()) system->remove(*this);
  RenderRegistry::remove(this);
  emitting_ = false;
  played_ = false;
  // Enabling the component again therefore starts with no leftover particles.
  particles_.clear();
}

}  // namespace platform
