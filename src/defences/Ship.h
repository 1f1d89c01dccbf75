// SPDX-License-Identifier: MIT
// The ship the player defends: hull health with its bar, the metal guard's shield with its
// own bar, the fire that spit of a dragon starts, the flash of the bar on every hit, and the
// defeat, reported once when the hull's health reaches 0.
//
// It is the battle context's ship target: the monsters hit it through that interface.
//
// Hooks: Awake plugs it into the battle context (`ship`, `shipTarget`); Start (the ship's first frame, after the
// defence switch-board has run) sets the health up: the lifebuoy's bonus, the bars' ranges, the shield. Update flashes
// the bar, reports the defeat and asks for the ship-weak reminder. The fire is a timed sequence on game time.
//
// Ownership: the bars, their fill images and the fire object belong to the battle screen;
// the ship's object sits under the ship's root, whose Animator shakes it (`ShockVibrate`).
// Health is in hit points; times in seconds of game time.
#pragma once

#include "context/ShipTarget.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
class Image;
class Slider;
}  // namespace platform

namespace deckguard {

class BattleContext;

class Ship : public platform::Component, public ShipTarget {
 public:
  bool isDamage = false;  // the hull bar flashes
  float health = 100.f;   // hull health; the layout's value is the base health
  platform::Slider* healthBar = nullptr;
  platform::Image* fillImage = nullptr;
  float shieldHealth = 0.f;  // shield health
  platform::Slider* shieldBar = nullptr;
  platform::Image* shieldFill = nullptr;
  platform::GameObject* shieldIcon = nullptr;  // the shield beside the bar, shown with it
  bool isGameOver = false;                     // the defeat was reported
  float originalHealth = 0.f;                  // hull health at the start of the battle, after the lifebuoy
  float flashSpeed = 5.f;                      // how fast the bar's colour returns after a flash, per second
  platform::Color flashColour{0.050980393f, 0.7176471f, 0.f, 1.f};
  platform::GameObject* shipFire = nullptr;          // the fire on the deck, with its Animator
  float showDialogue = 35.f;                         // percent of the start health below which the reminder comes
  float initialHealth = 0.f;                         // hull health at the start, for that percentage
  bool checkHealth = false;                          // the ship-weak reminder is still due in this battle
  float fireDamage = 0.f;                            // the fire's remaining fuel
  bool isShipOnFire = false;                         // the fire sequence runs
  const platform::AudioClip* hitSfx_clip = nullptr;  // a monster's blow or spit lands
  float hitSfx_volume = 0.8f;

  // Layout: health the lifebuoy adds at the start of the battle.
  float lifebuoyBonus = 150.f;

  // Rules of the game.
  static constexpr platform::Color kHealthyColour{0.22352941f, 0.99215686f, 0.f, 1.f};
  static constexpr float kFlashSeconds = 0.1f;
  static constexpr float kFireFuelPerFrameSecond = 50.f;  // fuel burnt per tick, × the frame's time
  static constexpr float kFireTickSeconds = 0.5f;
  static constexpr float kFireFadeSeconds = 0.5f;
  static constexpr int kShieldHealthDefault = 150;  // "Defence4Damage" when absent
  // The hit sound plays at most this often (game seconds): a crowd at the hull is one din.
  static constexpr float kHitSoundGap = 0.2f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // A hit from a monster, a spit or the fire. The shield, while it holds, takes the whole
  // hit (even the part beyond its rest); otherwise the hull does. A blow or spit (not the
  // fire's ticks) plays the hit sound through the sound manager.
  void DamageShip(float amount) override;
  // A burning spit: adds fuel and lights the fire; the fire burns the ship by `amount` every
  // tick while its fuel lasts.
  void ShipIsOnFire(float amount) override;
  // The revive: the hull back to its start health, the shield back to full.
  void RestoreHealth();
  // Hides the shield bar.
  void DisableMetalSlider();
  // Shakes the ship: the trigger "Shocked" on the ship root's Animator.
  void ShockVibrate() override;
  // ShipTarget: hull health is left; the spikes are out (an owned defence).
  bool afloat() const override { return health > 0.f; }
  bool spikesOut() const override;

 private:
  platform::Routine fireSequence(float amount);
  void takeDamage(float amount);
  double hitSoundAt_ = -1.0;  // game time the hit sound last played
  bool metalGuardActive() const;
  platform::GameObject* metalGuardObject() const;
  void showHull();
  void showShield();

  double damageRaisedAt_ = 0.0;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
