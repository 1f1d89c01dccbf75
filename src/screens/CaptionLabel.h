// SPDX-License-Identifier: MIT
// The label screens put on panels and buttons: a child with its rectangle, the text at a
// size, and the game's dark outline so it reads on any background.
#pragma once

#include <string>

#include "foundation/TextOutline.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"

namespace deckguard::screens {

inline constexpr float kCaptionOutline = kTextOutline;  // canvas units: the game's one outline weight

inline platform::Label& captionLabel(platform::Scene& scene, platform::GameObject& parent, const char* name,
                                     const platform::UILayout& layout, std::string text, float size) {
  auto& l = platform::uiObject(scene, parent, name, layout).AddComponent<platform::Label>();
  l.setText(std::move(text));
  l.fontSize = size;
  l.outlineWidth = kCaptionOutline;
  return l;
}

}  // namespace deckguard::screens
