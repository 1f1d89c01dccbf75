// SPDX-License-Identifier: MIT
#include "player/WeaponCatalog.h"

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"

namespace deckguard {

namespace {

using content::ContentError;
using content::Fields;
using platform::Vec2;

// Turns a JSON file into a checked catalogue of weapons and battle layout, or into nothing plus an
// error text. The physics layers are read first, because each weapon's layer names become mask
// bits through them; the weapons, shooting area, figure and buttons follow. A ContentError thrown
// on the way ends in the catch of load, so a half-filled catalogue never gets out. The shared
// instance is built on first use and only read afterwards.
constexpr std::string_view kShootingAreaLayer = "ShootingArea";

// The fallback covers an absent key only; a present but malformed value such as [3] or [1, "2"] is
// an error. The size is tested first, so the two elements exist when their types are checked.
Vec2 readVec(const Fields& f, std::string_view key, Vec2 fallback) {
  if (!f.has(key)) return fallback;
  const nlohmann::json& v = f.array(key);
  if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must be [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// The presence test runs on `f` and the lookup on `object`, so both must stand for the same JSON
// object. The result refers into `object` and is valid only as long as that lives.
const nlohmann::json& member(const nlohmann::json& object, const Fields& f, std::string_view key) {
  if (!f.has(key)) f.fail(key, "is missing");
  return object.at(std::string(key));
}

MagazineLayout readMagazine(const nlohmann::json& json, const std::string& where) {
  const Fields f(json, where);
  f.onlyKnown({"at", "icon", "iconSize", "step", "perRow", "rowStep", "bar", "frame", "size", "fullAt"});
  MagazineLayout m;
  m.at = readVec(f, "at", m.at);
  // Equal answers mean both keys or neither, so this one comparison refuses both mistakes.
  if (f.has("icon") == f.has("bar")) f.fail("icon", "or \"bar\": exactly one of them names the display");
  if (f.has("icon")) {
    m.icon = f.text("icon");
    m.iconSize = readVec(f, "iconSize", m.iconSize);
    m.step = readVec(f, "step", m.step);
    m.perRow = f.integer("perRow", m.perRow);
    m.rowStep = readVec(f, "rowStep", m.rowStep);
    if (m.perRow < 1) f.fail("perRow", "must be at least 1");
  } else {
    m.isBar = true;
    m.bar = f.text("bar");
    m.frame = f.text("frame", "");
    m.size = readVec(f, "size", m.size);
    m.fullAt = f.integer("fullAt", m.fullAt);
    if (m.fullAt < 1) f.fail("fullAt", "must be at least 1");
  }
  return m;
}

WeaponInfo readWeapon(const nlohmann::json& json, const std::string& where,
                      const std::map<std::string, int, std::less<>>& layers) {
  const Fields f(json, where);
  f.onlyKnown({"id", "name", "damage", "clip", "ammo", "fireRate", "bulletAngle", "whatToTouch", "gun", "fireSound",
               "fireVolume", "reloadSound", "reloadVolume", "magazine"});
  WeaponInfo w;
  const int id = f.integer("id");
  const auto weapon = weaponFromId(id);
  // Default is refused too, which keeps slot 0 of the catalogue unused.
  if (!weapon || *weapon == AllWeapons::Default) f.fail("id", "must be a weapon id from 1 to 8");
  w.id = *weapon;
  w.name = f.text("name");
  // The name repeats what the id already says, so an entry copied with only one of the two changed
  // is caught.
  if (w.name != weaponName(w.id)) f.fail("name", fmt::format("must be \"{}\" for id {}", weaponName(w.id), id));

  // Nested objects extend the path used in messages, for example "weapons.json: weapon 3: damage".
  const Fields damage(member(json, f, "damage"), where + ": damage");
  damage.onlyKnown({"key", "default"});
  w.damageKey = damage.text("key");
  w.defaultDamage = damage.integer("default");

  const Fields clip(member(json, f, "clip"), where + ": clip");
  clip.onlyKnown({"size", "key", "default", "max", "fromAmmo"});
  // Each way counts 0 or 1: a size together with "fromAmmo": true gives 2 and fails, while
  // "fromAmmo": false counts like an absent key.
  const int ways = static_cast<int>(clip.has("size")) + static_cast<int>(clip.has("key")) +
                   static_cast<int>(clip.boolean("fromAmmo", false));
  if (ways != 1) clip.fail("size", "or \"key\" or \"fromAmmo\": exactly one of them gives the clip");
  if (clip.has("size")) w.clipSize = clip.integer("size");
  if (clip.has("key")) {
    w.clipKey = clip.text("key");
    w.clipSize = clip.integer("default");
    w.clipMax = clip.integer("max");
    // With a max of 8, defaults 1 and 8 pass while 0 and 9 fail. A max below kClipMin fails with
    // whatever default is given.
    if (w.clipSize < WeaponInfo::kClipMin || w.clipSize > w.clipMax) {
      clip.fail("default", fmt::format("must be {} to \"max\" ({})", WeaponInfo::kClipMin, w.clipMax));
    }
  }
  w.clipFromAmmo = clip.boolean("fromAmmo", false);
  // Zero must pass, because a clip taken from the ammunition leaves clipSize at 0.
  if (w.clipSize < 0) clip.fail("size", "must not be negative");

  if (f.has("ammo")) {
    const Fields ammo(json.at("ammo"), where + ": ammo");
    ammo.onlyKnown({"key", "battleStart"});
    w.ammoKey = ammo.text("key");
    if (ammo.has("battleStart")) w.battleStartAmmo = ammo.integer("battleStart");
  }
  // Equal values are the two good cases: a shotgun without a key, or another weapon with one.
  if (isShotgun(w.id) != w.ammoKey.empty()) {
    f.fail("ammo", isShotgun(w.id) ? "must be absent: a shotgun counts only its clip" : "is missing");
  }
  // This tests whether a battle start count is present, not its value, so a count of 0 also rules
  // out "fromAmmo".
  if (w.clipFromAmmo && (w.ammoKey.empty() || w.battleStartAmmo))
    f.fail("clip", "\"fromAmmo\" needs an ammunition key");

  w.fireRate = f.number("fireRate", 0.f);
  // An absent rate reads as 0, so a once-per-tap weapon may leave it out, while an automatic one
  // fails the next check without it.
  if (firesPerTap(w.id) && w.fireRate != 0.f) f.fail("fireRate", "must be 0: this weapon fires once per tap");
  if (!firesPerTap(w.id) && !(w.fireRate > 0.f)) f.fail("fireRate", "must be above 0: this weapon fires automatically");
  w.bulletAngle = f.number("bulletAngle", 0.f);
  for (const auto& layerName : f.array("whatToTouch")) {
    if (!layerName.is_string()) f.fail("whatToTouch", "must hold layer names");
    const auto it = layers.find(layerName.get<std::string>());
    if (it == layers.end())
      f.fail("whatToTouch", fmt::format("names no physics layer: \"{}\"", layerName.get<std::string>()));
    // Bits are joined with OR, so a layer listed twice changes nothing.
    w.whatToTouch |= platform::Physics2D::layerBit(it->second);
  }
  // The end test must come first, since the mask test reads through the iterator.
  if (const auto area = layers.find(kShootingAreaLayer);
      area == layers.end() || (w.whatToTouch & platform::Physics2D::layerBit(area->second)) == 0) {
    f.fail("whatToTouch", "must include \"ShootingArea\"");
  }
  w.gun = f.text("gun");
  w.fireSound = f.text("fireSound", "");
  w.fireVolume = f.number("fireVolume", 1.f);
  w.reloadSound = f.text("reloadSound", "");
  w.reloadVolume = f.number("reloadVolume", 1.f);
  w.magazine = readMagazine(member(json, f, "magazine"), where + ": magazine");
  return w;
}

}  // namespace

std::optional<WeaponCatalog> WeaponCatalog::load(const std::filesystem::path& file, std::string& error) {
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  const std::string name = file.string();
  try {
    const Fields top(*json, name);
    top.onlyKnown({"comment", "physicsLayers", "weapons", "shootingArea", "figure", "buttons"});
    WeaponCatalog c;

    const Fields layers(member(*json, top, "physicsLayers"), name + ": physicsLayers");
    for (const auto& [layerName, value] : json->at("physicsLayers").items()) {
      const int layer = layers.integer(layerName);
      // The 32 layers match the bits of the int mask that whatToTouch holds.
      if (layer < 0 || layer > 31) layers.fail(layerName, "must be a layer from 0 to 31");
      c.layers_[layerName] = layer;
    }

    const nlohmann::json& weapons = top.array("weapons");
    // One entry more than there are weapons lets the id serve directly as index; entry 0 belongs
    // to Default and stays false.
    std::array<bool, kWeaponCount + 1> seen{};
    for (std::size_t i = 0; i < weapons.size(); ++i) {
      WeaponInfo w = readWeapon(weapons[i], fmt::format("{}: weapon {}", name, i + 1), c.layers_);
      const auto slot = static_cast<std::size_t>(w.id);
      // Checked before storing, so a repeated id cannot overwrite the earlier weapon.
      if (seen[slot]) throw ContentError{fmt::format("{}: weapon {}: id {} comes twice", name, i + 1, slot)};
      seen[slot] = true;
      c.weapons_[slot] = std::move(w);
    }
    // Starts at 1 to pass over Default. After this loop each real weapon's slot is filled, so find
    // can return a slot without asking whether it was read.
    for (std::size_t id = 1; id < seen.size(); ++id) {
      if (!seen[id])
        throw ContentError{fmt::format("{}: weapon id {} (\"{}\") is missing", name, id, kWeaponNames[id])};
    }

    const Fields area(member(*json, top, "shootingArea"), name + ": shootingArea");
    area.onlyKnown({"center", "size"});
    c.shootingArea_.center = readVec(area, "center", {});
    c.shootingArea_.size = readVec(area, "size", c.shootingArea_.size);
    c.shootingArea_.layer = c.layer(kShootingAreaLayer);
    if (c.shootingArea_.layer < 0) layers.fail(kShootingAreaLayer, "is missing");

    const Fields figure(member(*json, top, "figure"), name + ": figure");
    figure.onlyKnown({"rig", "at", "rotationOffset", "controller", "muzzleController", "muzzleFlash"});
    // Passing the field's present value as the fallback keeps the header's default when the key is
    // absent.
    c.figure_.rig = figure.text("rig", c.figure_.rig);
    c.figure_.at = readVec(figure, "at", {});
    c.figure_.rotationOffset = figure.integer("rotationOffset", c.figure_.rotationOffset);
    c.figure_.controller = figure.text("controller", c.figure_.controller);
    c.figure_.muzzleController = figure.text("muzzleController", c.figure_.muzzleController);
    c.figure_.muzzleFlash = figure.text("muzzleFlash", "");

    const Fields buttons(member(*json, top, "buttons"), name + ": buttons");
    buttons.onlyKnown({"slots", "size", "sprite", "pressedSprite", "disabledSprite", "gunSize", "gunAt", "counterAt",
                       "counterSize", "counterFontSize", "switchSound", "switchVolume"});
    WeaponButtonsLayout& b = c.buttons_;
    const nlohmann::json& slots = buttons.array("slots");
    // The count must match the fixed array, or the loop below would write past its end.
    if (slots.size() != b.slots.size()) buttons.fail("slots", "must hold three [x, y] points");
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (!slots[i].is_array() || slots[i].size() != 2 || !slots[i][0].is_number() || !slots[i][1].is_number()) {
        buttons.fail("slots", "must hold three [x, y] points");
      }
      b.slots[i] = {slots[i][0].get<float>(), slots[i][1].get<float>()};
    }
    b.size = readVec(buttons, "size", b.size);
    b.sprite = buttons.text("sprite", "");
    b.pressedSprite = buttons.text("pressedSprite", "");
    b.disabledSprite = buttons.text("disabledSprite", "");
    b.gunSize = readVec(buttons, "gunSize", b.gunSize);
    b.gunAt = readVec(buttons, "gunAt", b.gunAt);
    b.counterAt = readVec(buttons, "counterAt", b.counterAt);
    b.counterSize = readVec(buttons, "counterSize", b.counterSize);
    b.counterFontSize = buttons.number("counterFontSize", b.counterFontSize);
    b.switchSound = buttons.text("switchSound", "");
    b.switchVolume = buttons.number("switchVolume", b.switchVolume);
    return c;
  } catch (const ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

const WeaponCatalog* WeaponCatalog::get() {
  // The static is initialised once, and a failed load is kept as well: later calls return nullptr
  // without reading or logging again.
  static const std::optional<WeaponCatalog> catalog = [] {
    std::string error;
    auto loaded = load(contentRoot() / "weapons.json", error);
    if (!loaded) platform::Log::error("the weapons cannot be read: {}", error);
    return loaded;
  }();
  return catalog ? &*catalog : nullptr;
}

const WeaponInfo* WeaponCatalog::find(AllWeapons w) const {
  // Valid indices run from 1 to kWeaponCount; anything beyond the array gives nullptr, whereas
  // weapon() indexes unchecked.
  if (w == AllWeapons::Default || static_cast<std::size_t>(w) >= weapons_.size()) return nullptr;
  return &weapons_[static_cast<std::size_t>(w)];
}

int WeaponCatalog::layer(std::string_view name) const {
  const auto it = layers_.find(name);
  // Stored layers start at 0, so -1 cannot be mistaken for one.
  return it == layers_.end() ? -1 : it->second;
}

}  // namespace deckguard
