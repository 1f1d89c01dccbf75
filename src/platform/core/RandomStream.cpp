// SPDX-License-Identifier: MIT
#include "platform/core/RandomStream.h"

namespace platform {

// Produces a private number sequence from one 64-bit state: integer, float and sphere draws all
// advance it through next(), so the order of calls decides the results.
std::uint64_t RandomStream::next() {
  // splitmix64: one add and a few mixes per number, every seed a full-period sequence.
  std::uint64_t z = (state_ += 0x9e37'79b9'7f4a'7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11ebULL;
  return z ^ (z >> 31);
}

int RandomStream::range(int a, int b) {
  if (b <= a) return a;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // The largest multiple of span that fits; draws at or above it would favour low remainders.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r = 0;
  do {
    r = next();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float RandomStream::value() {
  const auto bits = static_cast<std::uint32_t>(next() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

Vec3 RandomStream::insideUnitSphere() {
  for (;;) {
    const Vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
    // Points in the cube's corners are thrown away, at three draws a try.
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
  }
}

}  // namespace platform
