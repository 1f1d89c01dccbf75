// SPDX-License-Identifier: MIT
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the back curves (about 10 %), and its in-out variant.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Periods of the elastic curves, as angular factors.
constexpr float kElastic = 2.f * kPi / 3.f;
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

float outBounce(float t) {
  // Four parabolic hops of shrinking height.
  constexpr float n = 7.5625f;
  // `n` is `d` squared, so the first hop reaches 1 at t = 1 / d, and the added heights below make
  // each later piece start and end at 1 as well.
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    // Moves t to the middle of the hop: at 1.5 / 2.75 the curve dips to 0.75, and half a unit to
    // either side adds 0.25 and brings it back to 1.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Read in both directions by easeName and easeFromName. The size must equal the number of rows:
// with too few, the spare entries would have empty names that easeFromName("") matches.
constexpr std::array<std::pair<Ease, std::string_view>, 22> kNames = {{
    {Ease::Linear, "linear"},
    {Ease::InSine, "inSine"},
    {Ease::OutSine, "outSine"},
    {Ease::InOutSine, "inOutSine"},
    {Ease::InQuad, "inQuad"},
    {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"},
    {Ease::InCubic, "inCubic"},
    {Ease::OutCubic, "outCubic"},
    {Ease::InOutCubic, "inOutCubic"},
    {Ease::InExpo, "inExpo"},
    {Ease::OutExpo, "outExpo"},
    {Ease::InOutExpo, "inOutExpo"},
    {Ease::InBack, "inBack"},
    {Ease::OutBack, "outBack"},
    {Ease::InOutBack, "inOutBack"},
    {Ease::InElastic, "inElastic"},
    {Ease::OutElastic, "outElastic"},
    {Ease::InOutElastic, "inOutElastic"},
    {Ease::InBounce, "inBounce"},
    {Ease::OutBounce, "outBounce"},
    {Ease::InOutBounce, "inOutBounce"},
}};

}  // namespace

// Results can leave 0..1 between the ends: the back and elastic curves go below 0 or above 1 on
// purpose. A NaN `t` gives 0.
float evaluate(Ease ease, float t) {
  // The ends are pinned so that every curve starts and lands exactly.
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      // An out curve is its in curve turned around, 1 - in(1 - t): t = 0.25 gives 1 - 0.5625 =
      // 0.4375.
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
      // Each half is a half-size copy of the in or out curve, and they meet at 0.5: t = 0.25 gives
      // 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InExpo:
      // Just above t = 0 this is about 0.001 rather than 0; the pinned start covers the gap.
      return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
      return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InBack:
      // The subtracted square wins early on, so the curve first pulls back: t = 0.5 gives about
      // -0.088.
      return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      // `u` runs from 0 to 2, and the second half uses u - 2, from -1 to 0. Both halves give 0.5
      // at u = 1.
      const float u = 2.f * t;
      return t < 0.5f ? (u * u * ((kBackInOut + 1.f) * u - kBackInOut)) / 2.f
                      : ((u - 2.f) * (u - 2.f) * ((kBackInOut + 1.f) * (u - 2.f) + kBackInOut) + 2.f) / 2.f;
    }
    case Ease::InElastic:
      // The 10.75 offset puts the sine at -1 when t = 1, so the negated product arrives at 1.
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * kElastic) + 1.f;
    case Ease::InOutElastic: {
      // At t = 0.5 the angle is -1.125 * kElasticInOut, a quarter turn back, so the sine is -1 and
      // both halves give 0.5.
      const float s = std::sin((20.f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * s) / 2.f : (std::pow(2.f, -20.f * t + 10.f) * s) / 2.f + 1.f;
    }
    case Ease::InBounce:
      return 1.f - outBounce(1.f - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value that is no enumerator; it behaves as linear, matching easeName's
  // fallback.
  return t;
}

std::string_view easeName(Ease ease) {
  for (const auto& [e, name] : kNames) {
    if (e == ease) return name;
  }
  return "linear";
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (const auto& [e, n] : kNames) {
    // The match is exact and case-sensitive, and an unknown name gives nullopt rather than linear.
    if (n == name) return e;
  }
  return std::nullopt;
}

}  // namespace platform
