// SPDX-License-Identifier: MIT
// The weapons as content/weapons.json describes them: per weapon its saved keys and battle
// values, the layout values of its button, its sounds, its gun picture and its magazine
// display; then the shooting area, the player figure and the HUD's weapon buttons.
//
// The file is read once per process (`get()`); a broken file is reported once, naming the
// file and the entry, and reads as no catalogue, so the battle screen is built without the
// player's pieces instead of crashing.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/AllWeapons.h"
#include "platform/core/Math.h"

namespace deckguard {

// How a weapon's remaining shots are drawn: a row of bullet icons or a fill bar.
struct MagazineLayout {
  bool isBar = false;
  // The display's bottom-left corner from its weapon button's centre (design units): the
  // ammunition reads on the button it belongs to.
  platform::Vec2 at{-70.f, 76.f};
  // Icons: the picture, its size, the offset from one icon to the next, how many make a row
  // and the offset from one row to the next (design units).
  std::string icon;
  platform::Vec2 iconSize{30.f, 12.f};
  platform::Vec2 step{0.f, 15.f};
  int perRow = 10;
  platform::Vec2 rowStep{36.f, 0.f};
  // Bars: the fill and frame pictures, the bar's size, and the count that fills it.
  std::string bar;
  std::string frame;
  platform::Vec2 size{300.f, 40.f};
  int fullAt = 50;
};

struct WeaponInfo {
  AllWeapons id = AllWeapons::Default;
  std::string name;
  std::string damageKey;
  int defaultDamage = 0;
  // The clip: a fixed size, a stored size (clipKey with clipSize as its absent default), or
  // as large as the ammunition the weapon starts the battle with. A stored size is clamped
  // to [kClipMin, clipMax] when it is read: the shop never sells more than clipMax, and a
  // damaged save may hold anything.
  static constexpr int kClipMin = 1;
  int clipSize = 0;
  std::string clipKey;
  int clipMax = 0;
  bool clipFromAmmo = false;
  // The ammunition key ("" for the shotguns, which count only their clip). A weapon with a
  // battle start count starts every battle with it and only writes its key.
  std::string ammoKey;
  std::optional<int> battleStartAmmo;
  float fireRate = 0.f;
  float bulletAngle = 0.f;
  int whatToTouch = 0;  // physics layer mask
  std::string gun;      // sprite
  std::string fireSound;
  float fireVolume = 1.f;
  std::string reloadSound;
  float reloadVolume = 1.f;
  MagazineLayout magazine;
};

struct ShootingAreaLayout {
  platform::Vec2 center{};
  platform::Vec2 size{10.f, 10.f};
  int layer = 0;
};

struct PlayerFigureLayout {
  std::string rig = "player";
  platform::Vec2 at{};  // on the ship, from the ship's origin
  int rotationOffset = 0;
  std::string controller = "player";
  std::string muzzleController = "player_muzzle";
  std::string muzzleFlash;
};

struct WeaponButtonsLayout {
  std::array<platform::Vec2, 3> slots{};  // centre of each slot's button, design units
  platform::Vec2 size{140.f, 140.f};
  std::string sprite, pressedSprite, disabledSprite;
  platform::Vec2 gunSize{118.f, 56.f};
  platform::Vec2 gunAt{};
  platform::Vec2 counterAt{};
  platform::Vec2 counterSize{130.f, 40.f};
  float counterFontSize = 30.f;
  std::string switchSound;  // a weapon switch
  float switchVolume = 1.f;
};

class WeaponCatalog {
 public:
  // Reads and checks a catalogue file; nothing (with `error` naming the file and entry) on
  // any mistake.
  static std::optional<WeaponCatalog> load(const std::filesystem::path& file, std::string& error);
  // The game's catalogue, content/weapons.json, read on first use; nullptr when it is broken.
  static const WeaponCatalog* get();

  // The weapon with that id, or nullptr for Default.
  const WeaponInfo* find(AllWeapons w) const;
  const WeaponInfo& weapon(AllWeapons w) const { return weapons_[static_cast<std::size_t>(w)]; }
  // The physics layer with that name, or -1.
  int layer(std::string_view name) const;

  const ShootingAreaLayout& shootingArea() const { return shootingArea_; }
  const PlayerFigureLayout& figure() const { return figure_; }
  const WeaponButtonsLayout& buttons() const { return buttons_; }

 private:
  std::array<WeaponInfo, kWeaponCount + 1> weapons_{};
  std::map<std::string, int, std::less<>> layers_;
  ShootingAreaLayout shootingArea_;
  PlayerFigureLayout figure_;
  WeaponButtonsLayout buttons_;
};

}  // namespace deckguard
