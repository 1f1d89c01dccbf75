// SPDX-License-Identifier: MIT
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <iterator>

#include "platform/render/SpriteLibrary.h"

namespace platform {

namespace {
using P = AnimatedProperty;
// One row per property, serving two lookups: findProperty() searches by content name, info() uses
// the enum value as index, so rows must stay in enum order. The channel count fixes how many
// floats each key takes in `values`.
constexpr AnimationCurve::PropertyInfo kProperties[] = {
    {"position", P::Position, 2, false, false},    {"position.x", P::PositionX, 1, false, false},
    {"position.y", P::PositionY, 1, false, false}, {"rotation", P::Rotation, 1, false, false},
    {"scale", P::Scale, 2, false, false},          {"scale.x", P::ScaleX, 1, false, false},
    {"scale.y", P::ScaleY, 1, false, false},       {"color", P::Color, 4, false, true},
    {"color.a", P::Alpha, 1, false, true},         {"sprite", P::Sprite, 1, true, true},
    {"active", P::Active, 1, true, false},         {"visible", P::Visible, 1, true, true},
};

// Runs at compile time: swapping two rows breaks the build instead of making info() return another
// property's row.
constexpr bool tableFollowsEnum() {
  for (std::size_t i = 0; i < std::size(kProperties); ++i) {
    if (static_cast<std::size_t>(kProperties[i].property) != i) return false;
  }
  return true;
}
static_assert(tableFollowsEnum(), "info() indexes the table by the enum's value");
}  // namespace

const AnimationCurve::PropertyInfo* AnimationCurve::findProperty(std::string_view name) {
  for (const auto& p : kProperties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const AnimationCurve::PropertyInfo& AnimationCurve::info(AnimatedProperty p) {
  return kProperties[static_cast<std::size_t>(p)];
}

void AnimationCurve::sampleKeys(float t, Value& out) const {
  const auto n = static_cast<std::size_t>(channels);
  // upper_bound finds the first key later than t, so hi is 0 before the first key and times.size()
  // from the last key on. Of several keys at exactly t, the last one counts.
  const auto after = std::upper_bound(times.begin(), times.end(), t);
  const auto hi = static_cast<std::size_t>(after - times.begin());
  if (interpolation == CurveInterpolation::Step || hi == 0 || hi == times.size()) {
    const std::size_t k = hi == 0 ? 0 : hi - 1;
    for (std::size_t c = 0; c < n; ++c) out[c] = values[k * n + c];
    return;
  }
  // times[hi - 1] <= t < times[hi], so the span is never zero.
  const std::size_t lo = hi - 1;
  const float f = (t - times[lo]) / (times[hi] - times[lo]);
  // Keys at 0 s and 2 s with values 10 and 20, read at 0.5 s, give f = 0.25 and 12.5.
  for (std::size_t c = 0; c < n; ++c) out[c] = values[lo * n + c] + (values[hi * n + c] - values[lo * n + c]) * f;
}

void AnimationCurve::resolveSprites() const {
  if (property != AnimatedProperty::Sprite) return;
  // Growing with nullptr keeps sprites found by an earlier call, so a repeated call looks up only
  // the names still unresolved.
  sprites_.resize(spriteNames.size(), nullptr);
  for (std::size_t k = 0; k < spriteNames.size(); ++k) {
    if (sprites_[k] == nullptr) sprites_[k] = SpriteLibrary::find(spriteNames[k]);
  }
}

}  // namespace platform
