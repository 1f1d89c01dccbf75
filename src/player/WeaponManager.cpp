// SPDX-License-Identifier: MIT
#include "player/WeaponManager.h"

#include <algorithm>

#include "context/BattleContext.h"
#include "context/WeaponPopups.h"
#include "foundation/ProgressKeys.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerController.h"
#include "player/WeaponCatalog.h"

namespace deckguard {

namespace {

using platform::GameObject;
using platform::Image;
using platform::UIRect;

// The machine gun is left out although it has a bar too: its bar shows all the ammunition, so
// Start fills it by another path.
bool barShowsClip(AllWeapons w) { return w == AllWeapons::Flamethrower || w == AllWeapons::ElectricShocker; }

// Only the anchored position takes the shift; anchors, pivot and size stay the template's. Without
// a UIRect on the source, the target gets none either.
void copyRect(const GameObject& from, GameObject& to, platform::Vec2 shift) {
  const auto* rect = from.GetComponent<UIRect>();
  if (rect == nullptr) return;
  to.AddComponent<UIRect>().setLayout({.anchorMin = rect->anchorMin,
                                       .anchorMax = rect->anchorMax,
                                       .pivot = rect->pivot,
                                       .anchoredPosition = rect->anchoredPosition() + shift,
                                       .sizeDelta = rect->sizeDelta});
}

// Returns nullptr, and adds nothing, when the source draws no image of its own, as with an icon
// whose picture is a child.
Image* copyImage(const GameObject& from, GameObject& to) {
  const auto* image = from.GetComponent<Image>();
  if (image == nullptr) return nullptr;
  auto& copy = to.AddComponent<Image>();
  copy.sprite = image->sprite;
  copy.color = image->color;
  copy.raycastTarget = image->raycastTarget;
  copy.type = image->type;
  copy.preserveAspect = image->preserveAspect;
  return &copy;
}

}  // namespace

// `selectedWeapon` has to be set before this runs, because the catalogue entry is looked up once
// and kept. Without a catalogue `info_` stays null, and Init then leaves the layout's values
// alone.
void WeaponManager::Awake() {
  battle_ = BattleContext::of(*this);
  if (const WeaponCatalog* catalog = WeaponCatalog::get()) info_ = catalog->find(selectedWeapon);
  if (magazineBullet != nullptr) barFill_ = magazineBullet->GetComponent<Image>();
}

// Init comes first because it settles `magazineClip`, which the starting clip and the number of
// icons are taken from.
void WeaponManager::Start() {
  Init();
  currentClip = magazineClip;
  if (barShowsClip(selectedWeapon)) {
    const int left = ammoOr0();
    if (left >= barFullAt) {
      // The bar is scaled by `barFullAt`, not by the clip size: a clip of 40 with `barFullAt` 50
      // fills 0.8 of it.
      setBar(static_cast<float>(currentClip) / static_cast<float>(barFullAt));
    } else {
      // Less than a clip is left: the clip holds all of it and the bar shows it.
      (selectedWeapon == AllWeapons::Flamethrower ? isFlameReloaded : isElectricReloaded) = true;
      // With 20 rounds left and `barFullAt` 50 the bar stands at 0.4 and the clip is cut to 20, so
      // it never promises more shots than there are rounds.
      setBar(static_cast<float>(left) / static_cast<float>(barFullAt));
      currentClip = left;
    }
  } else if (selectedWeapon == AllWeapons::MachineGun) {
    RemoveMagazineBullet_Slider();
  } else {
    WeaponMagazineCreator();
  }
}

void WeaponManager::Init() {
  if (info_ == nullptr) return;
  // Saved values are clamped to what the weapon's rules survive (a negative damage would heal).
  damage = keys::atLeast(info_->damageKey, info_->defaultDamage, 0);
  // A weapon without an ammunition key is not counted, so its label and gun picture keep their
  // layout look.
  if (!info_->ammoKey.empty()) RefreshCounter(ammoOr0());
  // The sources are tried in order: all the ammunition as one clip, then a saved clip size held
  // between `kClipMin` and the entry's `clipMax`, then the catalogue's fixed size.
  if (info_->clipFromAmmo) {
    magazineClip = ammoOr0();
  } else if (!info_->clipKey.empty()) {
    magazineClip = keys::clampedInt(info_->clipKey, info_->clipSize, WeaponInfo::kClipMin, info_->clipMax);
  } else {
    magazineClip = info_->clipSize;
  }
  // A tap weapon never fires automatically, whatever its button says.
  if (firesPerTap(selectedWeapon)) fireRate = 0.f;
}

void WeaponManager::RefreshCounter(int bCount) {
  if (bulletCountText != nullptr) {
    bulletCountText->setText(platform::NumberFormat::count(bCount));
    // Both colours are written on each call, so a refill turns an empty weapon's counter and gun
    // back to white. A negative count also looks empty.
    bulletCountText->color = bCount <= 0 ? kEmptyCounter : platform::Color::white();
  }
  if (gunPicture != nullptr) gunPicture->color = bCount <= 0 ? kEmptyGun : platform::Color::white();
}

void WeaponManager::WeaponMagazineCreator() {
  if (isMagazineCreated || magazineBullet == nullptr) return;
  // A negative clip would turn into a huge unsigned size here; held at 0 it reserves nothing, and
  // the loop below does not run.
  bulletList.reserve(static_cast<std::size_t>(std::max(0, magazineClip)));
  for (int i = 0; i < magazineClip; ++i) {
    GameObject& icon = cloneIcon(i);
    lastIcon = &icon;
    const GameObject* picture = icon.find(kIconPicture);
    Image* image = picture != nullptr ? picture->GetComponent<Image>() : icon.GetComponent<Image>();
    // A missing image is stored as nullptr instead of being skipped, so that list positions keep
    // matching icon numbers. Code that walks `bulletList` has to test for it.
    bulletList.push_back(image);
  }
  // A counted weapon with less than a clip left shows only what is left.
  if (int* left = ammo(); left != nullptr && *left < magazineClip) {
    // With a clip of 30 and 12 rounds left, 18 icons count as emptied and icons 18 to 29 show. The
    // shotguns have no count (`ammo()` is null) and keep the full row.
    emptiedIcons = magazineClip - std::max(0, *left);
    showIconsFrom(emptiedIcons);
  }
  isMagazineCreated = true;
}

// Builds the copy part by part: the template's rectangle and image, then those of its direct
// children; deeper levels are not copied. With the default layout, icon 23 is in row 2, column 3,
// and so is shifted by (72, 45).
GameObject& WeaponManager::cloneIcon(int index) {
  const GameObject& source = *magazineBullet;
  const int row = index / std::max(1, iconsPerRow);
  const int column = index % std::max(1, iconsPerRow);
  const platform::Vec2 shift = iconStep * static_cast<float>(column) + iconRowStep * static_cast<float>(row);
  GameObject& icon = gameObject().scene().createObject(source.name(), weaponMagazine);
  copyRect(source, icon, shift);
  copyImage(source, icon);
  for (const platform::Transform* child : source.transform().children()) {
    GameObject& part = gameObject().scene().createObject(child->gameObject().name(), &icon);
    // Children get no shift, since they already move with their icon.
    copyRect(child->gameObject(), part, {});
    copyImage(child->gameObject(), part);
  }
  icon.SetActive(true);
  return icon;
}

// A `from` of 0 or less shows every icon, and one past the end hides them all. `emptiedIcons` is
// not changed here, so the caller has to set it to match.
void WeaponManager::showIconsFrom(int from) {
  for (std::size_t i = 0; i < bulletList.size(); ++i) {
    if (bulletList[i] != nullptr) bulletList[i]->setEnabled(static_cast<int>(i) >= from);
  }
}

int WeaponManager::visibleIcons() const {
  return static_cast<int>(std::count_if(bulletList.begin(), bulletList.end(),
                                        [](const Image* image) { return image != nullptr && image->enabled(); }));
}

// `emptiedIcons` is both the count of emptied icons and the index of the next one to hide, so the
// icon is hidden before the count goes up. After three shots from a full clip, icons 0 to 2 are
// hidden and the count is 3.
void WeaponManager::RemoveMagazineBullet() {
  if (emptiedIcons >= 0 && emptiedIcons < static_cast<int>(bulletList.size()) &&
      bulletList[static_cast<std::size_t>(emptiedIcons)] != nullptr) {
    bulletList[static_cast<std::size_t>(emptiedIcons)]->setEnabled(false);
  }
  ++emptiedIcons;
}

// The reverse of RemoveMagazineBullet: the count goes down first, because the last hidden icon
// sits at count - 1. A full magazine is left as it is.
void WeaponManager::AddMagazineBullet() {
  if (emptiedIcons <= 0) return;
  --emptiedIcons;
  if (emptiedIcons < static_cast<int>(bulletList.size()) &&
      bulletList[static_cast<std::size_t>(emptiedIcons)] != nullptr) {
    bulletList[static_cast<std::size_t>(emptiedIcons)]->setEnabled(true);
  }
}

void WeaponManager::FullMagazineReload() {
  switch (selectedWeapon) {
    case AllWeapons::Uzi:
    case AllWeapons::M16: {
      // After a refill the icons show what the clip can fire: a whole clip, or the rounds
      // left when they are fewer. `refillFloor` is the first icon that shows.
      const int shots = std::min(magazineClip, std::max(0, ammoOr0()));
      refillFloor = magazineClip - shots;
      showIconsFrom(refillFloor);
      // The next shot then hides the first icon still showing: with a clip of 25 and 10 rounds
      // left that is icon 15.
      emptiedIcons = refillFloor;
      break;
    }
    case AllWeapons::MachineGun:
      RemoveMagazineBullet_Slider();
      break;
    case AllWeapons::Flamethrower:
    case AllWeapons::ElectricShocker:
      // Uses the ammunition, as `currentClip` is still the old one here. 80 rounds are cut to 50
      // of 50, a full bar; 20 give 0.4.
      setBar(static_cast<float>(std::min(ammoOr0(), barFullAt)) / static_cast<float>(barFullAt));
      break;
    default:
      break;
  }
}

void WeaponManager::RemoveMagazineBullet_Slider() {
  setBar(static_cast<float>(ammoOr0()) / static_cast<float>(barFullAt));
}

// The flag chooses what the bar means. While it is set and fewer than `barFullAt` rounds are left,
// the bar follows the ammunition; otherwise it follows the clip and the flag is dropped, until a
// reload or a gift sets it again.
void WeaponManager::RemoveMagazineBullet_Flame_Slider() {
  const int left = ammoOr0();
  if (left < barFullAt && isFlameReloaded) {
    setBar(static_cast<float>(left) / static_cast<float>(barFullAt));
  } else {
    setBar(static_cast<float>(currentClip) / static_cast<float>(barFullAt));
    isFlameReloaded = false;
  }
}

// The same rule as for the flamethrower, kept with its own flag: 30 rounds left of 50 with the
// flag set give 0.6, while 80 left and a clip of 35 give 0.7.
void WeaponManager::RemoveMagazineBullet_Electric_Slider() {
  const int left = ammoOr0();
  if (left < barFullAt && isElectricReloaded) {
    setBar(static_cast<float>(left) / static_cast<float>(barFullAt));
  } else {
    setBar(static_cast<float>(currentClip) / static_cast<float>(barFullAt));
    isElectricReloaded = false;
  }
}

void WeaponManager::RefreshCounter_Gift(int count, WeaponManager& weaponGift) {
  PlayerController* player = battle_->player;
  int* left = player != nullptr ? player->ammoOf(weaponGift.selectedWeapon) : nullptr;
  const WeaponInfo* gift = weaponGift.info();
  // For an uncounted weapon, or without a controller or catalogue entry, nothing is added or
  // saved, but the display refresh and the pop below still run.
  if (left != nullptr && gift != nullptr) {
    // Tested before the rounds are added, since afterwards the count would no longer tell that the
    // launcher was empty.
    if (weaponGift.selectedWeapon == AllWeapons::RPG && *left == 0 && player->figureAnimator != nullptr) {
      player->figureAnimator->SetBool("isReloadNeeded_RPG", true);
    }
    *left += count;
    platform::ProgressStore::SetInt(gift->ammoKey, *left);
    // Made durable at once, so that a gift is not lost when the game ends before the next shot.
    platform::ProgressStore::Flush();
    weaponGift.RefreshCounter(*left);
    // The bar keeps showing the rounds left while they are fewer than a clip.
    if (weaponGift.selectedWeapon == AllWeapons::Flamethrower) weaponGift.isFlameReloaded = true;
    if (weaponGift.selectedWeapon == AllWeapons::ElectricShocker) weaponGift.isElectricReloaded = true;
  }
  // Has to follow the addition, because it reads the new ammunition. It redraws this button, not
  // `weaponGift`, which is why both must be the same one.
  FullMagazineReload();
  // The HUD's pop effect on the gifted button, when the battle screen has one.
  if (WeaponPopups* popups = battle_->weaponPopups) popups->popUp(gameObject());
}

// Gives a pointer to the controller's own count, not a copy, so a write through it changes the
// player's ammunition.
int* WeaponManager::ammo() const {
  PlayerController* player = battle_->player;
  return player != nullptr ? player->ammoOf(selectedWeapon) : nullptr;
}

// Makes "not counted" look like "empty". Where the two differ, as when the icons are built,
// `ammo()` has to be asked instead.
int WeaponManager::ammoOr0() const {
  const int* left = ammo();
  return left != nullptr ? *left : 0;
}

void WeaponManager::setBar(float fill) {
  // The clamp lets callers pass plain ratios: 1200 rounds on a scale of 1000 simply show a full
  // bar.
  if (barFill_ != nullptr) barFill_->fillAmount = platform::clamp01(fill);
}

}  // namespace deckguard
