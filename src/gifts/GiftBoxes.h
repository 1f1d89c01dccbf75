// SPDX-License-Identifier: MIT
// One gift box on the field and the mystery item it releases. The box flies in and can be
// tapped once its animation has switched its collider on (`ActivateCollider`); a tap opens
// it (`GenerateMysteryItem`, the choice of MysteryItemChoice), the opening animation ends
// with `GiftFlyEvent`, and the item then flies to its button or to the coin counter, where
// it is credited (`GiftReachedTarget`) and the box goes.
//
// With the option "ShowOdds" on, an unopened box shows over itself the chance of each kind of
// item it holds (MysteryItemChoice::odds of the saved progress as it stands).
//
// Hooks: Awake binds the animation events and takes the Animator; Start shows the odds (the
// manager has set `gifts` by then); OnEnable tells the
// tutorial that a box came onto the field (each time it becomes active: a box parked by a
// hint and brought out again is announced again; one that came while a monster's panel was up
// is announced once the panel has gone, so the collect hint never shows over it); Update
// announces such a box and flies the item.
//
// Ownership: the box's parts are its own tree (the template); `gifts` is the battle's gift
// manager, set when the manager creates the box; the targets are HUD objects of the battle
// screen. Distances are world units.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gifts/MysteryItemChoice.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace platform {
class Animator;
class Collider2D;
class TextRenderer;
}  // namespace platform

namespace deckguard {

class Gifts;

class GiftBoxes : public platform::Component {
 public:
  bool isReadyToFly = false;                          // the item flies to its target
  bool isReadyToCollect = true;                       // the box may be opened
  platform::GameObject* mysteryGiftParent = nullptr;  // template: where the item is made; moves with it
  platform::Collider2D* boxCollider = nullptr;        // template: the box's tap area
  platform::Ref<platform::GameObject> releasedItem;   // the item made
  platform::GameObject* giftTarget = nullptr;         // a weapon button, a power-up button or the coin bar
  std::vector<std::string> coinItems;                 // coin-item templates (the first is used)
  std::vector<std::string> ammunitionItems;           // ammunition items, element id - 2 for weapons 2..8
  std::vector<std::string> explosiveItems;            // explosive items, element k for the 0-based kind k
  std::int32_t coinGiftProbability = 30;              // percent
  std::int32_t randomGift = 0;                        // the drawn family: 1 ammunition first, 2 explosive first
  std::int32_t randomValue = 0;                       // the drawn choice within it

  Gifts* gifts = nullptr;
  // The odds lines (coins, ammunition, explosives) and the words before their percentages.
  std::array<platform::TextRenderer*, 3> oddsLines{};
  std::array<std::string, 3> oddsWords{"Coins", "Ammo", "Explosive"};

  static constexpr float kReachedWithin = 0.3f;
  static constexpr const char* kFlightLayer = "FrontMostLayer";

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  // The box came onto the field: the tutorial shows its collect hint or parks the box.
  void becameActive();
  void GenerateMysteryItem();
  // What the choice of the item reads, from the saved progress and the battle.
  MysteryItemChoice::Situation situationNow() const;
  // Shows the odds while the option is on and the box unopened; hides them otherwise.
  void showOdds();
  void GiftFlying();
  void GiftReachedTarget();
  void RestMonster();
  // Animation events.
  void GiftFlyEvent();
  void ActivateCollider();

  platform::Animator* animator() const { return animator_; }
  // What the item is credited to.
  enum class Target { None, Coins, Weapon, Explosive };
  Target targetKind() const { return targetKind_; }
  std::int32_t targetExplosive() const { return targetExplosive_; }

 private:
  void makeItem(const std::string& templateName);
  void drawInFront(platform::GameObject& item) const;

  platform::Animator* animator_ = nullptr;
  Target targetKind_ = Target::None;
  std::int32_t targetExplosive_ = 0;  // the 0-based kind credited (explosive items)
  bool announced_ = false;            // this activation was told to the tutorial
};

}  // namespace deckguard
