// SPDX-License-Identifier: MIT
#include "screens/ExplosiveTemplates.h"

#include <fmt/format.h>

#include "explosives/AirStrike.h"
#include "explosives/DragController.h"
#include "explosives/DropZone.h"
#include "explosives/GasolineCan.h"
#include "explosives/MustardGasCloud.h"
#include "explosives/PowerupButton.h"
#include "explosives/PowerupController.h"
#include "explosives/PowerupManager.h"
#include "explosives/PowerupSlots.h"
#include "explosives/Skull.h"
#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/TextOutline.h"
#include "monsters/AnchorDrop.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSettingsLoader.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

constexpr const char* kWaveTag = "Wave";
constexpr const char* kGasolineTag = "Gasoline";

// ---- content/explosives.json ----

Vec2 readPoint(const content::Fields& f, const nlohmann::json& v, std::string_view key) {
  // Size and types are checked before the elements are read, and the return below relies on f.fail
  // not coming back. Whole numbers pass as well, so [1, 2.5] gives {1, 2.5}, while [1] or [1, "2"]
  // is refused under the given key.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must hold [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// The fallback stands in for an absent key only; a key that is present but malformed is an error,
// so a typing mistake in the file never turns silently into the default.
Vec2 point(const content::Fields& f, const nlohmann::json& object, std::string_view key, Vec2 fallback) {
  return f.has(key) ? readPoint(f, object.at(key), key) : fallback;
}

// The fallback goes through the same check as a value from the file, so a caller has to pass one
// above 0.
float positive(const content::Fields& f, std::string_view key, float fallback) {
  const float v = f.number(key, fallback);
  // Written as a negated comparison so that NaN is refused too; v <= 0.f would let it through.
  if (!(v > 0.f)) f.fail(key, "must be above 0");
  return v;
}

// An absent key gives a default-constructed Color, the same value ExplosiveVisual::Part starts its
// tint with.
platform::Color colour(const content::Fields& f, std::string_view key) {
  platform::Color c{};
  if (f.has(key) && !platform::Color::parseHtml(f.text(key).c_str(), c))
    f.fail(key, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
  return c;
}

// Returns a reference into the parsed document, not a copy, so the document must outlive its use.
// The callers keep it in a const reference or pass it straight on while the whole file is being
// read.
const nlohmann::json& section(const content::Fields& f, const nlohmann::json& json, std::string_view key) {
  if (!f.has(key) || !json.at(key).is_object()) f.fail(key, "must be an object");
  return json.at(key);
}

ExplosiveVisual::Part readPart(const nlohmann::json& json, const std::string& where) {
  const content::Fields f(json, where);
  f.onlyKnown({"name", "sprite", "at", "scale", "angle", "tint", "layer", "order"});
  ExplosiveVisual::Part p;
  p.name = f.text("name", "Part");
  p.sprite = f.text("sprite");
  p.at = point(f, json, "at", {});
  p.scale = positive(f, "scale", 1.f);
  p.angle = f.number("angle", 0.f);
  p.tint = colour(f, "tint");
  // The default is the member's own initialiser, so the fallback layer is written once, in the
  // header. The other readers use the same pattern for sizes, speeds and radii.
  p.layer = f.text("layer", p.layer);
  p.order = f.integer("order", 0);
  return p;
}

// Reads the block that the can, the cloud, the anchor, the skull, the strike, the iceberg and the
// free effects share. `named` is set for entries of "effects", whose name sits in the same object
// as the visual; elsewhere the name belongs to the enclosing section, and a "name" here is refused
// as unknown.
ExplosiveVisual readVisual(const nlohmann::json& json, const std::string& where, bool named = false) {
  const content::Fields f(json, where);
  if (named) {
    f.onlyKnown({"name", "controller", "parts", "particles", "life"});
  } else {
    f.onlyKnown({"controller", "parts", "particles", "life"});
  }
  ExplosiveVisual v;
  v.controller = f.text("controller", "");
  int i = 0;
  // The counter is raised inside the message, so parts are numbered from 1 in errors: the first
  // reads "..., part 1".
  for (const auto& p : f.array("parts")) v.parts.push_back(readPart(p, fmt::format("{}, part {}", where, ++i)));
  if (f.has("particles")) {
    // A name, or {"effect": name, "at": [x, y]} for particles away from the root.
    for (const auto& p : f.array("particles")) {
      // An empty string does not match here and falls through to the object check below, which
      // refuses it with the same message as a number or a list.
      if (p.is_string() && !p.get<std::string>().empty()) {
        v.particles.push_back({p.get<std::string>(), {}});
        continue;
      }
      if (!p.is_object()) f.fail("particles", "must list particle effects");
      const content::Fields pf(p, where + ": particles");
      pf.onlyKnown({"effect", "at"});
      v.particles.push_back({pf.text("effect"), point(pf, p, "at", {})});
    }
  }
  // Zero, also the default, means no timed removal: buildVisual schedules a Destroy just for a
  // life above 0.
  v.life = f.number("life", 0.f);
  if (v.life < 0.f) f.fail("life", "must not be below 0");
  return v;
}

ExplosiveContent::Kind readKind(const nlohmann::json& json, const std::string& where) {
  const content::Fields f(json, where);
  f.onlyKnown(
      {"id", "sprite", "scale", "speed", "arcHeight", "damageRadius", "damage", "blastSound", "throwSound", "leaves"});
  ExplosiveContent::Kind k;
  // The id is checked before anything else is stored, because readContent turns it into an index
  // into its table of kinds.
  const auto id = ExplosiveKinds::fromId(f.integer("id"));
  if (!id) f.fail("id", "must be an explosive id 1..10");
  k.id = *id;
  k.sprite = f.text("sprite");
  k.scale = positive(f, "scale", 1.f);
  // k still holds the header's initialisers at this point, so a missing speed, arc height or
  // damage radius keeps the value declared there.
  k.speed = positive(f, "speed", k.speed);
  k.arcHeight = f.number("arcHeight", k.arcHeight);
  k.damageRadius = positive(f, "damageRadius", k.damageRadius);
  k.damage = f.integer("damage", 0);
  k.blastSound = f.text("blastSound", "");
  k.throwSound = f.text("throwSound", "");
  k.leaves = f.text("leaves", "");
  return k;
}

// Builds the whole content or leaves through an exception; the caller never sees a half-filled
// one. Each block makes its own Fields with a longer `where`, so an error names the section it
// came from. Names that refer to other entries are not resolved here but in checkNames, once all
// of them have been read.
ExplosiveContent readContent(const nlohmann::json& json, const std::string& where) {
  const content::Fields top(json, where);
  top.onlyKnown({"comment", "item", "splash", "icebergLanding", "bombasticHeight", "waveBands", "kinds", "gasolineCan",
                 "mustardCloud", "anchor", "skull", "airStrike", "icebergEffect", "effects", "buttons"});
  ExplosiveContent c;
  {
    const nlohmann::json& j = section(top, json, "item");
    const content::Fields f(j, where + ": item");
    f.onlyKnown({"layer", "order", "trigger", "throwSound", "dropSound"});
    c.itemLayer = f.text("layer", c.itemLayer);
    c.itemOrder = f.integer("order", c.itemOrder);
    c.trigger = point(f, j, "trigger", c.trigger);
    c.throwSound = f.text("throwSound", "");
    c.dropSound = f.text("dropSound", "");
  }
  c.splash = top.text("splash");
  c.icebergLanding = point(top, json, "icebergLanding", c.icebergLanding);
  c.bombasticHeight = top.number("bombasticHeight", 0.f);
  int i = 0;
  for (const auto& b : top.array("waveBands")) {
    const content::Fields f(b, fmt::format("{}: wave band {}", where, ++i));
    f.onlyKnown({"layer", "top", "bottom"});
    ExplosiveContent::WaveBand band{f.text("layer"), f.number("top", 0.f), f.number("bottom", 0.f)};
    // buildBattle uses top minus bottom as the height of the band's collider, so equal or swapped
    // values are refused here. NaN fails the test as well.
    if (!(band.top > band.bottom)) f.fail("bottom", "must lie below top");
    c.waveBands.push_back(band);
  }

  // The table gets its full size first and is then filled by id, so the order of entries in the
  // file does not matter: id 3 lands at index 2 wherever it is listed. ExplosiveContent::kind()
  // indexes without a check and depends on this layout.
  c.kinds.resize(ExplosiveKinds::kCount);
  std::array<bool, ExplosiveKinds::kCount> seen{};
  i = 0;
  for (const auto& k : top.array("kinds")) {
    ExplosiveContent::Kind kind = readKind(k, fmt::format("{}: kind {}", where, ++i));
    const auto index = static_cast<std::size_t>(ExplosiveKinds::number(kind.id) - 1);
    // Without this test a second entry with the same id would overwrite the first without a word.
    if (seen[index]) top.fail("kinds", fmt::format("lists id {} twice", ExplosiveKinds::number(kind.id)));
    seen[index] = true;
    c.kinds[index] = std::move(kind);
  }
  // A slot that was never filled would still hold a default Kind, whose id is Dynamite, and would
  // register and draw under the wrong id. The message adds 1 to get back from index to id: an
  // empty slot 4 is reported as id 5.
  for (std::size_t k = 0; k < seen.size(); ++k) {
    if (!seen[k]) top.fail("kinds", fmt::format("has no entry for id {}", k + 1));
  }

  {
    const nlohmann::json& j = section(top, json, "gasolineCan");
    const content::Fields f(j, where + ": gasolineCan");
    f.onlyKnown({"name", "radius", "collider", "blast", "blastSound", "visual"});
    c.gasolineCan.name = f.text("name");
    c.gasolineCan.radius = positive(f, "radius", c.gasolineCan.radius);
    c.gasolineCan.collider = point(f, j, "collider", c.gasolineCan.collider);
    c.gasolineCan.blast = f.text("blast", "");
    c.gasolineCan.blastSound = f.text("blastSound", "");
    c.gasolineCan.visual = readVisual(section(f, j, "visual"), where + ": gasolineCan visual");
  }
  {
    const nlohmann::json& j = section(top, json, "mustardCloud");
    const content::Fields f(j, where + ": mustardCloud");
    f.onlyKnown({"name", "duration", "visual"});
    c.mustardCloud.name = f.text("name");
    c.mustardCloud.duration = positive(f, "duration", c.mustardCloud.duration);
    c.mustardCloud.visual = readVisual(section(f, j, "visual"), where + ": mustardCloud visual");
  }
  {
    const nlohmann::json& j = section(top, json, "anchor");
    const content::Fields f(j, where + ": anchor");
    f.onlyKnown({"name", "collider", "visual"});
    c.anchor.name = f.text("name");
    c.anchor.collider = point(f, j, "collider", c.anchor.collider);
    c.anchor.visual = readVisual(section(f, j, "visual"), where + ": anchor visual");
  }
  {
    const nlohmann::json& j = section(top, json, "skull");
    const content::Fields f(j, where + ": skull");
    f.onlyKnown({"name", "collider", "visual"});
    c.skull.name = f.text("name");
    c.skull.collider = positive(f, "collider", c.skull.collider);
    c.skull.visual = readVisual(section(f, j, "visual"), where + ": skull visual");
    // The skull template takes the last part's sprite as the ripple and those before it as the
    // skull, so it needs at least one of each. With no parts at all its back() and end() - 1 would
    // be undefined.
    if (c.skull.visual.parts.size() < 2) f.fail("visual", "needs the skull and its ripple");
  }
  {
    const nlohmann::json& j = section(top, json, "airStrike");
    const content::Fields f(j, where + ": airStrike");
    f.onlyKnown({"name", "at", "radius", "blast", "blastSound", "part", "parts", "visual"});
    auto& s = c.airStrike;
    s.name = f.text("name");
    s.at = point(f, j, "at", {});
    s.radius = positive(f, "radius", s.radius);
    s.blast = f.text("blast", "");
    s.blastSound = f.text("blastSound", "");
    // One look shared by the falling parts: sprite, layer, order, tint and scale come from here,
    // while the entries of "parts" below give each one its place and speed.
    s.part = readPart(section(f, j, "part"), where + ": airStrike part");
    int n = 0;
    for (const auto& p : f.array("parts")) {
      const content::Fields pf(p, fmt::format("{}: airStrike part {}", where, ++n));
      pf.onlyKnown({"at", "speed"});
      s.parts.push_back({point(pf, p, "at", {}), positive(pf, "speed", 10.f)});
    }
    if (s.parts.empty()) f.fail("parts", "needs at least one falling part");
    s.visual = readVisual(section(f, j, "visual"), where + ": airStrike visual");
  }
  {
    const nlohmann::json& j = section(top, json, "icebergEffect");
    const content::Fields f(j, where + ": icebergEffect");
    f.onlyKnown({"name", "visual", "sheets"});
    c.icebergEffect.name = f.text("name");
    c.icebergEffect.visual = readVisual(section(f, j, "visual"), where + ": icebergEffect visual");
    // The sheets are optional. Left out, sheetSprite stays empty and buildIceberg makes the
    // iceberg without any ice on the lanes.
    if (f.has("sheets")) {
      const nlohmann::json& sj = section(f, j, "sheets");
      const content::Fields sf(sj, where + ": icebergEffect sheets");
      sf.onlyKnown({"sprite", "order"});
      c.icebergEffect.sheetSprite = sf.text("sprite");
      c.icebergEffect.sheetOrder = sf.integer("order", c.icebergEffect.sheetOrder);
    }
  }
  i = 0;
  for (const auto& e : top.array("effects")) {
    const std::string at = fmt::format("{}: effect {}", where, ++i);
    const content::Fields f(e, at);
    // No onlyKnown call is needed beside this one, as readVisual checks the keys of the same
    // object and, with `named` true, accepts "name".
    c.effects.push_back({f.text("name"), readVisual(e, at, true)});
  }
  {
    const nlohmann::json& j = section(top, json, "buttons");
    const content::Fields f(j, where + ": buttons");
    f.onlyKnown({"comment", "anchor", "places", "size", "frame", "pressed", "locked", "lock", "wait", "iconSize",
                 "badge", "badgeSize", "badgeAt", "fontSize"});
    auto& b = c.buttons;
    b.anchor = point(f, j, "anchor", b.anchor);
    const nlohmann::json& places = f.array("places");
    // The count has to match the fixed array before the loop below writes into it by index; a
    // fifth place would write past its end.
    if (places.size() != b.places.size()) f.fail("places", "must hold four [x, y] places");
    for (std::size_t p = 0; p < places.size(); ++p) b.places[p] = readPoint(f, places[p], "places");
    b.size = point(f, j, "size", b.size);
    b.frame = f.text("frame");
    b.pressed = f.text("pressed", "");
    b.locked = f.text("locked");
    b.lock = f.text("lock");
    b.wait = f.text("wait");
    b.iconSize = point(f, j, "iconSize", b.iconSize);
    b.badge = f.text("badge");
    b.badgeSize = point(f, j, "badgeSize", b.badgeSize);
    b.badgeAt = point(f, j, "badgeAt", b.badgeAt);
    b.fontSize = positive(f, "fontSize", b.fontSize);
  }
  return c;
}

// Every template a kind or a part names must be one of the file's own.
void checkNames(const ExplosiveContent& c, const std::string& where) {
  // Collects the names that registerWith will register from this content, apart from the ten item
  // templates, so none of the checked fields can point at an item.
  std::vector<std::string> known{c.gasolineCan.name, c.mustardCloud.name, c.anchor.name,
                                 c.skull.name,       c.airStrike.name,    c.icebergEffect.name};
  for (const auto& e : c.effects) known.push_back(e.name);
  const auto require = [&](const std::string& name, std::string_view by) {
    // An empty name passes, since leaving nothing or having no blast is allowed in general. The
    // kinds that cannot do without one are checked separately at the end.
    if (name.empty() || std::find(known.begin(), known.end(), name) != known.end()) return;
    throw content::ContentError{fmt::format("{}: {} names \"{}\", which is not defined", where, by, name)};
  };
  for (const auto& k : c.kinds) require(k.leaves, fmt::format("kind {}", ExplosiveKinds::number(k.id)));
  require(c.splash, "splash");
  require(c.gasolineCan.blast, "gasolineCan");
  require(c.airStrike.blast, "airStrike");
  // These three names are constants in the code that buildBattle hands to the controller, so the
  // file has to define them even if nothing in it refers to them.
  require(ExplosiveTemplates::kDynamiteEffect, "the dynamite");
  require(ExplosiveTemplates::kBombasticEffect, "the bombastic");
  require(ExplosiveTemplates::kIcebergEffect, "the iceberg");
  // The kinds that leave something need it named.
  for (const ExplosiveId id :
       {ExplosiveId::Gasoline, ExplosiveId::Mustard, ExplosiveId::Anchor, ExplosiveId::Skull, ExplosiveId::AirStrike}) {
    // The first loop let an empty name through, so the kinds whose effect is the object they leave
    // behind are checked once more here. kind() is usable because readContent has already made
    // sure that all ids are filled.
    if (c.kind(id).leaves.empty())
      throw content::ContentError{
          fmt::format("{}: kind {} must name what it leaves (\"leaves\")", where, ExplosiveKinds::number(id))};
  }
}

// ---- building ----

std::optional<platform::ParticleSettings> particlesOf(const std::string& name) {
  // A particle effect that cannot be read is logged and left out instead of making the whole
  // content fail: the rest of the visual is still built.
  auto settings = platform::ParticleSettingsLoader::load(contentRoot(), name);
  if (!settings) platform::Log::error("explosives: particle effect \"{}\" cannot be read; it is left out", name);
  return settings;
}

// The pointers are not owned. They refer to objects and components of the scene and hold as long
// as the root and its parts do.
struct BuiltVisual {
  GameObject* root = nullptr;
  std::vector<platform::SpriteRenderer*> sprites;  // in the order of the parts
};

// The visual's parts under `root`, its particles and its animator.
BuiltVisual buildVisual(Scene& scene, GameObject& root, const ExplosiveVisual& v,
                        const std::vector<std::optional<platform::ParticleSettings>>& particles) {
  // Parts become direct children of the root given, in file order, and their renderers are
  // collected in that same order, which the skull template relies on to tell the ripple from the
  // skull.
  BuiltVisual built{&root, {}};
  for (const auto& p : v.parts) {
    GameObject& o = scene.createObject(p.name, &root);
    o.transform().setLocalPosition({p.at.x, p.at.y, 0.f});
    o.transform().setLocalEulerZ(p.angle);
    o.transform().setLocalScale({p.scale, p.scale, 1.f});
    auto& r = o.AddComponent<platform::SpriteRenderer>();
    r.setSprite(p.sprite);
    r.setColor(p.tint);
    r.setSortingLayer(p.layer);
    r.setSortingOrder(p.order);
    built.sprites.push_back(&r);
  }
  // particles[i] holds the loaded settings for v.particles[i], so both lists have to keep the same
  // order. An effect that failed to load is skipped but keeps its number: if the second of three
  // is missing, the children are Particles1 and Particles3.
  for (std::size_t i = 0; i < particles.size() && i < v.particles.size(); ++i) {
    if (!particles[i]) continue;
    GameObject& o = scene.createObject(fmt::format("Particles{}", i + 1), &root);
    o.transform().setLocalPosition({v.particles[i].at.x, v.particles[i].at.y, 0.f});
    o.AddComponent<platform::ParticleSystem>(*particles[i]);
  }
  // The animator sits on the object passed in as root, which for the skull is its body and not the
  // template's outermost object.
  if (!v.controller.empty()) root.AddComponent<platform::Animator>().setController(v.controller);
  if (v.life > 0.f) platform::Destroy(root, v.life);
  return built;
}

// Gives one entry per effect, empty where loading failed, so the positions still match
// v.particles. registerWith calls it once per template and keeps the result, so making an object
// later reads no particle files.
std::vector<std::optional<platform::ParticleSettings>> particlesFor(const ExplosiveVisual& v) {
  std::vector<std::optional<platform::ParticleSettings>> out;
  for (const auto& p : v.particles) out.push_back(particlesOf(p.effect));
  return out;
}

// An empty name means no sound and skips the library lookup, so nothing is searched for under an
// empty name.
const platform::AudioClip* clip(const std::string& name) {
  return name.empty() ? nullptr : platform::AudioLibrary::find(name);
}

GameObject& buildItem(Scene& scene, const ExplosiveContent& c, const ExplosiveContent::Kind& k) {
  GameObject& root = scene.createObject(ExplosiveTemplates::itemTemplate(k.id));
  GameObject& picture = scene.createObject("Picture", &root);
  // The scale goes on the picture child and not on the root, so it does not change the size of the
  // DropZone trigger, which hangs from the same root.
  picture.transform().setLocalScale({k.scale, k.scale, 1.f});
  auto& r = picture.AddComponent<platform::SpriteRenderer>();
  r.setSprite(k.sprite);
  r.setSortingLayer(c.itemLayer);
  r.setSortingOrder(c.itemOrder);

  auto& manager = root.AddComponent<PowerupManager>();
  manager.selectedPowerup = k.id;
  // The name of the template this kind leaves behind; empty for kinds that leave nothing.
  // checkNames has made sure that a name given here is defined.
  manager.initiatedItem = k.leaves;
  manager.powerupDamage = k.damage;
  // Set before the drag controller is filled in, because the choice of the default sound below
  // reads it back.
  manager.throwAnimation = ExplosiveKinds::isThrown(k.id);

  auto& drag = root.AddComponent<DragController>();
  drag.speed = k.speed;
  drag.arcHeight = k.arcHeight;
  drag.damageRadius = k.damageRadius;
  drag.waterSplash = c.splash;
  // The kind's own throw sound wins; otherwise a thrown kind takes the common throw sound and any
  // other the common drop sound. If the chosen name is empty too, the clip is null.
  drag.throwSfxClip = clip(!k.throwSound.empty() ? k.throwSound : manager.throwAnimation ? c.throwSound : c.dropSound);
  drag.blastSfxClip = clip(k.blastSound);
  // The bombastic is the one kind whose start position is fixed here, at the middle of the field
  // and at the file's height; the others keep the DragController's own startPos.
  if (k.id == ExplosiveId::Bombastic) drag.startPos = {0.f, c.bombasticHeight, 0.f};

  // The trigger is a child with its own DropZone component, apart from the root that holds the
  // manager and the drag controller. c.trigger is one size for all ten kinds.
  GameObject& zone = scene.createObject("DropZone", &root);
  zone.AddComponent<platform::BoxCollider2D>(c.trigger).setIsTrigger(true);
  zone.AddComponent<DropZone>();
  return root;
}

GameObject& buildCan(Scene& scene, const ExplosiveContent::Can& can,
                     const std::vector<std::optional<platform::ParticleSettings>>& particles) {
  GameObject& root = scene.createObject(can.name);
  root.setTag(kGasolineTag);
  buildVisual(scene, root, can.visual, particles);
  root.AddComponent<platform::BoxCollider2D>(can.collider).setIsTrigger(true);
  auto& g = root.AddComponent<GasolineCan>();
  g.gasolineDamageRadius = can.radius;
  g.blastParticle = can.blast;
  g.canBlastSfx = clip(can.blastSound);
  return root;
}

// The iceberg and, on every lane, a sheet of ice at its water line, drawn in the lane's own
// layer so that the lanes in front still cover it. The effect is made at the landing point,
// whose height is the file's; the sheets are wide enough to span the screen from any x.
GameObject& buildIceberg(Scene& scene, const ExplosiveContent& c,
                         const std::vector<std::optional<platform::ParticleSettings>>& particles) {
  constexpr float kSheetSpan = 2.f;  // the sheet picture's width, twice over
  const auto& ice = c.icebergEffect;
  GameObject& root = scene.createObject(ice.name);
  // One sheet per wave band, numbered from 1, so a lane added to the file gets its ice without a
  // change here.
  if (!ice.sheetSprite.empty()) {
    for (std::size_t i = 0; i < c.waveBands.size(); ++i) {
      const auto& band = c.waveBands[i];
      GameObject& sheet = scene.createObject(fmt::format("Sheet{}", i + 1), &root);
      // The root is placed at the landing point, so its height is taken off to put the sheet on
      // the band's water line. With the default landing height of -1.4 and a band whose top is
      // 0.6, the local y is 2.0, and -1.4 + 2.0 is 0.6 again.
      sheet.transform().setLocalPosition({0.f, band.top - c.icebergLanding.y, 0.f});
      sheet.transform().setLocalScale({kSheetSpan, 1.f, 1.f});
      auto& r = sheet.AddComponent<platform::SpriteRenderer>();
      r.setSprite(ice.sheetSprite);
      r.setSortingLayer(band.layer);
      r.setSortingOrder(ice.sheetOrder);
    }
  }
  buildVisual(scene, root, ice.visual, particles);
  return root;
}

}  // namespace

// Both the registration and the buttons' powerupObject get the name from here, so a button asks
// for exactly the name its item was registered under.
std::string ExplosiveTemplates::itemTemplate(ExplosiveId id) {
  return fmt::format("Explosive_{}", ExplosiveKinds::nameOf(id));
}

// `error` is filled on both ways out: by readJsonFile when the file cannot be read or parsed, and
// from the exception when an entry is wrong. Just ContentError is caught, so the readers and
// checkNames must report mistakes through it.
std::optional<ExplosiveContent> ExplosiveTemplates::read(const std::filesystem::path& file, std::string& error) {
  auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    ExplosiveContent c = readContent(*json, file.string());
    checkNames(c, file.string());
    return c;
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

const ExplosiveContent* ExplosiveTemplates::content() {
  // The static is initialised once, on the first call, and a failure is kept as well: later calls
  // return nullptr without reading or logging again. The object lives until the program ends,
  // which is what the references captured in registerWith need.
  static const std::optional<ExplosiveContent> loaded = [] {
    std::string error;
    auto c = read(contentRoot() / "explosives.json", error);
    if (!c) platform::Log::error("explosives: {}", error);
    return c;
  }();
  return loaded ? &*loaded : nullptr;
}

// The factories keep references to `c` and to elements of its vectors, not copies. The content
// must therefore outlive the engine's use of these templates, and its vectors must not be changed
// after this call. Content from content() meets this; one read by the caller has to be kept alive
// by the caller.
void ExplosiveTemplates::registerWith(platform::Engine& engine, const ExplosiveContent& c) {
  for (const auto& k : c.kinds) {
    engine.registerTemplate(itemTemplate(k.id),
                            [&c, &k](Scene& scene) -> GameObject& { return buildItem(scene, c, k); });
  }
  for (const auto& e : c.effects) {
    // The particle settings are loaded now and stored in the closure by value, while the visual is
    // reached through the reference to the effect.
    engine.registerTemplate(e.name, [&e, particles = particlesFor(e.visual)](Scene& scene) -> GameObject& {
      GameObject& root = scene.createObject(e.name);
      buildVisual(scene, root, e.visual, particles);
      return root;
    });
  }
  engine.registerTemplate(c.gasolineCan.name,
                          [&c, particles = particlesFor(c.gasolineCan.visual)](Scene& scene) -> GameObject& {
                            return buildCan(scene, c.gasolineCan, particles);
                          });
  engine.registerTemplate(c.mustardCloud.name,
                          [&c, particles = particlesFor(c.mustardCloud.visual)](Scene& scene) -> GameObject& {
                            GameObject& root = scene.createObject(c.mustardCloud.name);
                            buildVisual(scene, root, c.mustardCloud.visual, particles);
                            root.AddComponent<MustardGasCloud>().mustardGasDuration = c.mustardCloud.duration;
                            return root;
                          });
  engine.registerTemplate(c.anchor.name, [&c, particles = particlesFor(c.anchor.visual)](Scene& scene) -> GameObject& {
    GameObject& root = scene.createObject(c.anchor.name);
    buildVisual(scene, root, c.anchor.visual, particles);
    root.AddComponent<platform::BoxCollider2D>(c.anchor.collider).setIsTrigger(true);
    root.AddComponent<AnchorDrop>();
    return root;
  });
  engine.registerTemplate(c.skull.name, [&c, particles = particlesFor(c.skull.visual)](Scene& scene) -> GameObject& {
    // The skull and its ripple hang from its body, which carries the skull's rules.
    GameObject& root = scene.createObject(c.skull.name);
    // The visual, the collider and the Skull component all go on this child, so the parts and the
    // animator move with the body while the root stays a plain holder.
    GameObject& body = scene.createObject("Body", &root);
    const BuiltVisual v = buildVisual(scene, body, c.skull.visual, particles);
    body.AddComponent<platform::CircleCollider2D>(c.skull.collider).setIsTrigger(true);
    auto& skull = body.AddComponent<Skull>();
    // All renderers but the last are the skull, and the last is the ripple: with three parts, the
    // first two go to skullSprites and the third to rippleSprite. The minimum of two parts checked
    // in readContent keeps both sides filled.
    skull.skullSprites.assign(v.sprites.begin(), v.sprites.end() - 1);
    skull.rippleSprite = v.sprites.back();
    return root;
  });
  engine.registerTemplate(c.airStrike.name,
                          [&c, particles = particlesFor(c.airStrike.visual)](Scene& scene) -> GameObject& {
                            // The root stays at the origin; the strike hangs at its own place, its parts under it.
                            const auto& s = c.airStrike;
                            GameObject& root = scene.createObject(s.name);
                            GameObject& strike = scene.createObject("Strike", &root);
                            strike.transform().setLocalPosition({s.at.x, s.at.y, 0.f});
                            for (std::size_t i = 0; i < s.parts.size(); ++i) {
                              GameObject& part = scene.createObject(fmt::format("Bomb{}", i + 1), &strike);
                              part.transform().setLocalPosition({s.parts[i].at.x, s.parts[i].at.y, 0.f});
                              auto& r = part.AddComponent<platform::SpriteRenderer>();
                              r.setSprite(s.part.sprite);
                              r.setSortingLayer(s.part.layer);
                              r.setSortingOrder(s.part.order);
                              r.setColor(s.part.tint);
                              part.transform().setLocalScale({s.part.scale, s.part.scale, 1.f});
                              auto& a = part.AddComponent<AirStrike>();
                              // Radius, blast and sound are the same for all falling parts; the
                              // speed is taken per part, so they can come down at different times.
                              a.damageRadius = s.radius;
                              a.speed = s.parts[i].speed;
                              a.blastParticle = s.blast;
                              a.blastSound = clip(s.blastSound);
                            }
                            // The visual hangs from the root and not from the strike object, so
                            // its part positions are not shifted by the strike's own place.
                            buildVisual(scene, root, s.visual, particles);
                            return root;
                          });
  engine.registerTemplate(c.icebergEffect.name,
                          [&c, particles = particlesFor(c.icebergEffect.visual)](Scene& scene) -> GameObject& {
                            return buildIceberg(scene, c, particles);
                          });
}

// Uses the shared content, which stays alive for the whole run. The detailed cause went to the log
// on the first read, so the error here just points there; nothing is registered in that case.
bool ExplosiveTemplates::registerWith(platform::Engine& engine, std::string& error) {
  const ExplosiveContent* c = content();
  if (c == nullptr) {
    error = "content/explosives.json is broken (see the log)";
    return false;
  }
  registerWith(engine, *c);
  return true;
}

// Returns before any object is made when the content is broken, so the scene stays untouched and
// the caller has to expect nullptr.
PowerupController* ExplosiveTemplates::buildBattle(Scene& scene, GameObject& hudCanvas,
                                                   platform::Transform* playerHand) {
  const ExplosiveContent* c = content();
  if (c == nullptr) return nullptr;
  return buildBattle(scene, hudCanvas, playerHand, *c);
}

PowerupController* ExplosiveTemplates::buildBattle(Scene& scene, GameObject& hudCanvas, platform::Transform* playerHand,
                                                   const ExplosiveContent& c) {
  // The wave bands the dragged items read: one strip of water per lane, from its water line
  // down to the next one's, tagged "Wave" and drawn (invisibly) in the lane's layer.
  GameObject& bands = scene.createObject("WaveBands");
  for (const auto& b : c.waveBands) {
    GameObject& band = scene.createObject(b.layer, &bands);
    band.setTag(kWaveTag);
    // The band is centred between its two edges and as high as their distance: top 1 and bottom
    // -1.5 give a centre of -0.25 and a height of 2.5. The width goes 2 units past the world's
    // width on either side.
    band.transform().setPosition({0.f, (b.top + b.bottom) * 0.5f, 0.f});
    band.AddComponent<platform::BoxCollider2D>(Vec2{platform::Camera::kWorldWidth + 4.f, b.top - b.bottom})
        .setIsTrigger(true);
    // No sprite is set, so the renderer serves to carry the lane's sorting layer.
    band.AddComponent<platform::SpriteRenderer>().setSortingLayer(b.layer);
  }
  GameObject& landing = scene.createObject("IcebergLanding");
  // The same height that buildIceberg subtracts for its ice sheets; the effect has to appear at
  // this point for the sheets to meet the water lines.
  landing.transform().setPosition({c.icebergLanding.x, c.icebergLanding.y, 0.f});

  GameObject& object = scene.createObject("PlayerPowerup");
  auto& controller = object.AddComponent<PowerupController>();
  // The hand's transform and the landing's below are kept as plain pointers, so both objects must
  // stay in place as long as the controller uses them.
  controller.spawnPosition = playerHand;
  controller.icebergLandingPosition = &landing.transform();
  controller.icebergEffect = kIcebergEffect;
  controller.dynamiteEffect = kDynamiteEffect;
  controller.bombasticEffect = kBombasticEffect;

  // The HUD: four slot places and the ten buttons, shown by the slots.
  const auto& layout = c.buttons;
  // Stretched over the whole canvas with no size of its own, so layout.anchor of the slots and
  // buttons is measured against the full canvas.
  GameObject& column = platform::uiObject(scene, hudCanvas, "ExplosiveButtons",
                                          {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {}});
  auto& slots = column.AddComponent<PowerupSlots>();
  controller.slots = &slots;
  for (std::size_t i = 0; i < layout.places.size(); ++i) {
    GameObject& place = platform::uiObject(scene, column, fmt::format("Slot{}", i + 1),
                                           {.anchorMin = layout.anchor,
                                            .anchorMax = layout.anchor,
                                            .anchoredPosition = layout.places[i],
                                            .sizeDelta = layout.size});
    auto& frame = place.AddComponent<platform::Image>();
    frame.setSprite(layout.locked);
    // The slot frame and its padlock are pictures to look at; with raycastTarget off they do not
    // take presses meant for what lies under them.
    frame.raycastTarget = false;
    GameObject& lock = platform::uiObject(scene, place, "Lock", {.sizeDelta = layout.iconSize * 0.6f});
    auto& lockImage = lock.AddComponent<platform::Image>();
    lockImage.setSprite(layout.lock);
    lockImage.raycastTarget = false;
    // The slots component gets the place's rectangle, index for index with the layout.
    slots.places[i] = place.GetComponent<platform::UIRect>();
  }
  for (const auto& k : c.kinds) {
    const int id = ExplosiveKinds::number(k.id);
    // All ten buttons start on the first place with the same anchor and size as the slots, so
    // moving one to another slot needs no more than that slot's position.
    GameObject& b = platform::uiObject(scene, column, fmt::format("Explosive{}", id),
                                       {.anchorMin = layout.anchor,
                                        .anchorMax = layout.anchor,
                                        .anchoredPosition = layout.places[0],
                                        .sizeDelta = layout.size});
    b.AddComponent<platform::Image>().setSprite(layout.frame);
    auto& button = b.AddComponent<platform::Button>();
    // The pressed picture is optional; without it the button's pressedSprite is left as it was.
    if (!layout.pressed.empty()) button.pressedSprite = platform::SpriteLibrary::find(layout.pressed);
    GameObject& icon = platform::uiObject(scene, b, "Icon", {.sizeDelta = layout.iconSize});
    auto& iconImage = icon.AddComponent<platform::Image>();
    iconImage.setSprite(k.sprite);
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    // Not the padlock of a slot not bought: an hourglass, as the kind is only waiting.
    GameObject& lock = platform::uiObject(scene, b, "Lock", {.sizeDelta = layout.iconSize * 0.7f});
    auto& lockImage = lock.AddComponent<platform::Image>();
    lockImage.setSprite(layout.wait);
    lockImage.raycastTarget = false;
    // Starts hidden, as a kind is not waiting when the battle begins; the button reaches it
    // through lockMark below.
    lock.SetActive(false);
    GameObject& badge =
        platform::uiObject(scene, b, "Badge", {.anchoredPosition = layout.badgeAt, .sizeDelta = layout.badgeSize});
    auto& badgeImage = badge.AddComponent<platform::Image>();
    badgeImage.setSprite(layout.badge);
    badgeImage.raycastTarget = false;
    // The label shares the badge's object with the image, so the number moves with its background.
    // Its text is not set here; the button gets the label as countLabel.
    auto& count = badge.AddComponent<platform::Label>();
    count.fontSize = layout.fontSize;
    count.outlineWidth = kTextOutline;
    count.raycastTarget = false;

    auto& pb = b.AddComponent<PowerupButton>();
    pb.powerupObject = itemTemplate(k.id);
    // Counted from 0 while ids start at 1: id 10 is stored as 9. The same value is the button's
    // index in allPossiblePowerUps below, so the two have to change together.
    pb.selectedPowerup = id - 1;
    pb.controller = &controller;
    pb.icon = &iconImage;
    pb.countLabel = &count;
    pb.lockMark = &lock;
    slots.allPossiblePowerUps[static_cast<std::size_t>(id - 1)] = &pb;
  }
  // The controller is a component of the PlayerPowerup object made above, so the caller gets a
  // pointer to use and not one to delete.
  return &controller;
}

}  // namespace deckguard::screens
