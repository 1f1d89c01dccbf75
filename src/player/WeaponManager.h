// SPDX-License-Identifier: MIT
// One weapon button of the battle: the weapon's battle values (damage, clip size, fire rate,
// spread, aiming layers), the clip it keeps while another weapon is in hand, its ammunition
// counter and its magazine display (a row of bullet icons, or a fill bar for the machine gun,
// the flamethrower and the electric shocker). The ammunition itself lives in the player
// controller, which this button reads and, for gifts, changes.
//
// Hooks: Awake (creation) takes the bar's fill image from `magazineBullet`;
// Start (first activation, which WeaponSelection causes for the equipped buttons) loads the
// values from the saved progress, fills the clip and builds the magazine display.
//
// Ownership: the labels, images and objects named here belong to the button's tree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/AllWeapons.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace platform {
class AudioClip;
class Button;
class Image;
class Label;
}  // namespace platform

namespace deckguard {

class BattleContext;

struct WeaponInfo;

class WeaponManager : public platform::Component {
 public:
  using AllWeapons = deckguard::AllWeapons;

  AllWeapons selectedWeapon = AllWeapons::Default;  // layout: which weapon this button is
  float fireRate = 0.f;                             // automatic shots per second; 0 = per tap
  float bulletAngle = 0.f;                          // spread half-angle, degrees
  int damage = 10;                                  // damage of one shot
  int aimMask = 0;                                  // physics layer mask of the aiming ray
  int magazineClip = 0;                             // clip size
  platform::Label* bulletCountText = nullptr;       // the ammunition counter
  int currentClip = 0;                              // shots left in this weapon's clip
  bool isMagazineCreated = false;                   // the bullet icons exist
  std::vector<platform::Image*> bulletList;         // icon images; index 0 empties first
  platform::GameObject* weaponMagazine = nullptr;   // the magazine display
  platform::GameObject* magazineBullet = nullptr;   // the bullet-icon template, or the bar's fill
  bool isFlameReloaded = false;                     // the bar shows the ammunition, not the clip
  bool isElectricReloaded = false;
  const platform::AudioClip* fireSound = nullptr;
  float fireVolume = 1.f;
  const platform::AudioClip* reloadSound = nullptr;
  float reloadVolume = 1.f;
  platform::GameObject* lastIcon = nullptr;  // the icon created last
  int emptiedIcons = 0;                      // emptied icons from the front
  int refillFloor = 0;                       // lower bound of a partial refill

  // Layout of the icons built from the template: the offset from one icon to the next, how
  // many make a row, and the offset between rows (design units).
  platform::Vec2 iconStep{0.f, 15.f};
  int iconsPerRow = 10;
  platform::Vec2 iconRowStep{36.f, 0.f};
  // The bar's count that fills it (1000 for the machine gun, 50 for the flamethrower and
  // the electric shocker).
  int barFullAt = 50;
  // The button's looks, switched by WeaponSelection.
  platform::Button* button = nullptr;
  platform::Image* buttonImage = nullptr;
  platform::Image* gunPicture = nullptr;  // the gun inside the ring, dimmed while no round is left

  // An empty weapon's counter in the palette's red and its gun dimmed: it reads as empty
  // before a tap on it finds out.
  static constexpr platform::Color kEmptyCounter{0.96f, 0.28f, 0.3f, 1.f};
  static constexpr platform::Color kEmptyGun{0.55f, 0.55f, 0.6f, 0.75f};

  // Loads damage and clip size for this button's weapon and writes the ammunition counter.
  void Init();
  void SaveCurrentClip(int clip) { currentClip = clip; }
  // Writes `bCount` into the counter label; at 0 the counter turns red and the gun dims.
  void RefreshCounter(int bCount);
  // Builds the bullet icons once.
  void WeaponMagazineCreator();
  // Empties the next icon (icon weapons); past the last icon only the index advances.
  void RemoveMagazineBullet();
  // Fills the last emptied icon again (one shotgun shell).
  void AddMagazineBullet();
  // Refreshes the magazine display after a whole-clip reload or an ammunition gift, while
  // `currentClip` still holds the clip as it was before.
  void FullMagazineReload();
  // The bars after a shot: machine gun, flamethrower, electric shocker.
  void RemoveMagazineBullet_Slider();
  void RemoveMagazineBullet_Flame_Slider();
  void RemoveMagazineBullet_Electric_Slider();
  // Adds `count` rounds won from a gift to `weaponGift`'s weapon (called with the receiving
  // button as both this and `weaponGift`), saves them and refreshes the display.
  void RefreshCounter_Gift(int count, WeaponManager& weaponGift);

  // The weapon's catalogue entry, or nullptr when the catalogue cannot be read.
  const WeaponInfo* info() const { return info_; }
  // The name of an icon's picture (a child of the bullet-icon template and of each copy).
  static constexpr const char* kIconPicture = "Image";

  // The bar's fill image (bar weapons), the image of `magazineBullet`.
  platform::Image* barFill() const { return barFill_; }
  // How many icons show now.
  int visibleIcons() const;

  void Awake() override;
  void Start() override;

 private:
  // The weapon's ammunition in the player controller; nullptr for the shotguns, or without
  // a controller.
  int* ammo() const;
  int ammoOr0() const;
  void setBar(float fill);
  // Shows icons from `from` on and hides those before, the count of the shots left.
  void showIconsFrom(int from);
  platform::GameObject& cloneIcon(int index);

  const WeaponInfo* info_ = nullptr;
  platform::Image* barFill_ = nullptr;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
