// SPDX-License-Identifier: MIT
// The pieces the menu screens are laid out from, in the game's one look (content/ART.md):
// pictures, outlined words, framed panels with a ribbon header, and buttons with their
// pressed and disabled looks, each bound to the handler name of its operation. Positions
// are design units (1920x1080) from the parent's centre unless a layout says otherwise.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/TextOutline.h"
#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Label;
class Scene;
struct Sprite;
}  // namespace platform

namespace deckguard::screens::kit {

inline constexpr platform::Color kInk{0.227f, 0.133f, 0.188f, 1.f};
inline constexpr platform::Color kCream{1.f, 0.953f, 0.863f, 1.f};
inline constexpr platform::Color kGold{1.f, 0.824f, 0.247f, 1.f};
inline constexpr platform::Color kDim{0.02f, 0.05f, 0.1f, 0.6f};
inline constexpr float kOutline = kTextOutline;  // the game's one outline weight
inline constexpr platform::Vec2 kPanelSize{900.f, 640.f};
inline constexpr platform::Vec2 kHeaderSize{640.f, 150.f};
inline constexpr platform::Vec2 kButtonSize{320.f, 132.f};
inline constexpr platform::Vec2 kRoundButton{132.f, 132.f};
inline constexpr platform::Vec2 kIconSize{84.f, 84.f};
inline constexpr float kTitleFont = 64.f;
inline constexpr float kTextFont = 48.f;
inline constexpr float kSmallFont = 36.f;

inline constexpr platform::UILayout kFullScreen{
    .anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}};

inline platform::UILayout centred(platform::Vec2 at, platform::Vec2 size) {
  return {.anchoredPosition = at, .sizeDelta = size};
}

// A sprite that may not exist (a button without a pressed look): nullptr, quietly.
const platform::Sprite* optionalSprite(std::string_view name);

platform::Image& picture(platform::Scene& scene, platform::GameObject& parent, std::string name,
                         std::string_view sprite, const platform::UILayout& layout);
// Outlined words; words in ink (on a cream panel) go without the outline.
platform::Label& words(platform::Scene& scene, platform::GameObject& parent, std::string name, std::string text,
                       const platform::UILayout& layout, float fontSize, platform::Color color = kCream);

// A full-screen panel that dims what is behind it and takes every press, with a framed box
// ("ui/panel") of `frameSize`; returns the panel and sets `frame` to the box. The panel
// reports itself as `reported` when shown or hidden.
platform::GameObject& panel(platform::Scene& scene, platform::GameObject& parent, std::string name,
                            std::string_view reported, platform::Vec2 frameSize, platform::GameObject*& frame);
// The orange ribbon with its title across the top edge of a frame of `frameSize`.
void header(platform::Scene& scene, platform::GameObject& frame, std::string title, platform::Vec2 frameSize);

// A button with a look ("ui/button_green" and its "_pressed" sprite), an optional icon and
// optional words, bound to `handler`.
platform::Button& button(platform::Scene& scene, platform::GameObject& parent, std::string name, std::string_view look,
                         std::string_view icon, const platform::UILayout& layout, std::string handler,
                         std::function<void()> action, std::string text = {}, float fontSize = kSmallFont);

}  // namespace deckguard::screens::kit
