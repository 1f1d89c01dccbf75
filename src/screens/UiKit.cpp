// SPDX-License-Identifier: MIT
#include "screens/UiKit.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace deckguard::screens::kit {

using platform::GameObject;
using platform::Image;
using platform::Scene;
using platform::UILayout;
using platform::Vec2;

// Builds the widgets of the menu screens, each as a new UI object under the given parent with its
// components set up. Most functions return the new component or object by reference for further
// changes, while the scene's objects hold it. Buttons and headers are put together from the
// picture and word helpers, whose results ignore presses so that these reach the button or panel
// underneath. Optional looks are searched for by name in the sprite library and come back null
// when absent.
const platform::Sprite* optionalSprite(std::string_view name) {
  for (const platform::Sprite& sprite : platform::SpriteLibrary::all()) {
    if (sprite.name == name) return &sprite;
  }
  return nullptr;
}

// An empty sprite name leaves the image without one, for the caller to set later. The art keeps
// its proportions inside the layout's size.
Image& picture(Scene& scene, GameObject& parent, std::string name, std::string_view sprite, const UILayout& layout) {
  auto& image = platform::uiObject(scene, parent, std::move(name), layout).AddComponent<Image>();
  if (!sprite.empty()) image.setSprite(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// The outline depends on an exact match with kInk: a colour that is only nearly ink still gets it.
platform::Label& words(Scene& scene, GameObject& parent, std::string name, std::string text, const UILayout& layout,
                       float fontSize, platform::Color color) {
  auto& label = platform::uiObject(scene, parent, std::move(name), layout).AddComponent<platform::Label>();
  label.setText(std::move(text));
  label.fontSize = fontSize;
  label.color = color;
  // Dark words on a cream panel need no outline; light ones get the game's dark one.
  label.outlineWidth = color == kInk ? 0.f : kOutline;
  label.outlineColor = kInk;
  label.raycastTarget = false;
  return label;
}

// The dimming image keeps its default press handling, unlike the pictures, and so stops presses
// from reaching what is behind. Add the content to frame, not to the returned root.
GameObject& panel(Scene& scene, GameObject& parent, std::string name, std::string_view reported, Vec2 frameSize,
                  GameObject*& frame) {
  GameObject& root = platform::uiObject(scene, parent, std::move(name), kFullScreen);
  root.AddComponent<Image>().color = kDim;
  root.AddComponent<platform::Panel>().name = std::string(reported);
  GameObject& box = platform::uiObject(scene, root, "Frame", centred({}, frameSize));
  box.AddComponent<Image>().setSprite("ui/panel");
  frame = &box;
  return root;
}

// The ribbon straddles the frame's top edge. For a frame 640 high its centre is at 320 - 20 = 300,
// so at 150 high it spans 225 to 375.
void header(Scene& scene, GameObject& frame, std::string title, Vec2 frameSize) {
  GameObject& h = platform::uiObject(scene, frame, "Header", centred({0.f, frameSize.y * 0.5f - 20.f}, kHeaderSize));
  auto& ribbon = h.AddComponent<Image>();
  ribbon.setSprite("ui/panel_header");
  ribbon.raycastTarget = false;
  words(scene, h, "Title", std::move(title), centred({0.f, 8.f}, {kHeaderSize.x - 120.f, 100.f}), kTitleFont);
}

platform::Button& button(Scene& scene, GameObject& parent, std::string name, std::string_view look,
                         std::string_view icon, const UILayout& layout, std::string handler,
                         std::function<void()> action, std::string text, float fontSize) {
  GameObject& o = platform::uiObject(scene, parent, std::move(name), layout);
  o.AddComponent<Image>().setSprite(look);
  auto& b = o.AddComponent<platform::Button>();
  // A look without a pressed sprite gets null here: "ui/button_green" looks for
  // "ui/button_green_pressed".
  b.pressedSprite = optionalSprite(fmt::format("{}_pressed", look));
  // The disabled sprite goes by shape, not colour: one for round looks, one for the rest.
  b.disabledSprite =
      optionalSprite(look.starts_with("ui/button_round") ? "ui/button_round_disabled" : "ui/button_disabled");
  b.bind(std::move(handler), std::move(action));
  const bool withWords = !text.empty();
  // Everything inside is measured from sizeDelta, so the layout needs a real size; a stretched one
  // with zero would leave no room for icon or words.
  const Vec2 size = layout.sizeDelta;
  // The face of a pill sits above its lip: words and icons are centred on the face.
  const float faceY = size.y * 0.04f;
  if (!icon.empty()) {
    // A 320 by 132 button gets an icon of 132 * 0.62 = 81.84, just under the cap of 84. With words
    // beside it, its centre is at x = -160 + 72.6 = -87.4.
    const float side = std::min(size.y * 0.62f, kIconSize.x);
    const Vec2 at = withWords ? Vec2{-size.x * 0.5f + size.y * 0.55f, faceY} : Vec2{0.f, faceY};
    picture(scene, o, "Icon", icon, centred(at, {side, side}));
  }
  if (withWords) {
    // The icon reserves half the button's height on the left: at 320 by 132 that is 66, so the
    // words are centred at x = 33 and 320 - 66 - 40 = 214 wide.
    const float left = icon.empty() ? 0.f : size.y * 0.5f;
    words(scene, o, "Words", std::move(text), centred({left * 0.5f, faceY}, {size.x - left - 40.f, size.y * 0.6f}),
          fontSize);
  }
  return b;
}

}  // namespace deckguard::screens::kit
