// SPDX-License-Identifier: MIT
// The throws of a monster that spits or casts webs from afar (the male bale, the spiders).
// It sits on the monster's animated object (the monster's first child); the throwing frames
// of that object's animations call:
//   Release_SpitBullet  a spit from `spitMouth` at spit point 9, carrying the monster's
//                       attack power;
//   Release_SpiderWeb   a web from `webHand` at spit point 5, the same way.
// Each throw plays `spitSfx_clip` first. When `webHand` is set (a spider), the projectile
// shows one look among the children of its first child: index 0 to 2 for a spit, 1 or 2 for
// a web.
//
// Hooks: Awake binds the two throws on the object's animation receiver.
//
// Ownership: the mouth and the hand are parts of the monster's own tree; `spitTemplate` names
// a template; the last target and projectile are weak handles.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace platform {
class AudioClip;
}

namespace deckguard {

class BattleContext;

class RangedAttack : public platform::Component {
 public:
  std::string spitTemplate;                  // template of the projectile
  platform::Transform* spitMouth = nullptr;  // where spits leave
  platform::Transform* webHand = nullptr;    // where webs leave; a spider's only
  float spitSpeed = 0.f;                     // world units per second
  const platform::AudioClip* spitSfx_clip = nullptr;
  float spitSfx_volume = 1.f;
  platform::Ref<platform::GameObject> randomSpitPoint;  // the last target
  platform::Ref<platform::GameObject> lastSpit;         // the last projectile

  // Targets among the spawner's spit points.
  static constexpr std::size_t kSpitTarget = 9;
  static constexpr std::size_t kWebTarget = 5;

  void Release_SpitBullet();
  void Release_SpiderWeb();

  void Awake() override;

 private:
  // Throws from `from` at spit point `target`; then shows a look drawn in [firstLook, 3).
  void release(platform::Transform* from, std::size_t target, int firstLook);
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
