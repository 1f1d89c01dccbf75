// SPDX-License-Identifier: MIT
#include "presentation/ParallaxScrolling.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace deckguard {

float ParallaxScrolling::offsetAt(double time, float speed, float wrap) {
  if (!(wrap > 0.f)) return 0.f;
  // In double, so a long session keeps its precision; fmod keeps the sign of the product.
  double r = std::fmod(time * static_cast<double>(speed), static_cast<double>(wrap));
  if (r < 0.0) r += wrap;
  if (r >= wrap) r = 0.0;
  return static_cast<float>(r);
}

void ParallaxScrolling::Start() {
  const platform::Vec3 p = transform().localPosition();
  startPos = {p.x, p.y};
}

void ParallaxScrolling::Update() {
  const float r = offsetAt(platform::Time::time, scrollSpeed, wrapLength);
  const platform::Vec3 p = transform().localPosition();
  transform().setLocalPosition({startPos.x + r, startPos.y, p.z});
}

}  // namespace deckguard
