// SPDX-License-Identifier: MIT
// The explosives' templates and the battle's explosive HUD, built from content/explosives.json:
// the ten draggable items ("Explosive_Dynamite" .. "Explosive_Chest", each with its picture,
// its PowerupManager, its DragController and the DropZone trigger child), what they leave on
// the field (the gasoline can, the mustard cloud, the anchor, the skull, the air strike) and
// their effects (the iceberg, blasts, fire, splashes); and on the battle screen the explosive
// controller, the four slot places with the ten buttons, the wave bands that the items read
// and the iceberg's landing point.
//
// Use from the battle screen's builder:
//   ExplosiveTemplates::registerWith(engine, error);    // once, with the other templates
//   ExplosiveTemplates::buildBattle(scene, hudCanvas, playerHand);
//
// The file is read once per process; a broken file is reported once, naming the file and the
// entry, and then the battle has no explosive buttons (the rest of it plays on).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "explosives/ExplosiveKinds.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
class GameObject;
class Scene;
class Transform;
}  // namespace platform

namespace deckguard {
class PowerupController;
}

namespace deckguard::screens {

// A tree of pictures with its animation, particles and life.
struct ExplosiveVisual {
  struct Part {
    std::string name;
    std::string sprite;
    platform::Vec2 at{};
    float scale = 1.f;
    float angle = 0.f;
    platform::Color tint{};
    std::string layer = "MonsterLayer1";
    int order = 0;
  };
  struct Particles {
    std::string effect;  // content/particles/<effect>.json
    platform::Vec2 at{};
  };
  std::string controller;  // animator controller on the root, or empty
  std::vector<Part> parts;
  std::vector<Particles> particles;
  float life = 0.f;  // seconds; 0 lives until its owner removes it
};

struct ExplosiveContent {
  struct Kind {
    ExplosiveId id = ExplosiveId::Dynamite;
    std::string sprite;
    float scale = 1.f;
    float speed = 10.f;
    float arcHeight = 1.f;
    float damageRadius = 1.f;
    std::int32_t damage = 0;
    std::string blastSound, throwSound;
    std::string leaves;
  };
  std::string itemLayer = "FrontMostLayer";
  int itemOrder = 60;
  platform::Vec2 trigger{0.3f, 0.3f};
  std::string throwSound, dropSound;
  std::string splash;
  platform::Vec2 icebergLanding{0.f, -1.4f};
  float bombasticHeight = 0.f;
  struct WaveBand {
    std::string layer;
    float top = 0.f, bottom = 0.f;
  };
  std::vector<WaveBand> waveBands;
  std::vector<Kind> kinds;  // by id

  struct Can {
    std::string name;
    float radius = 5.f;
    platform::Vec2 collider{0.6f, 0.6f};
    std::string blast, blastSound;
    ExplosiveVisual visual;
  } gasolineCan;
  struct Cloud {
    std::string name;
    float duration = 10.f;
    ExplosiveVisual visual;
  } mustardCloud;
  struct Anchor {
    std::string name;
    platform::Vec2 collider{0.6f, 1.f};
    ExplosiveVisual visual;
  } anchor;
  struct SkullLayout {
    std::string name;
    float collider = 0.4f;
    ExplosiveVisual visual;
  } skull;
  struct Strike {
    std::string name;
    platform::Vec2 at;
    float radius = 3.f;
    std::string blast, blastSound;
    ExplosiveVisual::Part part;
    struct Falling {
      platform::Vec2 at;
      float speed = 10.f;
    };
    std::vector<Falling> parts;
    ExplosiveVisual visual;
  } airStrike;
  struct Iceberg {
    std::string name;
    ExplosiveVisual visual;
    std::string sheetSprite;
    int sheetOrder = -950;
  } icebergEffect;
  struct NamedVisual {
    std::string name;
    ExplosiveVisual visual;
  };
  std::vector<NamedVisual> effects;

  struct Buttons {
    // The point of the screen the places are measured from (0..1 from the bottom-left).
    platform::Vec2 anchor{1.f, 0.f};
    std::array<platform::Vec2, 4> places{};
    platform::Vec2 size{112.f, 112.f};
    std::string frame, pressed, locked, lock, badge;
    std::string wait;  // over a kind that cannot be used again yet (the ice while a freeze runs)
    platform::Vec2 iconSize{78.f, 78.f};
    platform::Vec2 badgeSize{54.f, 40.f};
    platform::Vec2 badgeAt{34.f, -38.f};
    float fontSize = 28.f;
  } buttons;

  const Kind& kind(ExplosiveId id) const { return kinds[static_cast<std::size_t>(ExplosiveKinds::number(id) - 1)]; }
};

class ExplosiveTemplates {
 public:
  // The template of the draggable item of a kind: "Explosive_" + its name.
  static std::string itemTemplate(ExplosiveId id);
  static constexpr const char* kIcebergEffect = "Iceberg_Effect";
  static constexpr const char* kDynamiteEffect = "Dynamite_Blast";
  static constexpr const char* kBombasticEffect = "Bombastic_Blast";

  // Reads and checks an explosives file; nothing (with `error` naming the file and entry) on
  // any mistake.
  static std::optional<ExplosiveContent> read(const std::filesystem::path& file, std::string& error);
  // content/explosives.json, read on first use; nullptr when it is broken (reported once).
  static const ExplosiveContent* content();

  static void registerWith(platform::Engine& engine, const ExplosiveContent& content);
  // The same with the game's content; false (with `error` set) when it is broken.
  static bool registerWith(platform::Engine& engine, std::string& error);

  // The battle's explosives: the controller (throws start at `playerHand`), the slots with
  // the buttons on `hudCanvas`, the wave bands and the iceberg's landing point. Returns the
  // controller, or nullptr when the content is broken.
  static PowerupController* buildBattle(platform::Scene& scene, platform::GameObject& hudCanvas,
                                        platform::Transform* playerHand, const ExplosiveContent& content);
  static PowerupController* buildBattle(platform::Scene& scene, platform::GameObject& hudCanvas,
                                        platform::Transform* playerHand);
};

}  // namespace deckguard::screens
