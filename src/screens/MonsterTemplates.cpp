// SPDX-License-Identifier: MIT
#include "screens/MonsterTemplates.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "monsters/MonsterAnimEvents.h"
#include "monsters/MonsterCoinText.h"
#include "monsters/MonsterController.h"
#include "monsters/MonsterLook.h"
#include "monsters/StatusCues.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/HealthBarTrail.h"
#include "screens/AttackTemplates.h"
#include "screens/RigBuilder.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

// The layer a template's picture is authored on: the spawner gives walkers their lane's
// layer and keeps this one for flyers and the standing spiders.
constexpr std::string_view kWalkerLayer = "MonsterLayer1";
constexpr std::string_view kSpiderLayer = "MonsterLayer3";
constexpr std::string_view kFlyerLayer = "MonsterLayer6";
// Health bars and coin texts draw over every monster, below the gifts.
constexpr std::string_view kBarLayer = "MonsterLayer6";
constexpr int kBarOrder = 1000;
constexpr std::string_view kCoinTextLayer = "FrontMostLayer";
constexpr int kFlameOrder = 95;          // in front of the figure's parts (0..99)
constexpr float kFlyerPathSpeed = 1.4f;  // world units per second along the flying path

// Placement relative to the figure's height h (world units).
constexpr float kBarGap = 0.18f;          // above the figure
constexpr float kBobRoom = 0.08f;         // how far the clips lift a figure above its rest
constexpr float kCoinTextGap = 0.35f;     // above the figure, below the coin text's top
constexpr float kCoinTextHighest = 2.6f;  // it hides at a local height of 3
constexpr float kTriggerRadiusShare = 0.36f;
constexpr float kTriggerHeightShare = 0.45f;
constexpr float kFlameHeightShare = 0.3f;
constexpr float kFlameScaleShare = 0.8f;
constexpr float kRippleScaleShare = 0.9f;
constexpr float kBossBarScale = 2.f;     // a boss's bar is wider
constexpr float kBarFillInset = -0.46f;  // the fill's left edge inside the frame
// The damage band: the palette's light sun yellow, so the bite out of the bar reads.
constexpr platform::Color kDamageBandColour{1.f, 0.95f, 0.65f, 1.f};
// The status badges (option "ShapeCues"): in a row above the health bar.
constexpr float kCueGap = 0.32f;      // above the bar
constexpr float kCueSpacing = 0.42f;  // from one badge to the next
constexpr float kCueScale = 0.6f;     // of the 64-unit pictures

// The highest point of the figure at rest, from its origin (world units): its rig's height, or
// more where a part stands out above it (a boss's crown).
float restTop(const std::string& rig, float height) {
  float top = height;
  for (const RigBuilder::RestPart& part : RigBuilder::restPose(rig)) {
    if (const platform::Sprite* s = platform::SpriteLibrary::find(part.sprite)) {
      top = std::max(top, part.at.y + (1.f - s->pivot.y) * s->size.y);
    }
  }
  return top;
}

std::string snakeCase(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= 'A' && c <= 'Z') {
      if (i > 0 && name[i - 1] != '_') out += '_';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

GameObject& child(Scene& scene, GameObject& parent, const char* name, Vec3 at = {}) {
  GameObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

platform::SpriteRenderer& sprite(Scene& scene, GameObject& parent, const char* name, std::string_view spriteName,
                                 std::string_view layer, int order, Vec3 at = {}) {
  GameObject& o = child(scene, parent, name, at);
  auto& r = o.AddComponent<platform::SpriteRenderer>();
  if (!spriteName.empty()) r.setSprite(spriteName);
  r.setSortingLayer(layer);
  r.setSortingOrder(order);
  return r;
}

void animate(GameObject& object, std::string_view controller) {
  auto& animator = object.AddComponent<platform::Animator>();
  animator.setController(controller);
}

const platform::AudioClip* clipNamed(const std::string& name) {
  return name.empty() ? nullptr : platform::AudioLibrary::find(name);
}

// A size of the figure from its rig file: "height" (its height in world units) or "hover" (how
// high above the water line a walking figure drawn about its middle floats); `fallback` when
// the file or the field is missing or not a number of at least 0.
float rigMeasure(const std::string& rig, std::string_view field, float fallback) {
  std::string error;
  const auto json = content::readJsonFile(contentRoot() / "art" / rig / "rig.json", error);
  if (!json || !json->is_object()) return fallback;
  const auto it = json->find(field);
  return it != json->end() && it->is_number() && it->get<float>() >= 0.f ? it->get<float>() : fallback;
}

}  // namespace

std::optional<std::vector<MonsterKindLook>> MonsterTemplates::readLooks(const std::filesystem::path& file,
                                                                        std::string& error) {
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  std::vector<MonsterKindLook> looks;
  try {
    const content::Fields top(*json, file.string());
    const nlohmann::json& list = top.array("monsters");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const content::Fields f(list[i], fmt::format("{}: monster {}", file.string(), i + 1));
      MonsterKindLook look;
      look.templateName = f.text("template");
      look.to_and_FroMonster = f.boolean("to_and_FroMonster", false);
      look.animation = f.text("animation", snakeCase(look.templateName));
      look.walkSfx_clip = f.text("walkSfx_clip", "");
      look.walkSfx_volume = f.number("walkSfx_volume", 1.f);
      look.attackSfx_clip = f.text("attackSfx_clip", "");
      look.attackSfx_volume = f.number("attackSfx_volume", 1.f);
      if (f.has("deathSfx_clip")) {
        for (const auto& clip : f.array("deathSfx_clip")) {
          if (!clip.is_string()) f.fail("deathSfx_clip", "must list clip names");
          look.deathSfx_clip.push_back(clip.get<std::string>());
        }
      }
      if (look.deathSfx_clip.empty()) f.fail("deathSfx_clip", "needs at least one clip");
      look.deathSfx_volume = f.number("deathSfx_volume", 1.f);
      look.hitSfx_clip = f.text("hitSfx_clip", "");
      look.hitSfx_volume = f.number("hitSfx_volume", 1.f);
      look.shellOffHitSfx_clip = f.text("shellOffHitSfx_clip", "");
      looks.push_back(std::move(look));
    }
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
  return looks;
}

MonsterFigure MonsterTemplates::figureOf(const std::string& rig) {
  MonsterFigure figure;
  figure.rig = rig;
  if (rig.empty() || !RigBuilder::has(rig)) {
    figure.rig = kStandInRig;
    figure.standIn = true;
  }
  figure.height = rigMeasure(figure.rig, "height", 1.f);
  if (!(figure.height > 0.f)) figure.height = 1.f;
  figure.hover = rigMeasure(figure.rig, "hover", 0.f);
  return figure;
}

bool MonsterTemplates::registerWith(platform::Engine& engine, const MonsterCatalog& catalog, std::string& error) {
  const auto looks = readLooks(contentRoot() / "monsters.json", error);
  if (!looks) return false;
  std::map<std::string, MonsterKindLook, std::less<>> byName;
  for (const MonsterKindLook& look : *looks) byName[look.templateName] = look;

  std::vector<std::string> standIns;
  for (const MonsterTemplateInfo& info : catalog.all()) {
    const auto it = byName.find(info.templateName);
    const MonsterKindLook look = it != byName.end() ? it->second : MonsterKindLook{.templateName = info.templateName};
    const MonsterFigure figure = figureOf(info.rig);
    if (figure.standIn) standIns.push_back(fmt::format("{} ({})", info.templateName, info.rig));
    engine.registerTemplate(info.templateName, [info, look, figure](Scene& scene) -> GameObject& {
      return build(scene, info, look, figure);
    });
  }
  if (!standIns.empty()) {
    platform::Log::warning("monster templates drawn as \"{}\" until their art exists: {}", kStandInRig,
                           fmt::join(standIns, ", "));
  }
  return true;
}

GameObject& MonsterTemplates::build(Scene& scene, const MonsterTemplateInfo& info, const MonsterKindLook& look,
                                    const MonsterFigure& figure) {
  const bool flyer = info.flyingMonster;
  const bool spider = MonsterController::isStandingSpider(info.monsterType);
  const float h = figure.height;
  const std::string_view layer = flyer ? kFlyerLayer : spider ? kSpiderLayer : kWalkerLayer;

  GameObject& root = scene.createObject(info.templateName);
  root.setTag("Monster");
  root.AddComponent<platform::AudioSource>();
  root.AddComponent<MonsterLook>();
  auto& c = root.AddComponent<MonsterController>();
  c.uniqueID = info.uniqueID;
  c.monsterType = info.monsterType;
  c.setSpeed(info.speed);
  c.setHealth(info.healthPower);
  c.attackPower = info.attackPower;
  c.monsterValue = info.monsterValue;
  c.flyingMonster = flyer;
  c.to_and_FroMonster = look.to_and_FroMonster;
  c.walkSfx_clip = clipNamed(look.walkSfx_clip);
  c.walkSfx_volume = look.walkSfx_volume;
  c.attackSfx_clip = clipNamed(look.attackSfx_clip);
  c.attackSfx_volume = look.attackSfx_volume;
  for (const std::string& name : look.deathSfx_clip) c.deathSfx_clip.push_back(clipNamed(name));
  c.deathSfx_volume = look.deathSfx_volume;
  c.hitSfx_clip = clipNamed(look.hitSfx_clip);
  c.hitSfx_volume = look.hitSfx_volume;
  c.shellOffHitSfx_clip = clipNamed(look.shellOffHitSfx_clip);

  // Flyers hang on their body's centre, walkers stand on the water line; a walker drawn about
  // its middle (a floating eye) is lifted by its hover height.
  const float lift = flyer ? 0.f : figure.hover;
  const float middle = flyer ? 0.f : lift + h * kTriggerHeightShare;
  const float top = (flyer ? h * 0.5f : h) + lift;
  auto& trigger = root.AddComponent<platform::CircleCollider2D>(h * kTriggerRadiusShare);
  trigger.setIsTrigger(true);
  trigger.setOffset({0.f, middle});

  GameObject& picture = child(scene, root, "Picture", {0.f, lift, 0.f});
  auto& animator = picture.AddComponent<platform::Animator>();
  // A shock hides the picture for a moment; its state machine must go on where it was.
  animator.keepStateOnDisable = true;
  if (!look.animation.empty()) animator.setController(look.animation);
  picture.AddComponent<MonsterAnimEvents>();
  sprite(scene, picture, "Pivot", "", layer, 0);
  RigBuilder::build(scene, picture, figure.rig, layer);
  c.monsterSprite = &picture;

  if (!flyer) {
    const float rippleScale = std::max(h * kRippleScaleShare, 0.6f);
    GameObject& moving = child(scene, root, "MovingRipples");
    moving.transform().setLocalScale({rippleScale, rippleScale, 1.f});
    animate(moving, "monster_ripples");
    c.movingRippleFront = &sprite(scene, moving, "Front", "fx/ripple_front", layer, 0).gameObject();
    c.movingRipples = &moving;

    GameObject& death = child(scene, root, "DeathRipple");
    death.transform().setLocalScale({rippleScale, rippleScale, 1.f});
    animate(death, "monster_death_ripple");
    c.deathRippleFront = &sprite(scene, death, "Front", "fx/ripple_front", layer, 0).gameObject();
    c.deathRippleBack = &sprite(scene, death, "Back", "fx/ripple_back", layer, 0).gameObject();
    death.SetActive(false);
    c.deathRipple = &death;
  }

  GameObject& skeleton = child(scene, root, "Skeleton", {0.f, lift, 0.f});
  c.skeletonPicture =
      &sprite(scene, skeleton, "Picture", RigBuilder::extra(figure.rig, "skeleton"), layer, 0).gameObject();
  skeleton.SetActive(false);
  c.monsterSkeleton = &skeleton;

  GameObject& flame = child(scene, root, "FireFlame", {0.f, flyer ? -h * 0.2f : lift, 0.f});
  const float flameScale = std::max(h * kFlameScaleShare, 0.5f);
  flame.transform().setLocalScale({flameScale, flameScale, 1.f});
  animate(flame, "monster_fire");
  c.flamePicture =
      &sprite(scene, flame, "Flame", "fx/fire_1", layer, kFlameOrder, {0.f, h * kFlameHeightShare / flameScale, 0.f})
           .gameObject();
  flame.SetActive(false);
  c.fireFlameEffect = &flame;

  // The bar clears the whole picture (a boss's crown too), and the clips' bob with it.
  const float barAt = flyer ? top : std::max(top, restTop(figure.rig, h) + lift + kBobRoom);
  GameObject& bar = child(scene, root, "HealthBar", {0.f, barAt + kBarGap, 0.f});
  if (MonsterController::isBoss(info.monsterType)) bar.transform().setLocalScale({kBossBarScale, kBossBarScale, 1.f});
  animate(bar, "monster_health_bar");
  GameObject& frame = sprite(scene, bar, "Frame", "ui/monster_bar_frame", kBarLayer, kBarOrder).gameObject();
  // The monster shortens the fill; the damage band behind it follows it down a moment later.
  auto& fill = sprite(scene, frame, "Fill", "ui/monster_bar_fill", kBarLayer, kBarOrder + 2, {kBarFillInset, 0.f, 0.f});
  auto& band =
      sprite(scene, frame, "DamageBand", "ui/monster_bar_fill", kBarLayer, kBarOrder + 1, {kBarFillInset, 0.f, 0.f});
  band.setColor(kDamageBandColour);
  auto& trail = bar.AddComponent<HealthBarTrail>();
  trail.fill = &fill.transform();
  trail.band = &band.transform();
  c.healthBar = &bar;
  c.healthFill = &fill.gameObject();

  auto& cues = root.AddComponent<StatusCues>();
  GameObject** slots[] = {&cues.burning, &cues.frozen, &cues.gassed};
  const char* pictures[] = {"fx/cue_burning", "fx/cue_frozen", "fx/cue_gassed"};
  for (int i = 0; i < 3; ++i) {
    GameObject& cue =
        child(scene, root, "StatusCue", {kCueSpacing * static_cast<float>(i - 1), top + kBarGap + kCueGap, 0.f});
    cue.transform().setLocalScale({kCueScale, kCueScale, 1.f});
    sprite(scene, cue, "Picture", pictures[i], kBarLayer, kBarOrder + 2);
    cue.SetActive(false);
    *slots[i] = &cue;
  }

  GameObject& coin = child(scene, root, "CoinText", {0.f, std::min(top + kCoinTextGap, kCoinTextHighest), 0.f});
  coin.AddComponent<MonsterCoinText>().setSortingLayer(kCoinTextLayer);
  coin.SetActive(false);
  c.coinScoreText = &coin;

  if (flyer) {
    auto& follower = root.AddComponent<platform::PathFollower>();
    follower.speed = kFlyerPathSpeed;
    follower.endAction = platform::PathEnd::Loop;
    c.setMoveAllowed(false);
  }
  // The kind's own attacks: spitters, throwers, the boss tree's phases, waking, landing.
  AttackTemplates::equipMonster(scene, root, info.monsterType);
  return root;
}

}  // namespace deckguard::screens
