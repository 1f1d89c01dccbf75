// SPDX-License-Identifier: MIT
#include "player/PlayerController.h"

#include "context/BattleContext.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/UISystem.h"
#include "player/ArmRotation.h"
#include "player/WeaponCatalog.h"
#include "player/WeaponManager.h"
#include "player/WeaponSelection.h"
#include "projectiles/Projectile.h"
#include "projectiles/ProjectileLauncher.h"

namespace deckguard {

namespace {

using platform::Input;

constexpr std::string_view kShootingArea = "ShootingArea";

// The figure's parameters, named once.
constexpr const char* kFullShotgun = "isFullMagazine_Shotgun";
constexpr const char* kFullUzi = "isFullMagazine_Uzi";
constexpr const char* kFullM16 = "isFullMagazine_M16";
constexpr const char* kFullFlamethrower = "isFullMagazine_Flamethrower";
constexpr const char* kFullElectricShocker = "isFullMagazine_ElectricShocker";
constexpr const char* kReloadRPG = "isReloadNeeded_RPG";
constexpr const char* kRocketEnable = "RPG_RocketEnable";
constexpr const char* kRocketDisable = "RPG_RocketDisable";
constexpr const char* kVictory = "VictoryT";
// Which weapon is in hand, so that a throw shared by several weapons returns to the right
// one's animations.
constexpr const char* kWeaponInHand = "WeaponInHand";

// What one shot of a counted weapon sets on the figure and the muzzle flash, and how it
// sounds: the Uzi and the M16 play their shot once, the others keep the automatic loop.
struct CountedWeapon {
  const char* fireTrigger;
  const char* sparkTrigger;
  const char* fullMagazine;  // nullptr: no reload (the machine gun)
  bool loops;
};

const CountedWeapon* countedWeapon(AllWeapons w) {
  static constexpr CountedWeapon kUzi{"Fire_Uzi", "Uzi_Spark", kFullUzi, false};
  static constexpr CountedWeapon kM16{"Fire_M16", "M16_Spark", kFullM16, false};
  static constexpr CountedWeapon kMachineGun{"Fire_MachineGun", "MachineGun_Spark", nullptr, true};
  static constexpr CountedWeapon kFlamethrower{"Fire_Flamethrower", "MachineGun_Spark", kFullFlamethrower, true};
  static constexpr CountedWeapon kElectricShocker{"Fire_ElectricShocker", "MachineGun_Spark", kFullElectricShocker,
                                                  true};
  switch (w) {
    case AllWeapons::Uzi:
      return &kUzi;
    case AllWeapons::M16:
      return &kM16;
    case AllWeapons::MachineGun:
      return &kMachineGun;
    case AllWeapons::Flamethrower:
      return &kFlamethrower;
    case AllWeapons::ElectricShocker:
      return &kElectricShocker;
    default:
      return nullptr;
  }
}

const char* throwTrigger(AllWeapons w) {
  switch (w) {
    case AllWeapons::Uzi:
      return "Throw_UziState";
    case AllWeapons::M16:
      return "Throw_M16State";
    case AllWeapons::MachineGun:
      return "Throw_MachinegunState";
    case AllWeapons::Flamethrower:
      return "Throw_FlamethrowerState";
    default:
      return "Throw_ShotgunState";
  }
}

// The fire triggers a shot may leave pending; a switch drops them so that the next weapon's
// animations do not replay a shot of the previous one.
constexpr const char* kFireTriggers[] = {
    "Fire", "Fire_Uzi", "Fire_M16", "Fire_MachineGun", "Fire_Flamethrower", "Fire_ElectricShocker", "Fire_RPG"};

}  // namespace

void PlayerController::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->player, this);
  Init();
  if (figure == nullptr) return;
  auto& events = platform::AnimationEventReceiver::of(*figure);
  const platform::Ref<PlayerController> self(this);
  const auto bind = [&events, self](const char* name, void (PlayerController::*call)()) {
    events.bind(name, [self, call] {
      if (self) (self.get()->*call)();
    });
  };
  bind("ShotGunReload", &PlayerController::ShotGunReload);
  bind("UziGunReload", &PlayerController::UziGunReload);
  bind("M16GunReload", &PlayerController::M16GunReload);
  bind("FlamethrowerGunReload", &PlayerController::FlamethrowerGunReload);
  bind("ElectricShockerGunReload", &PlayerController::ElectricShockerGunReload);
  bind("RPGReload", &PlayerController::RPGReload);
  bind("RPG_RocketDisable", &PlayerController::RPG_RocketDisable);
  bind("RPG_RocketEnable", &PlayerController::RPG_RocketEnable);
  bind("GunFireCompleted", &PlayerController::GunFireCompleted);
}

void PlayerController::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->player, this);
}

void PlayerController::Init() {
  const WeaponCatalog* catalog = WeaponCatalog::get();
  for (const AllWeapons w : {AllWeapons::Uzi, AllWeapons::M16, AllWeapons::MachineGun, AllWeapons::Flamethrower,
                             AllWeapons::ElectricShocker}) {
    const WeaponInfo* info = catalog != nullptr ? catalog->find(w) : nullptr;
    *ammoOf(w) = info != nullptr ? keys::atLeast(info->ammoKey, 0, 0) : 0;
  }
  RPGBulletCount = kBattleRockets;
}

void PlayerController::Start() {
  if (figure != nullptr) character_Anim = figure->GetComponent<platform::Animator>();
  if (platform::Engine::exists()) ui_ = platform::Engine::current().system<platform::UISystem>();
  SwitchWeaponValues();
  _fireRate = 0.f;
  currentClip = _magazineClip;
  battle_->fireLocked = false;
}

void PlayerController::SwitchWeaponValues() {
  WeaponManager* w = battle_->weapons != nullptr ? battle_->weapons->selectedWeapon : nullptr;
  if (w == nullptr) return;
  // The automatic loop belongs to the weapon put away.
  stopAutomaticLoop();
  selected_ = w;
  _fireRate = w->fireRate;
  _bulletAngle = w->bulletAngle;
  _damage = w->Damage;
  _magazineClip = w->magazineClip;
  _whatToTouch = w->whatToTouch;
  gun_ = w->selectedWeapon;
  _gun = weaponName(gun_);
  currentClip = w->_currentClip;
  if (w->weaponMagazine != nullptr) w->weaponMagazine->SetActive(true);
  weaponFire_Clip = w->fireShot_Sound;
  weaponFire_Volume = w->fireShot_Volume;
  reload_Clip = w->reload_Sound;
  reload_Volume = w->reload_Volume;
  if (RPGBulletCount == 0) isRPGReloadNeed = true;
  // A shotgun shot cut short by the switch never reaches its GunFireCompleted; without this
  // the shotgun would stay locked for the rest of the battle.
  isFiring = false;
  if (character_Anim != nullptr) {
    for (const char* trigger : kFireTriggers) character_Anim->ResetTrigger(trigger);
    character_Anim->SetInteger(kWeaponInHand, weaponId(gun_));
    // Only one of the two rocket triggers may wait, or a stale one would undo the other.
    character_Anim->ResetTrigger(isRPGReloadNeed ? kRocketEnable : kRocketDisable);
  }
  setAnimTrigger(isRPGReloadNeed ? kRocketDisable : kRocketEnable);
}

void PlayerController::Update() {
  // Remember a touch that went down in a frame whose physics steps have all run (or that had
  // none), so the next step still sees it. Presses on the HUD and presses while firing is
  // not possible are not kept.
  if (!Input::pointerDown() || downFrame_ == platform::Time::frameCount) return;
  downFrame_ = platform::Time::frameCount;
  const bool overUI = ui_ != nullptr && ui_->pointerOverUI();
  if (!overUI && battle_->firingAllowed && !battle_->fireLocked && platform::Time::timeScale > 0.f) {
    downPending_ = true;
    downPosition_ = Input::pointerPosition();
  }
}

void PlayerController::FixedUpdate() {
  downThisStep_ = false;
  if (Input::pointerDown() && downFrame_ != platform::Time::frameCount) {
    downFrame_ = platform::Time::frameCount;
    downThisStep_ = ui_ == nullptr || !ui_->pointerOverUI();
    touchPosition_ = Input::pointerPosition();
    downPending_ = false;
  } else if (downPending_) {
    downThisStep_ = true;
    touchPosition_ = downPosition_;
    downPending_ = false;
  } else {
    touchPosition_ = Input::pointerPosition();
  }
  if (!battle_->firingAllowed || battle_->fireLocked) return;
  GetTouchInput();
}

void PlayerController::GetTouchInput() {
  const bool tapWeapon = _fireRate == 0.f && firesPerTap(gun_);
  if (tapWeapon) {
    if (downThisStep_ && aim(ray_down, hitInfo_down)) {
      if (gun_ == AllWeapons::RPG) {
        FireRPG();
      } else {
        FireShotGun();
      }
    }
    return;
  }
  const bool empty = (_fireRate > 0.f && gun_ == AllWeapons::Uzi && uzigunBulletCount <= 0) ||
                     (_fireRate > 0.f && gun_ == AllWeapons::M16 && m16gunBulletCount <= 0) ||
                     (gun_ == AllWeapons::MachineGun && machinegunBulletCount <= 0);
  if (empty) {
    if (downThisStep_ && aim(ray_down, hitInfo_down) && Services::sound() != nullptr) {
      Services::sound()->PlayEmptyWeaponSound();
    }
    return;
  }
  if (_fireRate > 0.f) {
    // A finger held on the HUD (a button, a panel) is not holding the trigger.
    if (Input::pointerHeld() && (ui_ == nullptr || !ui_->pointerOverUI())) {
      if (aim(ray_hold, hitInfo_hold) && platform::Time::time > timeToFire) {
        timeToFire = platform::Time::time + 1.0 / static_cast<double>(_fireRate);
        fireCounted(gun_);
      }
    } else if (gun_ == AllWeapons::MachineGun || gun_ == AllWeapons::Flamethrower ||
               gun_ == AllWeapons::ElectricShocker) {
      // The electric shocker starts the same loop, so it stops it too.
      stopAutomaticLoop();
    }
  }
}

bool PlayerController::aim(platform::Ray& ray, platform::RaycastHit2D& hit) const {
  const platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return false;
  ray = camera->screenRay(touchPosition_);
  // The camera looks along the screen's normal, so the ray reduced to the plane asks which
  // collider lies under the touch.
  hit = platform::Physics2D::Raycast(ray.origin.xy(), ray.direction.xy(), platform::Physics2D::Infinity, _whatToTouch);
  return hit && hit.collider->CompareTag(kShootingArea);
}

platform::Vec2 PlayerController::touchWorldPoint() const {
  const platform::Camera* camera = platform::Camera::main();
  return camera != nullptr ? camera->screenToWorld(touchPosition_) : platform::Vec2{};
}

void PlayerController::setTargetPoint() {
  const platform::Vec2 p = touchWorldPoint();
  battle_->shotTarget = {p.x, p.y, 0.f};
}

void PlayerController::FireShotGun() {
  if (isFiring || currentClip <= 0 || selected_ == nullptr) return;
  --currentClip;
  Save_CurrentClip();
  isFiring = true;
  setAnimBool(kFullShotgun, false);
  WeaponAim_Shoot();
  setAnimTrigger("Fire");
  if (weapon_Anim != nullptr) weapon_Anim->SetTrigger("ShotGun_Spark");
  playOnce(weaponFire_Clip, weaponFire_Volume);
  setTargetPoint();
}

void PlayerController::fireCounted(AllWeapons w) {
  const CountedWeapon* rules = countedWeapon(w);
  int* left = ammoOf(w);
  if (rules == nullptr || left == nullptr || selected_ == nullptr) return;
  if (currentClip <= 0 || *left <= 0) return;
  const int before = *left;
  --*left;
  if (w == AllWeapons::MachineGun) {
    currentClip = before;
  } else {
    --currentClip;
  }
  selected_->RefreshCounter(*left);
  if (const WeaponInfo* info = selected_->info()) {
    platform::ProgressStore::SetInt(info->ammoKey, *left);
    platform::ProgressStore::Flush();
  }
  switch (w) {
    case AllWeapons::MachineGun:
      Save_CurrentClip_Machinegun();
      break;
    case AllWeapons::Flamethrower:
      Save_CurrentClip_Flamethrower();
      break;
    case AllWeapons::ElectricShocker:
      Save_CurrentClip_ElectricShocker();
      break;
    default:
      Save_CurrentClip();
      break;
  }
  *ownClipOf(w) = currentClip;
  IsReloadNeed(AllWeapons::Default);
  WeaponAim_Shoot();
  setAnimTrigger(rules->fireTrigger);
  if (weapon_Anim != nullptr) weapon_Anim->SetTrigger(rules->sparkTrigger);
  if (rules->loops) {
    if (Services::sound() != nullptr) Services::sound()->PlayMachineGunSoundEffect(weaponFire_Clip, weaponFire_Volume);
  } else {
    playOnce(weaponFire_Clip, weaponFire_Volume);
  }
  setTargetPoint();
}

void PlayerController::FireRPG() {
  if (isRPGReloadNeed || RPGBulletCount <= 0 || selected_ == nullptr) return;
  --RPGBulletCount;
  --currentClip;
  selected_->RefreshCounter(RPGBulletCount);
  if (const WeaponInfo* info = selected_->info()) {
    platform::ProgressStore::SetInt(info->ammoKey, RPGBulletCount);
    platform::ProgressStore::Flush();
  }
  Save_CurrentClip();
  isRPGReloadNeed = true;
  IsReloadNeed(AllWeapons::Default);
  WeaponAim_Shoot();
  setAnimTrigger("Fire_RPG");
  playOnce(weaponFire_Clip, weaponFire_Volume);
  setTargetPoint();
}

void PlayerController::WeaponAim_Shoot() {
  // Every shot is reported, so that a headless run can count them.
  if (platform::EventTrace::enabled()) platform::EventTrace::emit("shot", {{"weapon", _gun}});
  if (ArmRotation* arm = battle_->arm) arm->RotateArm(touchWorldPoint());
  if (ProjectileLauncher* launcher = battle_->launcher) launcher->SpawnBullet(_bulletAngle, _gun, _damage);
}

void PlayerController::IsReloadNeed(AllWeapons guner) {
  // The weapon named by a gift must reload on its next turn in hand. The flamethrower and
  // the electric shocker count here too: with an empty clip they could not fire the shot
  // that would otherwise ask for their reload.
  switch (guner) {
    case AllWeapons::M16:
      setAnimBool(kFullM16, false);
      break;
    case AllWeapons::Uzi:
      setAnimBool(kFullUzi, false);
      break;
    case AllWeapons::Flamethrower:
      setAnimBool(kFullFlamethrower, false);
      break;
    case AllWeapons::ElectricShocker:
      setAnimBool(kFullElectricShocker, false);
      break;
    default:
      break;
  }
  switch (gun_) {
    case AllWeapons::Uzi:
    case AllWeapons::M16:
    case AllWeapons::Flamethrower:
    case AllWeapons::ElectricShocker: {
      const int left = *ammoOf(gun_);
      const int clipSize = selected_ != nullptr ? selected_->magazineClip : _magazineClip;
      setAnimBool(countedWeapon(gun_)->fullMagazine, clipSize >= left && currentClip >= left);
      break;
    }
    case AllWeapons::RPG:
      if (RPGBulletCount > 0) {
        setAnimBool(kReloadRPG, true);
      } else {
        setAnimTrigger(kRocketDisable);
        setAnimBool(kReloadRPG, false);
      }
      break;
    default:
      break;
  }
}

void PlayerController::Save_CurrentClip() {
  if (selected_ == nullptr) return;
  selected_->SaveCurrentClip(currentClip);
  selected_->RemoveMagazineBullet();
}

void PlayerController::Save_CurrentClip_Machinegun() {
  if (selected_ == nullptr) return;
  selected_->SaveCurrentClip(currentClip);
  selected_->RemoveMagazineBullet_Slider();
}

void PlayerController::Save_CurrentClip_Flamethrower() {
  if (selected_ == nullptr) return;
  selected_->SaveCurrentClip(currentClip);
  selected_->RemoveMagazineBullet_Flame_Slider();
}

void PlayerController::Save_CurrentClip_ElectricShocker() {
  if (selected_ == nullptr) return;
  selected_->SaveCurrentClip(currentClip);
  selected_->RemoveMagazineBullet_Electric_Slider();
}

void PlayerController::MagazineisFull_Shotgun_Trigger() { setAnimBool(kFullShotgun, true); }
void PlayerController::MagazineisFull_Uzi_Trigger() { setAnimBool(kFullUzi, true); }
void PlayerController::MagazineisFull_M16_Trigger() { setAnimBool(kFullM16, true); }
void PlayerController::MagazineisFull_Flamethrower_Trigger() { setAnimBool(kFullFlamethrower, true); }
void PlayerController::MagazineisFull_ElectricShocker_Trigger() { setAnimBool(kFullElectricShocker, true); }

void PlayerController::AddCliponReload() {
  ++currentClip;
  playOnce(reload_Clip, reload_Volume);
  if (selected_ != nullptr) selected_->AddMagazineBullet();
}

void PlayerController::ClipFullReload() {
  playOnce(reload_Clip, reload_Volume);
  if (selected_ != nullptr) selected_->FullMagazineReload();
}

void PlayerController::ShotGunReload() {
  if (!isShotgun(gun_) || selected_ == nullptr) return;
  if (currentClip < _magazineClip) {
    AddCliponReload();
    selected_->SaveCurrentClip(currentClip);
  }
  // Also when the clip was full already: the reload loop ends only on this flag.
  if (currentClip >= _magazineClip) MagazineisFull_Shotgun_Trigger();
}

void PlayerController::reloadWholeClip(AllWeapons w) {
  if (gun_ != w || selected_ == nullptr) return;
  if (currentClip < _magazineClip || *ownClipOf(w) < _magazineClip) {
    currentClip = _magazineClip;
    ClipFullReload();
    selected_->SaveCurrentClip(currentClip);
    if (w == AllWeapons::Flamethrower) selected_->isFlameReloaded = true;
    if (w == AllWeapons::ElectricShocker) selected_->isElectricReloaded = true;
  }
  // Also when nothing needed refilling: the reload loop ends only on this flag.
  if (currentClip >= _magazineClip) setAnimBool(countedWeapon(w)->fullMagazine, true);
}

void PlayerController::RPGReload() {
  isRPGReloadNeed = false;
  setAnimBool(kReloadRPG, false);
  if (character_Anim != nullptr) character_Anim->ResetTrigger(kRocketDisable);
  setAnimTrigger(kRocketEnable);
  if (Services::sound() != nullptr) Services::sound()->RPGReloadSound();
}

void PlayerController::RPG_RocketDisable() { setAnimTrigger(kRocketDisable); }
void PlayerController::RPG_RocketEnable() { setAnimTrigger(kRocketEnable); }

void PlayerController::ThrowExplosive() { setAnimTrigger(throwTrigger(gun_)); }

void PlayerController::VictoryCelebration() {
  if (isAnim) return;
  isAnim = true;
  setAnimTrigger(kVictory);
}

int* PlayerController::ammoOf(AllWeapons w) {
  switch (w) {
    case AllWeapons::Uzi:
      return &uzigunBulletCount;
    case AllWeapons::M16:
      return &m16gunBulletCount;
    case AllWeapons::MachineGun:
      return &machinegunBulletCount;
    case AllWeapons::Flamethrower:
      return &flamethrowerBulletCount;
    case AllWeapons::ElectricShocker:
      return &electricshockerBulletCount;
    case AllWeapons::RPG:
      return &RPGBulletCount;
    default:
      return nullptr;
  }
}

int* PlayerController::ownClipOf(AllWeapons w) {
  switch (w) {
    case AllWeapons::Uzi:
      return &uziClip;
    case AllWeapons::M16:
      return &m16Clip;
    case AllWeapons::MachineGun:
      return &machinegunClip;
    case AllWeapons::Flamethrower:
      return &flamethrowerClip;
    case AllWeapons::ElectricShocker:
      return &electricshockerClip;
    default:
      return &currentClip;
  }
}

void PlayerController::playOnce(const platform::AudioClip* clip, float volume) const {
  if (Services::sound() != nullptr) Services::sound()->PlaySoundEffect(clip, volume);
}

void PlayerController::stopAutomaticLoop() const {
  if (Services::sound() != nullptr) Services::sound()->StopMachineGunSoundEffect(reload_Clip, reload_Volume);
}

void PlayerController::setAnimBool(const char* name, bool value) const {
  if (character_Anim != nullptr && name != nullptr) character_Anim->SetBool(name, value);
}

void PlayerController::setAnimTrigger(const char* name) const {
  if (character_Anim != nullptr) character_Anim->SetTrigger(name);
}

}  // namespace deckguard
