// SPDX-License-Identifier: MIT
#include "explosives/DropZone.h"

#include "explosives/DragController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace deckguard {

namespace {
constexpr const char* kShootingAreaTag = "ShootingArea";
constexpr const char* kWaveTag = "Wave";
}  // namespace

void DropZone::Awake() {
  if (platform::GameObject* parent = gameObject().parent()) item_ = parent->GetComponent<DragController>();
}

void DropZone::OnTriggerEnter2D(platform::Collider2D& other) {
  if (item_ == nullptr) return;
  if (other.CompareTag(kShootingAreaTag)) item_->enterShootingArea();
  if (other.CompareTag(kWaveTag)) meetBand(other);
}

void DropZone::OnTriggerExit2D(platform::Collider2D& other) {
  if (item_ == nullptr) return;
  if (other.CompareTag(kShootingAreaTag)) item_->leaveShootingArea();
  if (other.CompareTag(kWaveTag)) meetBand(other);
}

void DropZone::meetBand(const platform::Collider2D& other) const {
  if (const auto* band = other.gameObject().GetComponent<platform::SpriteRenderer>())
    item_->meetWaveBand(band->sortingLayerName());
}

}  // namespace deckguard
