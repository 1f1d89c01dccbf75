// SPDX-License-Identifier: MIT
#include "explosives/DropZone.h"

#include "explosives/DragController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace deckguard {

namespace {

// Passes trigger contacts on to the DragController that Awake looks up on the parent; without one,
// both callbacks return at once. Between callbacks, bands_ remembers the touched bands, newest at
// the back.
constexpr const char* kShootingAreaTag = "ShootingArea";
constexpr const char* kWaveTag = "Wave";
constexpr std::size_t kLanes = 5;

// A band without a sprite gives an empty name, which is still reported.
std::string_view layerOf(const platform::GameObject& band) {
  const auto* sprite = band.GetComponent<platform::SpriteRenderer>();
  return sprite != nullptr ? sprite->sortingLayerName() : std::string_view{};
}

}  // namespace

void DropZone::Awake() {
  if (platform::GameObject* parent = gameObject().parent()) item_ = parent->GetComponent<DragController>();
  bands_.reserve(kLanes);
}

void DropZone::OnTriggerEnter2D(platform::Collider2D& other) {
  if (item_ == nullptr) return;
  if (other.CompareTag(kShootingAreaTag)) item_->enterShootingArea();
  if (other.CompareTag(kWaveTag)) {
    bands_.emplace_back(other.gameObject());
    item_->meetWaveBand(layerOf(other.gameObject()));
  }
}

void DropZone::OnTriggerExit2D(platform::Collider2D& other) {
  if (item_ == nullptr) return;
  if (other.CompareTag(kShootingAreaTag)) item_->leaveShootingArea();
  if (other.CompareTag(kWaveTag)) {
    // Bands that went meanwhile leave no leave callback: they drop out here.
    std::erase_if(bands_, [&other](const platform::Ref<platform::GameObject>& b) {
      return !b || b.get() == &other.gameObject();
    });
    // Runs after the erase, which also removed expired refs, so back() can be dereferenced. After
    // entering A then B, leaving A reports B again, while leaving B falls back to A.
    item_->meetWaveBand(layerOf(bands_.empty() ? other.gameObject() : *bands_.back()));
  }
}

}  // namespace deckguard
