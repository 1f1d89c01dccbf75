// SPDX-License-Identifier: MIT
#include "screens/ShipBuilder.h"

#include <initializer_list>

#include <fmt/format.h>

#include "defences/Bomb.h"
#include "defences/BombBlast.h"
#include "defences/BombShooter.h"
#include "defences/Ship.h"
#include "defences/ShipDefences.h"
#include "defences/TarBarrel.h"
#include "defences/WebShooter.h"
#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/SoundClips.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "presentation/CameraShake.h"
#include "screens/AttackTemplates.h"
#include "screens/RigBuilder.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

// Reads the ship's defence settings from JSON into a DefenceLayout, registers the templates for
// bombs, blast and web shot, and assembles the ship's object tree. defenceLayout() keeps one copy
// of the settings, and both the template registration and buildShip() work from it, so the names
// the bomb shooter stores match the templates by count and number. buildShip() makes the root and
// its rig first, since later steps look up rig parts by name, move them under the defence objects
// and hang the fire and the cannon on the hull. Templates and shooters are tied together by name
// strings alone, so a changed name has to change on both sides.
constexpr const char* kShipController = "ship";
constexpr const char* kFireController = "ship_fire";
constexpr const char* kProjectileController = "spit";
constexpr const char* kEffectsLayer = "FrontMostLayer";
constexpr int kFireOrder = 95;   // in front of the hull's parts, behind the shield
constexpr int kTarOrder = -900;  // above the lane's water strip, under every monster
constexpr int kBlastOrder = 10;  // in front of the bombs
constexpr int kShipCanvasOrder = 10;
constexpr float kBarInset = 8.f;  // the bar frame's rim, canvas units
constexpr float kHeartSize = 72.f;
constexpr float kHeartGap = 6.f;
constexpr float kShieldIconSize = 60.f;

// ---- content/defences.json ----

Vec2 readPoint(const content::Fields& f, const nlohmann::json& v, std::string_view key) {
  // The tests run in this order for a reason: v[0] and v[1] are looked at after the value is known
  // to be an array of exactly two. Input such as [3] or {"x": 1} therefore ends in fail() before a
  // second element is touched.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must hold [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// The fallback covers an absent key only; a key that is there but malformed goes through
// readPoint() and fails. `object` has to be the same JSON that `f` was made from, because `f`
// answers whether the key exists and `object` supplies the value.
Vec2 point(const content::Fields& f, const nlohmann::json& object, std::string_view key, Vec2 fallback) {
  return f.has(key) ? readPoint(f, object.at(key), key) : fallback;
}

// An absent key gives an empty list. The file's order is kept, and the builders number their
// objects by it: the first flame becomes Flame1, the first fallback target Target1.
std::vector<Vec2> points(const content::Fields& f, std::string_view key) {
  std::vector<Vec2> out;
  if (!f.has(key)) return out;
  for (const auto& v : f.array(key)) out.push_back(readPoint(f, v, key));
  return out;
}

// A nested object of `parent`, as Fields; an absent one reads as empty.
content::Fields section(const content::Fields& parent, const nlohmann::json& json, std::string_view key) {
  // The label joins the parent's where() and the key, so it grows with each level of nesting and
  // an error can name the bar inside "bars" rather than just the file.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const auto it = json.find(key);
  return content::Fields(it == json.end() ? kEmpty : *it, fmt::format("{}: {}", parent.where(), key));
}

// The raw counterpart of section(), for helpers such as point() that need the JSON beside its
// Fields. It returns a reference, so the empty object has to be static; a local one would be gone
// when the caller reads it.
const nlohmann::json& sectionJson(const nlohmann::json& json, std::string_view key) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const auto it = json.find(key);
  return it == json.end() ? kEmpty : *it;
}

// `bar` comes in by value holding the defaults, and each key replaces its own half. A file that
// gives just "at" moves the bar and leaves its size at the default 420 by 56.
DefenceLayout::Bar readBar(const content::Fields& bars, const nlohmann::json& json, std::string_view key,
                           DefenceLayout::Bar bar) {
  const nlohmann::json& b = sectionJson(json, key);
  const content::Fields f = section(bars, json, key);
  bar.at = point(f, b, "at", bar.at);
  bar.size = point(f, b, "size", bar.size);
  return bar;
}

// ---- building ----

GameObject* findPart(GameObject& under, std::string_view name) {
  // Depth-first search: a child is tested, then its whole subtree, then the next sibling. With a
  // repeated name the first one met on that walk wins. The starting object itself is not tested,
  // and the result is null when nothing matches.
  for (platform::Transform* child : under.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.name() == name) return &c;
    if (GameObject* found = findPart(c, name)) return found;
  }
  return nullptr;
}

// A defence object named `name` under `parent`, standing where the first of its rig parts
// stands, with those parts moved under it and shown: the defence's own active flag decides
// whether it is seen.
GameObject& defenceObject(Scene& scene, GameObject& figure, GameObject& parent, const char* name,
                          std::initializer_list<const char*> parts) {
  // The search for parts covers the whole figure, so a part may sit at any depth of the rig. The
  // object is returned even when no part was found; it then has no picture, but the switch-board
  // still receives something to turn on and off.
  GameObject& object = scene.createObject(name, &parent);
  bool placed = false;
  for (const char* partName : parts) {
    GameObject* part = findPart(figure, partName);
    if (part == nullptr) {
      platform::Log::warning("ship: the rig has no part \"{}\" for {}", partName, name);
      continue;
    }
    // The object takes its place before the part moves under it; placing it afterwards would drag
    // the part along. Just the first part found sets the place: for MetalGuard that is
    // metal_guard, and shield_bubble merely joins. If metal_guard were missing, shield_bubble
    // would set the place instead.
    if (!placed) object.transform().setPosition(part->transform().position());
    placed = true;
    part->transform().SetParent(&object.transform(), true);
  }
  std::vector<platform::SpriteRenderer*> renderers;
  object.GetComponentsInChildren(renderers, true);
  for (platform::SpriteRenderer* r : renderers) r->setEnabled(true);
  return object;
}

platform::SpriteRenderer& sprite(Scene& scene, GameObject& parent, const std::string& name, std::string_view spriteName,
                                 std::string_view layer, int order) {
  GameObject& o = scene.createObject(name, &parent);
  auto& r = o.AddComponent<platform::SpriteRenderer>();
  r.setSprite(spriteName);
  r.setSortingLayer(layer);
  r.setSortingOrder(order);
  return r;
}

// A bar at the top-left of the canvas: the frame, the fill inside its rim, the slider.
platform::Slider& bar(Scene& scene, GameObject& canvas, const char* name, const DefenceLayout::Bar& at,
                      std::string_view fillSprite, platform::Image*& fillImage) {
  // Both anchors sit on the canvas's top-left corner, so y counts down as a negative number: the
  // default health bar at (340, -70) has its centre 340 units from the left edge and 70 below the
  // top.
  const platform::UILayout topLeft{
      .anchorMin = {0.f, 1.f}, .anchorMax = {0.f, 1.f}, .anchoredPosition = at.at, .sizeDelta = at.size};
  GameObject& frame = uiObject(scene, canvas, name, topLeft);
  frame.AddComponent<platform::Image>().setSprite("ui/bar_frame");
  // Stretched over the frame and shrunk by the rim on each side: a bar of 420 by 56 leaves an area
  // of 404 by 40.
  GameObject& area =
      uiObject(scene, frame, "FillArea",
               {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {-2.f * kBarInset, -2.f * kBarInset}});
  // Both x anchors lie on the area's left edge and the width is zero, so the fill starts with no
  // extent; the slider receives this rect as its fillRect and drives it from there.
  GameObject& fill =
      uiObject(scene, area, "Fill", {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 1.f}, .sizeDelta = {0.f, 0.f}});
  // `fillImage` is a reference to the caller's pointer, which puts the image straight into the
  // Ship's field, where it can be recoloured later.
  fillImage = &fill.AddComponent<platform::Image>();
  fillImage->setSprite(fillSprite);
  auto& slider = frame.AddComponent<platform::Slider>();
  slider.fillRect = fill.GetComponent<platform::UIRect>();
  // The bar only shows a value; the player must not be able to drag it.
  slider.interactable = false;
  return slider;
}

void buildBars(Scene& scene, GameObject* hudCanvas, const DefenceLayout& layout, Ship& ship) {
  GameObject* canvas = hudCanvas;
  // Without a HUD canvas the bars get their own, created at the scene's top level and not under
  // the ship, so neither the ship's position nor its rocking reaches it.
  if (canvas == nullptr) {
    canvas = &scene.createObject("ShipCanvas");
    canvas->AddComponent<platform::Canvas>().sortingOrder = kShipCanvasOrder;
  }
  ship.healthBar = &bar(scene, *canvas, "ShipHealthBar", layout.healthBar, "ui/bar_fill", ship.fillImage);
  // bar() sets fillImage while it runs, so the colour can be given only after the call above.
  ship.fillImage->color = Ship::kHealthyColour;
  // Steps left from the bar's centre by half the bar, half the heart and the gap. With the default
  // layout: 340 - 210 - 36 - 6 = 88, so the heart spans 52 to 124 and ends 6 units before the
  // bar's left edge at 130.
  const Vec2 heartAt{layout.healthBar.at.x - layout.healthBar.size.x * 0.5f - kHeartSize * 0.5f - kHeartGap,
                     layout.healthBar.at.y};
  uiObject(scene, *canvas, "ShipHeart",
           {.anchorMin = {0.f, 1.f},
            .anchorMax = {0.f, 1.f},
            .anchoredPosition = heartAt,
            .sizeDelta = {kHeartSize, kHeartSize}})
      .AddComponent<platform::Image>()
      .setSprite("ui/icons/heart");
  ship.shieldBar = &bar(scene, *canvas, "ShipShieldBar", layout.shieldBar, "ui/bar_fill_blue", ship.shieldFill);
  // The metal guard's shield before its bar, as the heart before the hull's: the two bars read
  // as health and shield at a glance. Shown with the bar.
  const Vec2 shieldAt{layout.shieldBar.at.x - layout.shieldBar.size.x * 0.5f - kHeartSize * 0.5f - kHeartGap,
                      layout.shieldBar.at.y};
  GameObject& shield = uiObject(scene, *canvas, "ShipShieldIcon",
                                {.anchorMin = {0.f, 1.f},
                                 .anchorMax = {0.f, 1.f},
                                 .anchoredPosition = shieldAt,
                                 .sizeDelta = {kShieldIconSize, kShieldIconSize}});
  auto& shieldImage = shield.AddComponent<platform::Image>();
  shieldImage.setSprite("ui/icons/shield");
  shieldImage.raycastTarget = false;
  ship.shieldIcon = &shield;
}

GameObject& buildFire(Scene& scene, GameObject& hull, const DefenceLayout& layout, std::string_view shipLayer) {
  // Hung under the hull so that the flames rock with it. Each flame's point is local to ShipFire,
  // not a world position.
  GameObject& fire = scene.createObject("ShipFire", &hull);
  for (std::size_t i = 0; i < layout.flames.size(); ++i) {
    auto& flame = sprite(scene, fire, fmt::format("Flame{}", i + 1), "fx/fire_1", shipLayer, kFireOrder);
    flame.gameObject().transform().setLocalPosition({layout.flames[i].x, layout.flames[i].y, 0.f});
  }
  fire.AddComponent<platform::Animator>().setController(kFireController);
  // Starts switched off; the Ship keeps the returned object as shipFire and can turn the flames
  // and their animator on together through this one flag.
  fire.SetActive(false);
  return fire;
}

// The zones are children of the barrel so that they go on and off with it, yet their places are
// set as world positions: they belong to the lanes, wherever the barrel stands on the ship. Sizes
// arrive above zero because readDefenceLayout() refuses others.
void buildTarZones(Scene& scene, GameObject& tarBarrel, const DefenceLayout& layout) {
  for (std::size_t i = 0; i < layout.tarZones.size(); ++i) {
    const DefenceLayout::TarZone& z = layout.tarZones[i];
    GameObject& zone = scene.createObject(fmt::format("TarZone{}", i + 1), &tarBarrel);
    zone.transform().setPosition({z.at.x, z.at.y, 0.f});
    auto& collider = zone.AddComponent<platform::BoxCollider2D>(z.size);
    // A trigger reports what overlaps it without blocking it, so whatever walks the lane passes
    // through the tar.
    collider.setIsTrigger(true);
    zone.AddComponent<TarBarrel>();
    auto& slick = zone.AddComponent<platform::SpriteRenderer>();
    slick.setSprite("fx/tar_slick");
    slick.setSortingLayer(z.layer);
    slick.setSortingOrder(kTarOrder);
  }
}

void buildBombShooter(Scene& scene, GameObject& figure, GameObject& hull, const DefenceLayout& layout) {
  GameObject& object = scene.createObject("BombShooter", &hull);
  auto& shooter = object.AddComponent<BombShooter>();
  shooter.maxDis = layout.maxDis;
  shooter.minDis = layout.minDis;
  shooter.timerTH = layout.firstBombDelay;
  // Stores template names, not objects. Index 0 becomes "ShipBomb1", the same index + 1 that
  // registerShipTemplates() uses; the two loops have to keep the same numbering.
  for (std::size_t i = 0; i < layout.bombs.size(); ++i)
    shooter.bombs.push_back(shipBombTemplate(static_cast<int>(i) + 1));

  GameObject& cannon = defenceObject(scene, figure, object, "Cannon", {"cannon_base"});
  cannon.SetActive(false);  // shown by the shooter when owned
  shooter.shooterBody = &cannon;
  GameObject& muzzle = scene.createObject("Muzzle", &cannon);
  // Local to the cannon, so the spawn point follows the cannon and the rocking hull.
  muzzle.transform().setLocalPosition({layout.muzzle.x, layout.muzzle.y, 0.f});
  shooter.bombSpawnPos = &muzzle.transform();

  // The live bombs and the fallback points hang from the ship's root, which stands still
  // while the hull rocks.
  GameObject& bombs = scene.createObject("Bombs", &figure);
  // Read after the muzzle has its offset. The position is copied once, so Bombs stays at this spot
  // while the muzzle goes on moving with the hull.
  bombs.transform().setPosition(muzzle.transform().position());
  shooter.bombParent = &bombs;
  GameObject& targets = scene.createObject("BombTargets", &figure);
  for (std::size_t i = 0; i < layout.fallbackTargets.size(); ++i) {
    GameObject& t = scene.createObject(fmt::format("Target{}", i + 1), &targets);
    t.transform().setPosition({layout.fallbackTargets[i].x, layout.fallbackTargets[i].y, 0.f});
    shooter.bombTargets.push_back(&t.transform());
  }
}

// An empty name means no sound and gives null without a search in the library.
const platform::AudioClip* clipNamed(const std::string& name) {
  return name.empty() ? nullptr : platform::AudioLibrary::find(name);
}

}  // namespace

// Starts from a DefenceLayout full of defaults and passes each default as the fallback of its own
// read, so a file may leave out whatever it does not change. Each onlyKnown() list names the keys
// its section may hold; a new setting needs an entry there as well as a read, or files that use it
// are refused.
std::optional<DefenceLayout> readDefenceLayout(const std::filesystem::path& file, std::string& error) {
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    const content::Fields top(*json, file.string());
    top.onlyKnown({"comment", "ship", "fire", "bars", "bombShooter", "webShooter", "tarZones"});
    DefenceLayout l;

    const content::Fields ship = section(top, *json, "ship");
    ship.onlyKnown({"health", "flashSpeed", "showDialogue", "lifebuoyBonus"});
    l.health = ship.number("health", l.health);
    l.flashSpeed = ship.number("flashSpeed", l.flashSpeed);
    l.showDialogue = ship.number("showDialogue", l.showDialogue);
    l.lifebuoyBonus = ship.number("lifebuoyBonus", l.lifebuoyBonus);

    const content::Fields fire = section(top, *json, "fire");
    fire.onlyKnown({"flames"});
    l.flames = points(fire, "flames");

    const nlohmann::json& barsJson = sectionJson(*json, "bars");
    const content::Fields bars = section(top, *json, "bars");
    bars.onlyKnown({"health", "shield"});
    l.healthBar = readBar(bars, barsJson, "health", l.healthBar);
    l.shieldBar = readBar(bars, barsJson, "shield", l.shieldBar);

    const nlohmann::json& bombJson = sectionJson(*json, "bombShooter");
    const content::Fields bomb = section(top, *json, "bombShooter");
    bomb.onlyKnown(
        {"maxDis", "minDis", "firstDelay", "muzzle", "blastSound", "blastVolume", "fallbackTargets", "bombs"});
    l.maxDis = bomb.number("maxDis", l.maxDis);
    l.minDis = bomb.number("minDis", l.minDis);
    l.firstBombDelay = bomb.number("firstDelay", l.firstBombDelay);
    l.muzzle = point(bomb, bombJson, "muzzle", l.muzzle);
    l.blastSound = bomb.text("blastSound", "");
    l.blastVolume = bomb.number("blastVolume", l.blastVolume);
    l.fallbackTargets = points(bomb, "fallbackTargets");
    // The fallback points are required only when the file has a bombShooter section. A file
    // without the section passes with an empty list; one that merely changes maxDis there must
    // also give at least one point.
    if (top.has("bombShooter") && l.fallbackTargets.empty()) bomb.fail("fallbackTargets", "needs at least one point");
    if (bomb.has("bombs")) {
      const nlohmann::json& list = bomb.array("bombs");
      if (list.empty()) bomb.fail("bombs", "needs at least one bomb");
      // The default list already holds one level. Without this clear a file with three bombs would
      // yield four levels, with the default one standing in as ShipBomb1.
      l.bombs.clear();
      for (std::size_t i = 0; i < list.size(); ++i) {
        const content::Fields f(list[i], fmt::format("{}: bomb {}", bomb.where(), i + 1));
        f.onlyKnown({"speed", "arcHeight", "scale"});
        DefenceLayout::BombLevel b;
        b.speed = f.number("speed", b.speed);
        b.arcHeight = f.number("arcHeight", b.arcHeight);
        b.scale = f.number("scale", b.scale);
        // Stops the reading at 0 or below, so each level that reaches the bomb templates has a
        // positive speed; the default of 10 passes as well.
        if (b.speed <= 0.f) f.fail("speed", "must be above 0");
        l.bombs.push_back(b);
      }
    }

    const content::Fields web = section(top, *json, "webShooter");
    web.onlyKnown({"fireSpeed", "shotSound", "shotVolume"});
    l.fireSpeed = web.number("fireSpeed", l.fireSpeed);
    l.shotSound = web.text("shotSound", "");
    l.shotVolume = web.number("shotVolume", l.shotVolume);

    // There are no built-in zones: a file without this key leaves the lanes free of tar.
    if (top.has("tarZones")) {
      const nlohmann::json& zones = top.array("tarZones");
      for (std::size_t i = 0; i < zones.size(); ++i) {
        const content::Fields f(zones[i], fmt::format("{}: tar zone {}", file.string(), i + 1));
        f.onlyKnown({"at", "size", "layer"});
        DefenceLayout::TarZone z;
        z.at = point(f, zones[i], "at", z.at);
        z.size = point(f, zones[i], "size", z.size);
        z.layer = f.text("layer", z.layer);
        // Both axes count: a zone of 3.2 by 0 is refused too, since it would give a collider
        // without area.
        if (z.size.x <= 0.f || z.size.y <= 0.f) f.fail("size", "must be above 0 on both axes");
        l.tarZones.push_back(std::move(z));
      }
    }
    return l;
  } catch (const content::ContentError& e) {
    // Checks from the sections above end here through the exception. The half-filled layout is
    // dropped, so a caller gets either a complete layout or none.
    error = e.message;
    return std::nullopt;
  }
}

const DefenceLayout& defenceLayout() {
  // The lambda runs on the first call only, and C++ guards a local static's initialisation against
  // concurrent calls. A failed read is remembered as well: the defaults then hold for the rest of
  // the process and the error is logged once. A file edited meanwhile is not picked up.
  static const DefenceLayout layout = [] {
    std::string error;
    auto read = readDefenceLayout(contentRoot() / "defences.json", error);
    if (read) return std::move(*read);
    platform::Log::error("the ship's defences use their defaults: {}", error);
    return DefenceLayout{};
  }();
  return layout;
}

// Levels count from 1, so callers that walk a list from 0 add one.
std::string shipBombTemplate(int level) { return fmt::format("ShipBomb{}", level); }

void registerShipTemplates(platform::Engine& engine) {
  const DefenceLayout& layout = defenceLayout();
  const std::string blastSound = layout.blastSound;
  const float blastVolume = layout.blastVolume;
  for (std::size_t i = 0; i < layout.bombs.size(); ++i) {
    // The level, the sound's name and the volume are captured by value, because the template
    // functions run long after this function has returned.
    const DefenceLayout::BombLevel level = layout.bombs[i];
    engine.registerTemplate(shipBombTemplate(static_cast<int>(i) + 1),
                            [level, blastSound, blastVolume](Scene& scene) -> GameObject& {
                              GameObject& root = scene.createObject("ShipBomb");
                              root.transform().setLocalScale({level.scale, level.scale, 1.f});
                              auto& r = root.AddComponent<platform::SpriteRenderer>();
                              r.setSprite("fx/bomb");
                              r.setSortingLayer(kEffectsLayer);
                              auto& bomb = root.AddComponent<Bomb>();
                              bomb.speed = level.speed;
                              bomb.arcHeight = level.arcHeight;
                              // The clip is looked up when a bomb is created, not when the
                              // template is registered.
                              bomb.blastSound = clipNamed(blastSound);
                              bomb.blastVolume = blastVolume;
                              // Holds only the blast's name, so it does not matter that the
                              // blast's own template is registered after the bombs.
                              bomb.initiatedItem = kShipBombBlastTemplate;
                              return root;
                            });
  }
  engine.registerTemplate(kShipBombBlastTemplate, [](Scene& scene) -> GameObject& {
    GameObject& root = scene.createObject(kShipBombBlastTemplate);
    auto& r = root.AddComponent<platform::SpriteRenderer>();
    r.setSprite("fx/explosion_burst");
    r.setSortingLayer(kEffectsLayer);
    r.setSortingOrder(kBlastOrder);
    root.AddComponent<BombBlast>();
    return root;
  });
  // The web shot's picture in the parts the projectiles' animation keys: it flies as its
  // look and bursts into a net on its victim.
  engine.registerTemplate(kWebShotTemplate, [](Scene& scene) -> GameObject& {
    GameObject& root = scene.createObject(kWebShotTemplate);
    GameObject& looks = scene.createObject("Looks", &root);
    sprite(scene, looks, "Look", "fx/web_shot", kEffectsLayer, 0);
    // Hidden at first, so a fresh shot shows its Look alone. The names Looks, Look and Splash and
    // their nesting have to stay as they are, because the controller below finds the parts by
    // them.
    sprite(scene, root, "Splash", "fx/web_net", kEffectsLayer, 0).gameObject().SetActive(false);
    root.AddComponent<platform::Animator>().setController(kProjectileController);
    return root;
  });
}

GameObject& buildShip(Scene& scene, const ShipPlacement& placement) {
  const DefenceLayout& layout = defenceLayout();
  // Made before the first object and held until the return, so the whole tree is put together
  // inside one scope.
  Scene::BuildScope scope(scene);

  GameObject& root = scene.createObject("Ship");
  root.transform().setPosition({placement.at.x, placement.at.y, 0.f});
  auto& animator = root.AddComponent<platform::Animator>();
  // RigBuilder may return no hull. An empty one then takes its place, because the fire, the
  // defences and the bomb shooter all need a parent; parts the rig lacks are reported by
  // defenceObject().
  GameObject* hullPart = RigBuilder::build(scene, root, placement.figure, placement.layer);
  GameObject& hull = hullPart != nullptr ? *hullPart : scene.createObject("hull", &root);

  // The controller sits right under the root, whose Animator it shakes.
  auto& ship = scene.createObject("ShipController", &root).AddComponent<Ship>();
  ship.hitSfx_clip = SoundClips::find("Ship", "hitSfx_clip");
  ship.health = layout.health;
  ship.flashSpeed = layout.flashSpeed;
  ship.showDialogue = layout.showDialogue;
  ship.lifebuoyBonus = layout.lifebuoyBonus;
  buildBars(scene, placement.hudCanvas, layout, ship);
  ship.shipFire = &buildFire(scene, hull, layout, placement.layer);

  // The switch-board first, so that it has switched the defences before their own
  // components wake.
  GameObject& managerObject = scene.createObject("ShipDefences", &hull);
  auto& manager = managerObject.AddComponent<ShipDefences>();
  GameObject& defences = scene.createObject("Defences", &managerObject);
  manager.container = &defences;
  // `root` is passed as the figure to search, while the new object goes under Defences. Since
  // Defences hangs below the hull, parts moved there still rock with the ship.
  manager.webShooter = &defenceObject(scene, root, defences, "Webo", {"webo_base"});
  auto& webo = manager.webShooter->AddComponent<WebShooter>();
  webo.spitBullet = kWebShotTemplate;
  webo.fireSpeed = layout.fireSpeed;
  webo.shotSound = clipNamed(layout.shotSound);
  webo.shotVolume = layout.shotVolume;
  // The hit's sound and volume come from the attack templates' layout, unlike the shot's own sound
  // above, which is a defence setting.
  webo.webHitSound = clipNamed(AttackTemplates::layout().webShotHitSound);
  webo.webHitVolume = AttackTemplates::layout().webShotHitVolume;
  manager.spikes = &defenceObject(scene, root, defences, "Spike", {"spikes"});
  manager.lifebuoy = &defenceObject(scene, root, defences, "Lifebuoy", {"lifebuoy"});
  manager.metalGuard = &defenceObject(scene, root, defences, "MetalGuard", {"metal_guard", "shield_bubble"});
  manager.tarBarrel = &defenceObject(scene, root, defences, "TarBarrel", {"tar_barrel"});
  buildTarZones(scene, *manager.tarBarrel, layout);

  buildBombShooter(scene, root, hull, layout);

  if (placement.camera != nullptr) placement.camera->AddComponent<CameraShake>();
  // Set last, after the rig parts have moved under their defence objects, so the controller meets
  // the tree in its final shape.
  animator.setController(kShipController);
  return root;
}

}  // namespace deckguard::screens
