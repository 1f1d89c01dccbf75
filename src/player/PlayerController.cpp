// SPDX-License-Identifier: MIT
#include "player/PlayerController.h"

#include <array>
#include <utility>

#include "context/BattleContext.h"
#include "foundation/PlayerOptions.h"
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
  void (WeaponManager::*showShot)();  // the magazine display's step after a shot
};

const CountedWeapon* countedWeapon(AllWeapons w) {
  static constexpr CountedWeapon kUzi{"Fire_Uzi", "Uzi_Spark", kFullUzi, false, &WeaponManager::RemoveMagazineBullet};
  static constexpr CountedWeapon kM16{"Fire_M16", "M16_Spark", kFullM16, false, &WeaponManager::RemoveMagazineBullet};
  static constexpr CountedWeapon kMachineGun{"Fire_MachineGun", "MachineGun_Spark", nullptr, true,
                                             &WeaponManager::RemoveMagazineBullet_Slider};
  static constexpr CountedWeapon kFlamethrower{"Fire_Flamethrower", "MachineGun_Spark", kFullFlamethrower, true,
                                               &WeaponManager::RemoveMagazineBullet_Flame_Slider};
  static constexpr CountedWeapon kElectricShocker{"Fire_ElectricShocker", "MachineGun_Spark", kFullElectricShocker,
                                                  true, &WeaponManager::RemoveMagazineBullet_Electric_Slider};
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

// The whole-clip reload events of the figure's animations and the weapon each refills.
constexpr std::array<std::pair<const char*, AllWeapons>, 4> kClipReloadEvents{{
    {"UziGunReload", AllWeapons::Uzi},
    {"M16GunReload", AllWeapons::M16},
    {"FlamethrowerGunReload", AllWeapons::Flamethrower},
    {"ElectricShockerGunReload", AllWeapons::ElectricShocker},
}};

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
  // One handler for the whole-clip reloads: each event names its weapon.
  for (const auto& [name, weapon] : kClipReloadEvents) {
    events.bind(name, [self, weapon = weapon] {
      if (self) self.get()->reloadWholeClip(weapon);
    });
  }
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
  rocketAmmo = kBattleRockets;
}

void PlayerController::Start() {
  if (figure != nullptr) figureAnimator = figure->GetComponent<platform::Animator>();
  if (platform::Engine::exists()) ui_ = platform::Engine::current().system<platform::UISystem>();
  SwitchWeaponValues();
  fireRate = 0.f;
  currentClip = magazineClip;
  battle_->fireLocked = false;
}

void PlayerController::SwitchWeaponValues() {
  WeaponManager* w = battle_->weapons != nullptr ? battle_->weapons->selectedWeapon : nullptr;
  if (w == nullptr) return;
  // The automatic loop belongs to the weapon put away, and so does a latched trigger.
  stopAutomaticLoop();
  triggerLatched_ = false;
  selected_ = w;
  fireRate = w->fireRate;
  bulletAngle = w->bulletAngle;
  damage = w->damage;
  magazineClip = w->magazineClip;
  aimMask = w->aimMask;
  gun_ = w->selectedWeapon;
  gunName = weaponName(gun_);
  currentClip = w->currentClip;
  if (w->weaponMagazine != nullptr) w->weaponMagazine->SetActive(true);
  fireSound = w->fireSound;
  fireVolume = w->fireVolume;
  reloadSound = w->reloadSound;
  reloadVolume = w->reloadVolume;
  if (rocketAmmo == 0) rocketReloadNeeded = true;
  // A shotgun shot cut short by the switch never reaches its GunFireCompleted; without this
  // the shotgun would stay locked for the rest of the battle.
  isFiring = false;
  if (figureAnimator != nullptr) {
    for (const char* trigger : kFireTriggers) figureAnimator->ResetTrigger(trigger);
    figureAnimator->SetInteger(kWeaponInHand, weaponId(gun_));
    // Only one of the two rocket triggers may wait, or a stale one would undo the other.
    figureAnimator->ResetTrigger(rocketReloadNeeded ? kRocketEnable : kRocketDisable);
  }
  setAnimTrigger(rocketReloadNeeded ? kRocketDisable : kRocketEnable);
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
  if (!battle_->firingAllowed || battle_->fireLocked) {
    triggerLatched_ = false;
    return;
  }
  GetTouchInput();
}

void PlayerController::GetTouchInput() {
  const bool tapWeapon = fireRate == 0.f && firesPerTap(gun_);
  if (tapWeapon) {
    if (downThisStep_ && aim(tapRay, tapHit)) {
      if (gun_ == AllWeapons::RPG) {
        FireRPG();
      } else {
        FireShotGun();
      }
    }
    return;
  }
  const bool empty = (fireRate > 0.f && gun_ == AllWeapons::Uzi && uziAmmo <= 0) ||
                     (fireRate > 0.f && gun_ == AllWeapons::M16 && m16Ammo <= 0) ||
                     (gun_ == AllWeapons::MachineGun && machineGunAmmo <= 0);
  if (empty) {
    if (downThisStep_ && aim(tapRay, tapHit) && Services::sound() != nullptr) {
      Services::sound()->play(SoundManager::Cue::EmptyWeapon);
    }
    return;
  }
  if (fireRate > 0.f) {
    // Auto-fire: each tap on the area latches or releases the trigger.
    if (!PlayerOptions::isOn(PlayerOption::AutoFire)) {
      triggerLatched_ = false;
    } else if (downThisStep_) {
      triggerLatched_ = !triggerLatched_;
    }
    // A finger held on the HUD (a button, a panel) is not holding the trigger.
    if ((Input::pointerHeld() && (ui_ == nullptr || !ui_->pointerOverUI())) || triggerLatched_) {
      if (aim(holdRay, holdHit) && platform::Time::time > timeToFire) {
        timeToFire = platform::Time::time + 1.0 / static_cast<double>(fireRate);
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
  hit = platform::Physics2D::Raycast(ray.origin.xy(), ray.direction.xy(), platform::Physics2D::Infinity, aimMask);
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
  keepClip(&WeaponManager::RemoveMagazineBullet);
  isFiring = true;
  setAnimBool(kFullShotgun, false);
  WeaponAim_Shoot();
  setAnimTrigger("Fire");
  if (muzzleFlash != nullptr) muzzleFlash->SetTrigger("ShotGun_Spark");
  playOnce(fireSound, fireVolume);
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
  keepClip(rules->showShot);
  *ownClipOf(w) = currentClip;
  IsReloadNeed(AllWeapons::Default);
  WeaponAim_Shoot();
  setAnimTrigger(rules->fireTrigger);
  if (muzzleFlash != nullptr) muzzleFlash->SetTrigger(rules->sparkTrigger);
  if (rules->loops) {
    if (Services::sound() != nullptr) Services::sound()->PlayMachineGunSoundEffect(fireSound, fireVolume);
  } else {
    playOnce(fireSound, fireVolume);
  }
  setTargetPoint();
}

void PlayerController::FireRPG() {
  if (rocketReloadNeeded || rocketAmmo <= 0 || selected_ == nullptr) return;
  --rocketAmmo;
  --currentClip;
  selected_->RefreshCounter(rocketAmmo);
  if (const WeaponInfo* info = selected_->info()) {
    platform::ProgressStore::SetInt(info->ammoKey, rocketAmmo);
    platform::ProgressStore::Flush();
  }
  keepClip(&WeaponManager::RemoveMagazineBullet);
  rocketReloadNeeded = true;
  IsReloadNeed(AllWeapons::Default);
  WeaponAim_Shoot();
  setAnimTrigger("Fire_RPG");
  playOnce(fireSound, fireVolume);
  setTargetPoint();
}

void PlayerController::WeaponAim_Shoot() {
  // Every shot is reported, so that a headless run can count them.
  if (platform::EventTrace::enabled()) platform::EventTrace::emit("shot", {{"weapon", gunName}});
  if (ArmRotation* arm = battle_->arm) arm->RotateArm(touchWorldPoint());
  if (ProjectileLauncher* launcher = battle_->launcher) launcher->SpawnBullet(bulletAngle, gunName, damage);
}

void PlayerController::IsReloadNeed(AllWeapons giftedWeapon) {
  // The weapon named by a gift must reload on its next turn in hand. The flamethrower and
  // the electric shocker count here too: with an empty clip they could not fire the shot
  // that would otherwise ask for their reload.
  if (const CountedWeapon* gifted = countedWeapon(giftedWeapon); gifted != nullptr && gifted->fullMagazine != nullptr) {
    setAnimBool(gifted->fullMagazine, false);
  }
  switch (gun_) {
    case AllWeapons::Uzi:
    case AllWeapons::M16:
    case AllWeapons::Flamethrower:
    case AllWeapons::ElectricShocker: {
      const int left = *ammoOf(gun_);
      const int clipSize = selected_ != nullptr ? selected_->magazineClip : magazineClip;
      setAnimBool(countedWeapon(gun_)->fullMagazine, clipSize >= left && currentClip >= left);
      break;
    }
    case AllWeapons::RPG:
      if (rocketAmmo > 0) {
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

void PlayerController::keepClip(void (WeaponManager::*showShot)()) {
  if (selected_ == nullptr) return;
  selected_->SaveCurrentClip(currentClip);
  (selected_->*showShot)();
}

void PlayerController::AddCliponReload() {
  ++currentClip;
  playOnce(reloadSound, reloadVolume);
  if (selected_ != nullptr) selected_->AddMagazineBullet();
}

void PlayerController::ClipFullReload() {
  playOnce(reloadSound, reloadVolume);
  if (selected_ != nullptr) selected_->FullMagazineReload();
}

void PlayerController::ShotGunReload() {
  if (!isShotgun(gun_) || selected_ == nullptr) return;
  if (currentClip < magazineClip) {
    AddCliponReload();
    selected_->SaveCurrentClip(currentClip);
  }
  // Also when the clip was full already: the reload loop ends only on this flag.
  if (currentClip >= magazineClip) setAnimBool(kFullShotgun, true);
}

void PlayerController::reloadWholeClip(AllWeapons w) {
  if (gun_ != w || selected_ == nullptr) return;
  if (currentClip < magazineClip || *ownClipOf(w) < magazineClip) {
    currentClip = magazineClip;
    ClipFullReload();
    selected_->SaveCurrentClip(currentClip);
    if (w == AllWeapons::Flamethrower) selected_->isFlameReloaded = true;
    if (w == AllWeapons::ElectricShocker) selected_->isElectricReloaded = true;
  }
  // Also when nothing needed refilling: the reload loop ends only on this flag.
  if (currentClip >= magazineClip) setAnimBool(countedWeapon(w)->fullMagazine, true);
}

void PlayerController::RPGReload() {
  rocketReloadNeeded = false;
  setAnimBool(kReloadRPG, false);
  if (figureAnimator != nullptr) figureAnimator->ResetTrigger(kRocketDisable);
  setAnimTrigger(kRocketEnable);
  if (Services::sound() != nullptr) Services::sound()->play(SoundManager::Cue::RocketReload);
}

void PlayerController::RPG_RocketDisable() { setAnimTrigger(kRocketDisable); }
void PlayerController::RPG_RocketEnable() { setAnimTrigger(kRocketEnable); }

void PlayerController::ThrowExplosive() { setAnimTrigger(throwTrigger(gun_)); }

void PlayerController::VictoryCelebration() {
  if (celebrating) return;
  celebrating = true;
  setAnimTrigger(kVictory);
}

int* PlayerController::ammoOf(AllWeapons w) {
  switch (w) {
    case AllWeapons::Uzi:
      return &uziAmmo;
    case AllWeapons::M16:
      return &m16Ammo;
    case AllWeapons::MachineGun:
      return &machineGunAmmo;
    case AllWeapons::Flamethrower:
      return &flamethrowerAmmo;
    case AllWeapons::ElectricShocker:
      return &electricShockerAmmo;
    case AllWeapons::RPG:
      return &rocketAmmo;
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
      return &machineGunClip;
    case AllWeapons::Flamethrower:
      return &flamethrowerClip;
    case AllWeapons::ElectricShocker:
      return &electricShockerClip;
    default:
      return &currentClip;
  }
}

void PlayerController::playOnce(const platform::AudioClip* clip, float volume) const {
  if (Services::sound() != nullptr) Services::sound()->PlaySoundEffect(clip, volume);
}

void PlayerController::stopAutomaticLoop() const {
  if (Services::sound() != nullptr) Services::sound()->StopMachineGunSoundEffect(reloadSound, reloadVolume);
}

void PlayerController::setAnimBool(const char* name, bool value) const {
  if (figureAnimator != nullptr && name != nullptr) figureAnimator->SetBool(name, value);
}

void PlayerController::setAnimTrigger(const char* name) const {
  if (figureAnimator != nullptr) figureAnimator->SetTrigger(name);
}

}  // namespace deckguard
