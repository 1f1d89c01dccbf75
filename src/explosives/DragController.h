// SPDX-License-Identifier: MIT
// A dragged explosive item, from the press on its button to its landing. It follows the
// finger, white over legal ground and red elsewhere; on release it is discarded (nothing
// spent) or accepted: one count is spent and the item is delivered. Five kinds are thrown by
// the player in an arc from the hand to the release point (after the throw's 0.2 s), five are
// dropped from above. When a thrown item lands, or a dropped one reaches its height, it does
// its work (a blast, fire, the freeze, a hit on every monster) or leaves an object on the
// field (a can, a gas cloud, an anchor, a skull, an air strike, a chest's burst).
//
// Legal ground: over the shooting area (the trigger child, DropZone, says so) and not in the
// strip at the right edge of the screen (from 1/1.07 of its width). The strip wins over the
// shooting area's trigger; the buttons stand below the shooting area, so a press that never
// leaves them is discarded. Dragging back out of the strip makes the item legal at once.
// Gasoline and skulls land on the water line of the wave band last met; anchors take their
// lane from it.
//
// With the fire locked (tutorials, dialogues), a release farther than 5 units from the first
// live monster is discarded; while the battle tutorial is not done, thrown items fly to 1 unit
// above the first monster wherever they were released. A battle panel opening removes the
// item; once accepted its count stays spent.
//
// Hooks: Awake takes the item's PowerupManager and picture; the controller calls startDrag
// right after creating it. Update is the whole per-frame step (follow, release, the wait for
// the throw, the arc, the drop). The throw's wait is a timed sequence on game time.
//
// Ownership: the controller, the hand and the landing point belong to the battle screen and
// outlive every item; what the item leaves on the field outlives it. Speeds are world units per
// second of game time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "explosives/AreaHit.h"
#include "explosives/ExplosiveKinds.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
class SpriteRenderer;
}  // namespace platform

namespace deckguard {

class BattleContext;

class PowerupController;
class PowerupManager;

class DragController : public platform::Component {
 public:
  PowerupManager* powerupManager = nullptr;           // on this object
  bool isLegalArea = false;                           // over the shooting area (and out of the strip)
  bool inRightStrip = false;                          // the finger is in the strip at the right edge
  bool canBeDragged = false;                          // follows the finger until the release
  bool throwing = false;                              // the arc has begun
  bool dropping = false;                              // the drop has begun
  bool released = false;                              // let go and accepted
  float speed = 10.f;                                 // template: the arc's horizontal speed and the falling speed
  float arcHeight = 1.f;                              // template: the arc's top above the straight line
  float damageRadius = 1.f;                           // template: the dynamite's and chest's blast, the molotov's fire
  std::string waterSplash;                            // template: the splash where an item meets the water
  const platform::AudioClip* throwSfxClip = nullptr;  // template
  float throwSfxVolume = 1.f;
  const platform::AudioClip* blastSfxClip = nullptr;  // template: the landing's sound
  float blastSfxVolume = 1.f;
  std::string waveBandLayer;  // the sorting layer of the wave band last met (gasoline, anchor, skull)
  bool throwSoundPlayed = false;
  platform::Vec3 targetDestination;           // where a thrown item lands
  platform::Color tint;                       // the tint shown last
  platform::Transform* playerHand = nullptr;  // where throws start
  platform::Vec3 startPos;  // the throw's start, or the reference height of a drop (template for the bombastic)
  platform::Vec3 nextPos;
  // What the item left on the field.
  platform::Ref<platform::GameObject> leftItem;
  std::string anchorLayer;  // the sorting layer chosen for the anchor

  static constexpr const char* kLegalTint = "#FFFFFF";
  static constexpr const char* kIllegalTint = "#FF5D42";
  static constexpr float kRightStripFrom = 1.f / 1.07f;  // share of the screen's width
  static constexpr float kFireLockReach = 5.f;           // world units from the first monster
  static constexpr float kThrowWaitSeconds = 0.2f;
  static constexpr float kTutorialAimAbove = 1.f;  // world units above the first monster
  static constexpr float kDropLift = 10.f;         // world units a dropped item starts above
  static constexpr float kArrivedWithin = 0.00001f;
  static constexpr float kAnchorLandsAt = -0.3f;
  static constexpr float kChestLandsAt = -1.f;
  static constexpr float kAnchorSplashBelow = 0.5f;
  static constexpr const char* kNoBandLayer = "MonsterLayer1";

  // Called by the controller right after it created the item at the button: the item
  // starts following the finger that pressed at `pressScreen` (screen units).
  void startDrag(PowerupController& controller, platform::Transform* hand, platform::Vec2 pressScreen);

  // The water line (gasoline) or resting height (skull) of a wave band; `layer` empty for
  // none. The gasoline also moves 0.1 right of the finger without a band or on the first.
  static platform::Vec2 gasolineLanding(float fingerX, std::string_view layer);
  static platform::Vec2 skullLanding(float fingerX, std::string_view layer);
  // The lane and height of an anchor dropped over `layer` (empty for none); `draw` in [0, 1)
  // picks among the equal chances and heights.
  struct AnchorPlace {
    std::string_view layer;
    float height;
  };
  static AnchorPlace anchorPlace(std::string_view layer, float pickLane, float pickHeight);

  // The trigger child's reports.
  void enterShootingArea();
  void leaveShootingArea();
  void meetWaveBand(std::string_view layer);

  ExplosiveId kind() const;

  void Awake() override;
  void Update() override;

 private:
  void followFinger();
  void aimAtBand(float fingerX);
  void release();
  void discard(std::string_view reason);
  void accept();
  void startThrowWait();
  platform::Routine waitForThrow();
  void throwStep();
  void arrive();
  void dropStep();
  void blast(std::int32_t damage);
  void fire();
  void freeze();
  void blastEveryMonster();
  void splash(platform::Vec3 at, std::string_view layer) const;
  void playBlastSound() const;
  void playThrowSoundOnce();
  void setTint(const char* html);
  void emitLanding(std::string_view what, nlohmann::json fields = nlohmann::json::object()) const;
  std::string_view bandOrFirst() const;
  const std::string& leftItemTemplate() const;

  PowerupController* controller_ = nullptr;
  platform::SpriteRenderer* picture_ = nullptr;
  bool throwWaitStarted_ = false;
  AreaHit::Scratch scratch_;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
