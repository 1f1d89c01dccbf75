// SPDX-License-Identifier: MIT
#include "screens/SceneryLayout.h"

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ParallaxScrolling.h"
#include "screens/RigBuilder.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Vec2;

namespace {

// Reads a required [x, y] pair. The length is tested first, so the two entries are indexed only
// when both exist.
Vec2 readPoint(const content::Fields& f, std::string_view key) {
  const nlohmann::json& v = f.array(key);
  if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must be [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// Reads one placed sprite; sprite, at and layer have no default, the other fields do. The values
// are listed in the member order of PlacedSprite, so a new member must be added at the same
// position here.
PlacedSprite readSprite(const content::Fields& f) {
  f.onlyKnown({"sprite", "at", "layer", "order", "scale", "animation"});
  PlacedSprite s{f.text("sprite"),      readPoint(f, "at"),     f.text("layer"),
                 f.integer("order", 0), f.number("scale", 1.f), f.text("animation", "")};
  // Written as a negation so that a NaN would be refused along with zero and negative scales.
  if (!(s.scale > 0.f)) f.fail("scale", "must be above 0");
  return s;
}

// Makes one sprite object under `parent`. The horizontal shift is added to the sprite's own
// position, which lets a drifting layer place its second copy from the same record.
GameObject& placeSprite(platform::Scene& scene, GameObject& parent, const PlacedSprite& s, float shiftX) {
  GameObject& o = scene.createObject(s.sprite, &parent);
  o.transform().setLocalPosition({s.at.x + shiftX, s.at.y, 0.f});
  o.transform().setLocalScale({s.scale, s.scale, 1.f});
  auto& r = o.AddComponent<platform::SpriteRenderer>();
  r.setSprite(s.sprite);
  r.setSortingLayer(s.layer);
  r.setSortingOrder(s.order);
  // An unknown controller is only a warning: the object and its still sprite remain.
  if (!s.animation.empty()) {
    auto& animator = o.AddComponent<platform::Animator>();
    if (!animator.setController(s.animation)) platform::Log::warning("scenery: no animation \"{}\"", s.animation);
  }
  return o;
}

}  // namespace

std::vector<SceneryItem> readScenery(const content::Fields& top, std::string_view key) {
  std::vector<SceneryItem> items;
  if (!top.has(key)) return items;
  const nlohmann::json& list = top.array(key);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The location text grows with each level, counting from 1, so an error in the second record's
    // first sprite reads "scenery 2: sprite 1" after the file's name.
    const content::Fields f(list[i], fmt::format("{}: {} {}", top.where(), key, i + 1));
    SceneryItem item;
    // The presence of "drift" decides the kind of record, and each kind has its own set of keys. A
    // drifting record with "sprite" beside "sprites" is therefore refused.
    if (f.has("drift")) {
      f.onlyKnown({"drift", "at", "sprites"});
      const content::Fields d(list[i].at("drift"), f.where() + ": drift");
      d.onlyKnown({"speed", "wrap", "repeat"});
      item.drift = SceneryItem::Drift{d.number("speed", 0.f), d.number("wrap", ParallaxScrolling::kDefaultWrapLength),
                                      d.boolean("repeat", false)};
      if (!(item.drift->wrap > 0.f)) d.fail("wrap", "must be above 0");
      // A drifting layer may leave out its origin and then starts at (0, 0). A plain sprite has to
      // give its position, which is kept in the sprite and not in the item.
      item.at = f.has("at") ? readPoint(f, "at") : Vec2{};
      const nlohmann::json& sprites = f.array("sprites");
      for (std::size_t j = 0; j < sprites.size(); ++j) {
        item.sprites.push_back(readSprite(content::Fields(sprites[j], fmt::format("{}: sprite {}", f.where(), j + 1))));
      }
    } else {
      item.sprites.push_back(readSprite(f));
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Checks only the fields. Whether the rig exists is found out in `buildFigures`.
std::vector<PlacedFigure> readFigures(const content::Fields& top, std::string_view key) {
  std::vector<PlacedFigure> figures;
  if (!top.has(key)) return figures;
  const nlohmann::json& list = top.array(key);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const content::Fields f(list[i], fmt::format("{}: {} {}", top.where(), key, i + 1));
    f.onlyKnown({"rig", "at", "layer"});
    figures.push_back({f.text("rig"), readPoint(f, "at"), f.text("layer")});
  }
  return figures;
}

void buildScenery(platform::Scene& scene, GameObject& parent, const std::vector<SceneryItem>& items) {
  for (const SceneryItem& item : items) {
    if (!item.drift) {
      for (const PlacedSprite& s : item.sprites) placeSprite(scene, parent, s, 0.f);
      continue;
    }
    // The sprites become children of this one object, so moving the layer carries them all and
    // their positions stay relative to its origin.
    GameObject& layer = scene.createObject("Drift", &parent);
    layer.transform().setLocalPosition({item.at.x, item.at.y, 0.f});
    auto& drift = layer.AddComponent<ParallaxScrolling>();
    drift.scrollSpeed = item.drift->speed;
    drift.wrapLength = item.drift->wrap;
    for (const PlacedSprite& s : item.sprites) {
      placeSprite(scene, layer, s, 0.f);
      // With a wrap length of 24, a sprite at x = -3.5 gets its copy at -27.5. The distance has to
      // equal the wrap length, or the picture would jump when the layer wraps.
      if (item.drift->repeat) placeSprite(scene, layer, s, -item.drift->wrap);
    }
  }
}

void buildFigures(platform::Scene& scene, GameObject& parent, const std::vector<PlacedFigure>& figures) {
  for (const PlacedFigure& fig : figures) {
    // This extra object carries the figure's place in the world, because the rig's parts set their
    // own local positions from their offsets.
    GameObject& o = scene.createObject(fig.rig, &parent);
    o.transform().setLocalPosition({fig.at.x, fig.at.y, 0.f});
    // A rig that cannot be built costs only that figure: its object stays without parts and the
    // loop goes on.
    if (RigBuilder::build(scene, o, fig.rig, fig.layer) == nullptr)
      platform::Log::warning("scenery: no rig {}", fig.rig);
  }
}

}  // namespace deckguard::screens
