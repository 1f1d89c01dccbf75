// SPDX-License-Identifier: MIT
#include "player/PlayerBuilder.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "foundation/TextOutline.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "player/ArmRotation.h"
#include "player/PlayerController.h"
#include "player/ShotgunSwap.h"
#include "player/WeaponCatalog.h"
#include "player/WeaponManager.h"
#include "player/WeaponSelection.h"

namespace deckguard {

namespace {

using platform::GameObject;
using platform::Scene;
using platform::UILayout;
using platform::Vec2;

// The names the figure's animations key: the arm that aims, the rig's gun (the shotgun),
// one gun object per other weapon (named as the weapon), the RPG's rocket and the muzzle.
constexpr std::string_view kArm = "aim";
constexpr std::string_view kRigGun = "weapon";
constexpr std::string_view kRocket = "Rocket";
constexpr std::string_view kFirePoint = "FirePoint";
constexpr std::string_view kFlash = "Flash";
constexpr std::string_view kRocketSprite = "fx/rocket";
// Applied to the rocket alone; its offset from the launcher is set separately and is not scaled by
// it.
constexpr float kRocketScale = 0.5f;
constexpr float kRocketBack = 0.12f;  // world units of the rocket's nose inside the tube
constexpr int kRocketOrder = 1;       // in front of the launcher
constexpr int kFlashOrder = 2;
constexpr float kFlashGlow = 1.f;                // the muzzle flash added over itself once
// Negative because the fill's anchors stretch over the whole bar and this is added to that size: a
// bar of 200 by 40 gets a fill of 188 by 28.
constexpr Vec2 kBarInset{-12.f, -12.f};          // the fill inside the bar's frame
constexpr float kCounterOutline = kTextOutline;  // design units around the ammunition count

// An empty name means the catalogue gives no picture, so it yields null without a lookup.
const platform::Sprite* sprite(std::string_view name) {
  return name.empty() ? nullptr : platform::SpriteLibrary::find(name);
}

// Follows the same rule as sprite(): an empty name is a missing sound, not a failed search.
const platform::AudioClip* clip(std::string_view name) {
  return name.empty() ? nullptr : platform::AudioLibrary::find(name);
}

// Returns the renderer, not the object, because callers mostly adjust the renderer; they reach the
// object through gameObject().
platform::SpriteRenderer& spriteObject(Scene& scene, GameObject& parent, std::string name, std::string_view art,
                                       std::string_view layer, int order) {
  GameObject& o = scene.createObject(std::move(name), &parent);
  auto& r = o.AddComponent<platform::SpriteRenderer>();
  r.setSprite(sprite(art));
  r.setSortingLayer(layer);
  r.setSortingOrder(order);
  return r;
}

// PlayerController::aim accepts a touch only when its ray hits a collider with this tag, and the
// ray is limited to the weapon's aimMask. The layer set here must therefore be in the whatToTouch
// mask of each weapon, or that weapon cannot fire.
GameObject& shootingArea(Scene& scene, const ShootingAreaLayout& layout) {
  GameObject& area = scene.createObject("ShootingArea");
  area.setTag("ShootingArea");
  area.setLayer(layout.layer);
  area.transform().setPosition({layout.center.x, layout.center.y, 0.f});
  // A trigger, so that the projectiles fly through it.
  area.AddComponent<platform::BoxCollider2D>(layout.size).setIsTrigger(true);
  return area;
}

// The guns the rig does not carry, the rocket, the fire point and its flash, under the arm.
GameObject& armPieces(Scene& scene, const WeaponCatalog& catalog, GameObject& figure, std::string_view layer,
                      platform::Animator*& flashAnimator) {
  // The rig normally brings the arm. Creating it when it is absent lets the rest of the build go
  // on without a rig.
  GameObject* arm = figure.find(kArm);
  if (arm == nullptr) arm = &scene.createObject(std::string(kArm), &figure);
  GameObject* rigGun = arm->find(kRigGun);
  // The same fallback for the shotgun. It is looked up again after creation because spriteObject
  // returns the renderer.
  if (rigGun == nullptr) {
    spriteObject(scene, *arm, std::string(kRigGun), catalog.weapon(AllWeapons::ShotGun).gun, layer, 0);
    rigGun = arm->find(kRigGun);
  }
  const auto* rigRenderer = rigGun->GetComponent<platform::SpriteRenderer>();
  const int order = rigRenderer != nullptr ? rigRenderer->sortingOrder() : 0;
  // The rig gun's place on the arm is reused for the other guns and for the fire point, so that a
  // weapon change keeps the gun in the hand.
  const platform::Vec3 grip = rigGun->transform().localPosition();

  // Both shotguns share the rig's gun object and differ only in the sprite, which is why the loop
  // below leaves them out.
  auto& changer = rigGun->AddComponent<ShotgunSwap>();
  changer.shotGunSprite = sprite(catalog.weapon(AllWeapons::ShotGun).gun);
  changer.doubleShotGunSprite = sprite(catalog.weapon(AllWeapons::DoubleShotGun).gun);

  for (const AllWeapons w : {AllWeapons::Uzi, AllWeapons::M16, AllWeapons::MachineGun, AllWeapons::Flamethrower,
                             AllWeapons::ElectricShocker, AllWeapons::RPG}) {
    auto& gun = spriteObject(scene, *arm, std::string(weaponName(w)), catalog.weapon(w).gun, layer, order);
    gun.transform().setLocalPosition(grip);
    // Only the renderer is switched off; the object stays active under its name.
    gun.setEnabled(false);
    if (w == AllWeapons::RPG) {
      const platform::Sprite* launcher = gun.sprite();
      // A child of the launcher, so it follows the launcher's movement. It has a renderer of its
      // own, which is hidden separately below.
      auto& rocket =
          spriteObject(scene, gun.gameObject(), std::string(kRocket), kRocketSprite, layer, order + kRocketOrder);
      // Distance from the launcher's pivot to its front edge. A launcher 2 units wide with its
      // pivot at 0.25 gives 1.5, and the rocket then sits at 1.5 - 0.12 = 1.38. Without a sprite
      // the front counts as 0.
      const float front = launcher != nullptr ? launcher->size.x * (1.f - launcher->pivot.x) : 0.f;
      rocket.transform().setLocalPosition({front - kRocketBack, 0.f, 0.f});
      rocket.transform().setLocalScale({kRocketScale, kRocketScale, 1.f});
      rocket.setEnabled(false);
    }
  }

  GameObject& firePoint = scene.createObject(std::string(kFirePoint), arm);
  firePoint.setTag("FirePoint");
  firePoint.transform().setLocalPosition(grip);
  // Drawn above both gun and rocket: with the rig gun at order 5, the rocket gets 6 and the flash
  // 7.
  auto& flash =
      spriteObject(scene, firePoint, std::string(kFlash), catalog.figure().muzzleFlash, layer, order + kFlashOrder);
  flash.setEnabled(false);
  flash.glow = kFlashGlow;  // a bright flash that reads at 720p
  // The flash has its own animator, apart from the figure's. It is handed out through the
  // reference parameter, and PlayerController sets the spark triggers on it at each shot.
  flashAnimator = &flash.gameObject().AddComponent<platform::Animator>();
  flashAnimator->setController(catalog.figure().muzzleController);

  auto& aim = arm->AddComponent<ArmRotation>();
  // Replaces the component's default with the angle that suits the catalogue's figure.
  aim.rotationOffset = catalog.figure().rotationOffset;
  return firePoint;
}

// Which slot (0..2) holds each weapon, -1 for none.
std::array<int, kWeaponCount + 1> slotsOfWeapons() {
  // Indexed directly by weapon id, hence one entry more than there are weapons; entry 0 stays at
  // -1.
  std::array<int, kWeaponCount + 1> slot{};
  slot.fill(-1);
  for (int n = 1; n <= WeaponSelection::kSlotCount; ++n) {
    const auto id = static_cast<std::size_t>(weaponId(WeaponSelection::slotWeapon(n)));
    // Slots are numbered from 1 but stored from 0, so a weapon with id 3 in slot 2 gives slot[3] =
    // 1. A weapon found in two slots keeps the first.
    if (id != 0 && slot[id] < 0) slot[id] = n - 1;
  }
  return slot;
}

// The magazine display of `w`'s button, with the bar's fill or the bullet-icon template the
// button copies its icons from. It stands on the button (its place from the button's
// centre), so the ammunition reads on the weapon it belongs to.
void magazine(Scene& scene, GameObject& button, const WeaponInfo& w, WeaponManager& manager) {
  const MagazineLayout& m = w.magazine;
  const UILayout corner{.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .pivot = {0.f, 0.f}};
  // Anchored to the button's centre with the pivot at the lower left, so m.at places the display's
  // lower left corner.
  UILayout own{.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .pivot = {0.f, 0.f}, .anchoredPosition = m.at};
  // A bar takes its full size here, while an icon display is only as large as one icon.
  own.sizeDelta = m.isBar ? m.size : m.iconSize;
  GameObject& parent = button;
  GameObject& display = uiObject(scene, parent, fmt::format("Magazine_{}", w.name), own);
  if (m.isBar) {
    if (!m.frame.empty()) {
      auto& frame = display.AddComponent<platform::Image>();
      frame.sprite = sprite(m.frame);
      // The pictures on the button do not take touches, so that these reach the button's own image
      // beneath.
      frame.raycastTarget = false;
    }
    GameObject& fill =
        uiObject(scene, display, "Fill", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = kBarInset});
    auto& image = fill.AddComponent<platform::Image>();
    image.sprite = sprite(m.bar);
    // A filled image can show part of its width without being resized.
    image.type = platform::Image::Type::Filled;
    image.raycastTarget = false;
    // The same field holds the bar's fill here and the icon template in the other branch, so code
    // that uses it must know which kind of display the weapon has.
    manager.magazineBullet = &fill;
  } else {
    UILayout icon = corner;
    icon.sizeDelta = m.iconSize;
    GameObject& bullet = uiObject(scene, display, "Bullet", icon);
    // The child carries the name WeaponManager defines for it, so both sides must keep using that
    // constant.
    GameObject& picture = uiObject(scene, bullet, WeaponManager::kIconPicture,
                                   {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {}});
    auto& image = picture.AddComponent<platform::Image>();
    image.sprite = sprite(m.icon);
    image.preserveAspect = true;
    image.raycastTarget = false;
    // The template itself must not show as a round in the magazine.
    bullet.SetActive(false);
    manager.magazineBullet = &bullet;
  }
  // PlayerController::SwitchWeaponValues turns the display on when its weapon comes into the hand.
  display.SetActive(false);
  manager.weaponMagazine = &display;
}

// Builds one button, its gun picture, counter and magazine, and fills the WeaponManager that ties
// them together. PlayerController later copies fire rate, spread, mask and sounds from that
// manager rather than from the catalogue, so a setting left out here never reaches the shot.
WeaponManager& weaponButton(Scene& scene, const WeaponInfo& w, const WeaponButtonsLayout& layout, GameObject& buttons,
                            Vec2 at) {
  GameObject& o =
      uiObject(scene, buttons, fmt::format("Weapon_{}", w.name),
               {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .anchoredPosition = at, .sizeDelta = layout.size});
  auto& look = o.AddComponent<platform::Image>();
  look.sprite = sprite(layout.sprite);
  auto& button = o.AddComponent<platform::Button>();
  button.pressedSprite = sprite(layout.pressedSprite);
  button.disabledSprite = sprite(layout.disabledSprite);

  auto& gun = uiObject(scene, o, "Gun", {.anchoredPosition = layout.gunAt, .sizeDelta = layout.gunSize})
                  .AddComponent<platform::Image>();
  gun.sprite = sprite(w.gun);
  gun.preserveAspect = true;
  gun.raycastTarget = false;

  auto& manager = o.AddComponent<WeaponManager>();
  manager.selectedWeapon = w.id;
  manager.fireRate = w.fireRate;
  manager.bulletAngle = w.bulletAngle;
  manager.aimMask = w.whatToTouch;
  manager.fireSound = clip(w.fireSound);
  manager.fireVolume = w.fireVolume;
  manager.reloadSound = clip(w.reloadSound);
  manager.reloadVolume = w.reloadVolume;
  manager.iconStep = w.magazine.step;
  manager.iconsPerRow = w.magazine.perRow;
  manager.iconRowStep = w.magazine.rowStep;
  manager.barFullAt = w.magazine.fullAt;
  manager.button = &button;
  manager.buttonImage = &look;
  manager.gunPicture = &gun;
  // A weapon without an ammunition key has no stored count to show, so it gets no counter and
  // bulletCountText is left unset.
  if (!w.ammoKey.empty()) {
    auto& counter =
        uiObject(scene, o, "Counter", {.anchoredPosition = layout.counterAt, .sizeDelta = layout.counterSize})
            .AddComponent<platform::Label>();
    counter.fontSize = layout.counterFontSize;
    counter.outlineWidth = kCounterOutline;
    counter.raycastTarget = false;
    manager.bulletCountText = &counter;
  }
  magazine(scene, o, w, manager);
  // Equipped or not, each button starts hidden.
  o.SetActive(false);
  return manager;
}

}  // namespace

std::optional<PlayerPieces> PlayerBuilder::build(Scene& scene, GameObject& ship, GameObject& hudCanvas,
                                                 std::string_view sortingLayer, const RigBuild& buildRig) {
  // Checked before anything is created, so a failed load leaves the scene as it was.
  const WeaponCatalog* catalog = WeaponCatalog::get();
  if (catalog == nullptr) {
    platform::Log::error("the battle screen has no player: content/weapons.json cannot be read");
    return std::nullopt;
  }
  return build(scene, *catalog, ship, hudCanvas, sortingLayer, buildRig);
}

PlayerPieces PlayerBuilder::build(Scene& scene, const WeaponCatalog& catalog, GameObject& ship, GameObject& hudCanvas,
                                  std::string_view sortingLayer, const RigBuild& buildRig) {
  Scene::BuildScope scope(scene);
  PlayerPieces pieces;
  pieces.shootingArea = &shootingArea(scene, catalog.shootingArea());

  // The HUD first: buttons, then the selection that switches between them.
  const WeaponButtonsLayout& layout = catalog.buttons();
  GameObject& buttons =
      uiObject(scene, hudCanvas, "WeaponButtons", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {}});
  const auto slots = slotsOfWeapons();
  std::array<WeaponManager*, kWeaponCount> managers{};
  for (int id = 1; id <= kWeaponCount; ++id) {
    const int slot = slots[static_cast<std::size_t>(id)];
    // An unequipped weapon has slot -1, which cannot index the layout, so it borrows the first
    // place. Its button still exists, since the selection receives a manager for each weapon.
    const Vec2 at = layout.slots[static_cast<std::size_t>(slot < 0 ? 0 : slot)];
    managers[static_cast<std::size_t>(id - 1)] =
        &weaponButton(scene, catalog.weapon(static_cast<AllWeapons>(id)), layout, buttons, at);
  }
  auto& selection = scene.createObject("WeaponSelection").AddComponent<WeaponSelection>();
  // Ordered by weapon id less one: the manager of id 1 is entry 0.
  selection.allPossibleWeapons = managers;
  selection.switchSound = clip(layout.switchSound);
  selection.switchVolume = layout.switchVolume;
  pieces.selection = &selection;

  // The figure: the rig under the animated figure, the guns and the fire point under its
  // arm, then the controller on the player object.
  GameObject& player = scene.createObject("Player", &ship);
  player.transform().setLocalPosition({catalog.figure().at.x, catalog.figure().at.y, 0.f});
  GameObject& figure = scene.createObject("Figure", &player);
  // Must run before armPieces, which looks for the arm and gun by name and would otherwise create
  // its own beside the rig's. An empty function skips the rig.
  if (buildRig) buildRig(figure, catalog.figure().rig, sortingLayer);
  platform::Animator* flash = nullptr;
  pieces.firePoint = &armPieces(scene, catalog, figure, sortingLayer, flash);
  pieces.arm = pieces.firePoint->parent();
  platform::AnimationEventReceiver::of(figure);
  // Has to sit on the figure itself, because PlayerController::Start fetches the animator from
  // there.
  figure.AddComponent<platform::Animator>().setController(catalog.figure().controller);
  pieces.figure = &figure;

  auto& controller = player.AddComponent<PlayerController>();
  // Must be set before the controller's Awake runs: with a null figure, Awake returns without
  // binding the reload events, and no clip would be refilled.
  controller.figure = &figure;
  controller.muzzleFlash = flash;
  pieces.player = &controller;
  return pieces;
}

}  // namespace deckguard
