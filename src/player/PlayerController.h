// SPDX-License-Identifier: MIT
// The player figure on the ship. It turns touches on the shooting area into shots of the
// weapon in hand (once per tap for the two shotguns and the RPG, at the weapon's fire rate
// while held for the others), keeps the ammunition of the counted weapons and saves it after
// every shot, keeps the clip of the weapon in hand, and drives the figure's animation state
// machine, whose reload animations call back (ShotGunReload, UziGunReload, ...) to refill it.
//
// Hooks: Awake (creation) plugs it into the battle context (`player`), reads the ammunition and
// binds the reload
// events on the figure (`figure`, set by the builder); Start (first activation) takes the figure's
// Animator and the weapon in hand; FixedUpdate polls the touch once per physics step;
// Update keeps a touch that went down in a frame without a physics step for the next step.
//
// With the option "AutoFire" on, a tap on the shooting area latches the trigger of a weapon
// that fires while held: it goes on firing at the pointer, held or not, until the next tap on
// the area, a weapon switch or a moment when firing is not allowed. With it off the trigger
// is the held finger alone.
//
// Firing waits while the battle context's `firingAllowed` is clear or its `fireLocked` set;
// the player clears the lock when it first becomes active. The weapon in hand is
// WeaponSelection's `selectedWeapon`; its button keeps the clip while
// another weapon is in hand.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/AllWeapons.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace platform {
class Animator;
class AudioClip;
class GameObject;
class UISystem;
}  // namespace platform

namespace deckguard {

class BattleContext;

class WeaponManager;

class PlayerController : public platform::Component {
 public:
  // The RPG starts every battle with this many rockets (its saved count is only written).
  static constexpr int kBattleRockets = 1000;

  platform::GameObject* figure = nullptr;        // the animated figure (a child of the player)
  platform::Animator* figureAnimator = nullptr;  // the figure's state machine
  platform::Animator* muzzleFlash = nullptr;     // the gun's muzzle flash (layout)
  std::string gunName;                           // name of the weapon in hand
  float fireRate = 0.f;
  float bulletAngle = 0.f;
  int damage = 0;
  int magazineClip = 0;
  int aimMask = 0;
  int currentClip = 0;  // shots left in the clip of the weapon in hand
  int uziClip = 0, m16Clip = 0, machineGunClip = 0, flamethrowerClip = 0, electricShockerClip = 0;
  const platform::AudioClip* fireSound = nullptr;
  const platform::AudioClip* reloadSound = nullptr;
  float fireVolume = 1.f;
  float reloadVolume = 1.f;
  double timeToFire = 0.0;  // game time before which the next automatic shot may not leave
  int m16Ammo = 0, uziAmmo = 0, machineGunAmmo = 0, flamethrowerAmmo = 0, electricShockerAmmo = 0, rocketAmmo = 0;
  bool isFiring = false;            // a shotgun shot's animation runs
  bool rocketReloadNeeded = false;  // the RPG must reload before its next rocket
  platform::Ray tapRay;
  platform::RaycastHit2D tapHit;
  platform::Ray holdRay;
  platform::RaycastHit2D holdHit;
  bool celebrating = false;  // the victory celebration has started
  bool triggerLatched() const { return triggerLatched_; }

  // Reads the ammunition of the counted weapons; the RPG gets its battle rockets.
  void Init();
  // Takes over the values of WeaponSelection's selectedWeapon.
  void SwitchWeaponValues();
  // The touch handling of one physics step.
  void GetTouchInput();

  // One shot of each weapon; each does nothing when its preconditions fail.
  void FireShotGun();
  void FireRPG();
  // One shot of a counted weapon (Uzi, M16, machine gun, flamethrower, electric shocker).
  void fireCounted(AllWeapons w);
  // Turns the arm toward the touch and asks ProjectileLauncher for the projectile.
  void WeaponAim_Shoot();

  // The reload test: `giftedWeapon`'s full-magazine flag is dropped first (the shots pass Default),
  // then the flag of the weapon in hand is set from its clip and ammunition.
  void IsReloadNeed(AllWeapons giftedWeapon);
  // Copies `currentClip` into the weapon in hand and takes the shot off its magazine display
  // with `showShot` (an icon, or one of the bars).
  void keepClip(void (WeaponManager::*showShot)());
  void GunFired_Trigger() { isFiring = false; }
  // One more shell: the clip grows by one, the reload sound plays, one icon fills again.
  void AddCliponReload();
  // The reload sound and the whole-clip refresh of the weapon in hand.
  void ClipFullReload();
  // An explosive has been released: the throw animation of the weapon in hand.
  void ThrowExplosive();
  // The level is won: the first call of a battle starts the celebration.
  void VictoryCelebration();

  // The reload events of the figure's animations: one shell ("ShotGunReload"), the whole
  // clip of `w` ("UziGunReload", "M16GunReload", "FlamethrowerGunReload",
  // "ElectricShockerGunReload"), a rocket ("RPGReload").
  void ShotGunReload();
  void reloadWholeClip(AllWeapons w);
  void RPGReload();
  void RPG_RocketDisable();
  void RPG_RocketEnable();
  void GunFireCompleted() { GunFired_Trigger(); }

  // The ammunition of a counted weapon, or nullptr (the shotguns).
  int* ammoOf(AllWeapons w);
  // The weapon in hand, by id.
  AllWeapons gunInHand() const { return gun_; }
  // The weapon in hand's button, or nullptr before the first SwitchWeaponValues.
  WeaponManager* weaponInHand() const { return selected_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Casts the aiming ray through the touch; true when it hits the shooting area.
  bool aim(platform::Ray& ray, platform::RaycastHit2D& hit) const;
  // The world point under the touch.
  platform::Vec2 touchWorldPoint() const;
  // Every shot moves the shared target point of the projectiles to the touch.
  void setTargetPoint();
  void playOnce(const platform::AudioClip* clip, float volume) const;
  void stopAutomaticLoop() const;
  void setAnimBool(const char* name, bool value) const;
  void setAnimTrigger(const char* name) const;
  int* ownClipOf(AllWeapons w);

  AllWeapons gun_ = AllWeapons::Default;
  WeaponManager* selected_ = nullptr;
  platform::UISystem* ui_ = nullptr;
  // A touch that went down in a frame without a physics step waits here for the next step,
  // so that no tap is lost; `downFrame_` is the frame whose touch was taken already.
  bool downPending_ = false;
  bool downThisStep_ = false;
  bool triggerLatched_ = false;  // auto-fire: a tap latched the trigger of the weapon in hand
  platform::Vec2 downPosition_{};
  platform::Vec2 touchPosition_{};
  std::int64_t downFrame_ = -1;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
