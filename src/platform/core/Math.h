// SPDX-License-Identifier: MIT
// Small value types shared by every engine module: vectors, rotations and colours, and
// saturating 32-bit arithmetic.
// World units: the camera shows 10 units of height; angles in the API are degrees.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrLength() const { return x * x + y * y; }
  Vec2 normalized() const {
    const float l = length();
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Moves `from` toward `to` by at most `maxStep`, landing exactly on `to` when closer.
  static Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
    const Vec2 d = to - from;
    const float l = d.length();
    if (l <= maxStep || l < 1e-9f) return to;
    return from + d * (maxStep / l);
  }
};

struct Vec3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}  // NOLINT(google-explicit-constructor): 2D is the common case
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 one() { return {1.f, 1.f, 1.f}; }
};

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

// A rotation. The game turns things about the view (z) axis only, so the helpers speak
// in z angles; the quaternion keeps composition exact and familiar.
struct Quat {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
  float w = 1.f;

  static constexpr Quat identity() { return {}; }
  static Quat fromZ(float degrees) {
    const float h = degrees * kDegToRad * 0.5f;
    return {0.f, 0.f, std::sin(h), std::cos(h)};
  }
  // The z angle in degrees, in (-180, 180]. q and -q are the same turn; taking the one with
  // w >= 0 keeps the half angle within 90 degrees either way.
  float zAngle() const {
    const float a = 2.f * std::atan2(w < 0.f ? -z : z, std::abs(w)) * kRadToDeg;
    return a <= -180.f ? a + 360.f : a;
  }
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  constexpr Quat inverse() const { return {-x, -y, -z, w}; }
  Vec3 rotate(Vec3 v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    const Vec3 q{x, y, z};
    const Vec3 t{2.f * (q.y * v.z - q.z * v.y), 2.f * (q.z * v.x - q.x * v.z), 2.f * (q.x * v.y - q.y * v.x)};
    return {v.x + w * t.x + (q.y * t.z - q.z * t.y), v.y + w * t.y + (q.z * t.x - q.x * t.z),
            v.z + w * t.z + (q.x * t.y - q.y * t.x)};
  }
  constexpr bool operator==(const Quat&) const = default;
};

// RGBA, each channel 0..1.
struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // Parses "#RRGGBB" or "#RRGGBBAA"; returns false (leaving `out` alone) on anything else.
  static bool parseHtml(const char* text, Color& out);
};

constexpr float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }

// 32-bit sums and products that stop at the ends of the range instead of overflowing: coins,
// scores and counts that a long career or a content file can push to the top.
constexpr std::int32_t saturate32(std::int64_t v) {
  constexpr std::int64_t lo = INT32_MIN, hi = INT32_MAX;
  return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
  return saturate32(std::int64_t{a} + std::int64_t{b});
}
constexpr std::int32_t saturatingMul(std::int32_t a, std::int32_t b) {
  return saturate32(std::int64_t{a} * std::int64_t{b});
}

}  // namespace platform
