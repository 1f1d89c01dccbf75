// SPDX-License-Identifier: MIT
#include "screens/RewardArt.h"

#include <array>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/CaptionLabel.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;

// Supplies the words, pictures and small interface pieces from which reward panels are put
// together. RewardWords::read() starts from the built-in words and lets the JSON file replace
// them, falling back to the full built-in set on a content error. The RewardArt builders each make
// one object under the given parent and return its component, so a caller can adjust it
// afterwards; button() uses label() for its caption. Nothing is shared between calls, and each
// read() opens the file again.
RewardWords RewardWords::read() {
  RewardWords w;
  const auto file = contentRoot() / "texts" / "rewards.json";
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) {
    platform::Log::error("{}; the reward panels use their built-in words", error);
    return w;
  }
  try {
    const content::Fields f(*json, file.string());
    f.onlyKnown({"comment", "calendarTitle", "day", "claim", "calendarHint", "wheelTitle", "spin", "back", "nextSpins",
                 "previewTitle", "openWheel", "bonus"});
    // A new word needs a member in RewardWords, its key in the list above, a row here and a larger
    // array size.
    const std::array<std::pair<std::string_view, std::string*>, 11> fields{{
        {"calendarTitle", &w.calendarTitle},
        {"calendarHint", &w.calendarHint},
        {"day", &w.day},
        {"claim", &w.claim},
        {"wheelTitle", &w.wheelTitle},
        {"spin", &w.spin},
        {"back", &w.back},
        {"nextSpins", &w.nextSpins},
        {"previewTitle", &w.previewTitle},
        {"openWheel", &w.openWheel},
        {"bonus", &w.bonus},
    }};
    // The current value is the fallback, so a key left out of the file keeps its built-in word.
    for (const auto& [key, target] : fields) *target = f.text(key, *target);
  } catch (const content::ContentError& e) {
    platform::Log::error("{}; the reward panels use their built-in words", e.message);
    // Returns a fresh object because w may be half filled: if the fifth word fails, the first four
    // already come from the file, and a panel would mix both sets.
    return RewardWords{};
  }
  return w;
}

std::string_view RewardArt::picture(RewardType type) {
  switch (type) {
    case RewardType::Coin:
      return "ui/icons/coin";
    case RewardType::Dynamite:
      return "explosives/dynamite";
    case RewardType::Presto:
      return "ui/icons/boost";
    case RewardType::Reviver:
      return "ui/icons/potion";
  }
  // Reached only by a value outside the enumerators. image() accepts the empty name and then sets
  // no sprite.
  return {};
}

std::string RewardArt::amount(const Reward& reward) {
  return reward.type == RewardType::Coin ? platform::NumberFormat::count(reward.amount)
                                         : platform::NumberFormat::times(reward.amount);
}

platform::Image& RewardArt::image(Scene& scene, GameObject& parent, std::string name, std::string_view sprite,
                                  const platform::UILayout& layout) {
  auto& image = uiObject(scene, parent, std::move(name), layout).AddComponent<platform::Image>();
  if (!sprite.empty()) image.setSprite(sprite);
  image.preserveAspect = true;
  // Pictures and captions do not take presses, so one lying over a button does not block it.
  image.raycastTarget = false;
  return image;
}

platform::Label& RewardArt::label(Scene& scene, GameObject& parent, std::string name, std::string text,
                                  const platform::UILayout& layout, float size, platform::Color color) {
  auto& l = uiObject(scene, parent, std::move(name), layout).AddComponent<platform::Label>();
  l.setText(std::move(text));
  l.fontSize = size;
  l.color = color;
  l.outlineWidth = kCaptionOutline;
  l.outlineColor = kInk;
  l.raycastTarget = false;
  return l;
}

platform::Label& RewardArt::plainLabel(platform::Label& label) {
  label.color = kInk;
  label.outlineWidth = 0.f;
  return label;
}

platform::Button& RewardArt::button(Scene& scene, GameObject& parent, std::string name, std::string_view look,
                                    std::string caption, const platform::UILayout& layout) {
  GameObject& o = uiObject(scene, parent, std::move(name), layout);
  o.AddComponent<platform::Image>().setSprite(look);
  auto& b = o.AddComponent<platform::Button>();
  // The pressed look is found by name: "ui/button_green" needs a sprite "ui/button_green_pressed".
  // The look is made a std::string first because a string_view cannot be joined with + here.
  b.pressedSprite = platform::SpriteLibrary::find(std::string(look) + "_pressed");
  b.disabledSprite = platform::SpriteLibrary::find("ui/button_disabled");
  // The caption grows with the button: a height of 132 gives a font size of about 50. It is a
  // child of the button, which is how callers find it again.
  label(scene, o, "Caption", std::move(caption),
        {.anchoredPosition = {0.f, 6.f}, .sizeDelta = {layout.sizeDelta.x, 80.f}}, layout.sizeDelta.y * 0.38f);
  return b;
}

platform::Image& RewardArt::dim(Scene& scene, GameObject& parent) {
  auto& shade =
      uiObject(scene, parent, "Dim", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}})
          .AddComponent<platform::Image>();
  shade.color = kDim;
  return shade;
}

}  // namespace deckguard::screens
