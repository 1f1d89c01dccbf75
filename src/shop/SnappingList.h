// SPDX-License-Identifier: MIT
// One window's horizontal list of items: the entry nearest the list's middle is the current
// item, the list glides to it once the finger lifts, and every frame that the player is not
// dragging the window's card is refreshed from the store. Entries are laid out `itemDistance`
// units apart (500 in the shop), so the current id is the entry index + 1 (ids 1 to 9; the
// tenth entry falls to the fallback id 10).
//
// Hooks: Start (first frame) measures the spacing from the first two entries; Update finds
// the nearest entry, lets the arrows answer only where there is an entry their way, moves the
// content toward its place by linear interpolation with factor (frame time x 10) and refreshes
// the card; OnEnable makes this list the window's current one.
//
// Ownership: the content, entries and middle marker are objects of the window, set by the
// screen builder; the list only moves the content's horizontal anchored position.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Button;
class GameObject;
class UIRect;
}  // namespace platform

namespace deckguard {

class ShopWindows;

class SnappingList : public platform::Component {
 public:
  // Which manager the list feeds.
  enum class WindowType { WeaponManager = 0, ExplosiveManager = 1, DefenceManager = 2, SpecialOfferManager = 3 };

  static constexpr int kEntrySpacing = 500;  // the spacing the id rule expects
  static constexpr int kFallbackId = 10;     // the id of any spacing the rule does not know
  static constexpr float kGlideRate = 10.f;  // per second of frame time

  WindowType window = WindowType::WeaponManager;
  platform::UIRect* mainScrollPanel = nullptr;             // the moving content
  std::vector<platform::GameObject*> totalItems;           // the entries, in id order
  std::vector<platform::Button*> entryButtons;             // their buttons (interactable off during a drag)
  platform::GameObject* centerOfScrollingPanel = nullptr;  // the fixed middle
  std::vector<float> distanceFromCenter;
  bool dragging = false;
  int itemDistance = 0;     // layout units between entries
  int minItemNum = 0;       // index of the entry nearest the middle
  bool tempScroll = false;  // a programmed glide is under way
  int manualNum = 0;        // the entry it glides to
  // The window's card refresh (the manager's ManageInfo); empty for the Essentials window.
  std::function<void()> refreshCard;
  ShopWindows* windows = nullptr;  // told when this list becomes the current one
  // The arrows beside the list, greyed out at the list's ends (nothing lies beyond them).
  platform::Button* previousButton = nullptr;
  platform::Button* nextButton = nullptr;

  // The current item's id (1-based), by the spacing rule above.
  int ItemId_Calculator() const;
  // Starts a programmed glide to entry `itemNum`, held until CloseManualLerp.
  void ManualLerpToItem(int itemNum);
  void CloseManualLerp();
  // The player's drag on the list begins / ends.
  void StartDragging();
  void EndDragging();
  // Glides to entry `index` and lets the list snap there (an entry tapped, the arrows).
  void GlideTo(int index);

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void setEntriesInteractable(bool on);
  int glideTarget_ = -1;  // a one-off glide of GlideTo, released on arrival
};

}  // namespace deckguard
