// SPDX-License-Identifier: MIT
// One keyed property of one part of an animated object: a sorted list of keys (time in
// seconds, value) with linear or step interpolation. Before the first key a curve reads the
// first value, after the last key the last value. Owned by its AnimationClip.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Sprite;

// What a curve writes. Transform values are local to the part's parent; rotation is the z
// angle in degrees. Colour, alpha, sprite and visibility go to the part's SpriteRenderer;
// `Active` is the part's active flag.
enum class AnimatedProperty : std::uint8_t {
  Position,
  PositionX,
  PositionY,
  Rotation,
  Scale,
  ScaleX,
  ScaleY,
  Color,
  Alpha,
  Sprite,
  Active,
  Visible
};

enum class CurveInterpolation : std::uint8_t { Linear, Step };

struct AnimationCurve {
  static constexpr int kMaxChannels = 4;
  using Value = std::array<float, kMaxChannels>;

  // How a property is named in content and what its keys hold.
  struct PropertyInfo {
    std::string_view name;
    AnimatedProperty property;
    int channels;        // floats per key (sprites: 1, the key's index)
    bool stepOnly;       // sprite, active and visible keys never blend
    bool needsRenderer;  // written through the part's SpriteRenderer
  };
  // The property with that content name, or nullptr.
  static const PropertyInfo* findProperty(std::string_view name);
  static const PropertyInfo& info(AnimatedProperty p);

  std::string path;  // the part, relative to the animated object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  int channels = 1;
  std::vector<float> times;              // seconds, non-decreasing
  std::vector<float> values;             // `channels` floats per key
  std::vector<std::string> spriteNames;  // Sprite curves: one per key

  // The value at `t` seconds (channels beyond `channels` are left alone). Most curves of a
  // rig hold one key, whose value they read at any time without a search.
  void sample(float t, Value& out) const {
    if (times.size() == 1) {
      for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) out[c] = values[c];
      return;
    }
    sampleKeys(t, out);
  }

  // Sprite curves: looks each key's sprite up in the SpriteLibrary, once per name that is
  // found (sprites live for the whole process). Called when an Animator binds the clip.
  void resolveSprites() const;
  const Sprite* sprite(std::size_t key) const { return key < sprites_.size() ? sprites_[key] : nullptr; }

 private:
  void sampleKeys(float t, Value& out) const;
  mutable std::vector<const Sprite*> sprites_;
};

}  // namespace platform
