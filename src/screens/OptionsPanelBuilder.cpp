// SPDX-License-Identifier: MIT
#include "screens/OptionsPanelBuilder.h"

#include <string>

#include "foundation/ContentRoot.h"
#include "foundation/OptionSwitches.h"
#include "foundation/PlayerOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/ScreenTexts.h"
#include "screens/UiKit.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Vec2;
using namespace kit;

namespace {

constexpr Vec2 kSwitchSize{84.f, 84.f};  // one row apart: eight rows fit the panel
constexpr Vec2 kScaleButton{190.f, 84.f};

// The built-in words, in the order of PlayerOptions::kSwitches.
constexpr std::string_view kFallbacks[] = {
    "Pause when the window loses focus", "2x speed button in battle", "Auto-fire for held weapons", "Left-handed HUD",
    "Shapes on pickups and effects",     "Show reward odds",          "Damage numbers on hits",
};

// Makes the click handler that sets `option` to `on`, the value wanted after the click and not the
// current one. It holds a Ref that is tested first, so a click after the component is gone does
// nothing.
std::function<void()> turning(OptionSwitches& switches, PlayerOption option, bool on) {
  const platform::Ref<OptionSwitches> target(switches);
  return [target, option, on] {
    if (target) target->turn(option, on);
  };
}

}  // namespace

// Adds an OptionSwitches to `frame` and fills it with one row per entry of
// PlayerOptions::kSwitches, then puts the HUD size row below them. The returned component belongs
// to `frame`.
OptionSwitches& buildOptionRows(platform::Scene& scene, GameObject& frame, const OptionRowsLayout& layout) {
  const ScreenTexts t(contentRoot() / "texts" / "options.json");
  auto& switches = frame.AddComponent<OptionSwitches>();
  // Words take the left of the row and buttons the right, with 20 units between. For a width of
  // 800 centred on x 0, the words are 590 wide around -105 (-400 to 190) and the buttons centre on
  // 305, so the scale button covers 210 to 400.
  const float wordsWidth = layout.width - kScaleButton.x - 20.f;
  const float wordsX = layout.at.x - layout.width * 0.5f + wordsWidth * 0.5f;
  const float switchX = layout.at.x + layout.width * 0.5f - kScaleButton.x * 0.5f;
  float y = layout.at.y;
  // `y` steps down after every row, so the loop leaves it on the free row that the HUD size line
  // uses.
  for (std::size_t i = 0; i < PlayerOptions::kSwitches.size(); ++i, y -= layout.spacing) {
    const PlayerOptions::Switch& s = PlayerOptions::kSwitches[i];
    const std::string name(s.key);
    // kFallbacks is read with the same index, so a new switch needs its words added there at the
    // same position, or this reads past the end.
    platform::Label& label = words(scene, frame, name + "Words", t.text(s.key, kFallbacks[i]),
                                   centred({wordsX, y}, {wordsWidth, layout.spacing}), layout.fontSize, kInk);
    label.alignment = platform::TextAlign::Left;
    OptionSwitches::Row row{.option = s.option};
    // Both buttons share one spot. The check shows that the option is on, so clicking it turns the
    // option off; the cross does the reverse.
    row.onButton = &button(scene, frame, name + "On", "ui/button_round_green", "ui/icons/check",
                           centred({switchX, y}, kSwitchSize), OptionSwitches::turnOffHandler(s.option),
                           turning(switches, s.option, false));
    row.offButton = &button(scene, frame, name + "Off", "ui/button_round_blue", "ui/icons/close",
                            centred({switchX, y}, kSwitchSize), OptionSwitches::turnOnHandler(s.option),
                            turning(switches, s.option, true));
    // Exactly one of the pair starts visible, chosen by the option's default.
    row.onButton->gameObject().SetActive(s.onByDefault);
    row.offButton->gameObject().SetActive(!s.onByDefault);
    switches.rows.push_back(row);
  }
  platform::Label& label = words(scene, frame, "UiScaleWords", t.text("UiScale", "HUD size"),
                                 centred({wordsX, y}, {wordsWidth, layout.spacing}), layout.fontSize, kInk);
  label.alignment = platform::TextAlign::Left;
  const platform::Ref<OptionSwitches> target(switches);
  platform::Button& scale = button(
      scene, frame, "UiScale", "ui/button_blue", "", centred({switchX, y}, kScaleButton),
      OptionSwitches::kNextUiScaleHandler,
      [target] {
        if (target) target->NextUiScale();
      },
      "100%", layout.fontSize);
  switches.uiScaleText = scale.gameObject().GetComponentInChildren<platform::Label>();
  return switches;
}

}  // namespace deckguard::screens
