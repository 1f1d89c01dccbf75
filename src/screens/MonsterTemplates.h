// SPDX-License-Identifier: MIT
// The monster templates: one builder per entry of content/monsters.json, registered by the
// template's name so that the spawner's Instantiate(name) finds it. A template is the tree a
// monster runs on:
//
//   <template>          tag "Monster"; AudioSource, MonsterLook, MonsterController, a trigger
//   |                   circle (shots, tar, skulls, anchors); flyers add a looping PathFollower
//   +- Picture          first child: Animator (content/animations/<animation>.json, its state
//   |  |                kept while hidden by a shock) and MonsterAnimEvents
//   |  +- Pivot         an empty sprite: the spawner layers flyers and spiders by it
//   |  +- <rig parts>   content/art/<rig>/rig.json, or a stand-in figure when it is missing
//   +- MovingRipples    walkers and spiders: the front ripple, pulsing while it lives
//   +- DeathRipple      hidden until the death: front (child 0) and back (child 1) ripple
//   +- Skeleton         hidden: the electrocuted picture (the rig's "skeleton" extra)
//   +- FireFlame        hidden: the flame overlay with its fade-out
//   +- HealthBar        the bar: Frame / Fill (fill pivot on its left), with its Animator
//   +- CoinText         hidden: "+value", rising at the death
// and then whatever the kind's own attacks add (AttackTemplates::equipMonster).
//
// Placement follows the figure's height (rig.json "height"): the bar and the coin text above
// it, the trigger around it. Walkers stand on their pivot at the water line; flyers hang on
// their body's centre.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/MonsterCatalog.h"

namespace platform {
class Engine;
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard::screens {

// What a template adds to its catalogue entry: pacing, state machine and sounds (names of
// clips of content/sounds).
struct MonsterKindLook {
  std::string templateName;
  bool to_and_FroMonster = false;
  std::string animation;  // controller name under content/animations
  std::string walkSfx_clip;
  float walkSfx_volume = 1.f;
  std::string attackSfx_clip;
  float attackSfx_volume = 1.f;
  std::vector<std::string> deathSfx_clip;
  float deathSfx_volume = 1.f;
  std::string hitSfx_clip;  // a bullet hits it
  float hitSfx_volume = 1.f;
  std::string shellOffHitSfx_clip;  // a bullet hits it once it has left its shell
};

// The figure a template is drawn with.
struct MonsterFigure {
  std::string rig;       // under content/art
  float height = 1.f;    // world units, from the rig
  float hover = 0.f;     // world units a walking figure floats above the water line, from the rig
  bool standIn = false;  // the kind's own rig is missing
};

class MonsterTemplates {
 public:
  // The figure drawn for a kind whose rig is missing or broken.
  static constexpr const char* kStandInRig = "monsters/snail";

  // Reads the looks of content/monsters.json; on a bad file returns nothing and sets `error`
  // (naming the file and the entry).
  static std::optional<std::vector<MonsterKindLook>> readLooks(const std::filesystem::path& file, std::string& error);
  // The figure of `rig`, or the stand-in when that rig cannot be read.
  static MonsterFigure figureOf(const std::string& rig);
  // Registers one template per catalogue entry; false (with `error`) when the looks cannot
  // be read. Kinds drawn with the stand-in are logged once.
  static bool registerWith(platform::Engine& engine, const MonsterCatalog& catalog, std::string& error);
  // Builds one monster's tree in `scene` (a template builder).
  static platform::GameObject& build(platform::Scene& scene, const MonsterTemplateInfo& info,
                                     const MonsterKindLook& look, const MonsterFigure& figure);
};

}  // namespace deckguard::screens
