// SPDX-License-Identifier: MIT
#include "screens/ProjectileTemplates.h"

#include <fmt/format.h>

#include "defences/BombBlast.h"
#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSettingsLoader.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ParticleLifetime.h"
#include "projectiles/Projectile.h"
#include "projectiles/ProjectileContactRelay.h"
#include "projectiles/ProjectileLauncher.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

// Turns the projectiles file into checked layouts, and those layouts into engine templates that
// build a tree of game objects when called. read() parses the entries through the small read
// helpers and then checks the names between them; a ContentError on the way discards the whole
// result. registerWith() stores one builder per entry, and the builder assembles its object from
// picture() and flyingBody(). content() keeps the single process-wide copy that the overloads
// without a content argument share. Registering needs content that passed read(), because the
// builders divide by speed, constantScale and the number of flips without checking them again.
float ProjectileLayout::mass() const { return force * platform::Time::fixedDeltaTime / speed; }

namespace {

// ---- content/projectiles.json ----

Vec2 readPoint(const content::Fields& f, std::string_view key, Vec2 fallback) {
  // A missing key is no mistake and gives the fallback; only a key that is present gets checked.
  if (!f.has(key)) return fallback;
  const nlohmann::json& v = f.array(key);
  // The size is tested first because v[0] and v[1] may only be read once both exist. The type
  // tests keep get<float>() from throwing the JSON library's own exception, which read() does not
  // catch.
  if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must hold [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

platform::Color readColor(const content::Fields& f, std::string_view key) {
  platform::Color c{};
  // parseHtml fills c in place, so without the key the result is a default Color. The key is
  // looked up first so that leaving a tint out is allowed while a malformed one is an error.
  if (f.has(key) && !platform::Color::parseHtml(f.text(key).c_str(), c))
    f.fail(key, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
  return c;
}

float positive(const content::Fields& f, std::string_view key, float fallback) {
  const float v = f.number(key, fallback);
  // Written as a negation so that NaN fails too, since each comparison with NaN is false. Speed,
  // constantScale and the sprite scales pass through here, which keeps zero out of the later
  // divisions.
  if (!(v > 0.f)) f.fail(key, "must be above 0");
  return v;
}

std::vector<std::string> texts(const content::Fields& f, std::string_view key) {
  std::vector<std::string> out;
  if (!f.has(key)) return out;
  for (const auto& v : f.array(key)) {
    // is_string() has to come first: get<std::string>() on another type throws the JSON library's
    // exception instead of a ContentError. Empty names are refused here because checkNames() skips
    // them as "nothing named".
    if (!v.is_string() || v.get<std::string>().empty()) f.fail(key, "must list names");
    out.push_back(v.get<std::string>());
  }
  return out;
}

// Matches the exact lower-case words. Nothing is returned after the last line, so fail() must
// leave by throwing. A new kind needs a word here, a value in ProjectileKind and a case in
// buildProjectile().
ProjectileKind readKind(const content::Fields& f) {
  const std::string k = f.text("kind");
  if (k == "bullet") return ProjectileKind::Bullet;
  if (k == "shotgun") return ProjectileKind::ShotGun;
  if (k == "flame") return ProjectileKind::Flame;
  if (k == "bolt") return ProjectileKind::Bolt;
  if (k == "rocket") return ProjectileKind::Rocket;
  f.fail("kind", "must be bullet, shotgun, flame, bolt or rocket");
}

ProjectilePart readPart(const nlohmann::json& json, const std::string& where) {
  const content::Fields f(json, where);
  f.onlyKnown({"sprite", "at", "scale", "angle", "tint", "glow"});
  return {.sprite = f.text("sprite"),
          .at = readPoint(f, "at", {}),
          .scale = positive(f, "scale", 1.f),
          .angle = f.number("angle", 0.f),
          .tint = readColor(f, "tint"),
          .glow = f.number("glow", 0.f, 0.f, 3.f)};
}

ProjectileLayout readProjectile(const nlohmann::json& json, const std::string& where) {
  const content::Fields f(json, where);
  f.onlyKnown({"name", "kind", "speed", "force", "collider", "damageRadius", "scale", "sprites", "spark",
               "constantScale", "segment", "flips", "tip", "tint", "smokeEffect", "smokeSprites", "launchEffect"});
  ProjectileLayout p;
  p.name = f.text("name");
  // A second view of the same JSON whose location includes the name, so later errors read like:
  // projectile 3 "rocket". The name itself has to be read through f, before this text can be made.
  const content::Fields named(json, fmt::format("{} \"{}\"", where, p.name));
  p.kind = readKind(named);
  // The layout's own default is passed as the fallback, so the defaults live only in the struct
  // and a missing key leaves the value as it was.
  p.speed = positive(named, "speed", p.speed);
  p.force = positive(named, "force", p.force);
  p.collider = positive(named, "collider", p.collider);
  p.damageRadius = positive(named, "damageRadius", p.damageRadius);
  p.scale = positive(named, "scale", p.scale);
  if (named.has("sprites")) {
    int i = 0;
    // The counter goes up before it is formatted, so errors count sprites from 1 while the built
    // objects are named from Part0.
    for (const auto& s : named.array("sprites"))
      p.parts.push_back(readPart(s, fmt::format("{}, sprite {}", named.where(), ++i)));
  }
  p.spark = named.text("spark", "");
  // Bolt keys are read only for bolts, and rocket keys only for rockets. On another kind they pass
  // onlyKnown() and are then ignored, and the fields keep their defaults.
  if (p.kind == ProjectileKind::Bolt) {
    p.constantScale = positive(named, "constantScale", p.constantScale);
    p.segment = named.text("segment");
    for (const auto& v : named.array("flips")) {
      if (!v.is_boolean()) named.fail("flips", "must list true or false");
      p.flips.push_back(v.get<bool>());
    }
    // The number of flips is also the number of segments, and buildProjectile() divides the bolt's
    // length by it, so an empty list must stop here.
    if (p.flips.empty()) named.fail("flips", "needs one entry per segment");
    p.tip = named.text("tip", "");
    p.tint = readColor(named, "tint");
  }
  if (p.kind == ProjectileKind::Rocket) {
    p.smokeEffect = named.text("smokeEffect");
    p.smokeSprites = texts(named, "smokeSprites");
    p.launchEffect = named.text("launchEffect", "");
    if (p.parts.empty()) named.fail("sprites", "needs the rocket's picture");
  }
  return p;
}

ProjectileEffectLayout readEffect(const nlohmann::json& json, const std::string& where) {
  const content::Fields f(json, where);
  f.onlyKnown({"name", "particles", "sprite", "scale", "tint", "grow", "rocketPuff"});
  ProjectileEffectLayout e;
  e.name = f.text("name");
  e.particles = f.text("particles", "");
  e.sprite = f.text("sprite", "");
  e.scale = positive(f, "scale", 1.f);
  e.tint = readColor(f, "tint");
  e.grow = f.boolean("grow", false);
  e.rocketPuff = f.boolean("rocketPuff", false);
  // An effect needs something to show. A puff needs a sprite in particular, because buildEffect()
  // returns for puffs before it would add particles.
  if (e.particles.empty() && e.sprite.empty()) f.fail("name", "needs particles or a sprite");
  if (e.rocketPuff && e.sprite.empty()) f.fail("rocketPuff", "needs a sprite");
  return e;
}

ProjectileSpawnLayout readSpawn(const content::Fields& f) {
  f.onlyKnown({"default", "shotGun", "doubleShotGun", "uziM16Machine", "flamethrower", "electricShocker", "rpg"});
  // Designated initializers must follow the order of the struct's members, so rpg stands before
  // the two lists although the file's key list has it last.
  return {.defaultTemplate = f.text("default"),
          .shotGun = f.text("shotGun"),
          .doubleShotGun = f.text("doubleShotGun"),
          .uziM16Machine = f.text("uziM16Machine"),
          .rpg = f.text("rpg"),
          .flamethrower = texts(f, "flamethrower"),
          .electricShocker = texts(f, "electricShocker")};
}

// Every template the spawn table and the projectiles name must exist in the file.
void checkNames(const ProjectileContent& c, const std::string& where) {
  // Projectiles and effects share one set of names, as both are registered with the engine by
  // name. A spawn entry or a spark may therefore name either sort.
  auto known = [&](const std::string& name) {
    for (const auto& p : c.projectiles) {
      if (p.name == name) return true;
    }
    for (const auto& e : c.effects) {
      if (e.name == name) return true;
    }
    return false;
  };
  auto require = [&](const std::string& name, std::string_view by) {
    // An empty name means that nothing is wanted and passes. An unknown one throws, which makes
    // read() reject the whole file rather than drop one entry.
    if (!name.empty() && !known(name))
      throw content::ContentError{fmt::format("{}: {} names \"{}\", which is not defined", where, by, name)};
  };
  const ProjectileSpawnLayout& s = c.spawn;
  for (const std::string* n : {&s.defaultTemplate, &s.shotGun, &s.doubleShotGun, &s.uziM16Machine, &s.rpg})
    require(*n, "spawn");
  for (const auto& n : s.flamethrower) require(n, "spawn");
  for (const auto& n : s.electricShocker) require(n, "spawn");
  // launchEffect is not checked here: it names a particle settings file for particlesOf(), not a
  // template.
  for (const auto& p : c.projectiles) {
    require(p.spark, p.name);
    require(p.smokeEffect, p.name);
  }
}

// ---- building ----

// Where the projectiles draw.
struct Drawing {
  std::string layer;
  int order = 0;
};

// Makes a child of the parent with one sprite. Position, angle and scale are local, so the
// parent's scale multiplies them: a part at x 0.5 under a root scaled by 2 sits 1 unit away.
platform::SpriteRenderer& picture(Scene& scene, GameObject& parent, const std::string& name, const ProjectilePart& part,
                                  const Drawing& c) {
  GameObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition({part.at.x, part.at.y, 0.f});
  o.transform().setLocalEulerZ(part.angle);
  o.transform().setLocalScale({part.scale, part.scale, 1.f});
  auto& r = o.AddComponent<platform::SpriteRenderer>();
  r.setSprite(part.sprite);
  r.setColor(part.tint);
  r.glow = part.glow;
  r.setSortingLayer(c.layer);
  r.setSortingOrder(c.order);
  return r;
}

// A trigger on a dynamic body without gravity or drag: the fire point's push sets it going
// and it flies straight on.
void flyingBody(GameObject& o, const ProjectileLayout& p) {
  o.AddComponent<platform::CircleCollider2D>(p.collider).setIsTrigger(true);
  auto& rb = o.AddComponent<platform::Rigidbody2D>();
  rb.setGravityScale(0.f);
  // Mass comes from force times the physics step over speed. With a step of 0.02 s, a force of
  // 3000 and a speed of 20 it is 3000 * 0.02 / 20 = 3, and that force over one step gives 20
  // again. It is worked out for each built projectile, so it uses the step in force at that
  // moment.
  rb.setMass(p.mass());
  rb.setFreezeRotation(true);
}

GameObject& buildProjectile(Scene& scene, const ProjectileLayout& p, const Drawing& c,
                            const std::optional<platform::ParticleSettings>& launch) {
  GameObject& root = scene.createObject(p.name);
  root.transform().setLocalScale({p.scale, p.scale, p.scale});
  auto& b = root.AddComponent<Projectile>();
  b.bulletForce = p.force;
  b.damageRadius = p.damageRadius;
  b.destroySpark = p.spark;
  // The kind decides where the body goes: on the root for bullets, shotgun loads and flames, on a
  // child for rockets, and nowhere for bolts, which get neither collider nor rigid body here.
  switch (p.kind) {
    case ProjectileKind::Bullet:
    case ProjectileKind::ShotGun:
    case ProjectileKind::Flame:
      b.isShotGun = p.kind == ProjectileKind::ShotGun;
      b.isFlamethrower = p.kind == ProjectileKind::Flame;
      flyingBody(root, p);
      for (std::size_t i = 0; i < p.parts.size(); ++i) {
        auto& r = picture(scene, root, fmt::format("Part{}", i), p.parts[i], c);
        // A flame fades its second and third pictures.
        if (b.isFlamethrower && i == 1) b.flameSecond = &r;
        // The second and third pictures are those at index 1 and 2. A flame with fewer parts
        // leaves the matching pointer as Projectile initialised it.
        if (b.isFlamethrower && i == 2) b.flameThird = &r;
      }
      break;
    case ProjectileKind::Bolt: {
      // Segments end to end over the bolt's length at scale 1, so that scaled by
      // constantScale times the distance it spans exactly that distance.
      b.isElectricShocker = true;
      b.constantScale = p.constantScale;
      // With the default constantScale of 0.1645677 the length is about 6.08, and four flips make
      // pieces of about 1.52. To span 10 units the bolt is scaled by 1.645677, and 6.08 * 1.645677
      // gives 10 again.
      const float length = 1.f / p.constantScale;
      const float piece = length / static_cast<float>(p.flips.size());
      const platform::Sprite* s = platform::SpriteLibrary::find(p.segment);
      // A missing sprite, or one without width, counts as 1 unit wide, so the division below stays
      // valid.
      const float spriteLength = s != nullptr && s->size.x > 0.f ? s->size.x : 1.f;
      for (std::size_t i = 0; i < p.flips.size(); ++i) {
        auto& r = picture(scene, root, fmt::format("Segment{}", i),
                          {.sprite = p.segment, .at = {piece * static_cast<float>(i), 0.f}, .tint = p.tint}, c);
        // Replaces the scale that picture() has just set. Dividing by the sprite's width stretches
        // it to exactly one piece: a sprite 3 units wide in a piece of 1.5 gets an x scale of 0.5.
        r.gameObject().transform().setLocalScale({piece / spriteLength, 1.f, 1.f});
        r.flipY = p.flips[i];
      }
      if (!p.tip.empty()) picture(scene, root, "Tip", {.sprite = p.tip, .at = {length, 0.f}, .tint = p.tint}, c);
      break;
    }
    case ProjectileKind::Rocket: {
      b.isRPG = true;
      b.smokeEffect = p.smokeEffect;
      // Sprites are looked up while building and stored in file order, one entry per name.
      for (const auto& name : p.smokeSprites) b.rocketSmoke.push_back(platform::SpriteLibrary::find(name));
      GameObject& rocket = scene.createObject("Rocket", &root);
      // The moving body sits on the child, so the rocket flies away from a root that stays put
      // along with the launch effect. The Projectile is on the root, hence the contact relay on
      // the object that has the collider.
      flyingBody(rocket, p);
      rocket.AddComponent<ProjectileContactRelay>();
      for (std::size_t i = 0; i < p.parts.size(); ++i) picture(scene, rocket, fmt::format("Part{}", i), p.parts[i], c);
      GameObject& launchEffect = scene.createObject("Launch", &root);
      // The Launch object is made even without particle settings, so b.launchEffect always points
      // at an object here; it just has no particle system.
      if (launch) launchEffect.AddComponent<platform::ParticleSystem>(*launch);
      b.rocketObject = platform::Ref<GameObject>(rocket);
      b.launchEffect = &launchEffect;
      break;
    }
  }
  return root;
}

GameObject& buildEffect(Scene& scene, const ProjectileEffectLayout& e, const Drawing& c,
                        const std::optional<platform::ParticleSettings>& particles) {
  GameObject& root = scene.createObject(e.name);
  const ProjectilePart look{.sprite = e.sprite, .scale = e.scale, .tint = e.tint};
  if (e.rocketPuff) {
    // The puff shrinks its own scale, so the picture sits on the puff itself.
    root.transform().setLocalScale({e.scale, e.scale, e.scale});
    auto& r = root.AddComponent<platform::SpriteRenderer>();
    r.setSprite(e.sprite);
    r.setColor(e.tint);
    r.setSortingLayer(c.layer);
    // Puffs draw one step below the projectiles and effect pictures one step above: with the
    // default order of 20 that is 19 and 21.
    r.setSortingOrder(c.order - 1);
    root.AddComponent<ParticleLifetime>().isRocket = true;
    return root;
  }
  if (particles) root.AddComponent<platform::ParticleSystem>(*particles);
  if (!e.sprite.empty()) {
    auto& r = picture(scene, root, "Picture", look, c);
    r.setSortingOrder(c.order + 1);
    // The blast goes on the picture's object, not the root, so the particle system and the
    // lifetime stay on an object of their own.
    if (e.grow) r.gameObject().AddComponent<BombBlast>();
  }
  root.AddComponent<ParticleLifetime>();
  return root;
}

// Gives nothing both for an empty name and for settings that fail to load, but logs only the
// second. The builders treat the two alike, so a bad particle file costs the particles and not the
// template.
std::optional<platform::ParticleSettings> particlesOf(const std::string& name) {
  if (name.empty()) return std::nullopt;
  auto settings = platform::ParticleSettingsLoader::load(contentRoot(), name);
  if (!settings) platform::Log::error("projectiles: particle effect \"{}\" cannot be read; it is left out", name);
  return settings;
}

}  // namespace

std::optional<ProjectileContent> ProjectileTemplates::read(const std::filesystem::path& file, std::string& error) {
  auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  const std::string where = file.string();
  try {
    const content::Fields f(*json, where);
    f.onlyKnown({"comment", "firePoint", "sortingLayer", "sortingOrder", "spawn", "projectiles", "effects"});
    ProjectileContent c;
    if (f.has("firePoint")) {
      const content::Fields fp(json->at("firePoint"), where + ": firePoint");
      fp.onlyKnown({"radius"});
      c.firePointRadius = positive(fp, "radius", c.firePointRadius);
    }
    c.sortingLayer = f.text("sortingLayer", c.sortingLayer);
    c.sortingOrder = f.integer("sortingOrder", c.sortingOrder);
    // Checked by hand because at() on a missing key would throw the JSON library's exception,
    // which the handler below does not take.
    if (!f.has("spawn")) f.fail("spawn", "is missing");
    c.spawn = readSpawn(content::Fields(json->at("spawn"), where + ": spawn"));
    int i = 0;
    for (const auto& p : f.array("projectiles"))
      c.projectiles.push_back(readProjectile(p, fmt::format("{}: projectile {}", where, ++i)));
    i = 0;
    if (f.has("effects")) {
      for (const auto& e : f.array("effects"))
        c.effects.push_back(readEffect(e, fmt::format("{}: effect {}", where, ++i)));
    }
    // Runs last because entries may name others that come later in the file, so all the names have
    // to be read first.
    checkNames(c, where);
    return c;
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

const ProjectileContent* ProjectileTemplates::content() {
  // A function-local static is initialised once, on the first call, and a failure is kept as well:
  // later calls return nullptr without reading or logging again. The returned pointer stays valid
  // until the statics are destroyed at exit.
  static const std::optional<ProjectileContent> loaded = [] {
    std::string error;
    auto c = read(contentRoot() / "projectiles.json", error);
    if (!c) platform::Log::error("projectiles: {}", error);
    return c;
  }();
  return loaded ? &*loaded : nullptr;
}

void ProjectileTemplates::registerWith(platform::Engine& engine, const ProjectileContent& content) {
  // The builders keep their own copies of the values, so the content may go.
  const Drawing drawing{content.sortingLayer, content.sortingOrder};
  for (const ProjectileLayout& p : content.projectiles) {
    engine.registerTemplate(p.name,
                            [p, c = drawing, launch = particlesOf(p.launchEffect)](Scene& scene) -> GameObject& {
                              return buildProjectile(scene, p, c, launch);
                            });
  }
  for (const ProjectileEffectLayout& e : content.effects) {
    engine.registerTemplate(e.name,
                            [e, c = drawing, particles = particlesOf(e.particles)](Scene& scene) -> GameObject& {
                              return buildEffect(scene, e, c, particles);
                            });
  }
}

bool ProjectileTemplates::registerWith(platform::Engine& engine, std::string& error) {
  const ProjectileContent* c = content();
  if (c == nullptr) {
    error = "content/projectiles.json is broken (see the log)";
    return false;
  }
  registerWith(engine, *c);
  return true;
}

// Template names go from the content's names to the launcher's: uziM16Machine becomes
// smallArmsTemplate and rpg becomes rocketTemplate. Each call adds another ProjectileLauncher, so
// call it once per gun.
ProjectileLauncher& ProjectileTemplates::addProjectileLauncher(GameObject& gun, GameObject& firePoint,
                                                               const ProjectileContent& content) {
  Scene::BuildScope scope(gun.scene());
  firePoint.setTag(kFirePointTag);
  // An existing circle collider is kept as it is, with its own radius and trigger setting; the
  // content's radius applies only to a new one.
  if (firePoint.GetComponent<platform::CircleCollider2D>() == nullptr) {
    firePoint.AddComponent<platform::CircleCollider2D>(content.firePointRadius).setIsTrigger(true);
  }
  auto& spawn = gun.AddComponent<ProjectileLauncher>();
  const ProjectileSpawnLayout& s = content.spawn;
  spawn.defaultTemplate = s.defaultTemplate;
  spawn.shotgunTemplate = s.shotGun;
  spawn.doubleShotgunTemplate = s.doubleShotGun;
  spawn.smallArmsTemplate = s.uziM16Machine;
  spawn.flameTemplates = s.flamethrower;
  spawn.boltTemplates = s.electricShocker;
  spawn.rocketTemplate = s.rpg;
  spawn.firePoint = &firePoint.transform();
  return spawn;
}

ProjectileLauncher& ProjectileTemplates::addProjectileLauncher(GameObject& gun, GameObject& firePoint) {
  // A default ProjectileContent has empty template names and a radius of 0.3, so with broken
  // content the gun still gets its launcher and its tagged fire point, and callers always have a
  // reference to use.
  static const ProjectileContent kNone{};
  const ProjectileContent* c = content();
  return addProjectileLauncher(gun, firePoint, c != nullptr ? *c : kNone);
}

}  // namespace deckguard::screens
