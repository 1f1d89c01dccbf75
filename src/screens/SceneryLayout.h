// SPDX-License-Identifier: MIT
// World scenery as a layout file describes it (the menus' backgrounds, the battle's arenas):
// placed sprites, rigged figures and drifting layers.
//
//   "scenery": [
//     {"sprite": "arena1/sky", "at": [0, 5], "layer": "Background", "order": 0, "scale": 1},
//     {"drift": {"speed": -0.3, "wrap": 24, "repeat": true}, "at": [0, 0],
//      "sprites": [{"sprite": "arena1/cloud_1", "at": [-3.5, 3.6], "layer": "Background", "order": 2,
//                   "animation": "bird"}]}
//   ],
//   "figures": [{"rig": "ship", "at": [-7, 0.55], "layer": "MonsterLayer6"}]
//
// A drifting layer is one object with a ParallaxScrolling of that speed and wrap length
// (world units and seconds), its sprites placed from the layer's origin; with "repeat" each
// sprite is drawn a second time one wrap length to the left, so a layer laid out over one
// period covers the view at every offset. "animation" names an animator controller the
// sprite plays (a bird's wing beat). Everything is checked when read; errors name the file's
// record and field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/ContentJson.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard::screens {

struct PlacedSprite {
  std::string sprite;
  platform::Vec2 at;
  std::string layer;
  int order = 0;
  float scale = 1.f;
  std::string animation;  // an animator controller, or ""
};

struct SceneryItem {
  struct Drift {
    float speed = 0.f;
    float wrap = 0.f;
    bool repeat = false;
  };
  std::optional<Drift> drift;         // a drifting layer of `sprites`; else one sprite
  std::vector<PlacedSprite> sprites;  // one, or the layer's
  platform::Vec2 at;                  // the layer's origin (drifting layers)
};

struct PlacedFigure {
  std::string rig;
  platform::Vec2 at;
  std::string layer;
};

// Reads the list under `key` (a missing key is an empty list). Throws content::ContentError.
std::vector<SceneryItem> readScenery(const content::Fields& top, std::string_view key);
std::vector<PlacedFigure> readFigures(const content::Fields& top, std::string_view key);

// Builds the items under `parent`; drifting layers get their ParallaxScrolling.
void buildScenery(platform::Scene& scene, platform::GameObject& parent, const std::vector<SceneryItem>& items);
void buildFigures(platform::Scene& scene, platform::GameObject& parent, const std::vector<PlacedFigure>& figures);

}  // namespace deckguard::screens
