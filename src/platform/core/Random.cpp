// SPDX-License-Identifier: MIT
#include "platform/core/Random.h"

namespace platform {

std::mt19937_64& Random::engine() {
  static std::mt19937_64 e{0x5eed'dec6'0a2dULL};
  return e;
}

void Random::seed(std::uint64_t s) { engine().seed(s); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Rejection sampling keeps the result unbiased and the sequence portable.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r = 0;
  do {
    r = engine()();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  const auto bits = static_cast<std::uint32_t>(engine()() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

Vec3 Random::insideUnitSphere() {
  for (;;) {
    const Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
  }
}

}  // namespace platform
