// SPDX-License-Identifier: MIT
// How a ParticleSystem emits, moves and draws its particles: a plain struct, filled in code
// with designated initialisers or read from content/particles/<name>.json by the
// ParticleSettingsLoader (docs/motion.md lists the keys). Units: seconds, world units (or
// canvas units for canvas effects), degrees; angles count counter-clockwise from +x.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace platform {

// A value drawn uniformly from [min, max] for each particle (no draw when they are equal).
struct FloatRange {
  float min = 0.f;
  float max = 0.f;
  float pick() const;
};

// `count` particles at once, `time` seconds into each cycle (0 <= time < duration).
struct ParticleBurst {
  float time = 0.f;
  int count = 0;
};

// A piecewise-linear curve over a particle's life (0 = born, 1 = dies); held flat before
// the first key and after the last. No keys reads 1.
struct ParticleCurve {
  struct Key {
    float t = 0.f;
    float value = 1.f;
  };
  std::vector<Key> keys;  // ascending t
  float evaluate(float t) const;
};

enum class ParticleShape {
  Cone,    // directions within `spread` around `direction`; starts across a base of ±radius
  Circle,  // directions all round; starts up to `radius` out along the direction
};

enum class SimulationSpace {
  Local,  // particles move with the object (positions kept in its frame)
  World,  // particles stay where they were emitted when the object moves
};

struct ParticleSettings {
  float duration = 1.f;     // seconds of one emission cycle
  bool loop = true;         // start a new cycle after each one
  bool playOnAwake = true;  // start emitting each time the component becomes enabled
  int maxParticles = 100;   // the pool's size; emission beyond it is dropped

  float rateOverTime = 10.f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  FloatRange startLifetime{1.f, 1.f};  // seconds
  FloatRange startSpeed{1.f, 1.f};     // units per second
  FloatRange startSize{0.1f, 0.1f};    // width in units (a sprite keeps its aspect)
  FloatRange startRotation{};          // degrees
  FloatRange angularVelocity{};        // degrees per second

  ParticleShape shape = ParticleShape::Cone;
  float direction = 90.f;  // the cone's axis in the object's frame (90 = up)
  float spread = 0.f;      // the cone's full opening angle
  float radius = 0.f;

  Vec2 gravity{};                  // units per second squared, in world axes
  ParticleCurve sizeOverLifetime;  // multiplies the start size
  Color startColor{};              // tint at birth ...
  Color endColor{};                // ... blended linearly to this at death (alpha included)

  std::string sprite;  // SpriteLibrary name; empty draws solid squares of the tint
  float glow = 0.f;    // each particle's picture added over itself (DrawItem::glow)
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  DrawSpace drawSpace = DrawSpace::World;  // Canvas for effects on UI panels
  bool useUnscaledTime = false;            // advance on real time, ignoring Time::timeScale
};

}  // namespace platform
