// SPDX-License-Identifier: MIT
// The info panel a card's info control opens: the item's name, picture and description over
// a dimming background. Set up by the screen builder; any part may be missing.
#pragma once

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
  platform::Label* itemDescriptionText = nullptr;
  platform::Image* itemIcon = nullptr;
};

}  // namespace deckguard
