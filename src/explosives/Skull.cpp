// SPDX-License-Identifier: MIT
#include "explosives/Skull.h"

#include <cctype>

#include "explosives/AreaHit.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace deckguard {

namespace {
// Gives a thrown skull its drawing lane, its limited life and its bite. SkullLayering puts the
// sprites in the given layer and the ripple in the one nearerLane derives; Start schedules the
// removal, and each monster contact until then calls SkullAttack.
constexpr std::size_t kLanePrefixLength = 12;  // "MonsterLayer"
}  // namespace

std::string Skull::nearerLane(std::string_view layer) {
  // A lane name is 12 characters plus one digit, 13 in all. For "MonsterLayer3" the last character
  // gives 3, and adding 1 yields "MonsterLayer4".
  if (layer.size() != kLanePrefixLength + 1 || !std::isdigit(static_cast<unsigned char>(layer.back()))) {
    platform::Log::warning("skull: \"{}\" is no lane's layer; its ripple stays in it", layer);
    return std::string(layer);
  }
  std::string nearer(layer.substr(0, kLanePrefixLength));
  nearer += std::to_string(layer.back() - '0' + 1);
  return nearer;
}

void Skull::SkullLayering(std::string_view layer) {
  for (platform::SpriteRenderer* s : skullSprites) {
    if (s != nullptr) s->setSortingLayer(layer);
  }
  if (rippleSprite != nullptr) rippleSprite->setSortingLayer(nearerLane(layer));
}

// Climbs to the topmost parent because this component sits on a part of the skull; destroying just
// its own object would leave the rest behind.
void Skull::Start() {
  platform::GameObject* root = &gameObject();
  while (root->parent() != nullptr) root = root->parent();
  platform::Destroy(*root, kLifeSeconds);
}

void Skull::OnTriggerEnter2D(platform::Collider2D& other) {
  MonsterController* monster = AreaHit::monsterOf(other);
  if (monster == nullptr) return;
  // No record of bitten monsters is kept, so one that leaves and enters again is hurt again.
  monster->SkullAttack();
  if (platform::EventTrace::enabled()) {
    const platform::Vec3 at = transform().position();
    platform::EventTrace::emit("explosive_effect", {{"effect", "skull_bite"},
                                                    {"kind", "Skull"},
                                                    {"x", at.x},
                                                    {"y", at.y},
                                                    {"monster", monster->gameObject().name()}});
  }
}

}  // namespace deckguard
