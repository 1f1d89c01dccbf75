// SPDX-License-Identifier: MIT
// The info panel a card's info control opens: the item's name, picture and description over
// a dimming background. Set up by the screen builder; any part may be missing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Image;
class Label;
}  // namespace platform

namespace deckguard {

struct ShopInfoPanel {
  platform::GameObject* itemInfoPanel = nullptr;
  platform::GameObject* panelBg = nullptr;
  platform::Label* itemNameInfoPanelText = nullptr;
  // The description, wrapped over these lines (labels draw one line each).
  std::vector<platform::Label*> itemDescriptionText;
  std::size_t lineLength = 44;  // characters per line
  platform::Image* itemIcon = nullptr;

  // `text` cut at spaces into lines of at most `length` characters (a longer word keeps its
  // own line).
  static std::vector<std::string> wrap(std::string_view text, std::size_t length);
};

}  // namespace deckguard
