// SPDX-License-Identifier: MIT
#include "monsters/MonsterCoinText.h"

#include <array>

#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"

namespace deckguard {

namespace {
// Draws a text as up to nine copies of one item: eight in the outline colour, shifted by
// outlineWidth to the sides and corners, then the fill at the centre. The component is registered
// for drawing only while enabled, and submit adds nothing while the text is empty.
constexpr std::array<platform::Vec2, 8> kOutlineDirections = {
    platform::Vec2{1.f, 0.f}, platform::Vec2{-1.f, 0.f}, platform::Vec2{0.f, 1.f},  platform::Vec2{0.f, -1.f},
    platform::Vec2{1.f, 1.f}, platform::Vec2{-1.f, 1.f}, platform::Vec2{1.f, -1.f}, platform::Vec2{-1.f, -1.f},
};
}  // namespace

void MonsterCoinText::setSortingLayer(std::string_view layerName) {
  sortingLayer = platform::sortingLayerIndex(layerName);
}

void MonsterCoinText::OnEnable() { platform::RenderRegistry::add(this); }

void MonsterCoinText::OnDisable() { platform::RenderRegistry::remove(this); }

void MonsterCoinText::submit(platform::DrawList& list) const {
  if (text_.empty()) return;
  platform::DrawItem item;
  item.kind = platform::DrawKind::Text;
  item.space = platform::DrawSpace::World;
  item.layer = sortingLayer;
  item.order = sortingOrder;
  item.size = box;
  // The item points at text_ rather than copying it, so the string has to stay in place while the
  // item is in use.
  item.text = &text_;
  item.fontSize = fontSize;
  item.align = platform::TextAlign::Center;
  const platform::Vec2 at = transform().position().xy();
  if (outlineWidth > 0.f) {
    item.tint = outlineColour;
    for (const platform::Vec2 d : kOutlineDirections) {
      item.position = at + d * outlineWidth;
      list.add(item);
    }
  }
  // The fill shares its layer and order with the outline copies, so it is added after them.
  item.tint = colour;
  item.position = at;
  list.add(item);
}

}  // namespace deckguard
