// SPDX-License-Identifier: MIT
#include "monsters/MonsterLook.h"

#include "monsters/MonsterController.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace deckguard {

// Tints a monster's sprites for hits and freezing, and switches them off and on. Each public
// action gathers the sprite handles first, so it also works before Start. Flash and freeze share
// one tint: while a flash runs, a freeze change is only recorded, and the end of the flash paints
// the resting colour.
void MonsterLook::Start() { collect(); }

void MonsterLook::collect() {
  if (collected_) return;
  // Set before the lookup, so a monster without a picture is not searched again on every hit.
  collected_ = true;
  const auto* monster = gameObject().GetComponent<MonsterController>();
  if (monster == nullptr || monster->monsterSprite == nullptr) return;
  std::vector<platform::SpriteRenderer*> found;
  monster->monsterSprite->GetComponentsInChildren(found, true);
  parts_.reserve(found.size());
  for (platform::SpriteRenderer* r : found) parts_.emplace_back(r);
}

void MonsterLook::tint(platform::Color c, float glow) {
  for (const auto& part : parts_) {
    if (platform::SpriteRenderer* r = part.get()) {
      r->setColor({c.r, c.g, c.b, r->color().a});
      r->glow = glow;
    }
  }
}

void MonsterLook::flash() {
  collect();
  if (!gameObject().activeInHierarchy()) return;
  // A new hit restarts the timer: hits at 0 and 0.05 s keep the picture white until about 0.13 s.
  if (flashRoutine_) StopRoutine(flashRoutine_);
  flashRoutine_ = StartRoutine(flashSequence());
}

platform::Routine MonsterLook::flashSequence() {
  flashing_ = true;
  tint(hitColour, hitGlow);
  co_await platform::WaitForSeconds(flashSeconds);
  flashing_ = false;
  tint(restingColour());
  flashRoutine_ = {};
}

void MonsterLook::setFrozen(bool frozen) {
  collect();
  frozen_ = frozen;
  if (!flashing_) tint(restingColour());
}

void MonsterLook::setPictureVisible(bool visible) {
  collect();
  if (!visible) {
    // A second hide would record every sprite as off, and showing would then bring none back.
    if (hidden_) return;
    hidden_ = true;
    shownBeforeHiding_.assign(parts_.size(), false);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (platform::SpriteRenderer* r = parts_[i].get()) {
        shownBeforeHiding_[i] = r->enabled();
        r->setEnabled(false);
      }
    }
    return;
  }
  if (!hidden_) return;
  hidden_ = false;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (platform::SpriteRenderer* r = parts_[i].get(); r != nullptr && shownBeforeHiding_[i]) r->setEnabled(true);
  }
}

}  // namespace deckguard
