// SPDX-License-Identifier: MIT
// A particle effect on an object: emits by rate and bursts over cycles of `duration`,
// moves its particles under gravity, fades and resizes them over their life and draws them
// as sprites on a sorting layer. Particles live in a pool of `maxParticles` allocated by
// configure(); nothing is allocated per frame.
//
// Timing: the ParticleUpdateSystem (add one: engine.addSystem<ParticleUpdateSystem>())
// advances every enabled system in frame phase 5 by the frame's game time, or real time
// with `useUnscaledTime`. In each step particles age and move first and die when their
// life is over, then new ones are emitted (at age 0). Simulate(dt) advances a system and
// its child systems by hand, which plays an effect while the game clock stands still.
//
// Play, Stop, IsAlive and Simulate act on this system and the systems on its child
// objects (active ones), like the effects the game authors: a root with sub-effects.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RandomStream.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"

namespace platform {

class ParticleSystem : public Component, public Renderer {
 public:
  ParticleSystem() { configure({}); }
  explicit ParticleSystem(ParticleSettings settings) { configure(std::move(settings)); }

  // Takes new settings: sizes the pool, resolves the sprite and sorting layer, and clears
  // every particle. Allocates; not for the per-frame path.
  void configure(ParticleSettings settings);
  const ParticleSettings& settings() const { return settings_; }

  // Read at the end of every cycle: set false while playing and the current cycle is the
  // last ("stop looping"). configure() sets it from the settings.
  bool loop = true;
  // Advance on real time instead of game time. configure() sets it from the settings.
  bool useUnscaledTime = false;

  // Starts emitting from the beginning of a cycle; a system already emitting goes on.
  void Play();
  // Stops emitting; the particles alive live out their lives, or vanish with `clear`.
  void Stop(bool clear = false);
  void Clear();
  // True while emitting or while any particle lives, here or in a child system.
  bool IsAlive() const;
  // Advances this system and its child systems by `dt` seconds now, from where they are
  // (never restarting them). A system that has not played since it was enabled starts
  // playing first; one that was stopped stays stopped and its particles live on.
  void Simulate(float dt);

  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  int capacity() const { return static_cast<int>(particles_.capacity()); }
  // Draws the particles' directions, speeds, sizes and lives from a stream of the system's
  // own, seeded with `seed`, instead of the game's seeded Random: a cosmetic effect then
  // never moves the game's sequence of draws.
  void useOwnRandom(std::uint64_t seed) {
    ownRandom_ = true;
    own_.seed(seed);
  }
  bool hasOwnRandom() const { return ownRandom_; }
  // Seconds into the current cycle.
  float cycleTime() const { return cycleTime_; }
  const Sprite* sprite() const { return sprite_; }

  // One step of this system alone (the update system calls it in phase 5).
  void advance(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void submit(DrawList& list) const override;

 private:
  struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    float rotation = 0.f;
    float angularVelocity = 0.f;
  };

  template <class F>
  void forEachInTree(F&& f);
  template <class F>
  bool anyInTree(F&& f) const;
  void beginCycle();
  void emitSpan(float from, float to);
  void emit(int count);
  float draw(float a, float b);
  float pick(const FloatRange& r) { return r.min == r.max ? r.min : draw(r.min, r.max); }

  ParticleSettings settings_;
  std::vector<Particle> particles_;  // the live ones; capacity() is the pool
  const Sprite* sprite_ = nullptr;
  int layer_ = 1;
  float cycleTime_ = 0.f;
  float emitDebt_ = 0.f;  // fractional particles owed by the rate
  bool emitting_ = false;
  bool played_ = false;  // played since it was last enabled
  bool ownRandom_ = false;
  RandomStream own_;
};

}  // namespace platform
