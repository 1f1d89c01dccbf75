// SPDX-License-Identifier: MIT
#include "defences/BombBlast.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace deckguard {

void BombBlast::Start() { platform::Destroy(gameObject(), kLifeSeconds); }

void BombBlast::Update() {
  const platform::Vec3 s = transform().localScale();
  const float grown = s.y + speed * platform::Time::deltaTime;
  transform().setLocalScale({grown, grown, s.z});
}

}  // namespace deckguard
