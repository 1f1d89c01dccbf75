// SPDX-License-Identifier: MIT
#include "screens/AttackTemplates.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "monsters/RangedAttack.h"
#include "monsters/SleepyMushroomWaking.h"
#include "monsters/TreeBossBubble.h"
#include "monsters/TreeBossBubbles.h"
#include "monsters/TreeBossPhases.h"
#include "monsters/WaspController.h"
#include "monsters/WebSpiderLanding.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using Owner = SpitProjectile::SpitOwner;
using Types = MonsterController::MonsterTypes;

namespace {

// Projectiles and bubbles fly in front of every lane.
constexpr const char* kFlightLayer = "FrontMostLayer";
constexpr const char* kSpitController = "spit";
constexpr const char* kBubbleController = "bubble";
constexpr const char* kSplashSprite = "fx/splash";
// A splash is drawn a little larger than the projectile it ends.
constexpr float kSplashGrowth = 1.4f;

// The order must be that of SpitOwner: ownerFrom casts the index found here straight to the enum,
// so a name moved out of place would give projectiles another owner.
constexpr std::array<std::string_view, 6> kOwnerNames = {"Webo",   "Wasper",       "MaleBale",
                                                         "Dragon", "SpiderDoctor", "SpiderMama"};

// An empty name means that no sound is wanted, so the library is not asked for it.
const platform::AudioClip* clipNamed(const std::string& name) {
  return name.empty() ? nullptr : platform::AudioLibrary::find(name);
}

// A sprite drawn `size` world units across (the picture keeps its aspect).
platform::SpriteRenderer& flightSprite(Scene& scene, GameObject& parent, const char* name, const std::string& sprite,
                                       float size) {
  GameObject& o = scene.createObject(name, &parent);
  auto& r = o.AddComponent<platform::SpriteRenderer>();
  r.setSprite(sprite);
  r.setSortingLayer(kFlightLayer);
  const platform::Vec2 drawn = r.sprite() != nullptr ? r.sprite()->size : platform::Vec2{};
  // The longer side is brought to `size`: a picture of 2 by 1 with size 0.5 gets the scale 0.25 on
  // both axes and is drawn 0.5 by 0.25. The test below keeps the division away from zero when
  // there is no sprite or it has no extent.
  const float across = std::max(drawn.x, drawn.y);
  if (across > 0.f) o.transform().setLocalScale({size / across, size / across, 1.f});
  return r;
}

// Builds one projectile from its entry: the behaviour and the animator sit on the root, the looks
// under "Looks", and the splash beside them. The looks are also listed in `spit.looks` in the
// order of the file, so an index there means the same look as in the entry.
GameObject& buildProjectile(Scene& scene, const AttackLayout::Projectile& p) {
  GameObject& root = scene.createObject(p.templateName);
  GameObject& looks = scene.createObject("Looks", &root);
  auto& spit = root.AddComponent<SpitProjectile>();
  for (std::size_t i = 0; i < p.looks.size(); ++i) {
    auto& look = flightSprite(scene, looks, "Look", p.looks[i], p.size);
    // flightSprite gives each one the same name, so the index is added to tell them apart:
    // "Look0", "Look1".
    look.gameObject().setName(fmt::format("Look{}", i));
    // With several looks the thrower shows one; a single look always shows.
    look.gameObject().SetActive(p.looks.size() == 1);
    spit.looks.push_back(&look.gameObject());
  }
  // Hidden from the start, so that the projectile does not fly with its splash showing.
  flightSprite(scene, root, "Splash", kSplashSprite, p.size * kSplashGrowth).gameObject().SetActive(false);
  spit.spitMonster = p.owner;
  spit.hittingSfx_clip = clipNamed(p.hitSound);
  spit.hittingSfx_volume = p.hitVolume;
  root.AddComponent<platform::Animator>().setController(kSpitController);
  return root;
}

// Builds the bubble with a follower that has a speed but no path yet. The path differs from tree
// to tree: equipTree makes one for each and hands it to TreeBossBubbles.
GameObject& buildBubble(Scene& scene, const AttackLayout::Bubble& b) {
  GameObject& root = scene.createObject(b.templateName);
  flightSprite(scene, root, "Picture", b.sprite, b.size);
  auto& follower = root.AddComponent<platform::PathFollower>();
  follower.speed = b.speed;
  auto& bubble = root.AddComponent<TreeBossBubble>();
  bubble.bubbleSplashSfx = clipNamed(b.splashSound);
  root.AddComponent<platform::Animator>().setController(kBubbleController);
  return root;
}

// Looks up a part of the monster's picture. An empty path means the part is not wanted and gives
// null quietly; a path that leads nowhere also gives null but leaves a warning, so a mistyped path
// shows in the log and the monster is still built.
platform::Transform* part(GameObject& picture, const std::string& path) {
  if (path.empty()) return nullptr;
  platform::Transform* t = picture.transform().Find(path);
  if (t == nullptr) platform::Log::warning("attacks.json: no part \"{}\" under \"{}\"", path, picture.name());
  return t;
}

// The tree's components go on the root, unlike those of spitters and throwers, which go on the
// picture. The mouth and the bubbles' starting point are still looked up in the picture.
void equipTree(Scene& scene, GameObject& root, GameObject& picture, const AttackLayout::Tree& tree,
               const AttackLayout& layout) {
  auto& bubbles = root.AddComponent<TreeBossBubbles>();
  bubbles.spitTemplate = tree.projectile;
  bubbles.spitMouth = part(picture, tree.mouth);
  bubbles.spitSpeed = tree.speed;
  bubbles.spitSfx_clip = clipNamed(tree.spitSound);
  // The bubble is passed on by template name, so this layout must be the one given to
  // registerWith, or at least carry the same name.
  bubbles.bubble = layout.bubble.templateName;
  bubbles.initPosition = part(picture, tree.bubbleFrom);
  bubbles.bubbleSfx = clipNamed(tree.bubbleSound);
  GameObject& path = scene.createObject("BubblePath", &root);
  auto& waypoints = path.AddComponent<platform::WaypointPath>();
  if (!tree.path.is_null()) waypoints.load(tree.path, "attacks.json: BossMushTree path");
  bubbles.path = &waypoints;
  root.AddComponent<TreeBossPhases>();
}

Owner ownerFrom(const content::Fields& f) {
  const std::string name = f.text("owner");
  for (std::size_t i = 0; i < kOwnerNames.size(); ++i) {
    if (kOwnerNames[i] == name) return static_cast<Owner>(i);
  }
  // fail leaves by an exception, so no owner has to be returned here.
  f.fail("owner", "names no owner (Webo, Wasper, MaleBale, Dragon, SpiderDoctor, SpiderMama)");
}

float positive(const content::Fields& f, std::string_view key, float fallback) {
  const float v = f.number(key, fallback);
  // Written as "not above 0" so that NaN is refused too: comparisons with NaN are false, and a
  // test for v <= 0 would let it through.
  if (!(v > 0.f)) f.fail(key, "must be above 0");
  return v;
}

// `key` as [min, max] seconds, 0 < min <= max (a timer that never waits would never yield);
// `min` and `max` keep their values when the key is absent.
void secondsRange(const content::Fields& f, std::string_view key, float& min, float& max) {
  const nlohmann::json* range = f.find(key);
  if (range == nullptr) return;
  constexpr float kLongest = 3600.f;
  if (!range->is_array() || range->size() != 2) f.fail(key, "must be [min, max] in seconds");
  const auto low = content::Fields::asFloat((*range)[0]);
  const auto high = content::Fields::asFloat((*range)[1]);
  // Both values are known to be numbers before they are compared. Equal ends are allowed and give
  // a fixed wait: [2, 2] passes, while [2, 1] and [0, 1] are refused.
  if (!low || !high || !(*low > 0.f) || *high < *low || *high > kLongest) {
    f.fail(key, "must be [min, max] with 0 < min <= max <= 3600 seconds");
  }
  min = *low;
  max = *high;
}

}  // namespace

// Gives a whole layout or none. A failed check on a section throws ContentError; the catch at the
// end puts its message in `error`, and the half-filled layout is dropped. A file that readJsonFile
// cannot deliver returns earlier, with `error` passed to that call. Each section refuses unknown
// keys before its values are read, so a misspelt optional key is reported instead of quietly
// leaving the default in force.
std::optional<AttackLayout> AttackTemplates::read(const std::filesystem::path& file, std::string& error) {
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    const content::Fields top(*json, file.string());
    top.onlyKnown({"comment", "projectiles", "bubble", "webShot", "kinds"});
    AttackLayout l;

    const nlohmann::json& projectiles = top.array("projectiles");
    for (std::size_t i = 0; i < projectiles.size(); ++i) {
      // Messages count from 1: the first entry is "projectile 1".
      const content::Fields f(projectiles[i], fmt::format("{}: projectile {}", file.string(), i + 1));
      f.onlyKnown({"template", "owner", "looks", "size", "hitSound", "hitVolume"});
      AttackLayout::Projectile p;
      p.templateName = f.text("template");
      p.owner = ownerFrom(f);
      for (const auto& look : f.array("looks")) {
        if (!look.is_string()) f.fail("looks", "must hold sprite names");
        p.looks.push_back(look.get<std::string>());
      }
      if (p.looks.empty()) f.fail("looks", "needs at least one sprite");
      // The member's own default is handed in as the fallback, so an entry without "size" keeps
      // it; the volume below works the same way.
      p.size = positive(f, "size", p.size);
      p.hitSound = f.text("hitSound", "");
      p.hitVolume = f.number("hitVolume", p.hitVolume);
      l.projectiles.push_back(std::move(p));
    }

    // Without this section the bubble keeps the defaults of AttackLayout::Bubble, and registerWith
    // registers it all the same.
    if (top.has("bubble")) {
      const content::Fields f(json->at("bubble"), file.string() + ": bubble");
      f.onlyKnown({"template", "sprite", "size", "speed", "splashSound"});
      l.bubble.templateName = f.text("template", l.bubble.templateName);
      l.bubble.sprite = f.text("sprite", l.bubble.sprite);
      l.bubble.size = positive(f, "size", l.bubble.size);
      l.bubble.speed = positive(f, "speed", l.bubble.speed);
      l.bubble.splashSound = f.text("splashSound", "");
    }
    if (top.has("webShot")) {
      const content::Fields f(json->at("webShot"), file.string() + ": webShot");
      f.onlyKnown({"hitSound", "hitVolume"});
      l.webShotHitSound = f.text("hitSound", "");
      l.webShotHitVolume = f.number("hitVolume", l.webShotHitVolume);
    }

    if (top.has("kinds")) {
      for (const auto& [name, entry] : json->at("kinds").items()) {
        const std::string where = fmt::format("{}: kind {}", file.string(), name);
        const content::Fields k(entry, where);
        // The key itself is the monster's name. An unknown one stops the read, since skipping it
        // would leave that monster without its attack and give no hint why.
        const auto type = MonsterController::monsterTypeFromName(name);
        if (!type) k.fail("kind", "is not a monster kind");
        k.onlyKnown({"spitter", "thrower", "tree"});
        AttackLayout::Kind kind;
        // The three sections are independent: a kind may have several, and equipMonster tests each
        // on its own.
        if (k.has("spitter")) {
          const content::Fields f(entry.at("spitter"), where + ": spitter");
          f.onlyKnown({"projectile", "from", "speed", "attackPower", "sound", "volume", "firstSpit", "spitEvery"});
          // The values are filled in by position, so they must follow the order in which Spitter
          // declares its members. The timing is not among them: it starts from its defaults, and
          // the two ranges below replace only what the entry gives.
          kind.spitter =
              AttackLayout::Spitter{f.text("projectile"),        f.text("from", ""),  positive(f, "speed", 5.f),
                                    f.integer("attackPower", 0), f.text("sound", ""), f.number("volume", 1.f)};
          WaspController::Timing& timing = kind.spitter->timing;
          secondsRange(f, "firstSpit", timing.firstMin, timing.firstMax);
          secondsRange(f, "spitEvery", timing.repeatMin, timing.repeatMax);
        }
        if (k.has("thrower")) {
          const content::Fields f(entry.at("thrower"), where + ": thrower");
          f.onlyKnown({"projectile", "mouth", "hand", "speed", "sound", "volume"});
          kind.thrower = AttackLayout::Thrower{f.text("projectile"),      f.text("mouth", ""), f.text("hand", ""),
                                               positive(f, "speed", 5.f), f.text("sound", ""), f.number("volume", 1.f)};
        }
        if (k.has("tree")) {
          const content::Fields f(entry.at("tree"), where + ": tree");
          f.onlyKnown({"projectile", "mouth", "speed", "spitSound", "bubbleFrom", "bubbleSound", "path"});
          // Checked first so that a missing path is reported as a ContentError naming this
          // section; the at("path") below would throw the JSON library's own exception instead.
          if (!f.has("path")) f.fail("path", "is missing");
          // The path is kept as raw JSON. WaypointPath reads it in equipTree, when a tree is
          // equipped, so its points are not checked here.
          kind.tree = AttackLayout::Tree{
              f.text("projectile"),     f.text("mouth", ""),       positive(f, "speed", 5.f),  f.text("spitSound", ""),
              f.text("bubbleFrom", ""), f.text("bubbleSound", ""), entry.at("tree").at("path")};
        }
        l.kinds[*type] = std::move(kind);
      }
    }
    return l;
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

// The file is read at the first call and the result kept for the life of the process, so later
// edits to it are not seen. If the read fails, the error is logged and an empty layout stands in:
// with no kinds in it, equipMonster adds none of the attacks that come from the file.
const AttackLayout& AttackTemplates::layout() {
  static const AttackLayout layout = [] {
    std::string error;
    auto read = AttackTemplates::read(contentRoot() / "attacks.json", error);
    if (read) return std::move(*read);
    platform::Log::error("the monsters have no ranged attacks: {}", error);
    return AttackLayout{};
  }();
  return layout;
}

// Each builder holds its own copy of its entry, so it stays usable after the layout passed in is
// gone. The names registered here are the ones that the "projectile" values of the kinds have to
// match.
void AttackTemplates::registerWith(platform::Engine& engine, const AttackLayout& layout) {
  for (const AttackLayout::Projectile& p : layout.projectiles) {
    engine.registerTemplate(p.templateName, [p](Scene& scene) -> GameObject& { return buildProjectile(scene, p); });
  }
  // Copied out first so that the builder captures the bubble alone, not the whole layout.
  const AttackLayout::Bubble bubble = layout.bubble;
  engine.registerTemplate(bubble.templateName,
                          [bubble](Scene& scene) -> GameObject& { return buildBubble(scene, bubble); });
}

// Adds the attack components that fit the monster's type. The MonsterController and its
// monsterSprite must be set on the root beforehand: without a picture, nothing but the sleepy
// mushroom's waking is added.
void AttackTemplates::equipMonster(Scene& scene, GameObject& root, Types type, const AttackLayout& layout) {
  const auto* monster = root.GetComponent<MonsterController>();
  GameObject* picture = monster != nullptr ? monster->monsterSprite : nullptr;
  // This goes on the root and needs no picture, so it comes before the picture test.
  if (type == Types::MushroomSleepy) root.AddComponent<SleepyMushroomWaking>();
  if (picture == nullptr) return;
  // This depends on the type alone, so it comes before the lookup and is added even when the file
  // has no entry for the kind.
  if (type == Types::SpiderWeber) picture->AddComponent<WebSpiderLanding>();

  const auto it = layout.kinds.find(type);
  if (it == layout.kinds.end()) return;
  const AttackLayout::Kind& kind = it->second;
  if (kind.spitter) {
    // Whatever its kind, a monster with a "spitter" section gets this controller.
    auto& w = picture->AddComponent<WaspController>();
    w.spitBullet = kind.spitter->projectile;
    w.tail = part(*picture, kind.spitter->from);
    w.spitSpeed = kind.spitter->speed;
    w.attackPower = kind.spitter->attackPower;
    w.spitSfx_clip = clipNamed(kind.spitter->sound);
    w.spitSfx_volume = kind.spitter->volume;
    w.timing = kind.spitter->timing;
  }
  if (kind.thrower) {
    auto& f = picture->AddComponent<RangedAttack>();
    f.spitTemplate = kind.thrower->projectile;
    // The mouth and the hand are looked up separately, and either may be null when its path is
    // empty or not found.
    f.spitMouth = part(*picture, kind.thrower->mouth);
    f.webHand = part(*picture, kind.thrower->hand);
    f.spitSpeed = kind.thrower->speed;
    f.spitSfx_clip = clipNamed(kind.thrower->sound);
    f.spitSfx_volume = kind.thrower->volume;
  }
  // The tree also needs the layout, because the bubble's template name is kept there once for all
  // trees.
  if (kind.tree) equipTree(scene, root, *picture, *kind.tree, layout);
}

}  // namespace deckguard::screens
