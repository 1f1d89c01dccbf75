// SPDX-License-Identifier: MIT
// What the reward panels share: the picture of each reward type, its amount as shown, the
// panels' words (content/texts/rewards.json) and a few small builders.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"
#include "rewards/Reward.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Label;
class Scene;
}  // namespace platform

namespace deckguard::screens {

struct RewardWords {
  std::string calendarTitle = "DAILY REWARD", day = "DAY", claim = "CLAIM";
  std::string calendarHint = "Come back every day: day 7 is the week's prize!";
  std::string wheelTitle = "WHEEL OF LUCK", spin = "SPIN", back = "BACK", nextSpins = "Next spins in";
  std::string previewTitle = "REWARDS", openWheel = "WHEEL", bonus = "BONUS";

  // content/texts/rewards.json; a broken file is logged and the built-in words stay.
  static RewardWords read();
};

class RewardArt {
 public:
  static constexpr platform::Color kInk{0.227f, 0.133f, 0.188f, 1.f};
  static constexpr platform::Color kCream{1.f, 0.953f, 0.863f, 1.f};
  static constexpr platform::Color kDim{0.02f, 0.05f, 0.1f, 0.62f};

  // The sprite of a reward type ("ui/icons/coin", "explosives/dynamite", ...); empty for an
  // unknown type.
  static std::string_view picture(RewardType type);
  // "250" for coins, "x2" for the others.
  static std::string amount(const Reward& reward);

  static platform::Image& image(platform::Scene& scene, platform::GameObject& parent, std::string name,
                                std::string_view sprite, const platform::UILayout& layout);
  static platform::Label& label(platform::Scene& scene, platform::GameObject& parent, std::string name,
                                std::string text, const platform::UILayout& layout, float size,
                                platform::Color color = kCream);
  // The label as text on a panel's cream: ink, without the outline.
  static platform::Label& plainLabel(platform::Label& label);
  // A glossy button of the game's look ("ui/button_green", ...) with its caption, bound to
  // `handler`.
  static platform::Button& button(platform::Scene& scene, platform::GameObject& parent, std::string name,
                                  std::string_view look, std::string caption, const platform::UILayout& layout);
  // A full-screen, see-through dim that takes every press behind the panel.
  static platform::Image& dim(platform::Scene& scene, platform::GameObject& parent);
};

}  // namespace deckguard::screens
